/*
 * Checks names byte by byte against the rules of well-formed UTF-8 and renders a bad name so that
 * it can be printed. SequenceLength does the decoding for both: IsUtf8 stops at its first 0, while
 * ShownNonUtf8Name escapes that one byte and goes on.
 */
#include "plyhost/cli/utf8_names.h"

#include "base/text.h"
#include "plyhost/cli/commands.h"

namespace plyhost {
namespace {

// The length of the valid UTF-8 sequence at text[at], or 0 when none starts there.
size_t SequenceLength(std::string_view text, size_t at) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests.
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
  } else {
    // Continuation bytes, C0 and C1 (always overlong) and F5 and above cannot lead a sequence.
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end of a cut-off
  // sequence.
  if (at + length > text.size()) return 0;
  // Only the second byte has a narrowed range: E0 80 80 fails here because 80 is below A0.
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string ShownNonUtf8Name(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  size_t validFrom = 0;
  // Quotes the valid run from validFrom up to `end` and strips the quotes, since `shown` has its
  // own pair.
  const auto putValid = [&](size_t end) {
    const std::string quoted = base::JsonQuotedText(name.substr(validFrom, end - validFrom));
    shown += quoted.substr(1, quoted.size() - 2);
  };
  for (size_t at = 0; at < name.size();) {
    const size_t length = SequenceLength(name, at);
    if (length > 0) {
      at += length;
      continue;
    }
    putValid(at);
    const auto byte = static_cast<unsigned char>(name[at]);
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 15];
    // Only one byte is skipped, so the next is judged afresh: bytes 61 C3 28 are shown as
    // "a\xC3(".
    validFrom = ++at;
  }
  putValid(name.size());
  return shown + "\"";
}

void RequireUtf8Names(const std::vector<std::optional<std::string>>& names) {
  for (const std::optional<std::string>& name : names) {
    if (name && !IsUtf8(*name)) {
      throw PlyhostError(kExitBadInput,
                         "the file name " + ShownNonUtf8Name(*name) + " is not UTF-8");
    }
  }
}

}  // namespace plyhost
