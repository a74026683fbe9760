// Reading a run of digits in base 10 or 16 (std::from_chars): the whole text must be
// digits of that base, either case for hex; no sign, no prefix, no blanks. Gives nothing
// for an empty text, any other character or a value beyond uint64_t. Callers that take a
// narrower range or a fixed width check it themselves. IsDigitOf asks the same of one
// character.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

inline std::optional<uint64_t> ParseDigits(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

inline bool IsDigitOf(char c, int base) { return ParseDigits(std::string_view(&c, 1), base).has_value(); }
