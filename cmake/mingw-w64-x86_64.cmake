# Cross-compiles for 64-bit Windows with Debian's mingw-w64 compilers of the posix thread
# model (the win32 model has no std::mutex or std::thread). Tests run under wine.
# PLYFORGE_WINDOWS_PREFIX names the private prefix scripts/setup --windows fills with the
# libraries that have no mingw package (GoogleTest, simdjson, CLI11).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(PLYFORGE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PLYFORGE_WINDOWS_PREFIX})
endif()
# Programs come from the build machine; headers and libraries only from the mingw roots,
# never from the Linux /usr/include or /usr/lib.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
