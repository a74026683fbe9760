/*
 * Answers questions about paths from Windows file attributes and handles. EntryAt reads the
 * attributes without following links, and asks KindReached only when they show no reparse point,
 * folder or device. KindReached and IdentityOf open the path through OpenForFacts and close the
 * handle before they return. The identity functions build on IdentityOf, while standard input's
 * identity is read straight from its own handle.
 */
#include <windows.h>

#include <optional>

#include "base/native_path.h"
#include "base/path_facts.h"
#include "base/system_error_text.h"

namespace plyhost {
namespace {

std::wstring Wide(const std::string& path) { return NativePath(path).wstring(); }

// The path opened for its attributes only (no read or write access, every sharing mode),
// links followed; folders open too (FILE_FLAG_BACKUP_SEMANTICS).
HANDLE OpenForFacts(const std::string& path) {
  return CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

struct Identity {
  DWORD volume;
  DWORD indexHigh;
  DWORD indexLow;
};

std::optional<Identity> IdentityOf(const std::string& path) {
  HANDLE file = OpenForFacts(path);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  // Closed before the result is looked at, so the failing path leaks no handle.
  CloseHandle(file);
  if (!known) return std::nullopt;
  return Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

}  // namespace

EntryFacts EntryAt(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Both codes mean nothing is there, the second when a folder on the way is missing, so the
    // error stays empty; other codes, such as access denied, are passed on as text.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return {EntryKind::kNone, SystemErrorText(error)};
  }
  // Tested before the folder bit because a link to a folder carries both attributes.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return {EntryKind::kLink, {}};
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {EntryKind::kFolder, {}};
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return {EntryKind::kOther, {}};
  // A device name (NUL, CON) answers with attributes too: only a disk file is a file.
  return {KindReached(path) == EntryKind::kOther ? EntryKind::kOther : EntryKind::kFile, {}};
}

EntryKind KindReached(const std::string& path) {
  HANDLE file = OpenForFacts(path);
  // Whatever keeps the path from opening, a refusal included, reads as kNone here; only EntryAt
  // gives reasons.
  if (file == INVALID_HANDLE_VALUE) return EntryKind::kNone;
  // Stays kOther for what opens but is no disk file, such as NUL, or whose information cannot be
  // read.
  EntryKind kind = EntryKind::kOther;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) != 0) {
    kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder
                                                                    : EntryKind::kFile;
  }
  CloseHandle(file);
  return kind;
}

bool SameFile(const std::string& a, const std::string& b) {
  const std::optional<Identity> first = IdentityOf(a);
  const std::optional<Identity> second = IdentityOf(b);
  return first && second && first->volume == second->volume &&
         first->indexHigh == second->indexHigh && first->indexLow == second->indexLow;
}

std::optional<std::string> IdentityText(const std::string& path) {
  const std::optional<Identity> identity = IdentityOf(path);
  if (!identity) return std::nullopt;
  // Volume 7 with index halves 0 and 42 gives 7:0:42.
  return std::to_string(identity->volume) + ":" + std::to_string(identity->indexHigh) + ":" +
         std::to_string(identity->indexLow);
}

bool SameFileAsStandardInput(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION input{};
  const HANDLE standardInput = GetStdHandle(STD_INPUT_HANDLE);
  // A process may have no standard input (null), and a console or pipe is no disk file to compare
  // with.
  if (standardInput == INVALID_HANDLE_VALUE || standardInput == nullptr ||
      GetFileType(standardInput) != FILE_TYPE_DISK ||
      GetFileInformationByHandle(standardInput, &input) == 0) {
    return false;
  }
  const std::optional<Identity> file = IdentityOf(path);
  return file && file->volume == input.dwVolumeSerialNumber &&
         file->indexHigh == input.nFileIndexHigh && file->indexLow == input.nFileIndexLow;
}

}  // namespace plyhost
