// The bytes of a written output as the manifest records them: how many and their SHA-256
// (the system's digest: OpenSSL's EVP in output_digest_posix.cpp, BCrypt's in
// output_digest_win32.cpp). DigestingBuffer is an output stream buffer that hands every
// byte on to another one unchanged, counts and hashes it, and tells a progress callback
// how many bytes have passed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <streambuf>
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

class DigestingBuffer final : public std::streambuf {
 public:
  using Progress = std::function<void(uint64_t bytes)>;
  DigestingBuffer(std::streambuf& next, Progress progress);

  uint64_t Bytes() const { return bytes_; }
  Sha256& Digest() { return digest_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Drain();

  std::array<char, 1 << 16> buffer_{};
  std::streambuf& next_;
  Progress progress_;
  Sha256 digest_;
  uint64_t bytes_ = 0;
};

}  // namespace plyhost
