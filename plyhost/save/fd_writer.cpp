/*
 * Pushes each buffer into a byte sink piece by piece until all of it is taken, cutting the pieces
 * at the two process-wide offsets. The first error stays set, so later writes throw without
 * reaching the sink.
 */
#include "plyhost/save/fd_writer.h"

#include <algorithm>
#include <cerrno>

#include "base/process.h"

namespace plyhost {
namespace {

std::optional<uint64_t> failFrom;
std::optional<uint64_t> endAt;

}  // namespace

void FailWritesFromByte(std::optional<uint64_t> offset) { failFrom = offset; }

void EndProcessAtByte(std::optional<uint64_t> offset) { endAt = offset; }

FdWriter::FdWriter(ByteSink& sink) : sink_(sink) {}

void FdWriter::Write(const char* data, size_t size) {
  if (!WriteAll(data, size)) throw scenefile::SceneWriteError("cannot write the scene");
}

bool FdWriter::WriteAll(const char* data, size_t size) {
  const char* const end = data + size;
  while (error_ == 0 && data < end) {
    size_t chunk = static_cast<size_t>(end - data);
    if (failFrom) {
      if (written_ >= *failFrom) {
        error_ = ENOSPC;
        break;
      }
      // The bytes before the offset still go out: with failFrom 10 and written_ 8, a 5-byte buffer
      // is cut to 2, and the next turn sets ENOSPC.
      chunk = static_cast<size_t>(std::min<uint64_t>(chunk, *failFrom - written_));
    }
    if (endAt) {
      if (written_ >= *endAt) base::EndAtOnce();
      chunk = static_cast<size_t>(std::min<uint64_t>(chunk, *endAt - written_));
    }
    size_t done = 0;
    error_ = sink_.Write(data, chunk, done);
    data += done;
    written_ += done;
  }
  return error_ == 0;
}

}  // namespace plyhost
