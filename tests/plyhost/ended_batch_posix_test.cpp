// A `run -j` ended by SIGINT, SIGTERM, SIGHUP or SIGKILL while its workers save: no worker
// outlives it for long (none at all once the parent has handled the signal itself), no
// output appears after it ended, and no temporary file is left behind. The test process
// takes in orphans (PR_SET_CHILD_SUBREAPER), so it can see and reap workers that outlive
// their parent, and ends those it finds (its own descendants) should any survive.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

constexpr const char* kSceneNames[] = {"s0.json", "s1.json", "s2.json", "s3.json"};
constexpr auto kWorkersGrace = std::chrono::seconds(10);

// The processes whose parent is `parent`, from /proc.
std::set<pid_t> ChildrenOf(pid_t parent) {
  std::set<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: comm may hold spaces and parentheses, so read after the last ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent) children.insert(static_cast<pid_t>(std::stoi(name)));
  }
  return children;
}

bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

class EndedBatchTest : public PlyhostTest, public testing::WithParamInterface<int> {
 protected:
  // The names in out/ but the temporary files, which are counted apart.
  std::set<std::string> Outputs(int* temporary = nullptr) const {
    std::set<std::string> names;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("out"))) {
      const std::string name = entry.path().filename().string();
      if (IsTemporaryName(name)) {
        ++count;
      } else {
        names.insert(name);
      }
    }
    if (temporary != nullptr) *temporary = count;
    return names;
  }
  bool SavingInOut() const {
    int temporary = 0;
    Outputs(&temporary);
    return temporary > 0;
  }
};

TEST_P(EndedBatchTest, NoWorkerOutlivesItsParentNorWritesAfterIt) {
  const int signal = GetParam();
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0) << std::strerror(errno);
  std::vector<std::string> args = {"run"};
  const std::string scene = SceneWithModels(60000);
  for (const char* name : kSceneNames) {
    WriteFile(name, scene);
    args.push_back(name);
  }
  std::filesystem::create_directory(PathOf("out"));
  args.insert(args.end(),
              {"--pass", "shadow", "--out-dir", "out", "-j", "2", "--manifest", "out/m.json"});
  const Running running = Start(args);

  // Both workers started and one of them saving.
  std::set<pid_t> workers;
  bool saving = false;
  while (!HasEnded(running.pid) && !saving) {
    const std::set<pid_t> now = ChildrenOf(running.pid);
    workers.insert(now.begin(), now.end());
    saving = workers.size() >= 2 && SavingInOut();
  }
  if (saving) kill(running.pid, signal);
  const RunResult run = Finish(running);
  const std::set<std::string> atTheEnd = Outputs();
  ASSERT_TRUE(saving) << "the call ended before the test saw a save: " << run.err;
  EXPECT_EQ(run.status, 128 + signal) << run.err;

  // Orphans come to this process; a parent that handled the signal waited for its own.
  std::set<pid_t> survivors;
  const auto until = std::chrono::steady_clock::now() + kWorkersGrace;
  for (const pid_t worker : workers) {
    if (waitpid(worker, nullptr, WNOHANG) != 0) continue;  // reaped now, or not ours any more
    if (signal != SIGKILL) survivors.insert(worker);
    while (std::chrono::steady_clock::now() < until && waitpid(worker, nullptr, WNOHANG) == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (waitpid(worker, nullptr, WNOHANG) == 0) {
      survivors.insert(worker);
      kill(worker, SIGKILL);
      waitpid(worker, nullptr, 0);
    }
  }
  EXPECT_TRUE(survivors.empty()) << survivors.size() << " workers outlived their parent";
  // A worker ended with its parent may still have been removing its temporary file then.
  int temporary = 0;
  EXPECT_EQ(Outputs(&temporary), atTheEnd);
  EXPECT_EQ(temporary, 0);
  EXPECT_EQ(atTheEnd.count("m.json"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBatchTest,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGKILL),
                         [](const testing::TestParamInfo<int>& param) {
                           return std::string(sigabbrev_np(param.param));
                         });

}  // namespace
}  // namespace plyhost_test
