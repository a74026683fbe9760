// A file's bytes read into memory, followed by at least `padding` zero bytes, as the JSON
// parser needs. The file is read to its end, whatever its kind (regular file, pipe,
// device), so a file that shrinks or grows meanwhile gives the bytes read, never a fault.
// The bytes stay valid until the PaddedFile is destroyed. Opening and reading are the
// dialog layer's FileReader (platform/file_reader.h); the buffer and its growth are here,
// its pages made by one implementation per system (padded_file_posix.cpp: all in one call
// before the read, not one fault per page; padded_file_win32.cpp: a plain allocation).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace minihost {

class PaddedFile {
 public:
  // Throws std::system_error (with errno's code) when the file cannot be opened or read
  // or is a folder. path is UTF-8.
  // progress, when given, hears the bytes read so far and the size the file had when it
  // was opened (0 when unknown) after each read.
  using Progress = std::function<void(size_t done, size_t expected)>;
  PaddedFile(const std::string& path, size_t padding, const Progress& progress = {});
  PaddedFile(const PaddedFile&) = delete;
  PaddedFile& operator=(const PaddedFile&) = delete;
  ~PaddedFile();

  const char* data() const { return buffer_; }
  size_t size() const { return size_; }

 private:
  // Throws std::bad_alloc.
  static char* Allocate(size_t bytes);
  static void Free(char* buffer, size_t bytes);

  char* buffer_ = nullptr;
  size_t bytes_ = 0;  // the buffer's size, padding included
  size_t size_ = 0;
};

}  // namespace minihost
