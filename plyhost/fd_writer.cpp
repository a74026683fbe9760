/*
 * Gathers characters in a fixed buffer and drains it to the sink when it is full or synced. The
 * first error stays set, so later drains write nothing and report failure.
 */
#include "plyhost/fd_writer.h"

#include <algorithm>
#include <cerrno>

namespace plyhost {
namespace {

std::optional<uint64_t> failFrom;

}  // namespace

void FailWritesFromByte(std::optional<uint64_t> offset) { failFrom = offset; }

FdWriter::FdWriter(ByteSink& sink) : sink_(sink) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

FdWriter::int_type FdWriter::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdWriter::sync() { return Drain() ? 0 : -1; }

bool FdWriter::Drain() {
  const bool ok = WriteAll(pbase(), static_cast<size_t>(pptr() - pbase()));
  // Empties the buffer even after a failure, which drops the unwritten bytes.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return ok;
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
      // With failFrom 10 and 8 bytes written, a chunk of 5 is cut to 2; the next round finds 10
      // written and sets ENOSPC.
      chunk = static_cast<size_t>(std::min<uint64_t>(chunk, *failFrom - written_));
    }
    size_t done = 0;
    error_ = sink_.Write(data, chunk, done);
    data += done;
    written_ += done;
  }
  return error_ == 0;
}

}  // namespace plyhost
