// Fuzzes ResourceSet::Parse: every input reads into a resource set or is refused with a
// ResourceError naming a place; nothing else escapes, and what reads can be looked up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/resource_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const ResourceSet set = ResourceSet::Parse(text);
    for (const DialogTemplate& dialog : set.Dialogs()) {
      if (set.FindDialog(dialog.id) == nullptr) std::abort();
    }
    for (const StringResource& entry : set.Strings()) {
      if (set.FindString(entry.id) == nullptr) std::abort();
    }
  } catch (const ResourceError& error) {
    if (error.path().empty()) std::abort();
  }
  return 0;
}
