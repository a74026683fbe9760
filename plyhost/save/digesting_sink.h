// A scene sink that hands every byte on to another one unchanged and, once that one has
// taken them, counts and hashes them (base/digest.h's Sha256) and tells a progress
// callback how many bytes have passed: the figures a manifest records for an output are
// those of exactly the bytes written. Hashing costs a pass over every byte, so it is done
// only while HashWrittenOutputs(true) holds (a call with a manifest); else Hex() is empty.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/digest.h"
#include "scenefile/scene_file.h"

namespace plyhost {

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

}  // namespace plyhost
