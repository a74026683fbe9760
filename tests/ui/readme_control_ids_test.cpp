// The user guide's table of the module's dialog control ids (docs/user-guide.md, "Control
// ids") is the one this test writes from the module's resource file, so the ids a dialog
// script needs cannot drift from the dialogs. On a difference the test prints the table to
// paste between the markers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ui/resource_set.h"
#include "resources/module_resources.h"

namespace {

constexpr const char* kBegin = "<!-- control ids: begin (checked by readme_control_ids_test) -->\n";
constexpr const char* kEnd = "<!-- control ids: end -->\n";

std::string KindName(const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::kPushButton: return "button";
    case ControlKind::kDefPushButton: return "default button";
    case ControlKind::kCheckBox:
    case ControlKind::kAutoCheckBox: return "check box";
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton: return "radio button";
    case ControlKind::kEdit:
      return (control.style & kStyleDigitsOnly) != 0 ? "edit field (digits)" : "edit field";
    case ControlKind::kLabel: return "label";
    case ControlKind::kGroupBox: return "group box";
    case ControlKind::kListBox: return "list box";
  }
  return "control";
}

bool Inside(const ControlTemplate& inner, const ControlTemplate& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The caption of the nearest control left of `control` on its row, or "".
std::string LeftCaption(const DialogTemplate& dialog, const ControlTemplate& control) {
  const ControlTemplate* nearest = nullptr;
  for (const ControlTemplate& other : dialog.controls) {
    if (&other == &control || other.kind == ControlKind::kGroupBox || other.caption.empty()) continue;
    const bool sameRow = other.y + other.height / 2 >= control.y &&
                         other.y + other.height / 2 <= control.y + control.height;
    if (sameRow && other.x + other.width <= control.x && (nearest == nullptr || other.x > nearest->x)) {
      nearest = &other;
    }
  }
  return nearest != nullptr ? nearest->caption : "";
}

// What a control is to a person looking at the dialog: its group box, then its caption;
// an edit field or a label with an id (set when the dialog opens) is named after the
// caption left of it on its row.
std::string WhatItIs(const DialogTemplate& dialog, const ControlTemplate& control) {
  std::string what;
  for (const ControlTemplate& group : dialog.controls) {
    if (group.kind == ControlKind::kGroupBox && Inside(control, group)) what = group.caption + ": ";
  }
  if (control.kind == ControlKind::kListBox) {
    what += "the list";
  } else if (control.kind == ControlKind::kEdit || control.kind == ControlKind::kLabel) {
    const std::string left = LeftCaption(dialog, control);
    what += left.empty() ? "(no caption)" : left + (control.kind == ControlKind::kLabel ? " text" : " value");
  } else {
    what += control.caption.empty() ? "(no caption)" : "\"" + control.caption + "\"";
  }
  if ((control.style & kStyleDisabled) != 0) what += ", disabled at first";
  return what;
}

std::string ControlIdTable() {
  const ResourceSet resources = ResourceSet::Parse(ModuleResourceText());
  std::string table = "| dialog | id | control | what it is |\n|---|---|---|---|\n";
  for (const DialogTemplate& dialog : resources.Dialogs()) {
    for (const ControlTemplate& control : dialog.controls) {
      if (control.id < 0) continue;
      table += "| " + std::to_string(dialog.id) + " " + dialog.caption + " | " +
               std::to_string(control.id) + " | " + KindName(control) + " | " +
               WhatItIs(dialog, control) + " |\n";
    }
  }
  return table;
}

TEST(ReadmeControlIds, AreTheModuleDialogsControls) {
  std::ifstream in(PLYFORGE_CONTROL_IDS_GUIDE, std::ios::binary);
  ASSERT_TRUE(in) << PLYFORGE_CONTROL_IDS_GUIDE;
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  const size_t begin = readme.find(kBegin);
  const size_t end = readme.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << "no line " << kBegin;
  ASSERT_NE(end, std::string::npos) << "no line " << kEnd;
  ASSERT_LT(begin, end);
  const std::string written = readme.substr(begin + std::string(kBegin).size(),
                                            end - begin - std::string(kBegin).size());
  const std::string expected = ControlIdTable();
  EXPECT_EQ(written, expected) << "docs/user-guide.md: replace the table between the markers by:\n"
                               << expected;
}

}  // namespace
