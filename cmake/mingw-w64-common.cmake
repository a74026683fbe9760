# What both mingw-w64 toolchain files share (mingw-w64-x86_64.cmake, mingw-w64-i686.cmake):
# Debian's compilers of the posix thread model for the triple they set in
# PLYFORGE_MINGW_TRIPLE (the win32 model has no std::mutex or std::thread), wine to run
# what is built, headers and libraries only from that triple's mingw root and the private
# prefix PLYFORGE_WINDOWS_PREFIX (scripts/setup --windows or --windows32 fills it with the
# libraries that have no mingw package: GoogleTest, simdjson, CLI11).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${PLYFORGE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLYFORGE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLYFORGE_MINGW_TRIPLE}-windres)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

set(CMAKE_FIND_ROOT_PATH /usr/${PLYFORGE_MINGW_TRIPLE})
if(PLYFORGE_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${PLYFORGE_WINDOWS_PREFIX})
endif()
# Programs come from the build machine; headers and libraries only from the mingw roots,
# never from the Linux /usr/include or /usr/lib.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
