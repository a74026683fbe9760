/*
 * Writes text as a quoted JSON string, passing runs of plain bytes on in one piece and escaping
 * the rest. Bytes from 0x80 up go through unchanged.
 */
#include "minihost/json_out.h"

namespace minihost {
namespace {

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

}  // namespace

void JsonOut::Text(std::string_view text) {
  Put('"');
  size_t plainFrom = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!NeedsEscape(c)) continue;
    // Flushes the run before this byte: for a"b, first a, then the escape, and b after the loop.
    Put(text.substr(plainFrom, i - plainFrom));
    plainFrom = i + 1;
    switch (c) {
      case '"': Put("\\\""); break;
      case '\\': Put("\\\\"); break;
      case '\b': Put("\\b"); break;
      case '\f': Put("\\f"); break;
      case '\n': Put("\\n"); break;
      case '\r': Put("\\r"); break;
      case '\t': Put("\\t"); break;
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        char escape[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
        Put(std::string_view(escape, 6));
      }
    }
  }
  Put(text.substr(plainFrom));
  Put('"');
}

}  // namespace minihost
