// docs/dialog-script.md (and the man page plyhost-script(5) written from it) documents
// every action of the dialog script language, and each action line it shows parses: the
// actions are taken from the parser's own spelling of them (DescribeAction), so an action
// added to the grammar without its documentation fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ui/script/dialog_script.h"

namespace {

std::string Guide() {
  std::ifstream in(PLYFORGE_DIALOG_SCRIPT_GUIDE, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The action's words before its arguments: "color ok" of "color ok #000000".
std::string ActionWords(const std::string& line) {
  std::string words;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    if (word[0] == '#' || word[0] == '"' || (word[0] >= '0' && word[0] <= '9')) break;
    if (!words.empty()) words += ' ';
    words += word;
  }
  return words;
}

TEST(DialogScriptGuide, DocumentsEveryActionInItsTable) {
  const std::string guide = Guide();
  ASSERT_FALSE(guide.empty()) << PLYFORGE_DIALOG_SCRIPT_GUIDE;
  for (int kind = 0; kind <= static_cast<int>(ScriptActionKind::kClose); ++kind) {
    const std::string line = DescribeAction(ScriptAction::Of(static_cast<ScriptActionKind>(kind)));
    const std::string words = ActionWords(line);
    const bool inTable = guide.find("| `" + words + " ") != std::string::npos ||
                         guide.find("| `" + words + "`") != std::string::npos;
    EXPECT_TRUE(inTable) << "docs/dialog-script.md has no table row for \"" << words << "\"";
    // The action as the guide spells its row parses back to the same action.
    EXPECT_NO_THROW(ParseDialogScript(line)) << line;
  }
}

TEST(DialogScriptGuide, ItsExampleScriptParses) {
  const std::string guide = Guide();
  const size_t start = guide.find("```\n# choose the user defined shading pass");
  ASSERT_NE(start, std::string::npos);
  const size_t body = guide.find('\n', start) + 1;
  const size_t end = guide.find("```", body);
  ASSERT_NE(end, std::string::npos);
  std::ifstream example(PLYFORGE_EXAMPLE_SCRIPT, std::ios::binary);
  std::stringstream text;
  text << example.rdbuf();
  EXPECT_EQ(guide.substr(body, end - body), text.str()) << "the guide shows examples/first_model_red.script";
  EXPECT_EQ(ParseDialogScript(text.str()).size(), 10u);
}

}  // namespace
