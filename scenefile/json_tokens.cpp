/*
 * Turns the raw text of one JSON scalar into a shape, decoded UTF-8 text, or a checked number.
 * Both string decoders first look for text without escapes and hand it out as a view of the input;
 * otherwise DecodeEscaped builds it in the caller's scratch, and the view lasts only until scratch
 * changes. Both number parsers rest on the same two scanners of JSON's number grammar. Tokens must
 * come trimmed, because a trailing space makes a literal or number malformed. Nothing is kept
 * between calls, and a decoded text or number is meaningful only when the call succeeds.
 */
#include "scenefile/json_tokens.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <optional>
#include <system_error>

#include "base/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace scenefile {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Four hex digits at p (p + 4 must be readable up to the string's closing quote).
int ReadHex4(const char* p) {
  const std::optional<uint64_t> value = base::ParseDigits(std::string_view(p, 4), 16);
  // Four hex digits give 0 to 0xFFFF, so -1 cannot be mistaken for a code unit.
  return value ? static_cast<int>(*value) : -1;
}

// Appends one code point in one to four bytes; 0x20AC becomes E2 82 AC. Surrogates are not
// rejected here: DecodeEscaped replaces lone ones beforehand, and its highest pair gives 0x10FFFF,
// which still fits four bytes.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes from just after the opening quote to the closing quote. Returns the position
// after the closing quote, or null when an escape is malformed or the end comes first.
// The text before `end` holds no raw control character and is UTF-8 (the parser's first
// stage checked both).
const char* DecodeEscaped(const char* p, const char* end, std::string& out, TextProblem& problem) {
  out.clear();
  problem = TextProblem::kNone;
  // Keeps the first problem found. A problem does not stop the decoding: the text is still
  // completed and the caller decides what to do with it.
  auto note = [&problem](TextProblem found) {
    if (problem == TextProblem::kNone) problem = found;
  };
  while (p < end) {
    char c = *p;
    if (c == '"') return p + 1;
    if (c != '\\') {
      out += c;
      ++p;
      continue;
    }
    if (end - p < 2) return nullptr;
    char escape = p[1];
    p += 2;
    switch (escape) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        if (end - p < 4) return nullptr;
        int unit = ReadHex4(p);
        if (unit < 0) return nullptr;
        p += 4;
        uint32_t code = static_cast<uint32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          // -1 covers both a missing second escape and one with bad digits. Unless it is a low
          // surrogate, p stays before it, so the next round decodes it on its own or rejects it as
          // malformed.
          int low = end - p >= 6 && p[0] == '\\' && p[1] == 'u' ? ReadHex4(p + 2) : -1;
          if (low >= 0xDC00 && low <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + static_cast<uint32_t>(low - 0xDC00);
            p += 6;
          } else {
            note(TextProblem::kLoneSurrogate);
            code = 0xFFFD;
          }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
          note(TextProblem::kLoneSurrogate);
          code = 0xFFFD;
        } else if (unit == 0) {
          // The zero byte is still appended below, so the text can hold it in the middle and its
          // length must come from the view.
          note(TextProblem::kNul);
        }
        AppendUtf8(out, code);
        break;
      }
      default: return nullptr;
    }
  }
  return nullptr;
}

// The end of the integer part of a JSON number at p, or null when there is none.
const char* SkipIntegerPart(const char* p, const char* end) {
  if (p < end && *p == '-') ++p;
  if (p == end || !IsDigit(*p)) return nullptr;
  // A leading zero ends the integer part, so in "01" the scan stops before the 1 and the caller
  // sees that the token was not used up.
  if (*p == '0') return p + 1;
  while (p < end && IsDigit(*p)) ++p;
  return p;
}

// The end of a fraction and exponent at p (p itself when there are none), or null.
const char* SkipFractionAndExponent(const char* p, const char* end) {
  if (p < end && *p == '.') {
    ++p;
    if (p == end || !IsDigit(*p)) return nullptr;
    while (p < end && IsDigit(*p)) ++p;
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p == end || !IsDigit(*p)) return nullptr;
    while (p < end && IsDigit(*p)) ++p;
  }
  return p;
}

// True when a well-formed number that overflowed or underflowed is at least 1 in size.
bool IsLargeMagnitude(std::string_view token) {
  const char* p = token.data();
  const char* end = p + token.size();
  if (*p == '-') ++p;
  // Becomes the power of ten of the first nonzero digit: 123 gives 2 and 0.004 gives -3, before
  // the written exponent is added.
  int64_t exponent = 0;
  const char* intStart = p;
  while (p < end && IsDigit(*p)) ++p;
  bool nonZeroInteger = !(p - intStart == 1 && *intStart == '0');
  if (nonZeroInteger) {
    exponent = (p - intStart) - 1;
  } else if (p < end && *p == '.') {
    const char* q = p + 1;
    while (q < end && *q == '0') ++q;
    exponent = -(q - p);
  }
  while (p < end && *p != 'e' && *p != 'E') ++p;
  if (p < end) {
    ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int64_t e = 0;
    // Digits stop counting once e reaches 100000000, which keeps it below 1000000000 and the sum
    // far from overflow however long the exponent is.
    for (; p < end; ++p) e = e < 100000000 ? e * 10 + (*p - '0') : e;
    exponent += negative ? -e : e;
  }
  // 0.001e50 gives -3 + 50 = 47, so it is large; 100e-60 gives 2 - 60 = -58, so it is small.
  return exponent >= 0;
}

}  // namespace

std::string_view TrimToken(std::string_view raw) {
  size_t n = raw.size();
  while (n > 0 && IsJsonSpace(raw[n - 1])) --n;
  return raw.substr(0, n);
}

TokenShape ShapeOf(std::string_view token) {
  if (token.empty()) return TokenShape::kMalformed;
  // Brackets, quotes and numbers are judged by the first byte alone, so a lone "-" is still
  // kNumber and the number parsers must reject it. Literals are compared whole.
  switch (token[0]) {
    case '{': return TokenShape::kObject;
    case '[': return TokenShape::kArray;
    case '"': return TokenShape::kString;
    case 't': return token == "true" ? TokenShape::kTrue : TokenShape::kMalformed;
    case 'f': return token == "false" ? TokenShape::kFalse : TokenShape::kMalformed;
    case 'n': return token == "null" ? TokenShape::kNull : TokenShape::kMalformed;
    default: return token[0] == '-' || IsDigit(token[0]) ? TokenShape::kNumber : TokenShape::kMalformed;
  }
}

bool DecodeString(std::string_view token, std::string& scratch, std::string_view& text,
                  TextProblem& problem) {
  if (token.size() < 2 || token.front() != '"') return false;
  const char* inner = token.data() + 1;
  size_t innerSize = token.size() - 2;
  // An inner quote also rules out the short way: the decoder then stops at that quote, short of
  // the token's end, and the token is refused.
  if (token.back() == '"' && !std::memchr(inner, '\\', innerSize) && !std::memchr(inner, '"', innerSize)) {
    text = std::string_view(inner, innerSize);
    problem = TextProblem::kNone;
    return true;
  }
  const char* end = token.data() + token.size();
  const char* after = DecodeEscaped(inner, end, scratch, problem);
  if (after != end) return false;
  text = scratch;
  return true;
}

namespace {

// The first quote or backslash at or after p, 16 bytes at a time where SSE2 is the build's.
const char* QuoteOrBackslash(const char* p) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  // There is no end test: the loop relies on the closing quote being there. Bit i of the mask
  // stands for byte i, so the count of trailing zeros is the distance to the first match.
  while (true) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
    if (found != 0) return p + std::countr_zero(static_cast<unsigned>(found));
    p += 16;
  }
#else
  while (*p != '"' && *p != '\\') ++p;
  return p;
#endif
}

}  // namespace

bool DecodeStringFrom(const char* afterQuote, std::string& scratch, std::string_view& text,
                      TextProblem& problem) {
  const char* p = QuoteOrBackslash(afterQuote);
  if (*p == '"') {
    text = std::string_view(afterQuote, static_cast<size_t>(p - afterQuote));
    problem = TextProblem::kNone;
    return true;
  }
  // The string is closed (the first stage checked it); its end is past the last escape.
  const char* end = p;
  while (true) {
    if (*end == '\\') {
      // Skipping the escaped byte too keeps \" from ending the string, while in \\" the pair is
      // passed and the quote does end it.
      end += 2;
    } else if (*end == '"') {
      break;
    } else {
      ++end;
    }
  }
  // The range includes the closing quote, since DecodeEscaped succeeds only on reaching one.
  if (!DecodeEscaped(afterQuote, end + 1, scratch, problem)) return false;
  text = scratch;
  return true;
}

bool IsJsonNumber(std::string_view token) {
  const char* end = token.data() + token.size();
  const char* p = SkipIntegerPart(token.data(), end);
  if (!p) return false;
  p = SkipFractionAndExponent(p, end);
  return p == end;
}

NumberResult ParseInteger(std::string_view token, int64_t min, int64_t max, int64_t& value) {
  const char* begin = token.data();
  const char* end = begin + token.size();
  const char* p = SkipIntegerPart(begin, end);
  if (!p) return NumberResult::kMalformed;
  // 1.5 and 1e3 are well-formed but not integers, while 12x is malformed.
  if (p != end) return IsJsonNumber(token) ? NumberResult::kNotInteger : NumberResult::kMalformed;
  bool negative = *begin == '-';
  uint64_t magnitude = 0;
  bool overflow = false;
  for (const char* d = negative ? begin + 1 : begin; d < end; ++d) {
    // Tested before multiplying: up to this limit, ten times the magnitude plus a digit of 9 still
    // fits 64 bits. Once set, overflow stays set and the magnitude is frozen.
    if (magnitude > (UINT64_MAX - 9) / 10) overflow = true;
    magnitude = overflow ? magnitude : magnitude * 10 + static_cast<uint64_t>(*d - '0');
  }
  // The same bound for both signs means the negation below cannot overflow.
  if (overflow || magnitude > static_cast<uint64_t>(INT64_MAX)) return NumberResult::kOutOfRange;
  int64_t number = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (number < min || number > max) return NumberResult::kOutOfRange;
  value = number;
  return NumberResult::kOk;
}

NumberResult ParseFloat(std::string_view token, float& value) {
  // Checked first because from_chars also takes forms JSON forbids, such as "1.", "01" and "inf".
  if (!IsJsonNumber(token)) return NumberResult::kMalformed;
  float parsed = 0;
  auto [ptr, error] = std::from_chars(token.data(), token.data() + token.size(), parsed);
  // from_chars reports too large and too small with the same error and leaves parsed unset, so the
  // token's text decides: 1e60 is out of range, while -1e-60 becomes -0.0.
  if (error == std::errc::result_out_of_range) {
    if (IsLargeMagnitude(token)) return NumberResult::kOutOfRange;
    value = token[0] == '-' ? -0.0f : 0.0f;
    return NumberResult::kOk;
  }
  if (error != std::errc() || ptr != token.data() + token.size()) return NumberResult::kMalformed;
  value = parsed;
  return NumberResult::kOk;
}

}  // namespace scenefile
