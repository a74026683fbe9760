// The sink a save writes its bytes to: a file descriptor, written with write(2) straight
// from the writer's buffers. It keeps the first write error (its errno) and stops writing
// after it. For a regular file it starts the disk's writeback of each few megabytes as soon
// as they are written, so the flush to disk at the end has little left to wait for. A
// process-wide fault switch makes the write that would reach a chosen byte of the file
// fail with ENOSPC after the bytes before it, so a test can fail a save at any point.
#pragma once

#include <cstdint>
#include <optional>

#include "scenefile/scene_file.h"

namespace plyhost {

// Writes fail from this byte offset on (0: the first write); nullopt switches it off.
void FailWritesFromByte(std::optional<uint64_t> offset);

class FdWriter final : public minihost::SceneSink {
 public:
  explicit FdWriter(int fd);
  // Throws minihost::SceneWriteError once a write has failed.
  void Write(const char* data, size_t size) override;
  // The errno of the first failed write, or 0.
  int Error() const { return error_; }

 private:
  bool WriteAll(const char* data, size_t size);
  void StartWriteback();

  int fd_;
  int error_ = 0;
  uint64_t written_ = 0;
  bool regular_ = false;
  uint64_t writebackFrom_ = 0;  // the first byte whose writeback has not been started
};

}  // namespace plyhost
