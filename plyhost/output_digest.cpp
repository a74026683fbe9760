/*
 * Passes output bytes on to another stream buffer while counting and hashing them, and turns a
 * finished SHA-256 into hex. Bytes collect in a fixed buffer until overflow or sync calls Drain.
 */
#include "plyhost/output_digest.h"

#include <array>

namespace plyhost {

std::string Sha256::FinishHex() {
  const std::array<unsigned char, kDigestBytes> digest = Finish();
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < digest.size(); ++i) {
    // High half first: the byte 0xAF becomes "af".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

DigestingBuffer::DigestingBuffer(std::streambuf& next, Progress progress)
    : next_(next), progress_(std::move(progress)) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool DigestingBuffer::Drain() {
  const std::streamsize count = pptr() - pbase();
  if (count == 0) return true;
  const std::streamsize passed = next_.sputn(pbase(), count);
  // Only what the next buffer accepted is hashed and counted, so both describe the bytes that were
  // passed on.
  if (passed > 0) {
    digest_.Add(std::string_view(pbase(), static_cast<size_t>(passed)));
    bytes_ += static_cast<uint64_t>(passed);
    if (progress_) progress_(bytes_);
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return passed == count;
}

DigestingBuffer::int_type DigestingBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An eof argument asks for a flush without a character; not_eof keeps the answer from looking
  // like a failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DigestingBuffer::sync() { return Drain() && next_.pubsync() == 0 ? 0 : -1; }

}  // namespace plyhost
