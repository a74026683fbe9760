// What is at a path, as the output rules need it, asked of the system (path_facts_posix.cpp,
// path_facts_win32.cpp). "The same file" is the file's identity, not its spelling: device
// and inode on POSIX, volume serial number and file index on Windows (where st_ino is 0).
#pragma once

#include <optional>
#include <string>

namespace plyhost {

enum class EntryKind { kNone, kFile, kFolder, kLink, kOther };

struct EntryFacts {
  EntryKind kind = EntryKind::kNone;
  std::string error;  // the system's reason when the entry could not be looked at
};

// The entry itself: a symbolic link (a reparse point on Windows) is not followed.
EntryFacts EntryAt(const std::string& path);
// What the path leads to, links followed: kFile, kFolder, kOther, or kNone when nothing.
EntryKind KindReached(const std::string& path);
// Whether both paths lead to one and the same existing file.
bool SameFile(const std::string& a, const std::string& b);
// The identity of what the path leads to (a file or folder) as text, equal for any two
// spellings of one; nothing when there is nothing there.
std::optional<std::string> IdentityText(const std::string& path);
// Whether the path leads to the file open as standard input.
bool SameFileAsStandardInput(const std::string& path);

}  // namespace plyhost
