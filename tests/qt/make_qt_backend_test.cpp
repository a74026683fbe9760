/*
 * Checks when the Qt backend may start. NoDisplayReason gets three environment values as plain
 * arguments, so the cases need not change the process environment, and the last test builds a
 * backend for real.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ui/qt/make_qt_backend.h"

namespace {

struct DisplayCase {
  const char* display;
  const char* wayland;
  const char* platform;
  bool hasDisplay;
};

// The null test comes first because the second one dereferences the pointer; "unset" and "empty"
// stay apart in failure messages.
const char* Shown(const char* value) { return value == nullptr ? "unset" : *value ? value : "empty"; }

void PrintTo(const DisplayCase& tested, std::ostream* out) {
  *out << "DISPLAY " << Shown(tested.display) << ", WAYLAND_DISPLAY " << Shown(tested.wayland)
       << ", QT_QPA_PLATFORM " << Shown(tested.platform);
}

class DisplayFromEnvironment : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFromEnvironment, NeedsADisplayOrAPlatformNamed) {
  // No value means a display can be used. Empty strings count like unset ones, so three of them
  // still give a reason.
  std::optional<std::string> reason =
      NoDisplayReason(GetParam().display, GetParam().wayland, GetParam().platform);
  EXPECT_EQ(!reason.has_value(), GetParam().hasDisplay);
}

INSTANTIATE_TEST_SUITE_P(Cases, DisplayFromEnvironment,
                         testing::Values(DisplayCase{nullptr, nullptr, nullptr, false},
                                         DisplayCase{"", "", "", false},
                                         DisplayCase{":0", nullptr, nullptr, true},
                                         DisplayCase{nullptr, "wayland-0", nullptr, true},
                                         DisplayCase{"", nullptr, "offscreen", true}));

TEST(MakeQtBackend, UsesTheRunningApplication) {
  int argc = 1;
  char name[] = "qt_tests";
  char* argv[] = {name, nullptr};
  std::string whyNot;
  EXPECT_NE(MakeQtBackend(argc, argv, whyNot), nullptr);
  // Success leaves the reason untouched.
  EXPECT_EQ(whyNot, "");
}

}  // namespace
