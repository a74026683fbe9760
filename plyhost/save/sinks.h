// Where a document's bytes go as a save writes them, from the last stop back:
// - ByteSink: the bytes' destination, a save's temporary file (temporary_file.h) or
//   standard output (standard_streams.h). Write takes up to `size` bytes, sets `written`
//   to how many it took and returns 0 or the errno of the failure.
// - FdWriter: the scene sink over a byte sink. The writer's buffers go straight to the byte
//   sink, with no copy of its own; it keeps the first write error (its errno) and stops
//   writing after it. A process-wide fault switch makes the write that would reach a
//   chosen byte of the file fail with ENOSPC after the bytes before it, so a test can fail
//   a save at any point; another ends the process there, as if it were killed.
// - DigestingSink: hands every byte on to another scene sink unchanged and, once that one
//   has taken them, counts and hashes them (base/digest.h's Sha256) and tells a progress
//   callback how many bytes have passed: the figures a manifest records for an output are
//   those of exactly the bytes written. Hashing costs a pass over every byte, so it is done
//   only while HashWrittenOutputs(true) holds (a call with a manifest); else Hex() is empty.
// - WriteThroughSink: a document written through a byte sink by way of the two, its bytes
//   counted and hashed; a failed write is PlyhostError exit status 1,
//   `cannot write OUTPUT: REASON`.
// The sinks keep references to the sinks they write to: REQUIRES those outlive them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/digest.h"
#include "scenefile/scene_file.h"

namespace plyhost {

class ByteSink {
 public:
  virtual int Write(const char* data, size_t size, size_t& written) = 0;

 protected:
  ~ByteSink() = default;
};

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

void HashWrittenOutputs(bool hash);

class DigestingSink final : public scenefile::SceneSink {
 public:
  using Progress = std::function<void(uint64_t bytes)>;
  DigestingSink(scenefile::SceneSink& next, Progress progress);

  void Write(const char* data, size_t size) override;
  uint64_t Bytes() const { return bytes_; }
  // The SHA-256 of the bytes in lower-case hex, or empty when outputs are not hashed.
  std::string Hex();

 private:
  scenefile::SceneSink& next_;
  Progress progress_;
  base::Sha256 digest_;
  bool hash_;
  uint64_t bytes_ = 0;
};

struct SavedBytes {
  uint64_t bytes = 0;
  std::string sha256;
};
using DocumentWriter = std::function<void(scenefile::SceneSink&)>;

SavedBytes WriteThroughSink(ByteSink& sink, const std::string& output, const DocumentWriter& write,
                            const DigestingSink::Progress& progress);

// Nothing when `error` is 0; else PlyhostError exit status 1, `cannot write OUTPUT: REASON`
// (the system's message for the errno value, temporary_file.h's SaveErrorText).
void FailIfNotWritten(int error, const std::string& output);

}  // namespace plyhost
