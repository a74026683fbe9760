// Where plyhost looks for the files that are installed with it (the module, the Qt dialog
// backend). POSIX: beside the running program, then in the library folder at its place
// relative to the program folder (so a moved install tree still finds them), then in the
// library folder the build was configured to install into. Windows: plugins/ below
// plyhost.exe's folder (an installed tree's plug-in), then beside plyhost.exe. Each candidate is a full path (UTF-8).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plyhost {

std::vector<std::string> InstalledFileCandidates(std::string_view fileName);

// The first candidate that is a regular file, else an empty text; `tried` gets every
// candidate looked at, separated by ", ".
std::string FindInstalledFile(std::string_view fileName, std::string& tried);

// The folders looked in, in order (the program's folder from base::ProgramPath).
std::vector<std::filesystem::path> InstallFolders();

}  // namespace plyhost
