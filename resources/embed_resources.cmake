# Writes OUTPUT: a C++ source defining ModuleResourceText() over the bytes of INPUT.
# Run at build time (cmake -P), so the module always carries the file as it is now.
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " array "${array}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT} by embed_resources.cmake; do not edit.
#include \"resources/module_resources.h\"

namespace {

const unsigned char kResourceBytes[] = {
    ${array}0x00};

}  // namespace

std::string_view ModuleResourceText() {
  return {reinterpret_cast<const char*>(kResourceBytes), ${byte_count}};
}
")
