// What `plyhost --version` prints, found without loading the module: the program's version,
// the module's version as its About dialog shows it (major.minor), and the dialog backends
// this plyhost can use (headless always; qt when its library is installed where --ui qt
// looks; win32 in the Windows build); then, in a tree built for tests, that the test fault
// switches are compiled in. One fact a line.
#pragma once

#include <string>

namespace plyhost {

std::string VersionText();

}  // namespace plyhost
