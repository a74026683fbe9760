// The file name a pass gives a stored choreography: the stem (the file name without a
// final ".cho" of any letter case; all of it when it has no such ending), the suffix and
// ".cho". A ".cho" inside a folder name or earlier in the file name is part of the stem.
#pragma once

#include <string>
#include <string_view>

namespace plyforge {

inline constexpr std::string_view kChoreographyExtension = ".cho";

std::string_view ChorFileNameStem(std::string_view fileName);
std::string PassFileName(std::string_view fileName, std::string_view suffix);

}  // namespace plyforge
