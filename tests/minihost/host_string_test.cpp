// The host's String: copies, searches, prefixes, and every allocation failing in turn.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "host/string.h"
#include "minihost/host_faults.h"
#include "minihost/scene.h"
#include "scenefile/scene_file.h"

namespace {

// Checks the host's String and the raw AllocString buffers under it: copying, byte search,
// prefixes, handing buffers over, failed allocations, and the dotted full names that tree objects
// build from their holders. Tables drive the search, prefix and failure tests, and the others are
// short sequences on live objects. Allocation faults are armed through minihost functions outside
// any String, so the fixture resets them after each test and an armed failure cannot reach the
// next one.
class HostString : public ::testing::Test {
 protected:
  void TearDown() override { minihost::ResetFaults(); }
};

TEST_F(HostString, FromTextCopiesAndFromNullIsNull) {
  const char text[] = "Scene";
  String s(text);
  ASSERT_FALSE(s.IsNull());
  EXPECT_NE(s.Get(), text);
  EXPECT_STREQ(s.Get(), "Scene");
  EXPECT_EQ(s.Length(), 5u);
  String none(nullptr);
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.Length(), 0u);
  // Empty text gives a String that is not null, so IsNull tells it apart from one made from
  // nullptr.
  EXPECT_FALSE(String("").IsNull());
}

struct FindCase {
  const char* haystack;
  int start;
  const char* needle;
  int position;
};

TEST_F(HostString, FindIsACaseSensitiveByteSearch) {
  // Positions count from the start of the haystack, not from the start argument: "abcabc" searched
  // from 3 gives 3, and from 4 only "bc" is left, so -1. The first match wins, which puts ".cho"
  // at 5, inside the folder name. A null needle acts like an empty one and is found at 0 even in a
  // null haystack.
  const FindCase cases[] = {
      {"Scene_Shadow", 0, "_Shadow", 5},
      {"Scene_ShadowTest", 0, "_Shadow", 5},
      {"Scene", 0, "_Shadow", -1},
      {"SCENE_SHADOW", 0, "_Shadow", -1},
      {"D:\\my.chores\\scene.cho", 0, ".cho", 5},
      {"abcabc", 3, "abc", 3},
      {"abcabc", 4, "abc", -1},
      {"abc", 10, "a", -1},
      {"abc", 0, "", 0},
      {nullptr, 0, "x", -1},
      {nullptr, 0, nullptr, 0},
      {"x", 0, nullptr, 0},
  };
  for (const FindCase& c : cases) {
    String haystack(c.haystack);
    String needle(c.needle);
    EXPECT_EQ(haystack.Find(c.start, needle), c.position)
        << (c.haystack ? c.haystack : "null") << " / " << (c.needle ? c.needle : "null") << " from " << c.start;
    if (c.start == 0) {
      EXPECT_EQ(haystack.Find(needle), c.position);
    }
  }
}

struct LeftCase {
  const char* text;
  int n;
  const char* left;
};

TEST_F(HostString, LeftTakesTheFirstBytesOrEverything) {
  // The first path is cut after 13 bytes, just before ".cho". A count of 0 gives empty text, while
  // a negative count or one past the end gives the whole text.
  const LeftCase cases[] = {
      {"D:\\anim\\scene.cho", 13, "D:\\anim\\scene"},
      {"scene", 0, ""},
      {"scene", -1, "scene"},
      {"scene", 99, "scene"},
      {"scene", 5, "scene"},
  };
  for (const LeftCase& c : cases) {
    String left = String(c.text).Left(c.n);
    ASSERT_FALSE(left.IsNull());
    EXPECT_STREQ(left.Get(), c.left) << c.text << " " << c.n;
  }
  EXPECT_TRUE(String(nullptr).Left(3).IsNull());
}

TEST_F(HostString, CopiesOwnTheirBuffers) {
  String original("Scene");
  String copy(original);
  String assigned;
  assigned = original;
  EXPECT_NE(copy.Get(), original.Get());
  EXPECT_NE(assigned.Get(), original.Get());
  // Changing the source after copying would show through in the copies if they shared its buffer.
  original = "Other";
  EXPECT_STREQ(copy.Get(), "Scene");
  EXPECT_STREQ(assigned.Get(), "Scene");
  // Assigning a String to itself must keep the text; freeing the old buffer before copying would
  // lose it.
  const String& same = assigned;
  assigned = same;
  EXPECT_STREQ(assigned.Get(), "Scene");
  assigned = assigned.Get() + 2;  // text inside the buffer being replaced
  EXPECT_STREQ(assigned.Get(), "ene");
  assigned = static_cast<const char*>(nullptr);
  EXPECT_TRUE(assigned.IsNull());
}

TEST_F(HostString, ReleaseAndAdoptHandTheBufferOver) {
  String s("Scene");
  // Release leaves s null, so the buffer now belongs to the caller until Adopt gives it a new
  // owner.
  char* buffer = s.Release();
  EXPECT_TRUE(s.IsNull());
  String other;
  other.Adopt(buffer);
  EXPECT_EQ(other.Get(), buffer);
  other.Adopt(AllocString(4));
  other.Adopt(nullptr);
  EXPECT_TRUE(other.IsNull());
}

TEST_F(HostString, TheNthAllocationFailsOnce) {
  // The count starts at this call: the first allocation works, the second fails, and the third
  // works again.
  minihost::FailNthAllocString(2);
  char* first = AllocString(8);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(AllocString(8), nullptr);
  char* third = AllocString(8);
  EXPECT_NE(third, nullptr);
  FreeString(first);
  FreeString(third);
}

TEST_F(HostString, EveryAllocatingOperationGivesNullWhenItsAllocationFails) {
  minihost::Scene scene;
  HTreeObject* camera = scene.AddNode(scene.Chor(), minihost::node_type::kCamera, "Cam1");
  HTreeObject* options = scene.AddProperty(camera, minihost::property_type::kRenderOptions, "RenderOptions");
  String source("text");
  struct Site {
    const char* what;
    int allocation;  // which allocation of the operation is the one that matters
    std::function<String()> operation;
  };
  // In both assignment rows, allocation 1 makes "old" and allocation 2 is the assignment's own,
  // hence the 2.
  const Site sites[] = {
      {"from text", 1, [] { return String("x"); }},
      {"copy", 1, [&] { return String(source); }},
      {"assign a String", 2, [&] { String s("old"); s = source; return s; }},
      {"assign text", 2, [&] { String s("old"); s = "new"; return s; }},
      {"left", 1, [&] { return source.Left(2); }},
      {"full name", 1, [&] { return options->GetFullName(); }},
  };
  for (const Site& site : sites) {
    minihost::FailNthAllocString(site.allocation);
    EXPECT_TRUE(site.operation().IsNull()) << site.what;
    // With 0 nothing fails, so the same operation must now succeed; this ties the null above to
    // the fault.
    minihost::FailNthAllocString(0);
    EXPECT_FALSE(site.operation().IsNull()) << site.what;
  }
}

TEST_F(HostString, FullNamesJoinHolderNames) {
  std::unique_ptr<minihost::Scene> scene = scenefile::LoadScene(R"({"format": "plyforge-scene", "version": 1,
    "chor": {"name": "Scene", "children": [
      {"type": "camera", "name": "Cam1", "properties": [
        {"name": "RenderOptions", "type": "renderOptions", "properties": [{"name": "Dof", "type": "boolCategory"}]}]},
      {"type": "camera", "properties": [{"name": "RenderOptions", "type": "renderOptions"}]}]}})");
  HChor* chor = scene->Chor();
  auto* named = static_cast<HTreeObject*>(chor->GetChild());
  auto* unnamed = static_cast<HTreeObject*>(named->GetSibling());
  HTreeObject* options = named->GetPropertyAt(0);
  EXPECT_STREQ(named->GetFullName().Get(), "Cam1");
  EXPECT_STREQ(unnamed->GetFullName().Get(), "");
  EXPECT_STREQ(options->GetFullName().Get(), "Cam1.RenderOptions");
  EXPECT_STREQ(options->GetPropertyAt(0)->GetFullName().Get(), "Cam1.RenderOptions.Dof");
  // A holder without a name still adds its dot.
  EXPECT_STREQ(unnamed->GetPropertyAt(0)->GetFullName().Get(), ".RenderOptions");
  EXPECT_STREQ(chor->GetFileInfo()->GetFileName()->GetFullName().Get(), "Scene.FileInfo.FileName");
}

}  // namespace
