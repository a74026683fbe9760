/*
 * Hashes through one OpenSSL digest context, which the constructor creates, Add feeds, Finish
 * reads out and the destructor frees.
 */
#include <openssl/evp.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "base/digest.h"

namespace base {

struct Sha256::Context {
  EVP_MD_CTX* context = nullptr;
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  context_->context = EVP_MD_CTX_new();
  if (context_->context == nullptr) throw std::bad_alloc();
  if (EVP_DigestInit_ex(context_->context, EVP_sha256(), nullptr) != 1) {
    // A constructor that throws gets no destructor call, so the context is freed by hand; context_
    // would release only the struct that holds the pointer.
    EVP_MD_CTX_free(context_->context);
    throw std::runtime_error("SHA-256 is not available");
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_->context); }

void Sha256::Add(std::string_view bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(context_->context, bytes.data(), bytes.size());
}

std::array<unsigned char, Sha256::kDigestBytes> Sha256::Finish() {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_->context, digest.data(), &length);
  std::array<unsigned char, kDigestBytes> result{};
  std::copy_n(digest.begin(), std::min<size_t>(length, kDigestBytes), result.begin());
  return result;
}

}  // namespace base
