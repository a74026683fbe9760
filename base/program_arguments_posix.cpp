/*
 * Copies argc words into owned strings; argv's closing null stays out.
 */
#include "base/program_arguments.h"

namespace plyhost {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace plyhost
