// Which language module belongs to a module file, and what loading it does to the
// resource chain: its resources in front, the module's own behind for the rest.
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "command/language_module.h"
#include "command/resource_ids.h"
#include "usershading/user_shading_ids.h"
#include "ui/module_state.h"
#include "ui/resource_set.h"
#include "resources/module_resources.h"

namespace plyforge {
namespace {

// One row of the path table; a languagePath of nullopt means that no language path can be formed
// from modulePath.
struct PathCase {
  const char* name;
  std::string modulePath;
  std::optional<std::string> languagePath;
};

// GoogleTest finds this overload by argument lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class LanguageModulePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LanguageModulePathTest, ReplacesTheFileNamesExtension) {
  EXPECT_EQ(LanguageModulePath(GetParam().modulePath), GetParam().languagePath);
}

// The result has exactly length characters: a slash, the padding and the ending. PathOfLength(511,
// ".hxt") is 1 + 506 + 4. The length must be at least the ending's size plus one, because the
// subtraction is unsigned and would wrap to a huge count.
std::string PathOfLength(size_t length, const std::string& ending) {
  std::string path = "/";
  path.append(length - 1 - ending.size(), 'p');
  return path + ending;
}

// The last four rows pin the limit at 511 characters for the finished path. Swapping ".hxt" for
// ".lng" keeps the length, so 511 fits and 512 does not. Adding ".lng" to a name without an
// extension costs four characters, so 507 grows to 511 and fits, while 508 would become 512.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageModulePathTest,
    ::testing::Values(
        PathCase{"UnixModuleFile", "/opt/plyforge/plyforge.hxt", "/opt/plyforge/plyforge.lng"},
        PathCase{"WindowsModuleFile", R"(C:\Programs\plyforge.hxt)", R"(C:\Programs\plyforge.lng)"},
        PathCase{"NoExtensionBelowAWindowsFolderWithADot", R"(C:\my.tools\plyforge)",
                 R"(C:\my.tools\plyforge.lng)"},
        PathCase{"NoExtensionBelowAUnixFolderWithADot", "/home/me/my.tools/plyforge",
                 "/home/me/my.tools/plyforge.lng"},
        PathCase{"NoExtensionAfterMixedSeparators", R"(C:\my.tools/sub\plyforge)",
                 R"(C:\my.tools/sub\plyforge.lng)"},
        PathCase{"OnlyTheLastExtensionIsReplaced", "/opt/plyforge.d/plyforge.hxt.old",
                 "/opt/plyforge.d/plyforge.hxt.lng"},
        PathCase{"EmptyExtension", "/opt/plyforge/plyforge.", "/opt/plyforge/plyforge.lng"},
        PathCase{"BareFileName", "plyforge.hxt", "plyforge.lng"},
        PathCase{"BareNameWithoutExtension", "plyforge", "plyforge.lng"},
        PathCase{"EmptyPathHasNone", "", std::nullopt},
        PathCase{"LongestPathThatFits", PathOfLength(511, ".hxt"), PathOfLength(511, ".lng")},
        PathCase{"PathOneTooLongHasNone", PathOfLength(512, ".hxt"), std::nullopt},
        PathCase{"LongestExtensionlessPathThatFits", PathOfLength(507, ""),
                 PathOfLength(507, "") + ".lng"},
        PathCase{"ExtensionlessPathOneTooLongHasNone", PathOfLength(508, ""), std::nullopt}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class LanguageModuleLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder carries the running test's name, so that no test finds a plyforge.lng that
    // another one wrote.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("language_module_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers of an aborted run have to go first: copy_file throws when its target already
    // exists.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    own_ = ResourceSet::Parse(ModuleResourceText());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string ModulePath() const { return (folder_ / "plyforge.hxt").string(); }
  void WriteLanguageModule(const std::string& text) const {
    // The temporary stream closes at the end of this statement, so the text is complete on disk
    // before a load. Opening truncates, which lets one test write several texts in turn.
    std::ofstream(folder_ / "plyforge.lng", std::ios::binary) << text;
  }
  void CopyExampleLanguageModule() const {
    std::filesystem::copy_file(PLYFORGE_EXAMPLE_LANGUAGE_MODULE, folder_ / "plyforge.lng");
  }
  // Loads into a chain and puts the module's own resources behind, as start-up does.
  int Load(ResourceChain& chain) {
    // The language module has to enter the chain before the module's own set is pushed behind it,
    // because the tests expect its entries to win. No plyforge.hxt exists in the folder; its path
    // merely tells where to look.
    const int loaded = LoadLanguageModuleInto(ModulePath(), chain, store_);
    chain.PushBack(&own_);
    return loaded;
  }
  const ResourceSet& Own() const { return own_; }

 private:
  std::filesystem::path folder_;
  // Chains take this set by address, so it is a member that outlives the chains local to the test
  // bodies.
  ResourceSet own_;
  LanguageModuleStore store_;
};

TEST_F(LanguageModuleLoadTest, NoneBesideTheModule) {
  ResourceChain chain;
  EXPECT_EQ(Load(chain), 0);
  ASSERT_EQ(chain.Sets().size(), 1u);
  // Comparing pointers proves that the very template of the module's own set was found, not just
  // one with the same content.
  EXPECT_EQ(chain.FindDialog(kPassKindDialogId), Own().FindDialog(kPassKindDialogId));
  EXPECT_EQ(*chain.FindString(kMenuTextStringId), "Plyforge");
}

TEST_F(LanguageModuleLoadTest, WhatItCarriesComesFromItTheRestFromTheModule) {
  CopyExampleLanguageModule();
  ResourceChain chain;
  EXPECT_EQ(Load(chain), 1);
  ASSERT_EQ(chain.Sets().size(), 2u);
  EXPECT_EQ(*chain.FindString(kMenuTextStringId), "Plyforge-Renderdurchgang");
  const DialogTemplate* passKind = chain.FindDialog(kPassKindDialogId);
  ASSERT_NE(passKind, nullptr);
  // A different address shows that the dialog comes from the language module although the own set
  // holds one with the same id.
  EXPECT_NE(passKind, Own().FindDialog(kPassKindDialogId));
  EXPECT_EQ(passKind->controls[0].caption, "Diffuse Schattierung");
  EXPECT_EQ(chain.FindDialog(plyforge::user_shading_id::kDialog), Own().FindDialog(plyforge::user_shading_id::kDialog));
  EXPECT_EQ(chain.FindDialog(kAboutDialogId), Own().FindDialog(kAboutDialogId));
}

TEST_F(LanguageModuleLoadTest, InvalidFilesAreIgnored) {
  // In turn: an empty file, text that is no JSON, a document without a version, and one whose
  // dialogs are a number instead of a list.
  for (const char* text : {"", "not json", R"({"format": "plyforge-resources"})",
                           R"({"format": "plyforge-resources", "version": 1, "dialogs": 5})"}) {
    WriteLanguageModule(text);
    ResourceChain chain;
    EXPECT_EQ(Load(chain), 0) << text;
    // The one set is the module's own, so a rejected file leaves not even an empty set in front.
    EXPECT_EQ(chain.Sets().size(), 1u) << text;
    EXPECT_EQ(*chain.FindString(kMenuTextStringId), "Plyforge") << text;
  }
}

TEST_F(LanguageModuleLoadTest, OneStartingWithAByteOrderMarkIsRead) {
  // The three bytes before the brace are the UTF-8 byte order mark. They are not part of the JSON,
  // so a load count of 1 shows that they were passed over.
  WriteLanguageModule("\xEF\xBB\xBF" R"({"format": "plyforge-resources", "version": 1,
                                          "strings": [{"id": 1, "text": "Sprache"}]})");
  ResourceChain chain;
  EXPECT_EQ(Load(chain), 1);
  EXPECT_EQ(*chain.FindString(kMenuTextStringId), "Sprache");
}

TEST_F(LanguageModuleLoadTest, AFolderInItsPlaceIsIgnored) {
  // This creates a directory named plyforge.lng, so the path exists but is no file that could be
  // read.
  std::filesystem::create_directory(std::filesystem::path(ModulePath()).replace_extension(".lng"));
  ResourceChain chain;
  EXPECT_EQ(Load(chain), 0);
}

TEST(ExampleLanguageModule, TranslatesTheMenuTextAndDialog2002Only) {
  std::ifstream file(PLYFORGE_EXAMPLE_LANGUAGE_MODULE, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const ResourceSet set = ResourceSet::Parse(text);
  ASSERT_EQ(set.Dialogs().size(), 1u);
  EXPECT_EQ(set.Dialogs()[0].id, kPassKindDialogId);
  ASSERT_EQ(set.Strings().size(), 1u);
  EXPECT_EQ(set.Strings()[0].id, kMenuTextStringId);
  // Every control the command side relies on is there, with the module's ids.
  const ResourceSet own = ResourceSet::Parse(ModuleResourceText());
  const DialogTemplate& mine = *own.FindDialog(kPassKindDialogId);
  // The counts must match before the loop, which indexes both lists with the same i. Controls are
  // compared by position, so a translation has to keep their order as well as their ids and kinds.
  ASSERT_EQ(set.Dialogs()[0].controls.size(), mine.controls.size());
  for (size_t i = 0; i < mine.controls.size(); ++i) {
    EXPECT_EQ(set.Dialogs()[0].controls[i].id, mine.controls[i].id);
    EXPECT_EQ(set.Dialogs()[0].controls[i].kind, mine.controls[i].kind);
  }
}

}  // namespace
}  // namespace plyforge
