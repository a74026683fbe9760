// A run ended by SIGINT, SIGTERM or SIGHUP while it saves leaves no temporary file and no
// output, and ends by that signal; temporary files of runs that were killed outright are
// removed by the next save into the folder, unless a running save still holds them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ostream>

#include "plyhost/temporary_file.h"
#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

// Runs the save in a child process and checks what is left in the test folder afterwards. The
// signal test polls the folder and the child together, sends its signal at the first sight of a
// temporary name, and then collects the child through Finish. The second test needs no timing: it
// plants leftover files, holds a lock on one of them, and lets an ordinary run decide which to
// remove.
class InterruptedSaveTest : public PlyhostTest, public testing::WithParamInterface<int> {};


// WNOWAIT leaves an ended child waitable, so Finish can still collect its status. With WNOHANG,
// waitid also returns 0 while the child runs; the zeroed si_pid then tells the two cases apart.
bool HasEnded(const Running& running) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(running.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == running.pid;
}

bool HoldsTemporaryFile(const std::set<std::string>& names) {
  for (const std::string& name : names) {
    if (IsTemporaryName(name)) return true;
  }
  return false;
}

TEST_P(InterruptedSaveTest, SignalDuringTheSaveRemovesTheTemporaryFile) {
  WriteFile("scene.json", SceneWithModels(60000));
  const Running running = Start({"run", "scene.json", "--pass", "shadow", "-o", "out.json"});
  bool caught = false;
  // Ends either on a sighting or on the child's end, so a save too quick to be seen fails the
  // ASSERT below instead of looping for ever.
  while (!caught && !HasEnded(running)) {
    caught = HoldsTemporaryFile(Files());
    if (caught) kill(running.pid, GetParam());
  }
  const RunResult run = Finish(running);
  ASSERT_TRUE(caught) << "the save ended before the test saw its temporary file: " << run.err;
  // For SIGTERM, which is 15, the expected status is 143.
  EXPECT_EQ(run.status, 128 + GetParam()) << run.err;
  EXPECT_EQ(Files(), std::set<std::string>{"scene.json"});
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedSaveTest, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& param) {
                           return std::string(sigabbrev_np(param.param));
                         });

TEST_F(PlyhostTest, SaveRemovesAbandonedTemporaryFilesButNotOnesInUse) {
  WriteFile("scene.json", SceneWithModels(2));
  const std::string abandoned = plyhost::RandomTemporaryFileName();
  const std::string inUseName = plyhost::RandomTemporaryFileName();
  WriteFile(abandoned, R"({"format": "plyforge-scene", "version": 1)");
  WriteFile(inUseName, R"({"format": "plyforge-scene", "version": 1, "chor")");
  WriteFile(".plyhost-abandoned123", "a user's file of the old form");
  WriteFile(".plyhost-short", "not one of them");
  WriteFile(".out.json.plyhost-ab12CD", "not one of them");
  const int inUse = open(PathOf(inUseName).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(inUse, 0);
  // The lock marks the file as in use and lasts until the close after the run, so it must span the
  // whole run.
  ASSERT_EQ(flock(inUse, LOCK_EX), 0);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json"});
  close(inUse);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json", inUseName,
                                            ".plyhost-abandoned123", ".plyhost-short",
                                            ".out.json.plyhost-ab12CD"}));
}

}  // namespace
}  // namespace plyhost_test
