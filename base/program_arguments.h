// The command line as UTF-8 words (program_arguments_posix.cpp, program_arguments_win32.cpp):
// POSIX passes main's words on as they are; Windows reads the UTF-16 command line
// (GetCommandLineW, CommandLineToArgvW), so a file name outside the ANSI code page such as
// 日本.json arrives whole. The first word is the program.
#pragma once

#include <string>
#include <vector>

namespace plyhost {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace plyhost
