// Windows: the file is opened with every sharing mode (so it can be renamed while open) and
// held by an exclusive lock on its first byte, the equivalent of flock: a sweep deletes
// only the files whose lock it gets. The move is MoveFileExW in the same folder, with
// MOVEFILE_WRITE_THROUGH; without replace an existing output is ERROR_ALREADY_EXISTS, and
// a read-only one is never replaced.
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <optional>

#include "base/files.h"
#include "plyhost/signals.h"
#include "plyhost/temporary_file.h"

namespace plyhost {

struct TemporaryFile::State {
  std::filesystem::path folder;
  HANDLE file = INVALID_HANDLE_VALUE;
  std::wstring path;  // empty once moved into place or removed
};

namespace {

constexpr int kAttempts = 64;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return EPIPE;
    default:
      return EIO;
  }
}

int LastErrno() { return ErrnoOf(GetLastError()); }

bool LockFirstByte(HANDLE file) {
  OVERLAPPED at{};
  return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileInformationByHandle(file, &info) == 0) return std::nullopt;
  return info;
}

// Whether `path` still names the file open as `file` (volume serial and file index).
bool StillNamed(const std::wstring& path, HANDLE file) {
  HANDLE named = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  const auto a = InformationOf(named);
  const auto b = InformationOf(file);
  CloseHandle(named);
  return a && b && a->dwVolumeSerialNumber == b->dwVolumeSerialNumber &&
         a->nFileIndexHigh == b->nFileIndexHigh && a->nFileIndexLow == b->nFileIndexLow;
}

// Whether the open file is marked as a temporary file in its content and one link names it.
bool MarkedInContent(HANDLE file) {
  const auto info = InformationOf(file);
  if (!info || info->nNumberOfLinks != 1) return false;
  char head[kTemporaryFileHeadBytes];
  DWORD got = 0;
  OVERLAPPED at{};
  if (ReadFile(file, head, sizeof head, &got, &at) == 0 && GetLastError() != ERROR_HANDLE_EOF) {
    return false;
  }
  const uint64_t size = (uint64_t{info->nFileSizeHigh} << 32) | info->nFileSizeLow;
  return StartsAsTemporaryFile(std::string_view(head, got), size <= got);
}

// Deletes the temporary files of the folder whose lock no process holds.
void RemoveAbandoned(const std::filesystem::path& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder / L".plyhost-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::filesystem::path name(found.cFileName);
    if (!IsTemporaryFileName(base::Utf8Path(name)) ||
        (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
      continue;
    }
    const std::wstring path = (folder / name).wstring();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) continue;
    // Deleted while held: it goes when the last handle closes.
    if (MarkedInContent(file) && LockFirstByte(file) && StillNamed(path, file)) DeleteFileW(path.c_str());
    CloseHandle(file);
  } while (FindNextFileW(search, &found) != 0);
  FindClose(search);
}

// Runs in the console handler's thread, under the termination lock.
void DeleteNamed(const void* context) {
  const auto* state = static_cast<const TemporaryFile::State*>(context);
  DeleteFileW(state->path.c_str());
}

void Remove(TemporaryFile::State& state) {
  TerminationBlock block;
  if (!state.path.empty()) {
    DeleteFileW(state.path.c_str());
    ForgetOnTermination();
    state.path.clear();
  }
  if (state.file != INVALID_HANDLE_VALUE) CloseHandle(state.file);
  state.file = INVALID_HANDLE_VALUE;
}

}  // namespace

std::string SaveErrorText(int error) {
  if (error == EBUSY) return "the file is in use by another process";
  return std::strerror(error);
}

TemporaryFile::TemporaryFile() : state_(std::make_unique<State>()) {}

TemporaryFile::~TemporaryFile() { Remove(*state_); }

int TemporaryFile::Create(const std::string& folder) {
  State& s = *state_;
  s.folder = base::NativePath(folder);
  const DWORD attributes = GetFileAttributesW(s.folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrno();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
  std::error_code failed;
  const std::filesystem::path whole = std::filesystem::absolute(s.folder, failed).lexically_normal();
  std::wstring key = (failed ? s.folder : whole).wstring();
  CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
  if (FirstSweepOf(base::Utf8Path(std::filesystem::path(key)), folder)) RemoveAbandoned(s.folder);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::wstring path = (s.folder / base::NativePath(RandomTemporaryFileName())).wstring();
    {
      TerminationBlock block;
      s.file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr,
                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (s.file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
        return ErrnoOf(error);
      }
      s.path = path;
      RunOnTermination(DeleteNamed, &s);
    }
    // Another run's sweep may have taken the new file before the lock; that run deletes
    // it, and this one starts again with another name.
    if (LockFirstByte(s.file) && StillNamed(s.path, s.file)) return 0;
    TerminationBlock block;
    ForgetOnTermination();
    CloseHandle(s.file);
    s.file = INVALID_HANDLE_VALUE;
    s.path.clear();
  }
  return EEXIST;
}

int TemporaryFile::Write(const char* data, size_t size, size_t& written) {
  DWORD done = 0;
  const DWORD asked = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
  // The lock covers the first byte; this process holds it, so its writes pass.
  const bool ok = WriteFile(state_->file, data, asked, &done, nullptr) != 0;
  written = done;
  return ok ? 0 : LastErrno();
}

int TemporaryFile::TakePermissionsOf(const std::string&) { return 0; }

int TemporaryFile::Sync() { return FlushFileBuffers(state_->file) != 0 ? 0 : LastErrno(); }

int TemporaryFile::MoveTo(const std::string& name, bool replace) {
  State& s = *state_;
  const std::wstring target = (s.folder / base::NativePath(name)).wstring();
  // Windows refuses to replace a read-only file; asked here too, as wine replaces it.
  const DWORD existing = GetFileAttributesW(target.c_str());
  if (replace && existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) != 0) {
    return EACCES;
  }
  TerminationBlock block;
  // Ended meanwhile: the file is removed, not moved.
  if (block.Requested()) return EINTR;
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(s.path.c_str(), target.c_str(), flags) == 0) return LastErrno();
  ForgetOnTermination();
  s.path.clear();
  CloseHandle(s.file);  // the lock is held up to here
  s.file = INVALID_HANDLE_VALUE;
  return 0;
}

void TemporaryFile::SyncFolder() const {}

}  // namespace plyhost
