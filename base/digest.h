// SHA-256 through the system's digest (OpenSSL's EVP in digest_posix.cpp, BCrypt's in
// digest_win32.cpp). A target of its own, base_digest, apart from base: only its users
// link OpenSSL's libcrypto (bcrypt on Windows). Add bytes in pieces, then take the digest
// once. The constructor throws std::bad_alloc, or std::runtime_error when the system has
// no SHA-256.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace base {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Add(std::string_view bytes);
  // The digest in lower-case hex; the object takes no more bytes afterwards.
  std::string FinishHex();

 private:
  static constexpr size_t kDigestBytes = 32;
  std::array<unsigned char, kDigestBytes> Finish();

  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace base
