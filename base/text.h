// Small text rules every layer shares (header only): digits, JSON string quoting and the
// UTF-8 byte-order mark.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace base {

// Reading a run of digits in base 10 or 16 (std::from_chars): the whole text must be
// digits of that base, either case for hex; no sign, no prefix, no blanks. Gives nothing
// for an empty text, any other character or a value beyond uint64_t. Callers that take a
// narrower range or a fixed width check it themselves. IsDigitOf asks the same of one
// character.
inline std::optional<uint64_t> ParseDigits(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

inline bool IsDigitOf(char c, int base) { return ParseDigits(std::string_view(&c, 1), base).has_value(); }

// The project's one JSON string quoting rule, for scene documents, plyhost's lines and the
// dialog layer's messages alike: the text between double quotes, UTF-8 kept as it is, only
// '"', '\' and the control characters U+0000 to U+001F escaped (\b \f \n \r \t by
// name, the rest as \u00XX). PutJsonQuoted hands the quoted text to `put` in pieces (each a
// std::string_view); JsonQuotedText returns it whole.
// Whether the rule escapes this byte.
constexpr bool JsonEscapes(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

template <class Put>
void PutJsonQuoted(std::string_view text, Put&& put) {
  static constexpr char kHex[] = "0123456789abcdef";
  put(std::string_view("\""));
  size_t plainFrom = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!JsonEscapes(c)) continue;
    put(text.substr(plainFrom, i - plainFrom));
    plainFrom = i + 1;
    switch (c) {
      case '"': put(std::string_view("\\\"")); break;
      case '\\': put(std::string_view("\\\\")); break;
      case '\b': put(std::string_view("\\b")); break;
      case '\f': put(std::string_view("\\f")); break;
      case '\n': put(std::string_view("\\n")); break;
      case '\r': put(std::string_view("\\r")); break;
      case '\t': put(std::string_view("\\t")); break;
      default: {
        const char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        put(std::string_view(escape, 6));
      }
    }
  }
  put(text.substr(plainFrom));
  put(std::string_view("\""));
}

inline std::string JsonQuotedText(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  PutJsonQuoted(text, [&quoted](std::string_view piece) { quoted += piece; });
  return quoted;
}

// Whether two short texts (a field name, a type name) are the same, compared inline: for
// a few bytes a call of memcmp costs more than the comparison. Up to 16 bytes are compared
// as their first and last 4 or 8 bytes (overlapping), longer ones by memcmp.
inline bool SameShortText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  const auto same = [](const char* x, const char* y, auto word) {
    decltype(word) u;
    decltype(word) v;
    std::memcpy(&u, x, sizeof u);
    std::memcpy(&v, y, sizeof v);
    return u == v;
  };
  if (n > 16) return std::memcmp(p, q, n) == 0;
  if (n >= 8) return same(p, q, uint64_t{}) && same(p + n - 8, q + n - 8, uint64_t{});
  if (n >= 4) return same(p, q, uint32_t{}) && same(p + n - 4, q + n - 4, uint32_t{});
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

// Text files (dialog scripts, resource files) may start with a UTF-8 byte-order mark, as
// editors on some systems write one; it is no part of the text and is skipped once.
inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

inline std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  return text;
}

}  // namespace base
