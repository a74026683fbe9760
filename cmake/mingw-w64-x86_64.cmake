# Cross-compiles for 64-bit Windows (PE32+, x86-64) with Debian's mingw-w64 compilers; the
# rest is shared with the 32-bit toolchain (mingw-w64-common.cmake). Tests run under wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PLYFORGE_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
