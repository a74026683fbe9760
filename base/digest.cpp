/*
 * Spells the digest's 32 bytes as 64 hex characters, high half first: the byte 0xA5 becomes "a5".
 */
#include "base/digest.h"

#include <array>

namespace base {

std::string Sha256::FinishHex() {
  const std::array<unsigned char, kDigestBytes> digest = Finish();
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string hex;
  for (size_t i = 0; i < digest.size(); ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace base
