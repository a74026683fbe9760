// Finding where a document stops being JSON. The parser reports that a document is bad
// but not where; this scan walks the bytes once (an explicit stack, no recursion) and
// names the first fault: its byte offset, a message, and where the token holding it
// starts (`cut`: everything before it is well-formed JSON text, UTF-8 included).
// Line and column are counted from 1, the column in characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "scenefile/scene_file.h"

namespace scenefile {

struct JsonFault {
  size_t offset = 0;
  size_t cut = 0;
  std::string message;
};

std::optional<JsonFault> FindJsonFault(std::string_view text);
// The line and column of a byte offset. REQUIRES: the bytes before it are UTF-8.
TextPosition PositionOf(std::string_view text, size_t offset);

}  // namespace scenefile
