/*
 * Hashes a byte string through the Windows CNG provider and spells the 32 digest bytes as 64
 * lowercase hex digits.
 */
#include <windows.h>
#include <bcrypt.h>

#include <array>

#include "plyhost_fixture.h"

namespace plyhost_test {

// The bytes of a test's files are far below BCryptHash's ULONG limit.
std::string Sha256Hex(const std::string& bytes) {
  std::array<unsigned char, 32> digest{};
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (!BCRYPT_SUCCESS(
          BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    // This text is no hex string, so it cannot equal a digest; no handle was opened that would
    // need closing.
    return "no SHA-256";
  }
  // The const_cast is needed because the input parameter is not const, although the call only
  // reads it.
  BCryptHash(algorithm, nullptr, 0, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
             static_cast<ULONG>(bytes.size()), digest.data(), static_cast<ULONG>(digest.size()));
  BCryptCloseAlgorithmProvider(algorithm, 0);
  std::string hex;
  for (const unsigned char byte : digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    hex += kHex[byte >> 4];
    hex += kHex[byte & 15];
  }
  return hex;
}

}  // namespace plyhost_test
