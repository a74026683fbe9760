// The files the running program is made of: its executable first, then every library
// loaded into it, as paths (UTF-8) the system names them by (program_files_posix.cpp:
// /proc/self/exe and dl_iterate_phdr; program_files_win32.cpp: the process's modules).
// Names that lead to no file (the vDSO) may be among them.
#pragma once

#include <string>
#include <vector>

namespace plyhost {

std::vector<std::string> ProgramFiles();

}  // namespace plyhost
