// The scene sink a save writes its bytes to, over a byte sink (a save's temporary file,
// standard output): the writer's buffers go straight to the byte sink, with no copy of
// its own. It keeps the first write error (its errno) and stops writing after it. A
// process-wide fault switch makes the write that would reach a chosen byte of the file
// fail with ENOSPC after the bytes before it, so a test can fail a save at any point;
// another ends the process there, as if it were killed.
#pragma once

#include <cstdint>
#include <optional>

#include "plyhost/save/byte_sink.h"
#include "scenefile/scene_file.h"

namespace plyhost {

// Writes fail from this byte offset on (0: the first write); nullopt switches it off.
void FailWritesFromByte(std::optional<uint64_t> offset);
// The process ends at once (base/process.h) when a write would reach this byte offset, the
// bytes before it written; nullopt switches it off.
void EndProcessAtByte(std::optional<uint64_t> offset);

class FdWriter final : public scenefile::SceneSink {
 public:
  explicit FdWriter(ByteSink& sink);
  // Throws scenefile::SceneWriteError once a write has failed.
  void Write(const char* data, size_t size) override;
  // The errno of the first failed write, or 0.
  int Error() const { return error_; }

 private:
  bool WriteAll(const char* data, size_t size);

  ByteSink& sink_;
  int error_ = 0;
  uint64_t written_ = 0;
};

}  // namespace plyhost
