# Cross-compiles for 32-bit Windows (PE32, i686) with Debian's mingw-w64 compilers; the
# rest is shared with the 64-bit toolchain (mingw-w64-common.cmake). Tests run under 32-bit
# wine (a WINEARCH=win32 prefix). The code is the compiler's default i686 code (no SSE2
# needed). The programs are large-address-aware: a 32-bit process on 64-bit Windows then
# has 4 GiB of address space instead of 2 GiB, room for the scene spans
# (minihost/scene_object.h).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PLYFORGE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--large-address-aware")
