// An output stream buffer over a byte sink (a save's temporary file, standard output) that keeps the first write
// error (its errno) and stops writing after it. A process-wide fault switch makes the write that
// would reach a chosen byte of the file fail with ENOSPC after the bytes before it, so a
// test can fail a save at any point of the document.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <streambuf>

#include "plyhost/byte_sink.h"

namespace plyhost {

// Writes fail from this byte offset on (0: the first write); nullopt switches it off.
void FailWritesFromByte(std::optional<uint64_t> offset);

class FdWriter final : public std::streambuf {
 public:
  explicit FdWriter(ByteSink& sink);
  // The errno of the first failed write, or 0.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();
  bool WriteAll(const char* data, size_t size);

  ByteSink& sink_;
  int error_ = 0;
  uint64_t written_ = 0;
  std::array<char, 1 << 16> buffer_{};
};

}  // namespace plyhost
