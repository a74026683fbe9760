// Paths in plyhost are UTF-8 text; std::filesystem wants the system's own path type (wide
// on Windows). These two turn one into the other without going through a code page.
#pragma once

#include <filesystem>
#include <string>

namespace plyhost {

inline std::filesystem::path NativePath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace plyhost
