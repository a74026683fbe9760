/*
 * Walks a JSON text once from the front and reports the first place that breaks the grammar, or
 * nullopt when there is none. Run is a state machine: `expect` holds what may come next, and a
 * stack of open brackets decides what follows a finished value, so nesting costs no recursion.
 * Strings go to ScanString, which moves the shared offset on or leaves its fault in fault_ for Run
 * to return. PositionOf separately turns a byte offset into a line and column.
 */
#include "scenefile/json_fault_scan.h"

#include <vector>

#include "base/text.h"
#include "scenefile/json_tokens.h"

namespace scenefile {
namespace {

// Length of the UTF-8 sequence at p (RFC 3629: no overlongs, surrogates or values past
// U+10FFFF), or 0 when it is not one.
size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  // Reads p[0] unchecked, so p must lie before end.
  unsigned char lead = p[0];
  if (lead < 0x80) return 1;
  size_t length = 0;
  // Bounds for the second byte only, narrowed below for four leads; later bytes take the full 0x80
  // to 0xBF.
  unsigned char low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only spell values below 0x80, which is overlong.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A smaller second byte would spell a value below U+0800, which fits in two bytes.
    if (lead == 0xE0) low = 0xA0;
    // ED A0 would begin the surrogates at U+D800.
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    // F4 90 would be U+110000, just past the last code point.
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Has to come before p[1] is read, as the sequence may be cut off by the text's end.
  if (static_cast<size_t>(end - p) < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  }
  return length;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Takes in letters so that a run such as 12abc is judged whole and reported as an invalid number
// at its start.
bool IsNumberChar(char c) { return IsWordChar(c) || c == '.' || c == '+' || c == '-'; }

class FaultScan {
 public:
  explicit FaultScan(std::string_view text)
      : text_(text),
        bytes_(reinterpret_cast<const unsigned char*>(text.data())),
        end_(bytes_ + text.size()) {}

  std::optional<JsonFault> Run() {
    enum class Expect { kValue, kValueOrClose, kKeyOrClose, kKey, kColon, kCommaOrClose, kNothing };
    Expect expect = Expect::kValue;
    // The brackets still open, innermost last. The states that offer a close are entered only
    // while one is open, so back() and pop_back() have an element.
    std::vector<char> open;
    // When a bracket closes, call this after the pop, since it looks at what is still open.
    auto afterValue = [&] { expect = open.empty() ? Expect::kNothing : Expect::kCommaOrClose; };
    size_t i = 0;
    const size_t n = text_.size();
    while (true) {
      while (i < n && IsJsonSpace(text_[i])) ++i;
      if (i == n) {
        if (expect == Expect::kNothing) return std::nullopt;
        // Only before the first value is kValue expected with nothing open; after a colon or comma
        // a bracket is open.
        bool blank = open.empty() && expect == Expect::kValue;
        return Fault(n, n, blank ? "the document is empty" : "unexpected end of the document");
      }
      char c = text_[i];
      switch (expect) {
        // Entered only straight after '[', so [] passes, while in [1,] the comma leads to kValue
        // and the bracket is a fault.
        case Expect::kValueOrClose:
          if (c == ']') {
            open.pop_back();
            ++i;
            afterValue();
            break;
          }
          [[fallthrough]];
        case Expect::kValue:
          if (c == '{') {
            open.push_back('{');
            expect = Expect::kKeyOrClose;
            ++i;
          } else if (c == '[') {
            open.push_back('[');
            expect = Expect::kValueOrClose;
            ++i;
          } else if (c == '"') {
            if (!ScanString(i)) return fault_;
            afterValue();
          } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t start = i;
            while (i < n && IsNumberChar(text_[i])) ++i;
            if (!IsJsonNumber(text_.substr(start, i - start))) return Fault(start, start, "invalid number");
            afterValue();
          } else if (IsWordChar(c)) {
            size_t start = i;
            while (i < n && IsWordChar(text_[i])) ++i;
            std::string_view word = text_.substr(start, i - start);
            if (word != "true" && word != "false" && word != "null") {
              return Fault(start, start, "invalid literal");
            }
            afterValue();
          } else {
            return Unexpected(i, "expected a value");
          }
          break;
        case Expect::kKeyOrClose:
          if (c == '}') {
            open.pop_back();
            ++i;
            afterValue();
            break;
          }
          [[fallthrough]];
        case Expect::kKey:
          // A fall-through from kKeyOrClose leaves expect unchanged, which picks the message:
          // after a comma, '}' is no longer offered.
          if (c != '"') return Unexpected(i, expect == Expect::kKey ? "expected a field name" : "expected a field name or '}'");
          if (!ScanString(i)) return fault_;
          expect = Expect::kColon;
          break;
        case Expect::kColon:
          if (c != ':') return Unexpected(i, "expected ':'");
          ++i;
          expect = Expect::kValue;
          break;
        case Expect::kCommaOrClose: {
          // The innermost bracket decides the match, so [1} fails with "expected ',' or ']'".
          char close = open.back() == '{' ? '}' : ']';
          if (c == ',') {
            ++i;
            expect = open.back() == '{' ? Expect::kKey : Expect::kValue;
          } else if (c == close) {
            open.pop_back();
            ++i;
            afterValue();
          } else {
            return Unexpected(i, close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
          }
          break;
        }
        case Expect::kNothing: return Unexpected(i, "content after the document");
      }
    }
  }

 private:
  // The two offsets are equal except for faults inside a string, where cut is its opening quote:
  // {"a":"x gives offset 7 and cut 5.
  std::optional<JsonFault> Fault(size_t offset, size_t cut, const char* message) {
    fault_ = JsonFault{offset, cut, message};
    return fault_;
  }

  std::optional<JsonFault> Unexpected(size_t i, const char* message) {
    // A malformed byte is reported as such rather than as a misplaced character; a well-formed one
    // gets the caller's message.
    if (bytes_[i] >= 0x80 && Utf8SequenceLength(bytes_ + i, end_) == 0) return Fault(i, i, "not UTF-8");
    return Fault(i, i, message);
  }

  // Scans the string starting at the quote at i; on success i is past its closing quote.
  bool ScanString(size_t& i) {
    size_t start = i;
    const size_t n = text_.size();
    ++i;
    while (true) {
      if (i >= n) {
        Fault(n, start, "unterminated string");
        return false;
      }
      unsigned char c = bytes_[i];
      if (c == '"') {
        ++i;
        return true;
      }
      if (c == '\\') {
        if (i + 1 >= n) {
          Fault(n, start, "unterminated string");
          return false;
        }
        char escape = text_[i + 1];
        if (escape == 'u') {
          for (size_t k = 2; k < 6; ++k) {
            char h = i + k < n ? text_[i + k] : '\0';
            if (!base::IsDigitOf(h, 16)) {
              Fault(i, start, "invalid escape");
              return false;
            }
          }
          i += 6;
        } else if (escape == '"' || escape == '\\' || escape == '/' || escape == 'b' ||
                   escape == 'f' || escape == 'n' || escape == 'r' || escape == 't') {
          i += 2;
        } else {
          Fault(i, start, "invalid escape");
          return false;
        }
      } else if (c < 0x20) {
        // Raw tabs and line breaks land here too; they must be written as escapes.
        Fault(i, start, "control character in a string");
        return false;
      } else if (c >= 0x80) {
        size_t length = Utf8SequenceLength(bytes_ + i, end_);
        if (length == 0) {
          Fault(i, start, "not UTF-8");
          return false;
        }
        // Steps over the whole sequence, so that no continuation byte is taken for a lead.
        i += length;
      } else {
        ++i;
      }
    }
  }

  std::string_view text_;
  // The same bytes as text_, unsigned, so that comparisons with 0x80 hold where char is signed.
  const unsigned char* bytes_;
  const unsigned char* end_;
  std::optional<JsonFault> fault_;
};

}  // namespace

std::optional<JsonFault> FindJsonFault(std::string_view text) { return FaultScan(text).Run(); }

TextPosition PositionOf(std::string_view text, size_t offset) {
  int64_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return TextPosition{line, column};
}

}  // namespace scenefile
