// The JSON quoting rule shared by the scene writer and plyhost's summary lines.
#include <gtest/gtest.h>

#include <string>

#include "base/text.h"
#include "scenefile/scene_file.h"

namespace minihost {
namespace {

struct QuotingCase {
  std::string text;
  std::string quoted;
};

const QuotingCase kCases[] = {
    {"", R"("")"},
    {"Scene_Shadow", R"("Scene_Shadow")"},
    {R"(D:\anim\scene.cho)", R"("D:\\anim\\scene.cho")"},
    {R"(say "hi")", R"("say \"hi\"")"},
    {"a\bb\fc\nd\re\tf", R"("a\bb\fc\nd\re\tf")"},
    {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
    {"\x7f", "\"\x7f\""},               // DEL is not a control character of the rule
    {"Gr\xC3\xBC\xC3\x9F", "\"Gr\xC3\xBC\xC3\x9F\""},  // UTF-8 kept as it is
};

TEST(JsonQuoting, EscapesOnlyQuoteBackslashAndControlCharacters) {
  for (const QuotingCase& c : kCases) EXPECT_EQ(base::JsonQuotedText(c.text), c.quoted) << c.quoted;
}

TEST(JsonQuoting, TheSceneWriterQuotesNamesTheSameWay) {
  for (const QuotingCase& c : kCases) {
    Scene scene;
    scene.AddNode(scene.Chor(), node_type::kLight, c.text.c_str());
    const std::string saved = scenefile::SaveSceneText(scene);
    EXPECT_NE(saved.find(R"("name": )" + c.quoted), std::string::npos) << c.quoted;
  }
}

}  // namespace
}  // namespace minihost
