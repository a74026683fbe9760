// Fitting a line of UTF-8 text to a terminal's columns. A character takes the columns a
// terminal gives it: two for the wide and full-width ones (CJK, Hangul, emoji), none for
// combining marks and zero-width characters, one otherwise; a byte that is not part of a
// well-formed UTF-8 character counts as one character of one column. The text is cut only
// between whole characters, and a character's combining marks stay with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plyhost {

// The longest start of text that fills at most `columns` columns.
std::string CutToColumns(std::string_view text, size_t columns);

}  // namespace plyhost
