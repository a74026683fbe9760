/*
 * Hashes a byte string in one OpenSSL call and spells the digest as lowercase hex, high four bits
 * first, so a byte 0xA5 becomes "a5".
 */
#include <openssl/evp.h>

#include <array>

#include "plyhost_fixture.h"

namespace plyhost_test {

std::string Sha256Hex(const std::string& bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    static constexpr char kHex[] = "0123456789abcdef";
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace plyhost_test
