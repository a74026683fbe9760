// The About dialog: its labels, and the two launches parented to the host's main window.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/about_dialog.h"
#include "command/resource_ids.h"
#include "command_fixture.h"
#include "host/app.h"
#include "minihost/host_faults.h"
#include "ui/wnd.h"

namespace minihost {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in LaunchRecord's
// namespace; a failed comparison of launches then prints readable records.
void PrintTo(const LaunchRecord& launch, std::ostream* out) {
  *out << (launch.kind == LaunchKind::kMail ? "mail " : "url ") << launch.address << " to window "
       << launch.window;
}

}  // namespace minihost

namespace plyforge::testing {
namespace {

using minihost::LaunchKind;
using minihost::LaunchRecord;

class AboutDialogTest : public CommandTest {
 protected:
  // Runs the About dialog on its own with the given script; returns what the launches
  // printed.
  std::string RunAbout(const std::string& script) {
    // The script is in place before DoModal, which would otherwise have no input to end it.
    ScriptedDialogs dialogs(script);
    AboutDialog about(&MainWindow());
    ::testing::internal::CaptureStdout();
    about.DoModal();
    std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(dialogs.Finish(), "");
    return printed;
  }
};

TEST_F(AboutDialogTest, ShowsTheModuleNameAndVersion) {
  RunAbout("expect-text 3013 plyforge.hxt\nexpect-text 3014 0.2\n"
           "expect-text 3015 \"Plyforge developers\"\nclick 1\n");
}

TEST_F(AboutDialogTest, LaunchesStayInTheDialog) {
  // The dialog is expected again after each launch, which shows that neither click closed it; only
  // the escape key at the end does.
  const std::string printed =
      RunAbout("click 3018\nexpect-dialog 2023\nclick 3019\nexpect-dialog 2023\nkey escape\n");
  EXPECT_EQ(printed, std::string("launch mail ") + SUPPORT_MAIL_ADDRESS + "\nlaunch url " +
                         UPDATE_PAGE_URL + "\n");
}

// The About dialog is opened from dialog 2002, so its owner is not the host's main window;
// the launches still go to the main window.
TEST_F(AboutDialogTest, LaunchesGoToTheHostsMainWindowWithTheirAddresses) {
  // This owner differs from the main window, so a launch sent to the dialog's owner would show up
  // as a wrong window in the records.
  CWnd passKindDialog("Pass kind");
  ScriptedDialogs dialogs("click 3018\nclick 3019\nclick 1\n");
  AboutDialog about(&passKindDialog);
  ::testing::internal::CaptureStdout();
  about.DoModal();
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(dialogs.Finish(), "");
  // The expected records below name MainWindow(), which stands for the host's main window only if
  // this holds, so the test stops here otherwise.
  ASSERT_EQ(GetMainApplicationWnd(), &MainWindow());
  EXPECT_EQ(minihost::Launches(),
            (std::vector<LaunchRecord>{{LaunchKind::kMail, SUPPORT_MAIL_ADDRESS, &MainWindow()},
                                       {LaunchKind::kUrl, UPDATE_PAGE_URL, &MainWindow()}}));
}

TEST_F(AboutDialogTest, LaunchesFromTheCommandGoToTheHostsMainWindow) {
  // Control 2006 of dialog 2002 opens the About dialog. The URL is clicked before the mail
  // address, the reverse of the test above, so the records must follow the clicks and not a fixed
  // order. Click 1 goes back to 2002, and click 2 ends that dialog.
  ScriptedDialogs dialogs("click 2006\nexpect-dialog 2023\nclick 3019\nclick 3018\nclick 1\n"
                          "expect-dialog 2002\nclick 2\n");
  auto scene = LoadTestScene(SceneDocument(R"("name": "Scene", "children": [])"));
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(App().RunPassCommand(scene->Chor()), 0);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(dialogs.Finish(), "");
  EXPECT_EQ(minihost::Launches(),
            (std::vector<LaunchRecord>{{LaunchKind::kUrl, UPDATE_PAGE_URL, &MainWindow()},
                                       {LaunchKind::kMail, SUPPORT_MAIL_ADDRESS, &MainWindow()}}));
}

TEST_F(AboutDialogTest, AddressesAreTheBuildSettings) {
  // The addresses compiled into the command must equal those the build hands to the test under
  // separate macros.
  EXPECT_STREQ(SUPPORT_MAIL_ADDRESS, PLYFORGE_TEST_SUPPORT_MAIL_ADDRESS);
  EXPECT_STREQ(UPDATE_PAGE_URL, PLYFORGE_TEST_UPDATE_PAGE_URL);
  EXPECT_NE(std::string(UPDATE_PAGE_URL).find("/plugins/"), std::string::npos);
}

TEST_F(AboutDialogTest, FailedAllocationHandsANullAddressToTheLaunch) {
  ScriptedDialogs dialogs("click 3018\nclick 3019\nclick 1\n");
  AboutDialog about(&MainWindow());
  ::testing::internal::CaptureStdout();
  // The dialog layer allocates no host text: the first two allocations are the addresses.
  minihost::FailNthAllocString(1);
  // The failure is armed just before this call, after the set-up, so that the count starts with
  // the dialog's own allocations. Control 3018 is clicked first, so the mail address is the one
  // that fails.
  about.DoModal();
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(dialogs.Finish(), "");
  // The mail launch still takes place, with an empty address, and the URL launch after it has its
  // full address: one failed allocation does not carry over to the next.
  EXPECT_EQ(printed, std::string("launch mail \nlaunch url ") + UPDATE_PAGE_URL + "\n");
  EXPECT_EQ(minihost::Launches(),
            (std::vector<LaunchRecord>{{LaunchKind::kMail, "", &MainWindow()},
                                       {LaunchKind::kUrl, UPDATE_PAGE_URL, &MainWindow()}}));
}

TEST_F(AboutDialogTest, OwnedByTheWindowItIsGiven) {
  ScriptedDialogs dialogs("click 1\n");
  AboutDialog about(&MainWindow());
  EXPECT_EQ(about.DoModal(), IDOK);
  // The size is asserted, not just expected, because the lines below index the first entry.
  ASSERT_EQ(dialogs.Backend().Dialogs().size(), 1u);
  EXPECT_EQ(dialogs.Backend().Dialogs()[0].templateId, kAboutDialogId);
  EXPECT_EQ(dialogs.Backend().Dialogs()[0].owner, &MainWindow());
}

}  // namespace
}  // namespace plyforge::testing
