#include <windows.h>

#include <vector>

#include "plyhost/install_places.h"

namespace plyhost {

// An install on Windows is one folder: the plug-in in plugins/ below plyhost.exe, the DLLs
// beside it (where a build tree keeps the plug-in too).
std::vector<std::filesystem::path> InstallFolders() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  const std::filesystem::path folder = std::filesystem::path(name).parent_path();
  return {folder / L"plugins", folder};
}

}  // namespace plyhost
