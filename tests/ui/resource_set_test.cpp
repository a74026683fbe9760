/*
 * Checks the JSON reader for dialogs and strings from both sides: what a valid text turns into,
 * and which path and message a faulty one yields. Document and Dialog wrap fragments in the
 * surrounding JSON, so that many cases spell out little more than the part they are about. The
 * faulty texts run through one parameterised test that compares the whole error text, so rewording
 * a message means changing its row here. JSON that cannot be parsed at all has a test of its own,
 * which fixes only the start of the message.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ui/resource_set.h"

namespace {

// A valid document with one dialog and one string; cases edit copies of it.
std::string Document(const std::string& dialog, const std::string& more = "") {
  // `more` lands after the closing bracket of the dialogs array as it is, so it must bring its own
  // leading comma, as in `, "strings": [...]`.
  return R"({"format": "plyforge-resources", "version": 1, "dialogs": [)" + dialog + "]" + more +
         "}";
}

// `controls` is the inside of an array and may be empty; `fields` follows that array and needs a
// leading comma. The id is fixed at 100, so two of these in one document collide, which the
// duplicate dialog case uses.
std::string Dialog(const std::string& controls, const std::string& fields = "") {
  return R"({"id": 100, "caption": "Probe", "width": 80, "height": 40,
             "font": {"name": "MS Sans Serif", "size": 8}, "controls": [)" +
         controls + "]" + fields + "}";
}

// Listed twice in one dialog, it gives the duplicate control id 5.
const std::string kButton = R"({"id": 5, "kind": "pushButton", "caption": "Go", "rect": [1, 2, 30, 14]})";

TEST(ResourceSet, ReadsDialogsControlsAndStrings) {
  // The second control leaves out id and caption and lies partly left of the dialog, so this one
  // document also covers the defaults and a negative position.
  ResourceSet set = ResourceSet::Parse(Document(
      Dialog(kButton + R"(, {"kind": "edit", "rect": [-3, 4, 20, 12], "style": ["border", "digitsOnly"]})",
             R"(, "style": ["modalFrame", "systemMenu"])"),
      R"(, "strings": [{"id": 1, "text": "Plyforge"}])"));
  const DialogTemplate* dialog = set.FindDialog(100);
  // An ASSERT, since the lines below dereference the pointer and must not run on null.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, "Probe");
  EXPECT_EQ(dialog->fontName, "MS Sans Serif");
  EXPECT_EQ(dialog->fontPointSize, 8);
  // The style names of the array are combined into one bit mask, so their order in the text does
  // not matter.
  EXPECT_EQ(dialog->style, uint32_t{kDialogModalFrame | kDialogSystemMenu});
  ASSERT_EQ(dialog->controls.size(), 2u);
  const ControlTemplate& edit = dialog->controls[1];
  // A missing id reads as -1. No written id can give that value, because the accepted range starts
  // at 0.
  EXPECT_EQ(edit.id, -1);
  EXPECT_EQ(edit.kind, ControlKind::kEdit);
  EXPECT_EQ(edit.caption, "");
  // First and last entry of [-3, 4, 20, 12]: together they tie the array to the order x, y, width,
  // height. A position may be negative, whereas the table below has a negative dialog height
  // refused.
  EXPECT_EQ(edit.x, -3);
  EXPECT_EQ(edit.height, 12);
  EXPECT_EQ(edit.style, uint32_t{kStyleBorder | kStyleDigitsOnly});
  ASSERT_NE(set.FindString(1), nullptr);
  EXPECT_EQ(*set.FindString(1), "Plyforge");
  EXPECT_EQ(set.FindString(2), nullptr);
  EXPECT_EQ(set.FindDialog(101), nullptr);
}

TEST(ResourceSet, LeadingByteOrderMarkIsSkipped) {
  // The three bytes of the mark stand in an ordinary literal joined to the raw one, because a raw
  // string would keep \xEF as four plain characters.
  ResourceSet set = ResourceSet::Parse(
      "\xEF\xBB\xBF" R"({"format": "plyforge-resources", "version": 1, "strings": [{"id": 1, "text": "Sprache"}]})");
  ASSERT_NE(set.FindString(1), nullptr);
  EXPECT_EQ(*set.FindString(1), "Sprache");
}

TEST(ResourceSet, DialogsAndStringsMayBeAbsent) {
  // Format and version are the whole document here; both lists then come out empty instead of
  // raising an error.
  ResourceSet set = ResourceSet::Parse(R"({"format": "plyforge-resources", "version": 1})");
  EXPECT_TRUE(set.Dialogs().empty());
  EXPECT_TRUE(set.Strings().empty());
}

struct BadDocument {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits or underscores.
  const char* name;
  std::string text;
  std::string error;
};

// GoogleTest picks this up when it prints a parameter, and so shows the short name and not the
// JSON text.
void PrintTo(const BadDocument& c, std::ostream* out) { *out << c.name; }

class ResourceErrors : public testing::TestWithParam<BadDocument> {};

TEST_P(ResourceErrors, NameThePlaceOfTheFault) {
  try {
    ResourceSet::Parse(GetParam().text);
    // Reached only if Parse returns, so a text that is wrongly accepted fails the test instead of
    // passing unnoticed.
    FAIL() << "accepted";
  } catch (const ResourceError& error) {
    // The text is the path, a colon and the message. Fields are joined by dots and array entries
    // counted from 0, as in `dialogs[0].controls[0].rect[2]: expected an integer`.
    EXPECT_EQ(error.what(), GetParam().error);
  }
}

// Some rows also fix which fault wins. {"": 1} lacks the format as well, yet the unknown field is
// what gets reported. A duplicate is reported at its second occurrence, as in `controls[1].id`.
// Integers are judged by their spelling, so 80.0 is refused although it is whole. Dialog ids start
// at 1, control ids at 0. In the raw strings, \n is a JSON escape: the field name holds a real
// newline, which the path shows escaped again.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceErrors,
    testing::Values(
        BadDocument{"RootNotObject", "[]", "$: expected an object"},
        BadDocument{"MissingFormat", R"({"version": 1})", "format: missing field"},
        BadDocument{"EmptyFieldNameIsQuotedInThePath", R"({"": 1})", "$[\"\"]: unknown field"},
        BadDocument{"FieldNameWithADotOrNewlineIsQuotedInThePath",
                    R"({"format": "plyforge-resources", "version": 1, "dialogs": [{"a.b\n": 1}]})",
                    "dialogs[0][\"a.b\\n\"]: unknown field"},
        BadDocument{"WrongFormat", R"({"format": "scene", "version": 1})",
                    "format: expected \"plyforge-resources\""},
        BadDocument{"WrongVersion", R"({"format": "plyforge-resources", "version": 2})",
                    "version: unsupported version (expected 1)"},
        BadDocument{"UnknownRootField",
                    R"({"format": "plyforge-resources", "version": 1, "menus": []})",
                    "menus: unknown field"},
        BadDocument{"DuplicateField",
                    R"({"format": "plyforge-resources", "version": 1, "version": 1})",
                    "version: duplicate field"},
        BadDocument{"DialogsNotArray",
                    R"({"format": "plyforge-resources", "version": 1, "dialogs": {}})",
                    "dialogs: expected an array"},
        BadDocument{"DialogMissingCaption",
                    Document(R"({"id": 100, "width": 1, "height": 1, "font": {"name": "F", "size": 8}, "controls": []})"),
                    "dialogs[0].caption: missing field"},
        BadDocument{"WidthAsText", Document(R"({"id": 100, "caption": "", "width": "80", "height": 1, "font": {"name": "F", "size": 8}, "controls": []})"),
                    "dialogs[0].width: expected an integer"},
        BadDocument{"WidthWithFraction", Document(R"({"id": 100, "caption": "", "width": 80.0, "height": 1, "font": {"name": "F", "size": 8}, "controls": []})"),
                    "dialogs[0].width: expected an integer"},
        BadDocument{"NegativeHeight", Document(R"({"id": 100, "caption": "", "width": 80, "height": -1, "font": {"name": "F", "size": 8}, "controls": []})"),
                    "dialogs[0].height: out of range (0 to 32767)"},
        BadDocument{"DialogIdZero", Document(R"({"id": 0, "caption": "", "width": 80, "height": 1, "font": {"name": "F", "size": 8}, "controls": []})"),
                    "dialogs[0].id: out of range (1 to 65535)"},
        BadDocument{"FontMissingSize", Document(R"({"id": 100, "caption": "", "width": 80, "height": 1, "font": {"name": "F"}, "controls": []})"),
                    "dialogs[0].font.size: missing field"},
        BadDocument{"UnknownDialogStyle", Document(Dialog("", R"(, "style": ["bold"])")),
                    "dialogs[0].style[0]: unknown style \"bold\""},
        BadDocument{"ControlStyleOnDialog", Document(Dialog("", R"(, "style": ["tabStop"])")),
                    "dialogs[0].style[0]: unknown style \"tabStop\""},
        BadDocument{"UnknownKind", Document(Dialog(R"({"kind": "slider", "rect": [0, 0, 1, 1]})")),
                    "dialogs[0].controls[0].kind: unknown kind \"slider\""},
        BadDocument{"MissingKind", Document(Dialog(R"({"rect": [0, 0, 1, 1]})")),
                    "dialogs[0].controls[0].kind: missing field"},
        BadDocument{"ShortRect", Document(Dialog(R"({"kind": "edit", "rect": [0, 0, 1]})")),
                    "dialogs[0].controls[0].rect: expected [x, y, width, height]"},
        BadDocument{"RectEntryText", Document(Dialog(R"({"kind": "edit", "rect": [0, 0, "1", 1]})")),
                    "dialogs[0].controls[0].rect[2]: expected an integer"},
        BadDocument{"UnknownControlField", Document(Dialog(R"({"kind": "edit", "rect": [0, 0, 1, 1], "text": "x"})")),
                    "dialogs[0].controls[0].text: unknown field"},
        BadDocument{"ControlIdTooLarge", Document(Dialog(R"({"id": 70000, "kind": "edit", "rect": [0, 0, 1, 1]})")),
                    "dialogs[0].controls[0].id: out of range (0 to 65535)"},
        BadDocument{"StyleTwice", Document(Dialog(R"({"kind": "edit", "rect": [0, 0, 1, 1], "style": ["border", "border"]})")),
                    "dialogs[0].controls[0].style[1]: style given twice"},
        BadDocument{"StylesNotArray", Document(Dialog(R"({"kind": "edit", "rect": [0, 0, 1, 1], "style": "border"})")),
                    "dialogs[0].controls[0].style: expected an array"},
        BadDocument{"DuplicateControlId", Document(Dialog(kButton + ", " + kButton)),
                    "dialogs[0].controls[1].id: duplicate control id 5"},
        BadDocument{"DuplicateDialogId", Document(Dialog("") + ", " + Dialog("")),
                    "dialogs[1].id: duplicate dialog id 100"},
        BadDocument{"DuplicateStringId",
                    Document(Dialog(""), R"(, "strings": [{"id": 1, "text": "a"}, {"id": 1, "text": "b"}])"),
                    "strings[1].id: duplicate string id 1"},
        BadDocument{"StringTextNotText", Document(Dialog(""), R"(, "strings": [{"id": 1, "text": 5}])"),
                    "strings[0].text: expected a string"},
        BadDocument{"StringMissingId", Document(Dialog(""), R"(, "strings": [{"text": "a"}])"),
                    "strings[0].id: missing field"}),
    [](const testing::TestParamInfo<BadDocument>& param) { return std::string(param.param.name); });

TEST(ResourceSet, MalformedJsonIsRefusedAtTheRoot) {
  try {
    // The text breaks off after a comma, so there is no field yet that a path could name; the
    // error is placed at the root, written $.
    ResourceSet::Parse(R"({"format": "plyforge-resources",)");
    FAIL() << "accepted";
  } catch (const ResourceError& error) {
    EXPECT_EQ(error.path(), "$");
    // rfind with position 0 can match only at the very start, so this is a prefix test. What
    // follows the prefix is left open and is printed on failure.
    EXPECT_EQ(error.message().rfind("not valid JSON", 0), 0u) << error.message();
  }
}

}  // namespace
