// Windows: the UTF-8 path opened as a wide path (CreateFileW, every sharing mode) and
// checked to be a disk file that is not a folder before a byte is read (ReadFile).
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/regular_file.h"

namespace {

std::optional<std::string> Refuse(std::string* reason, const char* why) {
  if (reason != nullptr) *reason = why;
  return std::nullopt;
}

// Reduces the system's error codes to three errno texts, so a missing file gives the C library's
// message here as well; any code not listed is reported as an I/O error.
const char* ReasonOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return std::strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return std::strerror(EACCES);
    default:
      return std::strerror(EIO);
  }
}

}  // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::string* reason) {
  // Going through u8string makes the path decode as UTF-8; a plain narrow string would be read in
  // the active code page.
  const std::wstring wide =
      std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened at all, so it gets as far as the attribute
  // check and is refused as not regular.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Refuse(reason, ReasonOf(GetLastError()));
  // Declared after the check for a failed open, so it only ever closes a valid handle.
  struct Closer {
    HANDLE handle;
    ~Closer() { CloseHandle(handle); }
  } closer{file};
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || GetFileInformationByHandle(file, &info) == 0 ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Refuse(reason, "not a regular file");
  }
  std::string text;
  text.reserve((static_cast<size_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (ReadFile(file, buffer, sizeof buffer, &got, nullptr) == 0) {
      return Refuse(reason, ReasonOf(GetLastError()));
    }
    // A successful read of zero bytes is the end of the file, whatever size was reserved.
    if (got == 0) return text;
    text.append(buffer, got);
  }
}
