#include <unistd.h>

#include <vector>

#include "plyhost/install_places.h"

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

}  // namespace

std::vector<std::filesystem::path> InstallFolders() {
  std::vector<std::filesystem::path> folders;
  if (const std::string folder = ProgramFolder(); !folder.empty()) {
    folders.emplace_back(folder);
    folders.push_back(std::filesystem::path(folder) / PLYFORGE_RELATIVE_LIBRARY_DIR);
  }
  folders.emplace_back(PLYFORGE_INSTALL_LIBRARY_DIR);
  return folders;
}

}  // namespace plyhost
