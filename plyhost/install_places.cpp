#include "plyhost/install_places.h"

#include <system_error>

#include "base/files.h"
#include "scenefile/scene_file.h"

namespace plyhost {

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
