/*
 * Hashes through a BCrypt provider and a hash object made from it: the constructor opens both, Add
 * feeds the hash, Finish reads it out and the destructor releases them.
 */
#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/digest.h"

namespace base {

struct Sha256::Context {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&context_->algorithm, BCRYPT_SHA256_ALGORITHM,
                                                  nullptr, 0))) {
    throw std::runtime_error("SHA-256 is not available");
  }
  // The hash object's memory is BCrypt's own (a null buffer, Windows 7 and later).
  if (!BCRYPT_SUCCESS(
          BCryptCreateHash(context_->algorithm, &context_->hash, nullptr, 0, nullptr, 0, 0))) {
    // The destructor does not run after a throw from here, so the provider opened above is closed
    // by hand.
    BCryptCloseAlgorithmProvider(context_->algorithm, 0);
    throw std::runtime_error("SHA-256 is not available");
  }
}

Sha256::~Sha256() {
  // The hash goes before the provider it was made from.
  BCryptDestroyHash(context_->hash);
  BCryptCloseAlgorithmProvider(context_->algorithm, 0);
}

void Sha256::Add(std::string_view bytes) {
  // BCryptHashData takes at most a ULONG's worth at a time.
  while (!bytes.empty()) {
    // ULONG has 32 bits on Windows, so 5 GiB goes in as 4294967295 bytes and then the remaining
    // 1073741825.
    const size_t part = std::min<size_t>(bytes.size(), std::numeric_limits<ULONG>::max());
    BCryptHashData(context_->hash,
                   reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                   static_cast<ULONG>(part), 0);
    bytes.remove_prefix(part);
  }
}

std::array<unsigned char, Sha256::kDigestBytes> Sha256::Finish() {
  std::array<unsigned char, kDigestBytes> digest{};
  BCryptFinishHash(context_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
  return digest;
}

}  // namespace base
