// Buffered output of JSON text to a stream: texts quoted by the rule of json_quoting.h,
// integers, 32-bit floats written so that they read back as the same float, and
// indentation.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

#include "scenefile/json_quoting.h"
#include "scenefile/scene_file.h"

namespace minihost {

class JsonOut {
 public:
  explicit JsonOut(std::ostream& out) : out_(out) {}
  JsonOut(const JsonOut&) = delete;
  JsonOut& operator=(const JsonOut&) = delete;

  void Put(char c) {
    if (used_ == kSize) Flush();
    buffer_[used_++] = c;
  }
  void Put(std::string_view text) {
    if (text.size() > kSize - used_) {
      Flush();
      if (text.size() > kSize) {
        Write(text.data(), text.size());
        return;
      }
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  // Room for n bytes written straight into the buffer, ended by Commit. REQUIRES: n <= 4096.
  char* Reserve(size_t n) {
    if (n > kSize - used_) Flush();
    return buffer_ + used_;
  }
  void Commit(const char* end) { used_ = static_cast<size_t>(end - buffer_); }

  // A line break and `spaces` spaces.
  void NewLine(size_t spaces) {
    Put('\n');
    while (spaces > 0) {
      size_t n = spaces < kSpaces.size() ? spaces : kSpaces.size();
      Put(kSpaces.substr(0, n));
      spaces -= n;
    }
  }
  void Integer(int64_t value) {
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
  }
  // REQUIRES: value is finite.
  void Float(float value) {
    char digits[32];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
  }
  void Text(std::string_view text) {
    PutJsonQuoted(text, [this](std::string_view piece) { Put(piece); });
  }
  void TextOrNull(const char* text) {
    if (text) {
      Text(text);
    } else {
      Put("null");
    }
  }
  void Flush() {
    Write(buffer_, used_);
    used_ = 0;
  }

 private:
  static constexpr size_t kSize = 1 << 16;
  static constexpr std::string_view kSpaces = "                                                                ";

  void Write(const char* data, size_t size) {
    out_.write(data, static_cast<std::streamsize>(size));
    if (!out_) throw SceneWriteError("cannot write the scene");
  }

  std::ostream& out_;
  char buffer_[kSize];
  size_t used_ = 0;
};

}  // namespace minihost
