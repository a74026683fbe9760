// A file's bytes in memory followed by at least `padding` readable zero bytes, as the JSON
// parser needs. A regular file is mapped (no copy); anything else (a pipe, a device) is
// read to its end into a buffer. The bytes stay valid until the PaddedFile is destroyed;
// a mapped file must not shrink meanwhile.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace minihost {

class PaddedFile {
 public:
  // Throws std::system_error (with errno's code) when the file cannot be opened or read.
  PaddedFile(const std::string& path, size_t padding);
  ~PaddedFile();
  PaddedFile(const PaddedFile&) = delete;
  PaddedFile& operator=(const PaddedFile&) = delete;

  const char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void ReadStream(int fd, size_t sizeHint, size_t padding);

  const char* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;
  size_t mappingLength_ = 0;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace minihost
