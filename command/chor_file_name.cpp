/*
 * Cuts a final extension off a file name and appends the pass suffix and a lower-case extension.
 */
#include "command/chor_file_name.h"

#include <algorithm>

namespace plyforge {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  // A text shorter than the ending would make the subtraction below wrap around.
  if (text.size() < ending.size()) return false;
  std::string_view tail = text.substr(text.size() - ending.size());
  return std::equal(tail.begin(), tail.end(), ending.begin(), ending.end(),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

}  // namespace

std::string_view ChorFileNameStem(std::string_view fileName) {
  if (!EndsWithIgnoringCase(fileName, kChoreographyExtension)) return fileName;
  return fileName.substr(0, fileName.size() - kChoreographyExtension.size());
}

// "Shot.CHO" with "_Dof" becomes "Shot_Dof.cho"; the stem is a view into fileName, copied before
// anything is appended.
std::string PassFileName(std::string_view fileName, std::string_view suffix) {
  std::string result(ChorFileNameStem(fileName));
  result += suffix;
  result += kChoreographyExtension;
  return result;
}

}  // namespace plyforge
