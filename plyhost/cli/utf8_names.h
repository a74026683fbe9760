// File names given to a call must be UTF-8: plyhost writes them into its lines, the
// manifest and the report, which are UTF-8 text and JSON. RequireUtf8Names throws
// PlyhostError (exit status 2) for the first name that is not, before anything is read:
// `the file name "a\xFFb.json" is not UTF-8`, each byte that starts no valid sequence
// shown as \xHH and the rest as JSON quotes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plyhost {

// Whether text is well-formed UTF-8 (no overlong form, no surrogate, nothing past U+10FFFF).
bool IsUtf8(std::string_view text);

// The name quoted with its invalid bytes as \xHH.
std::string ShownNonUtf8Name(std::string_view name);

// REQUIRES: nothing; each entry may be empty (an option not given).
void RequireUtf8Names(const std::vector<std::optional<std::string>>& names);

}  // namespace plyhost
