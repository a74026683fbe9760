// The bytes of a written output as the manifest records them: how many and their SHA-256
// (the system's digest: OpenSSL's EVP in output_digest_posix.cpp, BCrypt's in
// output_digest_win32.cpp). digesting_sink.h counts and hashes a document as it is written.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace plyhost {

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

}  // namespace plyhost
