// The file a loaded module was loaded from, asked of the operating system: the full path
// (UTF-8) of the shared object, DLL or program that holds address; empty when the address
// belongs to no loaded file. One implementation per system (module_file_posix.cpp,
// module_file_win32.cpp); CMake builds the one that fits.
#pragma once

#include <string>

std::string FileOfModuleAt(const void* address);
