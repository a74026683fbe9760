// Cutting the progress line to a terminal's columns: never inside a UTF-8 character, wide
// characters as two columns, combining marks kept with their character, stray bytes as
// one column each.
#include <gtest/gtest.h>

#include <string>

#include "plyhost/report/terminal_text.h"

namespace {

struct Cut {
  const char* name;
  std::string text;
  size_t columns;
  std::string kept;
};

TEST(CutToColumns, KeepsWholeCharactersWithinTheColumns) {
  const std::string wide = "\xE6\x97\xA5";          // 日, two columns
  const std::string accent = "e\xCC\x81";           // e and a combining acute accent
  const std::string emoji = "\xF0\x9F\x98\x80";     // 😀, two columns
  const Cut cases[] = {
      {"AsciiFits", "robot.json", 10, "robot.json"},
      {"AsciiCut", "robot.json", 5, "robot"},
      {"Nothing", "robot.json", 0, ""},
      {"WideCharactersTakeTwo", wide + wide + wide, 4, wide + wide},
      {"AWideCharacterIsNotHalved", "a" + wide + wide, 4, "a" + wide},
      {"TwoByteCharacters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
      {"MarksStayWithTheirCharacter", accent + accent + "x", 2, accent + accent},
      {"MarksOfACutCharacterGoWithIt", "ab" + accent, 2, "ab"},
      {"Emoji", "x" + emoji + "y", 2, "x"},
      {"StrayBytesAreOneColumnEach", "a\xFF\xFE" "b", 3, "a\xFF\xFE"},
      {"ATruncatedCharacterIsStrayBytes", "ab\xE6\x97", 3, "ab\xE6"},
      {"OverlongFormIsStrayBytes", "\xC0\xAF" "ab", 3, "\xC0\xAF" "a"},
  };
  for (const Cut& c : cases) {
    EXPECT_EQ(plyhost::CutToColumns(c.text, c.columns), c.kept) << c.name;
  }
}

}  // namespace
