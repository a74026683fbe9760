/*
 * Checks the dialog script parser from both sides: which scripts it refuses, with the exact line
 * and message, and what the accepted lines turn into. Two tables drive parameterized tests, one
 * row per script, and a new case is usually just a new row. The single tests at the end cover
 * scripts of several lines, colours, and the way back from an action to its text. The messages are
 * compared in full, so rewording one in the parser means changing its row here.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/script/dialog_script.h"

namespace {

struct BadScript {
  const char* name;
  std::string text;
  int line;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, a
// failure would show the struct as raw bytes.
void PrintTo(const BadScript& c, std::ostream* out) { *out << c.name; }

class DialogScriptErrors : public testing::TestWithParam<BadScript> {};

TEST_P(DialogScriptErrors, NameTheLineAndTheFault) {
  // Caught by hand because the test needs the line and the message, not just the type. FAIL leaves
  // the test when nothing is thrown, and an exception of another type is not caught here and fails
  // the test as well.
  try {
    ParseDialogScript(GetParam().text);
    FAIL() << "accepted";
  } catch (const DialogScriptError& error) {
    EXPECT_EQ(error.line(), GetParam().line);
    EXPECT_EQ(error.message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DialogScriptErrors,
    testing::Values(
        BadScript{"UnknownAction", "frobnicate 1", 1, "unknown action \"frobnicate\""},
        BadScript{"ActionsAreCaseSensitive", "Click 1", 1, "unknown action \"Click\""},
        BadScript{"TooFewWords", "click", 1, "too few words: expected \"click ID\""},
        BadScript{"TooManyWords", "click 1 2", 1, "too many words: expected \"click ID\""},
        BadScript{"TypeWithoutText", "type 2013", 1, "too few words: expected \"type ID TEXT\""},
        BadScript{"WordAfterBareAction", "expect-message now", 1,
                  "too many words: expected \"expect-message\""},
        BadScript{"IdNotDigits", "click x1", 1, "\"x1\" is not a well-formed ID"},
        BadScript{"NegativeId", "click -1", 1, "\"-1\" is not a well-formed ID"},
        BadScript{"IdBeyondInt", "click 99999999999", 1, "\"99999999999\" is not a well-formed ID"},
        BadScript{"NumberNotDigits", "select-index 1.5", 1, "\"1.5\" is not a well-formed number"},
        BadScript{"CheckStateTwo", "expect-checked 2005 2", 1, "expected 0 or 1, got \"2\""},
        BadScript{"ShortColour", "color ok #12345", 1,
                  "\"#12345\" is not a well-formed colour (#RRGGBB)"},
        BadScript{"ColourNotHex", "color ok #GG0000", 1,
                  "\"#GG0000\" is not a well-formed colour (#RRGGBB)"},
        BadScript{"ColourWithoutHash", "color ok FF8000", 1,
                  "\"FF8000\" is not a well-formed colour (#RRGGBB)"},
        BadScript{"ColourAnswerUnknown", "color maybe", 1,
                  "expected \"ok\" or \"cancel\" after color, got \"maybe\""},
        BadScript{"ColourAlone", "color", 1,
                  "too few words: expected \"color ok #RRGGBB\" or \"color cancel\""},
        BadScript{"ColourOkWithoutColour", "color ok", 1,
                  "too few words: expected \"color ok #RRGGBB\""},
        BadScript{"ColourCancelWithColour", "color cancel #000000", 1,
                  "too many words: expected \"color cancel\""},
        BadScript{"UnknownKey", "key tab", 1, "unknown key \"tab\" (expected enter or escape)"},
        BadScript{"KeyAlone", "key", 1, "too few words: expected \"key enter|escape\""},
        BadScript{"UnterminatedQuote", "type 2013 \"12", 1, "unterminated quote"},
        BadScript{"TextAfterClosingQuote", "select \"Arm\"s", 1,
                  "a closing quote must be followed by a space, a tab or the end of the line"},
        BadScript{"LinesCountBlankAndComments", "\n# set up\n   \nclick 1\nclick x", 5,
                  "\"x\" is not a well-formed ID"},
        BadScript{"OnlyOneByteOrderMarkSkipped", "\xEF\xBB\xBF\xEF\xBB\xBF" "click 1", 1,
                  "unknown action \"\xEF\xBB\xBF" "click\""},
        BadScript{"EscapeSequenceInAWordIsQuoted", "click \x1b[31m", 1,
                  "\"\\u001b[31m\" is not a well-formed ID"},
        BadScript{"ControlCharacterInAnActionIsQuoted", "cl\rick 1", 1,
                  "unknown action \"cl\\rick\""},
        BadScript{"QuoteAndBackslashInAWordAreQuoted", "key a\"\\b", 1,
                  "unknown key \"a\\\"\\\\b\" (expected enter or escape)"},
        BadScript{"FirstBadLineWins", "click\nfrobnicate", 1, "too few words: expected \"click ID\""}),
    [](const testing::TestParamInfo<BadScript>& param) { return std::string(param.param.name); });

// The expected fields of one parsed action. Those the action does not use must be 0 or empty, so a
// value that lands in the wrong field is noticed.
struct GoodLine {
  const char* name;
  std::string text;
  ScriptActionKind kind;
  int id;
  int number;
  std::string argument;
};

void PrintTo(const GoodLine& c, std::ostream* out) { *out << c.name; }

class DialogScriptLines : public testing::TestWithParam<GoodLine> {};

TEST_P(DialogScriptLines, ReadIntoActions) {
  std::vector<ScriptAction> actions = ParseDialogScript(GetParam().text);
  // Stops the test on a wrong count, since the checks below read the first element.
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].kind, GetParam().kind);
  EXPECT_EQ(actions[0].id, GetParam().id);
  EXPECT_EQ(actions[0].number, GetParam().number);
  EXPECT_EQ(actions[0].text, GetParam().argument);
  EXPECT_EQ(actions[0].line, 1);
}

using K = ScriptActionKind;
INSTANTIATE_TEST_SUITE_P(
    Table, DialogScriptLines,
    testing::Values(
        GoodLine{"Click", "click 2005", K::kClick, 2005, 0, ""},
        GoodLine{"TabsAndLeadingBlanks", " \tclick\t2005  ", K::kClick, 2005, 0, ""},
        GoodLine{"QuotedText", "type 2013 \"1 2\"", K::kType, 2013, 0, "1 2"},
        GoodLine{"EmptyQuotedText", "select \"\"", K::kSelect, 0, 0, ""},
        GoodLine{"QuoteInsideAWord", "select a\"b", K::kSelect, 0, 0, "a\"b"},
        GoodLine{"TextKeepsInnerSpaces", "expect-line 3 \"      Group    Arm\"", K::kExpectLine,
                 0, 3, "      Group    Arm"},
        GoodLine{"CheckedOne", "expect-checked 2000 1", K::kExpectChecked, 2000, 1, ""},
        GoodLine{"EnabledZero", "expect-enabled 2006 0", K::kExpectEnabled, 2006, 0, ""},
        GoodLine{"ColourCancel", "color cancel", K::kColorCancel, 0, 0, ""},
        GoodLine{"Escape", "key escape", K::kKeyEscape, 0, 0, ""},
        GoodLine{"Enter", "key enter", K::kKeyEnter, 0, 0, ""},
        GoodLine{"Close", "close", K::kClose, 0, 0, ""},
        GoodLine{"CarriageReturnDropped", "select-all\r", K::kSelectAll, 0, 0, ""},
        GoodLine{"LeadingByteOrderMarkSkipped", "\xEF\xBB\xBF" "click 2005", K::kClick, 2005, 0, ""}),
    [](const testing::TestParamInfo<GoodLine>& param) { return std::string(param.param.name); });

TEST(DialogScript, ColoursReadEitherCase) {
  std::vector<ScriptAction> actions = ParseDialogScript("color ok #ff8000\ncolor ok #0A0b0C");
  ASSERT_EQ(actions.size(), 2u);
  // The pairs are read as red, green and blue: FF is 255, 80 is 128 and 00 is 0.
  EXPECT_EQ(actions[0].color, RGB(255, 128, 0));
  EXPECT_EQ(actions[1].color, RGB(10, 11, 12));
  EXPECT_EQ(actions[1].line, 2);
  // The description uses capital digits whatever the script used, so a colour written in small
  // letters does not come back letter for letter.
  EXPECT_EQ(DescribeAction(actions[0]), "color ok #FF8000");
}

TEST(DialogScript, CommentsAndBlankLinesAreSkippedButCounted) {
  std::vector<ScriptAction> actions =
      ParseDialogScript("# pass kind\n\nexpect-dialog 2002\n   # About\nclick 2006\n");
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].line, 3);
  EXPECT_EQ(actions[1].line, 5);
}

TEST(DialogScript, DescribedActionsReadBack) {
  // Each line is already in the spelling DescribeAction chooses, with quotes where the text needs
  // them: "1 2" for its space and "Arm\r" for its carriage return, but not Arm or plyforge.hxt.
  // The quotes around "Arm\r" also keep the carriage return from being dropped as a line ending.
  for (const char* line : {"type 2013 \"1 2\"", "select \"Arm\r\"", "select Arm",
                           "expect-text 3013 plyforge.hxt",
                           "select-index 4", "expect-enabled 2006 1", "key enter"}) {
    // at(0) throws when no action was parsed, which fails the test, whereas an unchecked index
    // would be undefined behaviour.
    EXPECT_EQ(DescribeAction(ParseDialogScript(line).at(0)), line);
  }
}

}  // namespace
