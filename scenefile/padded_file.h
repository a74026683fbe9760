// A file's bytes read into memory, followed by at least `padding` zero bytes, as the JSON
// parser needs. The file is read to its end, whatever its kind (regular file, pipe,
// device), so a file that shrinks or grows meanwhile gives the bytes read, never a fault.
// The bytes stay valid until the PaddedFile is destroyed. Opening and reading are the
// dialog layer's FileReader (base/files.h); the buffer and its growth are here,
// its pages made by base/memory.h (AllocatePages: on POSIX all in one call before a read
// on one thread, not one fault per page; on Windows a plain allocation). A large regular file is read in pieces on several threads, each making
// its own pages; a piece that comes back short ends the bytes there, and what follows is
// read on one thread to the file's end, as a file that shrinks or grows is read alone.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace scenefile {

class PaddedFile {
 public:
  // Throws std::system_error (with errno's code) when the file cannot be opened or read
  // or is a folder. path is UTF-8.
  // progress, when given, hears the bytes read so far and the size the file had when it
  // was opened (0 when unknown) after each read.
  // With threads > 1 a regular file of kThreadsFrom bytes or more is read on that many
  // threads, and on 4 at least (a thread making fresh pages waits for the page allocator's
  // locks, and another one takes the core meanwhile); progress then hears of the pieces
  // once all are read.
  using Progress = std::function<void(size_t done, size_t expected)>;
  static constexpr size_t kThreadsFrom = size_t{8} << 20;
  PaddedFile(const std::string& path, size_t padding, const Progress& progress = {}, unsigned threads = 1);
  PaddedFile(const PaddedFile&) = delete;
  PaddedFile& operator=(const PaddedFile&) = delete;
  ~PaddedFile();

  const char* data() const { return buffer_; }
  size_t size() const { return size_; }

 private:
  char* buffer_ = nullptr;
  size_t bytes_ = 0;  // the buffer's size, padding included
  size_t size_ = 0;
};

}  // namespace scenefile
