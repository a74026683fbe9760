// Windows: a `run -j` ended from outside (TerminateProcess, as the task manager ends it)
// takes its workers with it, since they run in a job object that kills them once the
// parent's handle closes; no output appears after the parent ended, and the temporary
// files the killed workers leave are swept by the next save into the folder.
#include <windows.h>
#include <tlhelp32.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

constexpr const char* kSceneNames[] = {"s0.json", "s1.json", "s2.json", "s3.json"};
constexpr DWORD kWorkersGraceMilliseconds = 10000;

// The processes whose parent is `parent`, each opened to wait for it (closed by the caller).
void AddChildrenOf(DWORD parent, std::map<DWORD, HANDLE>& children) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more != 0;
       more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ParentProcessID != parent || children.count(entry.th32ProcessID) != 0) continue;
    const HANDLE child =
        OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
    if (child != nullptr) children[entry.th32ProcessID] = child;
  }
  CloseHandle(snapshot);
}

class EndedBatchTest : public PlyhostTest {
 protected:
  // The names in out/ but the temporary files, which are counted apart.
  std::set<std::string> Outputs(int* temporary = nullptr) const {
    std::set<std::string> names;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(PathOf("out")))) {
      const std::string name = Utf8(entry.path().filename());
      if (IsTemporaryName(name)) {
        ++count;
      } else {
        names.insert(name);
      }
    }
    if (temporary != nullptr) *temporary = count;
    return names;
  }
};

TEST_F(EndedBatchTest, TerminatedParentTakesItsWorkersWithIt) {
  std::vector<std::string> args = {"run"};
  const std::string scene = SceneWithModels(60000);
  for (const char* name : kSceneNames) {
    WriteFile(name, scene);
    args.push_back(name);
  }
  std::filesystem::create_directory(NativePath(PathOf("out")));
  args.insert(args.end(),
              {"--pass", "shadow", "--out-dir", "out", "-j", "2", "--manifest", "out/m.json"});
  const Running running = Start(args);
  const HANDLE parent = reinterpret_cast<HANDLE>(running.process);

  // Both workers started and one of them saving.
  std::map<DWORD, HANDLE> workers;
  bool saving = false;
  while (WaitForSingleObject(parent, 0) == WAIT_TIMEOUT && !saving) {
    AddChildrenOf(static_cast<DWORD>(running.pid), workers);
    int temporary = 0;
    Outputs(&temporary);
    saving = workers.size() >= 2 && temporary > 0;
  }
  if (saving) TerminateProcess(parent, 137);
  const RunResult run = Finish(running);
  const std::set<std::string> atTheEnd = Outputs();
  EXPECT_TRUE(saving) << "the call ended before the test saw a save: " << run.err;

  int survivors = 0;
  const ULONGLONG until = GetTickCount64() + kWorkersGraceMilliseconds;
  for (const auto& [id, worker] : workers) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now < until ? static_cast<DWORD>(until - now) : 0;
    if (WaitForSingleObject(worker, left) != WAIT_OBJECT_0) {
      ++survivors;
      TerminateProcess(worker, 1);
      WaitForSingleObject(worker, INFINITE);
    }
    CloseHandle(worker);
  }
  EXPECT_EQ(survivors, 0) << survivors << " workers outlived their parent";
  EXPECT_EQ(Outputs(), atTheEnd);
  EXPECT_EQ(atTheEnd.count("m.json"), 0u);

  // Killed, the workers could not remove their temporary files: the next save does.
  const RunResult next = Run({"run", "s0.json", "--pass", "dof", "--out-dir", "out"});
  EXPECT_EQ(next.status, 0) << next.err;
  int temporary = 0;
  Outputs(&temporary);
  EXPECT_EQ(temporary, 0);
}

}  // namespace
}  // namespace plyhost_test
