// The project's one JSON string quoting rule, for scene documents, plyhost's lines and the
// dialog layer's messages alike: the text between double quotes, UTF-8 kept as it is, only
// '"', '\' and the control characters U+0000 to U+001F escaped (\b \f \n \r \t by
// name, the rest as \u00XX). PutJsonQuoted hands the quoted text to `put` in pieces (each a
// std::string_view); JsonQuotedText returns it whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

template <class Put>
void PutJsonQuoted(std::string_view text, Put&& put) {
  static constexpr char kHex[] = "0123456789abcdef";
  put(std::string_view("\""));
  size_t plainFrom = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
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

