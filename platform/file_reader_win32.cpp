#include <windows.h>

#include <cerrno>
#include <filesystem>

#include "platform/file_reader.h"

namespace {

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

HANDLE HandleOf(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Whether an open file is of the kinds asked (0, or kNotRegularFile); sets the size a
// disk file has.
int KindFault(HANDLE file, FileKinds kinds, size_t& sizeHint) {
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  if (kinds == FileKinds::kRegularOnly && !disk) return FileReader::kNotRegularFile;
  LARGE_INTEGER size{};
  if (disk && GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    sizeHint = static_cast<size_t>(size.QuadPart);
  }
  return 0;
}

// A copy, so that closing the reader leaves standard input open; null when there is none.
HANDLE CopyOfStandardInput() {
  HANDLE copy = nullptr;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE ||
      DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &copy, 0, FALSE,
                      DUPLICATE_SAME_ACCESS) == 0) {
    return nullptr;
  }
  return copy;
}

}  // namespace

FileReader::FileReader(const std::string& path, FileKinds kinds) {
  if (path == kStandardInputPath) {
    const HANDLE copy = CopyOfStandardInput();
    if (copy == nullptr) {
      error_ = EBADF;
      return;
    }
    handle_ = reinterpret_cast<intptr_t>(copy);
    error_ = KindFault(copy, kinds, sizeHint_);
    // The copy shares the file pointer: a disk file partly read goes on from there.
    LARGE_INTEGER at{};
    if (error_ == 0 && GetFileType(copy) == FILE_TYPE_DISK &&
        SetFilePointerEx(copy, LARGE_INTEGER{}, &at, FILE_CURRENT) && at.QuadPart > 0) {
      start_ = static_cast<uint64_t>(at.QuadPart);
      sizeHint_ = sizeHint_ > start_ ? static_cast<size_t>(sizeHint_ - start_) : 0;
    }
    return;
  }
  const std::wstring wide =
      std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    error_ = kinds == FileKinds::kRegularOnly ? kNotRegularFile : EISDIR;
    return;
  }
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error_ = ErrnoOf(GetLastError());
    return;
  }
  handle_ = reinterpret_cast<intptr_t>(file);
  error_ = KindFault(file, kinds, sizeHint_);
}

FileReader::~FileReader() {
  if (handle_ != -1) CloseHandle(HandleOf(handle_));
}

size_t FileReader::ReadAt(char* buffer, size_t count, uint64_t offset, int* fault) const {
  // On a handle opened for synchronous reading, ReadFile with an OVERLAPPED reads from
  // its offset and returns when done.
  OVERLAPPED at{};
  offset += start_;
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const DWORD asked = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
  if (ReadFile(HandleOf(handle_), buffer, asked, &got, &at)) return static_cast<size_t>(got);
  if (GetLastError() == ERROR_HANDLE_EOF) return 0;
  *fault = ErrnoOf(GetLastError());
  return 0;
}

size_t FileReader::ReadSome(char* buffer, size_t count) {
  if (error_ != 0) return 0;
  DWORD got = 0;
  const DWORD asked = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
  if (ReadFile(HandleOf(handle_), buffer, asked, &got, nullptr)) return static_cast<size_t>(got);
  // The writing end of a pipe closed: that is the end of the file.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  error_ = ErrnoOf(GetLastError());
  return 0;
}
