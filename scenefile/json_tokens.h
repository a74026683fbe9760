// Reading one JSON scalar token of a scene document (its raw text, as the parser's token
// index delimits it) into a value, with the checks the document format asks for. A token
// that is not well-formed JSON is a syntax fault (the caller locates it by line and
// column); a well-formed one of the wrong kind or range is reported by the caller's path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scenefile {

// JSON's whitespace: space, tab, line feed and carriage return.
constexpr bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The token's text without the whitespace that follows it.
std::string_view TrimToken(std::string_view raw);

enum class TokenShape { kObject, kArray, kString, kNumber, kTrue, kFalse, kNull, kMalformed };
// What a trimmed token starts (or, for literals, is).
TokenShape ShapeOf(std::string_view token);

enum class TextProblem { kNone, kNul, kLoneSurrogate };
// Decodes a string token (quotes included). Returns false when it is not a well-formed
// JSON string; else `text` views the decoded bytes (the token itself, or `scratch`).
bool DecodeString(std::string_view token, std::string& scratch, std::string_view& text,
                  TextProblem& problem);
// Decodes a string whose opening quote has been passed, up to its closing quote (a
// field name as the parser hands it over). Returns false when malformed. REQUIRES: the
// 15 bytes after the closing quote are readable (the parser's padding guarantees it).
bool DecodeStringFrom(const char* afterQuote, std::string& scratch, std::string_view& text,
                      TextProblem& problem);

enum class NumberResult { kOk, kMalformed, kNotInteger, kOutOfRange };
bool IsJsonNumber(std::string_view token);
// A JSON integer (no fraction or exponent) from min to max.
NumberResult ParseInteger(std::string_view token, int64_t min, int64_t max, int64_t& value);
// A JSON number as its nearest 32-bit float; too large is out of range, too small is 0.
NumberResult ParseFloat(std::string_view token, float& value);

}  // namespace scenefile
