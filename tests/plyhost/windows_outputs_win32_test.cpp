// What only Windows has, in place of the POSIX-by-nature cases: an output with the
// read-only attribute, an output another process holds open without sharing it, a path
// written with backslashes, and the temporary files of killed runs swept unless a running
// save holds their lock (LockFileEx, where POSIX takes flock). The signal cases have no
// counterpart and are skipped with their reason.
#include <windows.h>

#include <filesystem>

#include "plyhost/temporary_file.h"
#include "plyhost_fixture.h"
#include "scene_reading.h"

namespace plyhost_test {
namespace {

constexpr const char* kScene = R"({"format": "plyforge-scene", "version": 1,
  "chor": {"name": "Scene", "children": [{"type": "model", "name": "Arm"}]}})";

class WindowsOutputTest : public PlyhostTest {
 protected:
  void SetUp() override {
    WriteFile("scene.json", kScene);
    WriteFile("out.json", "old");
  }
  std::wstring WidePath(const std::string& name) const { return NativePath(PathOf(name)).wstring(); }
};

TEST_F(WindowsOutputTest, ReadOnlyOutputIsNotReplacedEvenWithForce) {
  ASSERT_NE(SetFileAttributesW(WidePath("out.json").c_str(), FILE_ATTRIBUTE_READONLY), 0);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"});
  SetFileAttributesW(WidePath("out.json").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "plyhost: cannot write out.json: Permission denied\n");
  EXPECT_EQ(ReadFile("out.json"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json"}));
}

TEST_F(WindowsOutputTest, OutputHeldOpenByAnotherProcessIsNotReplaced) {
  // This test process holds it, sharing reading only: no rename over it.
  HANDLE held = CreateFileW(WidePath("out.json").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "out.json", "--force"});
  CloseHandle(held);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("plyhost: cannot write out.json: ", 0), 0u) << run.err;
  EXPECT_EQ(ReadFile("out.json"), "old");
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json"}));
}

TEST_F(WindowsOutputTest, BackslashesSeparateFoldersAndTheInputIsFoundThroughThem) {
  std::filesystem::create_directory(NativePath(PathOf("sub")));
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "sub\\out.json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("wrote \"sub\\\\out.json\""), std::string::npos) << run.err;
  EXPECT_EQ(NameOf(*Load("sub/out.json")->Chor()), "Scene_Shadow");

  const RunResult same = Run({"run", "scene.json", "--pass", "shadow", "-o", ".\\sub\\..\\scene.json",
                              "--force"});
  EXPECT_EQ(same.status, 2);
  EXPECT_EQ(same.err, "plyhost: output .\\sub\\..\\scene.json is the input file, which is never "
                      "replaced\n");
}

TEST_F(WindowsOutputTest, SaveRemovesAbandonedTemporaryFilesButNotLockedOnes) {
  const std::string abandoned = plyhost::RandomTemporaryFileName();
  const std::string inUseName = plyhost::RandomTemporaryFileName();
  WriteFile(abandoned, R"({"format": "plyforge-scene", "version": 1)");
  WriteFile(inUseName, R"({"format": "plyforge-scene", "version": 1, "chor")");
  WriteFile(".plyhost-short", "not one of them");
  HANDLE inUse = CreateFileW(WidePath(inUseName).c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
  OVERLAPPED at{};
  ASSERT_NE(LockFileEx(inUse, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at), 0);
  const RunResult run = Run({"run", "scene.json", "--pass", "shadow", "-o", "new.json"});
  CloseHandle(inUse);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Files(), (std::set<std::string>{"scene.json", "out.json", "new.json", inUseName,
                                            ".plyhost-short"}));
}

TEST(PosixByNature, SignalsDuringASave) {
  GTEST_SKIP() << "POSIX by nature (SIGINT, SIGTERM, SIGHUP during a save): not on Windows; "
                  "plyhost.exe removes its temporary file on Ctrl+C, Ctrl+Break and console close";
}

}  // namespace
}  // namespace plyhost_test
