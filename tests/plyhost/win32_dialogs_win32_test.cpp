// plyhost.exe --ui win32 --ui-script: the module's dialogs shown as real Win32 dialogs (an X
// display under wine: scripts/test-windows runs the tests on Xvfb) and the script played on
// their live controls. Each script ends as the same script does headless: the same exit
// status, standard output and error, and the same bytes written.
#include <ostream>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

struct Win32Script {
  const char* name;
  const char* script;
  int status;
};

void PrintTo(const Win32Script& c, std::ostream* os) { *os << c.name; }

class Win32DialogsTest : public PlyhostTest, public testing::WithParamInterface<Win32Script> {};

TEST_P(Win32DialogsTest, EndsAsTheHeadlessRunDoes) {
  CopyExample("robot.json");
  WriteFile("script.txt", GetParam().script);
  const RunResult headless =
      Run({"run", "robot.json", "--ui-script", "script.txt", "-o", "headless.json"});
  const RunResult win32 = Run(
      {"run", "robot.json", "--ui", "win32", "--ui-script", "script.txt", "-o", "win32.json"});
  EXPECT_EQ(headless.status, GetParam().status) << headless.err;
  EXPECT_EQ(win32.status, headless.status) << win32.err;
  EXPECT_EQ(win32.out, headless.out);
  std::string expectedErr = headless.err;
  if (const size_t at = expectedErr.find("headless.json"); at != std::string::npos) {
    expectedErr.replace(at, 13, "win32.json");
  }
  EXPECT_EQ(win32.err, expectedErr);
  if (headless.status == 0) {
    EXPECT_EQ(ReadFile("win32.json"), ReadFile("headless.json"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Win32DialogsTest,
    testing::Values(
        Win32Script{"Cancel", "expect-dialog 2002\nkey escape\n", 3},
        Win32Script{"ShadowWithOk", "expect-dialog 2002\nclick 2003\nexpect-checked 2003 1\nclick 1\n", 0},
        Win32Script{"FirstModelRed",
                    "expect-dialog 2002\nclick 2004\nclick 1\nexpect-dialog 2003\nclick 2005\n"
                    "color ok #FF0000\nclick 2006\nclick 2001\nselect-index 0\nkey enter\n",
                    0},
        Win32Script{"NumberRefused",
                    "click 2004\nclick 1\nexpect-dialog 2003\nclick 2021\ntype 2022 5000\n"
                    "click 1\nexpect-message\nclick 2\n",
                    3},
        Win32Script{"FailingCheck", "expect-dialog 2002\nexpect-checked 2003 1\nclick 1\n", 2},
        Win32Script{"AboutWithLaunches",
                    "click 2006\nexpect-dialog 2023\nclick 3018\nclick 3019\nclick 1\nclick 2\n", 3}),
    [](const testing::TestParamInfo<Win32Script>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace plyhost_test
