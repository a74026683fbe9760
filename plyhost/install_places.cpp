#include "plyhost/install_places.h"

#include <system_error>

#include "base/files.h"
#include "base/process.h"
#include "scenefile/scene_file.h"

// The install rules define both; a build without them looks where a default install puts it.
#ifndef PLYFORGE_RELATIVE_LIBRARY_DIR
#define PLYFORGE_RELATIVE_LIBRARY_DIR "../lib/plyforge"
#endif
#ifndef PLYFORGE_INSTALL_LIBRARY_DIR
#define PLYFORGE_INSTALL_LIBRARY_DIR "/usr/local/lib/plyforge"
#endif

namespace plyhost {

#ifdef _WIN32
// An install on Windows is one folder: the plug-in in plugins/ below plyhost.exe, the DLLs
// beside it (where a build tree keeps the plug-in too).
std::vector<std::filesystem::path> InstallFolders() {
  const std::filesystem::path program = base::ProgramPath();
  if (program.empty()) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder / L"plugins", folder};
}
#else
std::vector<std::filesystem::path> InstallFolders() {
  std::vector<std::filesystem::path> folders;
  // The running program's folder with a final '/', or an empty text when it cannot be read.
  const std::string program = base::ProgramPath().string();
  if (const std::string folder = program.substr(0, program.rfind('/') + 1); !folder.empty()) {
    folders.emplace_back(folder);
    folders.push_back(std::filesystem::path(folder) / PLYFORGE_RELATIVE_LIBRARY_DIR);
  }
  folders.emplace_back(PLYFORGE_INSTALL_LIBRARY_DIR);
  return folders;
}
#endif

std::vector<std::string> InstalledFileCandidates(std::string_view fileName) {
  std::vector<std::string> candidates;
  const std::filesystem::path name = base::NativePath(std::string(fileName));
  for (const std::filesystem::path& folder : InstallFolders()) {
    const std::string text = base::Utf8Path((folder / name).lexically_normal());
    bool known = false;
    for (const std::string& earlier : candidates) known = known || earlier == text;
    if (!known) candidates.push_back(text);
  }
  return candidates;
}

std::string FindInstalledFile(std::string_view fileName, std::string& tried) {
  tried.clear();
  for (const std::string& candidate : InstalledFileCandidates(fileName)) {
    std::error_code error;
    if (std::filesystem::is_regular_file(base::NativePath(candidate), error)) return candidate;
    tried += (tried.empty() ? "" : ", ") + scenefile::FileLabel(candidate);
  }
  return {};
}

}  // namespace plyhost
