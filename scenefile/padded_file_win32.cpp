// Windows: the UTF-8 path as a wide path (CreateFileW), read with ReadFile; Windows'
// error codes are told as the errno codes callers expect.
#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "scenefile/padded_file.h"

namespace minihost {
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

[[noreturn]] void ThrowError(int code, const std::string& what) {
  throw std::system_error(code, std::generic_category(), what);
}

struct HandleCloser {
  HANDLE handle;
  ~HandleCloser() { CloseHandle(handle); }
};

}  // namespace

PaddedFile::PaddedFile(const std::string& path, size_t padding) {
  std::wstring wide = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    ThrowError(EISDIR, path);
  }
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowError(ErrnoOf(GetLastError()), path);
  HandleCloser closer{file};
  LARGE_INTEGER size{};
  size_t sizeHint = 0;
  if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    sizeHint = static_cast<size_t>(size.QuadPart);
  }
  ReadAll(sizeHint, padding, [file](char* buffer, size_t count) {
    DWORD got = 0;
    DWORD asked = count > MAXDWORD ? MAXDWORD : static_cast<DWORD>(count);
    if (ReadFile(file, buffer, asked, &got, nullptr)) return static_cast<size_t>(got);
    // The writing end of a pipe closed: that is the end of the file.
    if (GetLastError() == ERROR_BROKEN_PIPE) return size_t{0};
    ThrowError(ErrnoOf(GetLastError()), "read");
  });
}

}  // namespace minihost
