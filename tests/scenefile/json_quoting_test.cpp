// The JSON quoting rule shared by the scene writer and plyhost's summary lines.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "scenefile/json_tokens.h"
#include "scenefile/scene_file.h"

namespace minihost {
namespace {

struct QuotingCase {
  std::string text;
  std::string quoted;
};

// 5,000 bytes and a quote, or that quoted. Set byte by byte: GCC 12 at -O3 warns
// (-Wrestrict) on the same made with operator+.
std::string LongText(bool quoted = false) {
  constexpr size_t kLength = 5000;
  std::string text(kLength + (quoted ? 4 : 1), 'x');
  if (!quoted) {
    text[kLength] = '"';
    return text;
  }
  text[0] = '"';
  text[kLength + 1] = '\\';
  text[kLength + 2] = '"';
  text[kLength + 3] = '"';
  return text;
}

const QuotingCase kCases[] = {
    {"", R"("")"},
    {"Scene_Shadow", R"("Scene_Shadow")"},
    {R"(D:\anim\scene.cho)", R"("D:\\anim\\scene.cho")"},
    {R"(say "hi")", R"("say \"hi\"")"},
    {"a\bb\fc\nd\re\tf", R"("a\bb\fc\nd\re\tf")"},
    {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
    {"\x7f", "\"\x7f\""},               // DEL is not a control character of the rule
    {"Gr\xC3\xBC\xC3\x9F", "\"Gr\xC3\xBC\xC3\x9F\""},  // UTF-8 kept as it is
    {LongText(), LongText(true)},  // past the writer's short path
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

// A field name as the parser hands it over (after its opening quote, padding behind it),
// at every length around the 16 bytes searched at a time, plain and with an escape at the
// first, a middle and the last place.
TEST(JsonQuoting, FieldNamesDecodeAtEveryLengthAndEscape) {
  for (size_t n = 0; n <= 40; ++n) {
    const std::string plain(n, 'k');
    std::vector<std::pair<std::string, std::string>> cases{{plain, plain}};
    for (size_t at : {size_t{0}, n / 2, n}) {
      // Built as byte vectors: GCC 12 at -O3 warns (-Wrestrict) on the string forms.
      std::vector<char> escaped(plain.begin(), plain.end());
      escaped.insert(escaped.begin() + static_cast<std::ptrdiff_t>(at), {'\\', '"'});
      std::vector<char> decoded(plain.begin(), plain.end());
      decoded.insert(decoded.begin() + static_cast<std::ptrdiff_t>(at), '"');
      cases.emplace_back(std::string(escaped.begin(), escaped.end()), std::string(decoded.begin(), decoded.end()));
    }
    for (const auto& [raw, expected] : cases) {
      const std::string buffer = raw + "\"" + std::string(64, '\0');
      std::string scratch;
      std::string_view text;
      scenefile::TextProblem problem;
      ASSERT_TRUE(scenefile::DecodeStringFrom(buffer.data(), scratch, text, problem)) << raw;
      EXPECT_EQ(text, expected) << raw;
    }
  }
}

}  // namespace
}  // namespace minihost
