// Buffered output of JSON text to a sink: texts quoted by the rule of json_quoting.h,
// integers, 32-bit floats written so that they read back as the same float, and
// indentation.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/text.h"
#include "scenefile/scene_file.h"

namespace scenefile {

class JsonOut {
 public:
  explicit JsonOut(SceneSink& out) : out_(out) {}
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
  static constexpr size_t kReserveLimit = 4096;
  // Room for n bytes written straight into the buffer, ended by Commit. REQUIRES: n <= 4096.
  char* Reserve(size_t n) {
    if (n > kSize - used_) Flush();
    return buffer_ + used_;
  }
  void Commit(const char* end) { used_ = static_cast<size_t>(end - buffer_); }

  // What Spaces may write past its spaces: a Reserve before it asks for that much more.
  static constexpr size_t kSpacesSlack = 16;
  // Writes n spaces at p and returns p + n, 16 bytes at a time (the last ones past the
  // spaces are overwritten or lie past the committed end): an indentation is a few to a
  // hundred spaces, where a memset spends most of its time starting.
  static char* Spaces(char* p, size_t n) {
    static constexpr char kSixteen[] = "                ";
    for (size_t i = 0; i < n; i += kSpacesSlack) std::memcpy(p + i, kSixteen, kSpacesSlack);
    return p + n;
  }

  // A line break and `spaces` spaces.
  void NewLine(size_t spaces) {
    if (spaces + 1 + kSpacesSlack <= kReserveLimit) {
      char* p = Reserve(spaces + 1 + kSpacesSlack);
      *p++ = '\n';
      Commit(Spaces(p, spaces));
      return;
    }
    Put('\n');
    while (spaces > 0) {
      size_t n = spaces < kSpaces.size() ? spaces : kSpaces.size();
      Put(kSpaces.substr(0, n));
      spaces -= n;
    }
  }
  // Numbers and plain texts are written straight into the buffer.
  void Integer(int64_t value) {
    constexpr size_t kDigits = 24;
    char* p = Reserve(kDigits);
    Commit(std::to_chars(p, p + kDigits, value).ptr);
  }
  // REQUIRES: value is finite.
  void Float(float value) {
    constexpr size_t kDigits = 32;
    char* p = Reserve(kDigits);
    Commit(std::to_chars(p, p + kDigits, value).ptr);
  }
  void Text(std::string_view text) {
    if (text.size() + 2 <= kReserveLimit && !NeedsEscape(text)) {
      char* p = Reserve(text.size() + 2);
      *p++ = '"';
      std::memcpy(p, text.data(), text.size());
      p += text.size();
      *p++ = '"';
      Commit(p);
      return;
    }
    base::PutJsonQuoted(text, [this](std::string_view piece) { Put(piece); });
  }
  void TextOrNull(const char* text) {
    if (text) {
      Text(text);
    } else {
      Put("null");
    }
  }
  // The sink, for bytes written past this buffer. REQUIRES: the buffer was flushed.
  SceneSink& Sink() { return out_; }
  void Flush() {
    Write(buffer_, used_);
    used_ = 0;
  }

 private:
  static constexpr size_t kSize = 1 << 16;

  // Whether the quoting rule (base/text.h) escapes any byte of `text`.
  static bool NeedsEscape(std::string_view text) {
    for (const char c : text) {
      if (base::JsonEscapes(static_cast<unsigned char>(c))) return true;
    }
    return false;
  }
  static constexpr std::string_view kSpaces = "                                                                ";

  void Write(const char* data, size_t size) {
    if (size > 0) out_.Write(data, size);
  }

  SceneSink& out_;
  char buffer_[kSize];
  size_t used_ = 0;
};

}  // namespace scenefile
