// Files and paths through the system's calls, for every layer: paths as UTF-8 text, whole
// files read into memory (the one way the project reads a file), and what is at a path.
// Kept by files.cpp and one file per system (files_posix.cpp: open, fstat, read, pread,
// lstat; files_win32.cpp: CreateFileW, GetFileType, ReadFile, GetFileInformationByHandle,
// Windows' errors told as errno codes). Nothing here throws; faults are errno codes or a
// reason's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace base {

// Paths are UTF-8 text; std::filesystem wants the system's own path type (wide
// on Windows). These two turn one into the other without going through a code page.
inline std::filesystem::path NativePath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Reading whole files: the one way the project reads a file into memory. A FileReader
// opens a file by its UTF-8 path and reads it to its end with the system's calls
// (files_posix.cpp: open, fstat, read; files_win32.cpp: CreateFileW,
// GetFileType, ReadFile, Windows' errors told as errno codes). Faults are errno codes;
// nothing throws. The caller says which kinds of file it takes.
enum class FileKinds : uint8_t {
  // Opened as it is (a FIFO waits for a writer) and read to its end, whatever its kind;
  // only a folder is refused (EISDIR).
  kAnyButFolder,
  // Opened without waiting and its type checked on the open file before a byte is read:
  // a FIFO nobody writes to, a device, a socket or a folder is refused at once.
  kRegularOnly,
};

// The path that reads the process's standard input, whatever it is (a pipe, a file, a
// terminal): the system's own name on POSIX; Windows has none, so its reader takes this
// name for a copy of the standard input handle.
inline constexpr const char* kStandardInputPath = "/dev/stdin";

class FileReader {
 public:
  // The refusal of kRegularOnly, told apart from every errno code.
  static constexpr int kNotRegularFile = -1;

  FileReader(const std::string& path, FileKinds kinds);
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  // 0 while all is well; else why not: an errno code or kNotRegularFile.
  int error() const { return error_; }
  // The size a regular (on Windows, disk) file had when it was opened; else 0.
  size_t sizeHint() const { return sizeHint_; }
  // Reads at most count bytes into buffer and returns how many: 0 at the end, and 0 on a
  // fault (error() then says which).
  size_t ReadSome(char* buffer, size_t count);
  // Reads at most count bytes from `offset` on into buffer, for a file with a size hint;
  // several threads may call it at once. Returns how many (0 at the end); on a fault 0,
  // with *fault set to an errno code. The position ReadSome reads from is left undefined.
  size_t ReadAt(char* buffer, size_t count, uint64_t offset, int* fault) const;

 private:
  intptr_t handle_ = -1;  // the descriptor, or the HANDLE
  int error_ = 0;
  size_t sizeHint_ = 0;
};

// The message for a FileReader's error: "not a regular file", else the system's message.
std::string FileErrorText(int error);

// The whole content of the file at path; none when it cannot be opened or read or is not
// of the kinds asked. Then reason (when given) receives FileErrorText of the fault.
std::optional<std::string> ReadWholeFile(const std::string& path, FileKinds kinds,
                                         std::string* reason = nullptr);

// What is at a path, as the output rules need it, asked of the system (files_posix.cpp,
// files_win32.cpp). "The same file" is the file's identity, not its spelling: device
// and inode on POSIX, volume serial number and file index on Windows (where st_ino is 0).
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

}  // namespace base
