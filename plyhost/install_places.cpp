#include "plyhost/install_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "scenefile/scene_file.h"

// The install rules define both; a build without them looks where a default install puts it.
#ifndef PLYFORGE_RELATIVE_LIBRARY_DIR
#define PLYFORGE_RELATIVE_LIBRARY_DIR "../lib/plyforge"
#endif
#ifndef PLYFORGE_INSTALL_LIBRARY_DIR
#define PLYFORGE_INSTALL_LIBRARY_DIR "/usr/local/lib/plyforge"
#endif

namespace plyhost {
namespace {

// The running program's folder with a final '/', or an empty text when it cannot be read.
std::string ProgramFolder() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < buffer.size()) {
      const std::string path(buffer.data(), static_cast<size_t>(length));
      return path.substr(0, path.rfind('/') + 1);
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> InstalledFileCandidates(std::string_view fileName) {
  std::vector<std::string> candidates;
  auto add = [&candidates](const std::filesystem::path& path) {
    const std::string text = path.lexically_normal().string();
    for (const std::string& known : candidates) {
      if (known == text) return;
    }
    candidates.push_back(text);
  };
  if (const std::string folder = ProgramFolder(); !folder.empty()) {
    add(std::filesystem::path(folder) / fileName);
    add(std::filesystem::path(folder) / PLYFORGE_RELATIVE_LIBRARY_DIR / fileName);
  }
  add(std::filesystem::path(PLYFORGE_INSTALL_LIBRARY_DIR) / fileName);
  return candidates;
}

std::string FindInstalledFile(std::string_view fileName, std::string& tried) {
  tried.clear();
  for (const std::string& candidate : InstalledFileCandidates(fileName)) {
    if (IsFile(candidate)) return candidate;
    tried += (tried.empty() ? "" : ", ") + minihost::FileLabel(candidate);
  }
  return {};
}

}  // namespace plyhost
