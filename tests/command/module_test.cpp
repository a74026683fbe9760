// The built plyforge.hxt as a host loads it: its exports, its start-up with and without a
// language module beside it, and repeated loading and unloading in one process.
#if !defined(_WIN32)
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "host/plugin_contract.h"
#include "host/scene.h"
#include "minihost/host_faults.h"
#include "minihost/scene.h"
#include "scenefile/scene_file.h"
#include "ui/script/dialog_script.h"
#include "ui/script/headless_backend.h"
#include "ui/module_state.h"
#include "ui/ui_backend.h"
#include "ui/win_app.h"
#include "ui/wnd.h"
#include "base/files.h"
#include "base/library.h"

namespace {

namespace fs = std::filesystem;

// One loaded copy of the module, unloaded on destruction.
class LoadedModule {
 public:
  explicit LoadedModule(const fs::path& path) : library_(base::Utf8Path(path)) {
    if (!library_.Loaded()) {
      ADD_FAILURE() << library_.Error();
      return;
    }
    loadCommandEntry_ =
        reinterpret_cast<HxtLoadCommandEntryFunction>(library_.Symbol(kLoadCommandEntryName));
    addCommandMenu_ =
        reinterpret_cast<HxtOnAddCommandMenuFunction>(library_.Symbol(kOnAddCommandMenuName));
    onCommand_ = reinterpret_cast<HxtOnCommandFunction>(library_.Symbol(kOnCommandName));
    EXPECT_NE(loadCommandEntry_, nullptr);
    EXPECT_NE(addCommandMenu_, nullptr);
    EXPECT_NE(onCommand_, nullptr);
  }
  ~LoadedModule() { Unload(); }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  bool Loaded() const { return onCommand_ != nullptr; }
  void Unload() { EXPECT_TRUE(library_.Unload()) << library_.Error(); }

  int LoadCommandEntry(int entry, int* out) const { return loadCommandEntry_(entry, out); }
  int AddCommandMenu(int entry, String* text, int* fourth, int* fifth) const {
    return addCommandMenu_(nullptr, entry, text, fourth, fifth);
  }
  // The menu text of entry 0.
  std::string MenuText() const {
    String text;
    int fourth = 0, fifth = 0;
    addCommandMenu_(nullptr, 0, &text, &fourth, &fifth);
    return text.IsNull() ? std::string("(null)") : std::string(text.Get());
  }
  int OnCommand(HChor* chor, int entry) const { return onCommand_(chor, entry); }

 private:
  base::Library library_;
  HxtLoadCommandEntryFunction loadCommandEntry_ = nullptr;
  HxtOnAddCommandMenuFunction addCommandMenu_ = nullptr;
  HxtOnCommandFunction onCommand_ = nullptr;
};

bool IsLoaded(const fs::path& path) { return base::Library::IsLoaded(base::Utf8Path(path)); }

#if defined(_WIN32)
// nm cannot be run from inside wine; the module_exports test reads the DLL's export
// table with objdump instead.
constexpr const char* kExportTableReadElsewhere = "the DLL's export table is read by the module_exports test";
#else
constexpr const char* kExportTableReadElsewhere = nullptr;
#endif

#if !defined(_WIN32)
// A FIFO at path whose writer hands text to the first reader that opens it. A reader that
// checks the file's type before reading never takes the text; one that does not gets it
// instead of hanging, so the test fails rather than waits.
class FeedingFifo {
 public:
  FeedingFifo(const fs::path& path, std::string text) : path_(path) {
    if (::mkfifo(path.c_str(), 0600) != 0) {
      ADD_FAILURE() << "mkfifo " << path;
      return;
    }
    writer_ = std::thread([path, text = std::move(text)] {
      // A reader that closes without reading makes the write fail, not end the process.
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
      const int fd = ::open(path.c_str(), O_WRONLY);  // waits for a reader
      if (fd < 0) return;
      if (::write(fd, text.data(), text.size()) < 0) {
        // Expected when the reader closed at once.
      }
      ::close(fd);
    });
  }
  FeedingFifo(const FeedingFifo&) = delete;
  FeedingFifo& operator=(const FeedingFifo&) = delete;
  ~FeedingFifo() {
    if (!writer_.joinable()) return;
    // A reader of our own releases the writer if nobody else ever opened the FIFO.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_.join();
    if (fd >= 0) ::close(fd);
  }

 private:
  fs::path path_;
  std::thread writer_;
};
#endif

const char* const kScene = R"({"format": "plyforge-scene", "version": 1, "chor": {
  "name": "Scene", "fileName": "scene.cho",
  "children": [{"type": "light", "name": "Key"}, {"type": "model", "name": "Robot"}]}})";

// Each test gets a folder of its own with a copy of the built module in it, so that a
// language module can lie beside it.
class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("plyforge_module_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    minihost::ResetFaults();
    minihost::Counters() = {};
    minihost::SetLaunchPrintOnly(true);
    minihost::SetMainApplicationWnd(&mainWindow_);
  }
  void TearDown() override {
    SetUiBackend(nullptr);
    minihost::SetMainApplicationWnd(nullptr);
    minihost::ResetFaults();
    fs::remove_all(folder_);
  }

  // A copy of the built module at folder/relative; returns its path.
  fs::path InstallModule(const fs::path& relative = "plyforge.hxt") const {
    const fs::path path = folder_ / relative;
    fs::create_directories(path.parent_path());
    fs::copy_file(PLYFORGE_MODULE_FILE, path);
    return path;
  }
  void WriteFile(const fs::path& relative, const std::string& text) const {
    fs::create_directories((folder_ / relative).parent_path());
    std::ofstream(folder_ / relative, std::ios::binary) << text;
  }
  void CopyExampleLanguageModule(const fs::path& relative) const {
    fs::create_directories((folder_ / relative).parent_path());
    fs::copy_file(PLYFORGE_EXAMPLE_LANGUAGE_MODULE, folder_ / relative);
  }

  // Runs the command of module with the dialogs played from script; returns its result
  // and checks that the script ran through.
  int RunCommand(const LoadedModule& module, HChor* chor, const std::string& script,
                 int entry = 0) {
    HeadlessBackend backend(ParseDialogScript(script));
    SetUiBackend(&backend);
    const int result = module.OnCommand(chor, entry);
    SetUiBackend(nullptr);
    const auto& failure = backend.Finish();
    EXPECT_FALSE(failure) << FormatScriptFailure("script", *failure);
    shownDialogs_ = backend.Dialogs().size();
    return result;
  }
  size_t ShownDialogs() const { return shownDialogs_; }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
  CWnd mainWindow_;
  size_t shownDialogs_ = 0;
};

TEST_F(ModuleTest, ExportsTheThreeEntryPointsOnly) {
  if (kExportTableReadElsewhere != nullptr) GTEST_SKIP() << kExportTableReadElsewhere;
  const std::string command = std::string("nm -D --defined-only ") + PLYFORGE_MODULE_FILE;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[4096];
  while (fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::string text(line);
    text.erase(text.find_last_not_of("\r\n") + 1);
    names.insert(text.substr(text.find_last_of(' ') + 1));
  }
  EXPECT_EQ(names, (std::set<std::string>{"HxtLoadCommandEntry", "HxtOnAddCommandMenu",
                                          "HxtOnCommand"}));
}

TEST_F(ModuleTest, LoadCommandEntryAnswersEntryZeroOnly) {
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  int out = 7;
  EXPECT_EQ(module.LoadCommandEntry(1, &out), 0);
  EXPECT_EQ(out, 7);
  EXPECT_EQ(module.LoadCommandEntry(0, &out), 1);
  EXPECT_EQ(out, 0);
}

TEST_F(ModuleTest, AddCommandMenuFillsTheTextWhateverTheEntry) {
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  for (int entry : {0, 1}) {
    String text;
    int fourth = -1, fifth = -1;
    EXPECT_EQ(module.AddCommandMenu(entry, &text, &fourth, &fifth), entry == 0 ? 1 : 0);
    ASSERT_FALSE(text.IsNull());
    EXPECT_STREQ(text.Get(), "Plyforge");
    EXPECT_EQ(fourth, 3);
    EXPECT_EQ(fifth, 0);
  }
}

TEST_F(ModuleTest, AddCommandMenuReleasesTheOldBufferBeforeRefilling) {
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  String text("an old menu text");
  int fourth = 0, fifth = 0;
  // The new buffer cannot be had: the old one must be gone all the same, not kept.
  minihost::FailNthAllocString(1);
  EXPECT_EQ(module.AddCommandMenu(0, &text, &fourth, &fifth), 1);
  EXPECT_TRUE(text.IsNull());
  EXPECT_EQ(fourth, 3);
  // And refilled when it can be had.
  text = "an old menu text";
  EXPECT_EQ(module.AddCommandMenu(0, &text, &fourth, &fifth), 1);
  EXPECT_STREQ(text.Get(), "Plyforge");
}

TEST_F(ModuleTest, OnCommandWithAnotherEntryShowsNothing) {
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  auto scene = scenefile::LoadScene(kScene);
  EXPECT_EQ(RunCommand(module, scene->Chor(), "", 1), 0);
  EXPECT_EQ(ShownDialogs(), 0u);
  EXPECT_STREQ(scene->Chor()->GetName(), "Scene");
}

TEST_F(ModuleTest, OnCommandRunsThePassAndRestoresTheHostsState) {
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  auto scene = scenefile::LoadScene(kScene);
  EXPECT_EQ(RunCommand(module, scene->Chor(), "click 2002\nclick 1\n"), 1);
  EXPECT_STREQ(scene->Chor()->GetName(), "Scene_Shadow");
  EXPECT_STREQ(scene->Chor()->GetFileInfo()->GetFileName()->GetValue(), "scene_Shadow.cho");
  EXPECT_EQ(minihost::Counters().views, 1);
  EXPECT_EQ(minihost::Counters().trees, 1);
  EXPECT_EQ(&CurrentModuleState(), &HostModuleState());
  EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(ModuleTest, OnCommandWithoutAChoreographyDoesNothing) {
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  EXPECT_EQ(RunCommand(module, nullptr, ""), 0);
  EXPECT_EQ(ShownDialogs(), 0u);
}

TEST_F(ModuleTest, WithoutALanguageModuleEverythingComesFromTheModule) {
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  EXPECT_EQ(module.MenuText(), "Plyforge");
  auto scene = scenefile::LoadScene(kScene);
  EXPECT_EQ(RunCommand(module, scene->Chor(),
                       "expect-text 2000 \"Diffuse shading\"\nexpect-text 2 Cancel\nclick 2\n"),
            0);
}

TEST_F(ModuleTest, LanguageModuleSuppliesWhatItCarries) {
  CopyExampleLanguageModule("plyforge.lng");
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  EXPECT_EQ(module.MenuText(), "Plyforge-Renderdurchgang");
  auto scene = scenefile::LoadScene(kScene);
  // Dialog 2002 is the translated one; the About dialog it opens is the module's own.
  const char* const script =
      "expect-text 2000 \"Diffuse Schattierung\"\n"
      "expect-text 2 Abbrechen\n"
      "click 2006\n"
      "expect-dialog 2023\n"
      "expect-text 3015 \"Plyforge developers\"\n"
      "expect-text 3013 plyforge.hxt\n"
      "click 1\n"
      "click 2002\n"
      "click 1\n";
  EXPECT_EQ(RunCommand(module, scene->Chor(), script), 1);
  EXPECT_STREQ(scene->Chor()->GetName(), "Scene_Shadow");
  // Dialog 2003 is not in the language module either.
  EXPECT_EQ(RunCommand(module, scene->Chor(),
                       "click 2004\nclick 1\nexpect-dialog 2003\nexpect-text 2000 all\nclick 2\n"),
            0);
}

TEST_F(ModuleTest, BrokenLanguageModuleIsIgnored) {
  WriteFile("plyforge.lng", R"({"format": "plyforge-resources", "version": 1, "strings": [)");
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  EXPECT_EQ(module.MenuText(), "Plyforge");
}

#if !defined(_WIN32)  // FIFOs are POSIX
TEST_F(ModuleTest, LanguageModuleThatIsAFifoIsNone) {
  const FeedingFifo fifo(Folder() / "plyforge.lng",
                         R"({"format": "plyforge-resources", "version": 1,
                             "strings": [{"id": 1, "text": "read from a FIFO"}]})");
  LoadedModule module(InstallModule());
  ASSERT_TRUE(module.Loaded());
  EXPECT_EQ(module.MenuText(), "Plyforge");
}
#endif

TEST_F(ModuleTest, LanguageModuleIsNamedAfterTheFileNameOnly) {
  // A module file without an extension in a folder with a dot: the language module is
  // the file name with ".lng" added, never a name cut inside the folder's name.
  WriteFile("my.lng", R"({"format": "plyforge-resources", "version": 1,
                          "strings": [{"id": 1, "text": "wrong place"}]})");
  CopyExampleLanguageModule("my.tools/plyforge.lng");
  LoadedModule module(InstallModule("my.tools/plyforge"));
  ASSERT_TRUE(module.Loaded());
  EXPECT_EQ(module.MenuText(), "Plyforge-Renderdurchgang");
}

TEST_F(ModuleTest, RepeatedLoadingAndUnloadingLeavesNothingBehind) {
  CopyExampleLanguageModule("plyforge.lng");
  const fs::path path = InstallModule();
  for (int round = 0; round < 4; ++round) {
    {
      LoadedModule module(path);
      ASSERT_TRUE(module.Loaded());
      EXPECT_EQ(module.MenuText(), "Plyforge-Renderdurchgang");
      auto scene = scenefile::LoadScene(kScene);
      EXPECT_EQ(RunCommand(module, scene->Chor(), "click 2006\nclick 1\nclick 2\n"), 0);
      EXPECT_EQ(RunCommand(module, scene->Chor(), "click 2003\nclick 1\n"), 1);
      EXPECT_STREQ(scene->Chor()->GetName(), "Scene_Dof");
    }
    EXPECT_FALSE(IsLoaded(path)) << "round " << round;
    EXPECT_EQ(&CurrentModuleState(), &HostModuleState()) << "round " << round;
    EXPECT_EQ(AfxGetApp(), nullptr) << "round " << round;
    EXPECT_EQ(CWnd::GetFocus(), nullptr) << "round " << round;
  }
}

}  // namespace
