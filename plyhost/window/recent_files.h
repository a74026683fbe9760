// The files the window opened or saved lately, newest first, at most kMaxRecentFiles,
// kept one absolute path a line in $XDG_CONFIG_HOME/plyforge/recent-files (~/.config when
// XDG_CONFIG_HOME is unset or not absolute, as the desktop's settings are). A list that
// cannot be read is empty; one that cannot be written is kept for this run only (the
// window has nothing better to do with the fault).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plyhost {

inline constexpr size_t kMaxRecentFiles = 8;

// The list's file: in $XDG_CONFIG_HOME/plyforge/, else (Windows) %APPDATA%/plyforge/, else
// ~/.config/plyforge/; empty when none of them names an absolute folder.
std::string RecentFilesPath();

class RecentFiles {
 public:
  // Reads the list from `path` (no file: an empty list).
  explicit RecentFiles(std::string path);

  const std::vector<std::string>& Files() const { return files_; }
  // Puts the file first (its absolute form), drops its older place and the oldest beyond
  // the limit, and writes the list.
  void Add(const std::string& file);

 private:
  void Write() const;

  std::string path_;
  std::vector<std::string> files_;
};

}  // namespace plyhost
