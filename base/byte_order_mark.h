// Text files (dialog scripts, resource files) may start with a UTF-8 byte-order mark, as
// editors on some systems write one; it is no part of the text and is skipped once.
#pragma once

#include <string_view>

inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

inline std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());
  return text;
}
