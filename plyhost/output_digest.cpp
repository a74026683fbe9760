#include "plyhost/output_digest.h"

#include <openssl/evp.h>

#include <array>
#include <new>
#include <stdexcept>

namespace plyhost {

struct Sha256::Context {
  EVP_MD_CTX* context = nullptr;
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
  context_->context = EVP_MD_CTX_new();
  if (context_->context == nullptr) throw std::bad_alloc();
  if (EVP_DigestInit_ex(context_->context, EVP_sha256(), nullptr) != 1) {
    EVP_MD_CTX_free(context_->context);
    throw std::runtime_error("SHA-256 is not available");
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_->context); }

void Sha256::Add(std::string_view bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(context_->context, bytes.data(), bytes.size());
}

std::string Sha256::FinishHex() {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(context_->context, digest.data(), &length);
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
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
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DigestingBuffer::sync() { return Drain() && next_.pubsync() == 0 ? 0 : -1; }

}  // namespace plyhost
