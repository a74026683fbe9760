/*
 * Checks how the current module state is switched and restored, how a lookup walks the chain of
 * resource sets of the current state, and how an app is started and stopped on a state. The two
 * helpers build sets from small JSON texts; a state lists them by pointer, so each set is declared
 * before the state that refers to it. The last tests ask which file holds an address and load
 * resource files from a temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ui/module_services.h"
#include "ui/module_state.h"
#include "ui/win_app.h"

namespace {

// Both arguments are the inside of a JSON array: entries joined by commas, without the brackets.
// An empty text gives an empty array.
ResourceSet Resources(const std::string& dialogs, const std::string& strings) {
  return ResourceSet::Parse(R"({"format": "plyforge-resources", "version": 1, "dialogs": [)" +
                            dialogs + R"(], "strings": [)" + strings + "]}");
}

// The caption goes in unescaped, so it must not hold quotes or backslashes.
std::string DialogWithCaption(int id, const std::string& caption) {
  return R"({"id": )" + std::to_string(id) + R"(, "caption": ")" + caption +
         R"(", "width": 1, "height": 1, "font": {"name": "F", "size": 8}, "controls": []})";
}

TEST(ModuleState, ScopeRestoresThePreviousStateAlsoOnException) {
  ModuleState outer;
  ModuleState inner;
  ModuleState* before = &CurrentModuleState();
  {
    ModuleStateScope outerScope(outer);
    try {
      ModuleStateScope innerScope(inner);
      EXPECT_EQ(&CurrentModuleState(), &inner);
      // Unwinding destroys innerScope before the handler is entered, so the check after the catch
      // already sees `outer` again.
      throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(&CurrentModuleState(), &outer);
  }
  EXPECT_EQ(&CurrentModuleState(), before);
  EXPECT_EQ(before, &HostModuleState());
}

TEST(ModuleState, LookupTakesTheFirstSetOfTheChainThatHasTheId) {
  ResourceSet own = Resources(DialogWithCaption(2002, "own") + "," + DialogWithCaption(2023, "own"),
                              R"({"id": 1, "text": "Plyforge"}, {"id": 2, "text": "two"})");
  ResourceSet language = Resources(DialogWithCaption(2002, "language"), R"({"id": 1, "text": "Sprache"})");
  ModuleState state;
  state.resources.PushBack(&own);
  // The language set goes in front although it is added last: 2002 and string 1 are in both sets
  // and come from it, while 2023 and string 2 fall through to `own`.
  state.resources.PushFront(&language);
  ModuleStateScope scope(state);
  EXPECT_EQ(FindDialogTemplate(2002)->caption, "language");
  EXPECT_EQ(FindDialogTemplate(2023)->caption, "own");
  EXPECT_EQ(FindDialogTemplate(2003), nullptr);
  EXPECT_EQ(LoadStringResource(1), "Sprache");
  EXPECT_EQ(LoadStringResource(2), "two");
  EXPECT_EQ(LoadStringResource(3), std::nullopt);
}

// Notes from inside the start and stop calls what cannot be seen once they have returned.
class RecordingApp : public CWinApp {
 public:
  explicit RecordingApp(ModuleState& expected) : expected_(expected) {}
  bool InitInstance() override {
    stateWasCurrent = &CurrentModuleState() == &expected_;
    appDuringStart = AfxGetApp();
    chainDuringStart = expected_.resources.Sets().size();
    return CWinApp::InitInstance();
  }
  int ExitInstance() override {
    stateWasCurrentAtExit = &CurrentModuleState() == &expected_;
    // The added 7 marks the result as this override's own; StopModule has to hand it through.
    return CWinApp::ExitInstance() + 7;
  }
  bool stateWasCurrent = false;
  bool stateWasCurrentAtExit = false;
  CWinApp* appDuringStart = nullptr;
  // Starts at 99 so that the expected 0 can only come from InitInstance having run.
  size_t chainDuringStart = 99;

 private:
  ModuleState& expected_;
};

TEST(ModuleState, StartRunsInitInstanceWithTheStateCurrentThenAddsOwnResources) {
  ResourceSet own = Resources(DialogWithCaption(2002, "own"), "");
  ModuleState state;
  RecordingApp app(state);
  EXPECT_TRUE(StartModule(state, app, &state, &own));
  EXPECT_TRUE(app.stateWasCurrent);
  EXPECT_EQ(app.appDuringStart, &app);
  EXPECT_EQ(app.chainDuringStart, 0u);
  EXPECT_EQ(state.resources.Sets(), (std::vector<const ResourceSet*>{&own}));
  EXPECT_EQ(state.instance, &state);
  EXPECT_EQ(&CurrentModuleState(), &HostModuleState());
  EXPECT_EQ(StopModule(state), 7);
  EXPECT_TRUE(app.stateWasCurrentAtExit);
  EXPECT_EQ(AfxGetApp(), HostModuleState().app);
}

TEST(ModuleServices, ModuleFileNameIsTheFileHoldingTheAddress) {
  EXPECT_EQ(ModuleFileName(nullptr), "");
  std::string layer = ModuleFileName(reinterpret_cast<HINSTANCE>(&ModuleFileName));
  EXPECT_TRUE(std::filesystem::path(layer).is_absolute()) << layer;
  EXPECT_TRUE(std::filesystem::equivalent(layer, PLYUI_LIBRARY_FILE)) << layer;
  // Static, so that the address lies in the program's image and not on the stack.
  static int inThisProgram = 0;
  std::string program = ModuleFileName(&inThisProgram);
  EXPECT_TRUE(std::filesystem::equivalent(program, UI_TESTS_PROGRAM_FILE)) << program;
}

TEST(ModuleServices, ResourceModuleLoadsOnceValidAndStaysLoaded) {
  std::string error;
  EXPECT_EQ(LoadResourceModule("/nonexistent/plyforge.lng", &error), nullptr);
  EXPECT_EQ(error, "/nonexistent/plyforge.lng: cannot be read: No such file or directory");

  // The process id in the name keeps test programs running side by side out of each other's
  // folder.
  auto folder = std::filesystem::temp_directory_path() /
                ("plyui_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string bad = (folder / "bad.lng").string();
  std::ofstream(bad) << R"({"format": "plyforge-resources", "version": 1, "menus": []})";
  EXPECT_EQ(LoadResourceModule(bad, &error), nullptr);
  EXPECT_EQ(error, "menus: unknown field");

  std::string good = (folder / "good.lng").string();
  std::ofstream(good) << R"({"format": "plyforge-resources", "version": 1,
                             "strings": [{"id": 1, "text": "Sprache"}]})";
  const ResourceSet* set = LoadResourceModule(good);
  ASSERT_NE(set, nullptr);
  // The string is read after its file is gone, so the set must hold the text itself.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(*set->FindString(1), "Sprache");
}

}  // namespace
