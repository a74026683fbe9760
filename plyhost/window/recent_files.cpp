/*
 * Keeps the list of recent files, newest first, as one name a line in the user's configuration
 * folder. The list is read once at construction, and Add rewrites the whole file. File errors are
 * not reported: the list in memory goes on without them.
 */
#include "plyhost/window/recent_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/files.h"

namespace plyhost {
namespace {

namespace fs = std::filesystem;

// Absolute as the system spells it: "/..." here, "C:/..." or "//server/..." on Windows.
bool IsAbsoluteFolderName(const char* value) {
  // getenv gives null for an unset variable, so that is tested first. An empty or relative value
  // counts as unset, and the next variable is tried.
  return value != nullptr && value[0] != '\0' && base::NativePath(value).is_absolute();
}

}  // namespace

std::string RecentFilesPath() {
  fs::path folder;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); IsAbsoluteFolderName(config)) {
    folder = base::NativePath(config);
#ifdef _WIN32
  } else if (const char* appData = std::getenv("APPDATA"); IsAbsoluteFolderName(appData)) {
    // Where Windows programs keep a user's settings.
    folder = base::NativePath(appData);
#endif
  } else if (const char* home = std::getenv("HOME"); IsAbsoluteFolderName(home)) {
    folder = base::NativePath(home) / ".config";
  } else {
    // With no usable folder the path is empty, which the constructor and Write take as a list kept
    // in memory only.
    return {};
  }
  return base::Utf8Path(folder / "plyforge" / "recent-files");
}

RecentFiles::RecentFiles(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  std::ifstream in(base::NativePath(path_));
  std::string line;
  while (files_.size() < kMaxRecentFiles && std::getline(in, line)) {
    if (!line.empty() && std::find(files_.begin(), files_.end(), line) == files_.end()) {
      files_.push_back(line);
    }
  }
}

void RecentFiles::Add(const std::string& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(base::NativePath(file), error);
  // Normalizing makes "a/../b" and "b" one entry. A name that cannot be made absolute is kept as
  // given.
  const std::string entry = error ? file : base::Utf8Path(absolute.lexically_normal());
  // Erasing first moves a known name to the front instead of listing it twice: adding c to a, b, c
  // gives c, a, b.
  files_.erase(std::remove(files_.begin(), files_.end(), entry), files_.end());
  files_.insert(files_.begin(), entry);
  if (files_.size() > kMaxRecentFiles) files_.resize(kMaxRecentFiles);
  Write();
}

void RecentFiles::Write() const {
  if (path_.empty()) return;
  std::error_code error;
  fs::create_directories(base::NativePath(path_).parent_path(), error);
  // A name holding a line break cannot be kept one a line; it stays for this run only.
  const fs::path temporary = base::NativePath(path_ + ".new");
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const std::string& file : files_) {
      if (file.find('\n') == std::string::npos) out << file << '\n';
    }
    // Flushing brings out a failed write, such as on a full disk, while the old list is still in
    // place.
    if (!out.flush()) {
      fs::remove(temporary, error);
      return;
    }
  }
  // The block above has closed the stream, which Windows needs before the rename.
  fs::rename(temporary, base::NativePath(path_), error);
}

}  // namespace plyhost
