// Reading whole files: the one way the project reads a file into memory. A FileReader
// opens a file by its UTF-8 path and reads it to its end with the system's calls
// (file_reader_posix.cpp: open, fstat, read; file_reader_win32.cpp: CreateFileW,
// GetFileType, ReadFile, Windows' errors told as errno codes). Faults are errno codes;
// nothing throws. The caller says which kinds of file it takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/api.h"

enum class FileKinds : uint8_t {
  // Opened as it is (a FIFO waits for a writer) and read to its end, whatever its kind;
  // only a folder is refused (EISDIR).
  kAnyButFolder,
  // Opened without waiting and its type checked on the open file before a byte is read:
  // a FIFO nobody writes to, a device, a socket or a folder is refused at once.
  kRegularOnly,
};

// The name a FileReader takes for the process's standard input, whatever it is (a pipe,
// a file, a socket, a terminal): it reads a copy of descriptor 0 (Windows: of the standard
// input handle), never reopens it by name, so a stream partly read goes on where it is
// and the size and positions of a regular file count from there.
inline constexpr const char* kStandardInputPath = "/dev/stdin";

class PLYUI_API FileReader {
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
  uint64_t start_ = 0;    // where ReadAt's offset 0 is: standard input's position when opened
  int error_ = 0;
  size_t sizeHint_ = 0;
};

// The message for a FileReader's error: "not a regular file", else the system's message.
PLYUI_API std::string FileErrorText(int error);

// The whole content of the file at path; none when it cannot be opened or read or is not
// of the kinds asked. Then reason (when given) receives FileErrorText of the fault.
PLYUI_API std::optional<std::string> ReadWholeFile(const std::string& path, FileKinds kinds,
                                                   std::string* reason = nullptr);
