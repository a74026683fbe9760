// Scene documents: round trips through the canonical writer, the table of bad documents
// with the exact fault each must be refused with, and how values are read and written.
#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/property.h"
#include "minihost/arena.h"
#include "minihost/host_faults.h"
#include "minihost/scene_data.h"
#include "scenefile/scene_file.h"
#include "tests/support/scene_documents.h"

namespace minihost {
namespace {

using testing::Document;
using testing::LoadFault;
using testing::WithChildren;

// Reads in binary so the bytes arrive with no newline translation. A file that cannot be opened
// gives an empty string and no error, so a caller that needs the file must check for emptiness
// itself, as the examples test below does.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Canonical(std::string_view text) { return scenefile::SaveSceneText(*scenefile::LoadScene(text)); }

// Two records hold the same document content: kind, type, name, value, keys, and the same
// properties and children in the same order (walked with an explicit stack).
::testing::AssertionResult SameContent(const Object& left, const Object& right) {
  std::vector<std::pair<const Object*, const Object*>> pending{{&left, &right}};
  auto text = [](const char* t) { return t ? "\"" + std::string(t) + "\"" : std::string("null"); };
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    const std::string where = text(a->name) + " (type " + std::to_string(a->type) + ")";
    if (a->kind != b->kind || a->type != b->type || text(a->name) != text(b->name)) {
      return ::testing::AssertionFailure() << where << " differs from " << text(b->name);
    }
    // A node's value words hold its links, not content.
    // A text property's word holds its text; any other property's, its keys.
    const bool isText = a->valueKind == ValueKind::kText;
    const size_t keys = a->IsNode() || isText ? 0 : a->keys.size();
    const bool sameText = !isText || text(a->text) == text(b->text);
    if (!a->IsNode() && (a->bits != b->bits || !sameText || keys != b->keys.size())) {
      return ::testing::AssertionFailure() << where << ": value or keys differ";
    }
    for (size_t i = 0; i < keys; ++i) {
      const KeyRecord ka = a->keys.View()[i], kb = b->keys.View()[i];
      if (ka.ticks != kb.ticks || ka.bits != kb.bits) return ::testing::AssertionFailure() << where << ": key " << i;
    }
    if (a->PropertyCount() != b->PropertyCount()) {
      return ::testing::AssertionFailure() << where << ": property count differs";
    }
    for (size_t i = 0; i < a->PropertyCount(); ++i) pending.emplace_back(a->PropertyAt(i), b->PropertyAt(i));
    const Object* ca = a->FirstChild();
    const Object* cb = b->FirstChild();
    for (; ca && cb; ca = ca->nextSibling, cb = cb->nextSibling) pending.emplace_back(ca, cb);
    if (ca || cb) return ::testing::AssertionFailure() << where << ": child count differs";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameScene(const Scene& left, const Scene& right) {
  // Every property of both, attributes members included.
  left.Data().MakeDeferredMembers();
  right.Data().MakeDeferredMembers();
  const SceneData& a = left.Data();
  const SceneData& b = right.Data();
  for (auto [x, y] : {std::pair{a.chor(), b.chor()}, {a.totalTime(), b.totalTime()},
                      {a.embedded(), b.embedded()}, {a.fileName(), b.fileName()}}) {
    ::testing::AssertionResult same = SameContent(*x, *y);
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

// The examples are short hand-written documents; loading one and saving it must be
// stable, and what was saved must load as the same scene.
TEST(SceneRoundTrip, ExamplesLoadAsTheSceneTheirSavedFormLoadsAs) {
  for (const char* name : {"robot.json", "stage.json"}) {
    std::string path = std::string(PLYFORGE_EXAMPLES_DIR) + "/" + name;
    ASSERT_FALSE(ReadFile(path).empty()) << path;
    std::unique_ptr<Scene> example = scenefile::LoadSceneFile(path);
    const std::string once = scenefile::SaveSceneText(*example);
    std::unique_ptr<Scene> reloaded = scenefile::LoadScene(once);
    EXPECT_EQ(scenefile::SaveSceneText(*reloaded), once) << name;
    EXPECT_TRUE(SameScene(*example, *reloaded)) << name;
    EXPECT_EQ(Summarize(*example), Summarize(*reloaded)) << name;
  }
}

// Read on several threads, a document with many children of every kind is the same
// scene: the same saved text, the same records in the same lists, the models in the same
// chain, and the first node of a name still the first in document order.
TEST(SceneRoundTrip, ReadingOnSeveralThreadsGivesTheSameScene) {
  std::string children;
  for (int i = 0; i < 3000; ++i) {
    if (i > 0) children += ",";
    const std::string n = std::to_string(i);
    switch (i % 4) {
      case 0:
        children += R"({"type": "model", "name": "M)" + n + R"(", "decals": [{"clips": [{"name": "C"}]}],)"
                    R"( "groups": [{"name": "G"}], "children": [{"type": "material", "name": "Same"}]})";
        break;
      case 1:
        children += R"({"type": "light", "name": "L)" + n + R"(", "properties": [{"name": "Specular",)"
                    R"( "keys": [[0, true], [)" + n + R"(, false]]}]})";
        break;
      case 2:
        children += R"({"type": "camera", "name": "Same"})";
        break;
      default:
        children += R"({"type": 77, "properties": [{"name": "S", "type": "string", "value": "s)" + n + R"("}]})";
    }
  }
  const std::string text = Document(R"("name": "Many", "children": [)" + children + R"(], "totalTime": 5)");
  std::unique_ptr<Scene> alone = scenefile::LoadScene(text, 1);
  for (unsigned threads : {2u, 4u, 16u}) {
    std::unique_ptr<Scene> shared = scenefile::LoadScene(text, threads);
    EXPECT_EQ(scenefile::SaveSceneText(*shared), scenefile::SaveSceneText(*alone)) << threads;
    EXPECT_TRUE(SameScene(*shared, *alone)) << threads;
    EXPECT_EQ(Summarize(*shared), Summarize(*alone)) << threads;
    const HModel* a = alone->Chor()->GetChildModel();
    const HModel* b = shared->Chor()->GetChildModel();
    for (; a && b; a = a->GetNextModelInChor(), b = b->GetNextModelInChor()) {
      ASSERT_STREQ(b->GetName(), a->GetName()) << threads;
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    const HTreeObject* first = FindNode(*shared, "Same");
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(DataOf(first).parent->name.get(), "M0") << threads;
  }
}

TEST(SceneRoundTrip, TheSceneComparisonSeesAChangedValue) {
  const std::string text = WithChildren(R"({"type": "light", "name": "Key"})");
  std::unique_ptr<Scene> a = scenefile::LoadScene(text);
  std::unique_ptr<Scene> b = scenefile::LoadScene(text);
  EXPECT_TRUE(SameScene(*a, *b));
  static_cast<HLight*>(b->Chor()->GetChild())->GetSpecular()->StoreValue(Time::FromTicks(0), 0, 1);
  EXPECT_FALSE(SameScene(*a, *b));
}

TEST(SceneRoundTrip, SavingALoadedDocumentIsStable) {
  // Fields in unusual orders, absent defaults, unsorted keys, named and unnamed codes.
  const std::string text = WithChildren(R"(
    {"children": [{"type": 77, "name": "Odd"}], "properties": [{"type": 500, "name": "Custom",
      "properties": [{"keys": [[10, 2.5], [-10, 1e-7]], "type": "float", "name": "F"}]}], "type": 2, "name": "M",
     "groups": [{"type": "group"}], "decals": [{"type": 4, "clips": [{"properties": [{"name": "Percent", "value": 0.25}]}]}]},
    {"type": "light", "name": "L", "properties": [{"name": "T", "type": "time", "value": -7, "keys": [[5, 2147483647]]},
      {"name": "U", "type": "typeValue", "value": 4294967295}, {"name": "S", "type": "string"},
      {"name": "C", "type": "color", "keys": [[1, [1, 2, 3, 4]]]}]})");
  std::string once = Canonical(text);
  EXPECT_EQ(Canonical(once), once);
  EXPECT_EQ(Summarize(*scenefile::LoadScene(once)), Summarize(*scenefile::LoadScene(text)));
  EXPECT_NE(once.find(R"("type": 77)"), std::string::npos);
  EXPECT_NE(once.find(R"("type": 500)"), std::string::npos);
  EXPECT_NE(once.find(R"("type": "model")"), std::string::npos);
  EXPECT_NE(once.find(R"("keys": [[-10, 1e-07], [10, 2.5]])"), std::string::npos);
  EXPECT_NE(once.find(R"("value": null)"), std::string::npos);
  EXPECT_NE(once.find(R"("keys": [[1, [1, 2, 3, 4]]])"), std::string::npos);
}

TEST(SceneRoundTrip, FieldOrderOfTheWrittenForm) {
  std::string text = Canonical(WithChildren(R"({"type": "model", "name": "M", "groups": [], "decals": [{"clips": []}]})"));
  // Gives the place of the first match only. A text that is not found gives npos, the largest
  // size_t, so a missing field on the left of a comparison fails it.
  auto at = [&](std::string_view needle) { return text.find(needle); };
  EXPECT_LT(at(R"("name": null,)"), at(R"("fileName": null,)"));
  EXPECT_LT(at(R"("fileName": null,)"), at(R"("embedded": false,)"));
  EXPECT_LT(at(R"("embedded": false,)"), at(R"("totalTime": 0,)"));
  // The choreography's own children array is not empty, so the first empty one belongs to the
  // model, or to its decal if the model's came later. Were decals written before children, this
  // match would fall behind it and the check would fail.
  EXPECT_LT(at(R"("children": [],)"), at(R"("decals": [)"));
  EXPECT_LT(at(R"("decals": [)"), at(R"("clips": [])"));
  EXPECT_LT(at(R"("clips": [])"), at(R"("groups": [])"));
}

// The first text goes into the document exactly as spelled, and the second is the spelling the
// writer must give back for the 32-bit value it became.
struct FloatCase {
  const char* written;
  const char* read;
};

TEST(SceneValues, FloatsAreHeldAsThirtyTwoBitsAndWrittenToReadTheSame) {
  // 16777217 lies halfway between two floats and rounds to the even one, 16777216. 7e-46 is just
  // under half of the smallest subnormal float and becomes 0, whereas 1e-45 rounds up to that
  // float. -1e-50 also vanishes but keeps its sign, and 3.4028235e38 is the largest finite float.
  // The long 0.3 case is the same float as 0.3, so the short spelling is enough to read it back.
  const FloatCase cases[] = {
      {"1.0", "1"},          {"0.1", "0.1"},        {"-2.5e3", "-2500"},   {"16777217", "16777216"},
      {"1e-45", "1e-45"},    {"7e-46", "0"},        {"-1e-50", "-0"},      {"3.4028235e38", "3.4028235e+38"},
      {"0.30000001192092896", "0.3"},
  };
  for (const FloatCase& c : cases) {
    std::string text = Canonical(WithChildren(std::string(R"({"type": 1, "properties": [{"name": "F", "type": "float", "value": )") +
                                              c.written + "}]}"));
    // The comma ends the number in the search, so an expected 1 cannot match the start of
    // 16777216. It works because the writer puts another field after the value.
    EXPECT_NE(text.find(std::string("\"value\": ") + c.read + ","), std::string::npos) << c.written;
  }
}

TEST(SceneValues, TextsKeepTheirCharacters) {
  std::string text = Canonical(Document(R"("name": "\u00e9t\u00e9 \ud83d\ude00 \"q\" \\ \/ \t\u0001", "fileName": "plain")"));
  // The escaped é becomes two UTF-8 bytes, the surrogate pair becomes one four-byte character, and
  // the escaped slash becomes a plain one. Quote, backslash, tab and U+0001 have to be escaped
  // again on the way out.
  EXPECT_NE(text.find("\"name\": \"\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 \\\"q\\\" \\\\ / \\t\\u0001\","), std::string::npos);
  EXPECT_EQ(Canonical(text), text);
}

TEST(SceneValues, AByteOrderMarkIsSkipped) {
  std::unique_ptr<Scene> scene = scenefile::LoadScene("\xEF\xBB\xBF" + Document(R"("name": "Scene")"));
  EXPECT_STREQ(scene->Chor()->GetName(), "Scene");
  EXPECT_EQ(LoadFault("\xEF\xBB\xBF{ x"), "1:3: expected a field name or '}'");
}

std::string Repeated(std::string_view text, size_t times) {
  std::string repeated;
  for (size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(SceneNames, NamesUpToTheLimitLoadAndTheChoreographysIsUnlimited) {
  const std::string longest(4096, 'n');
  const std::string accented = Repeated("\\u00e9", 2048);  // 4096 bytes once decoded
  std::unique_ptr<Scene> scene = scenefile::LoadScene(WithChildren(
      R"({"type": 1, "name": ")" + longest + R"(", "properties": [{"name": ")" + accented +
      R"(", "type": "bool"}]}, {"type": 1, "name": ")" + accented + R"("})"));
  EXPECT_EQ(std::string(scene->Chor()->GetChild()->GetName()), longest);
  const std::string chorName(100000, 'c');
  EXPECT_EQ(std::string(scenefile::LoadScene(Document(R"("name": ")" + chorName + R"(")"))->Chor()->GetName()),
            chorName);
}

// Running out of memory anywhere in a load is std::bad_alloc, never a fault of the
// document ("too large" is kept for documents over the format's real limits).
TEST(SceneMemory, RunningOutOfMemoryWhileLoadingIsNeverBadInput) {
  if (!kLoadLimitCompiledIn) GTEST_SKIP() << "needs the test fault switches (PLYFORGE_FAULT_SWITCHES=OFF)";
  std::string children;
  for (int i = 0; i < 2000; ++i) children += std::string(i ? "," : "") + R"({"type": "model", "name": "M"})";
  const std::string text = WithChildren(children);
  int failed = 0;
  for (size_t budget = 0; budget < 40'000'000; budget = budget * 2 + 1000) {
    LimitLoadAllocations(budget);
    try {
      scenefile::LoadScene(text);
    } catch (const std::bad_alloc&) {
      ++failed;
    }
  }
  ResetFaults();
  EXPECT_GT(failed, 5);
  EXPECT_NO_THROW(scenefile::LoadScene(text));
}

// A load that runs out of memory leaves no address space reserved, wherever it stopped: the
// first commit of a span included.
TEST(SceneMemory, RunningOutOfMemoryWhileLoadingReleasesEverySpan) {
  if (!kLoadLimitCompiledIn) GTEST_SKIP() << "needs the test fault switches (PLYFORGE_FAULT_SWITCHES=OFF)";
  const std::string text = WithChildren(R"({"type": "model", "name": "M"})");
  const int64_t before = ReservedSpans();
  for (size_t budget : {size_t{0}, size_t{1000}, size_t{5'000'000}, size_t{9'000'000}}) {
    LimitLoadAllocations(budget);
    try {
      scenefile::LoadScene(text);
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(ReservedSpans(), before) << "budget " << budget;
  }
  ResetFaults();
}

// The fault is the whole text LoadFault gives, place and message together. The place is a path
// such as chor.children[0].type for a fault of content, and line:column for text that is not JSON
// or not UTF-8.
struct BadCase {
  std::string document;
  std::string fault;
};

TEST(BadSceneDocuments, EachIsRefusedWithItsPlaceAndMessage) {
  const std::string chor = R"({"format": "plyforge-scene", "version": 1, "chor": )";
  const BadCase cases[] = {
      // The document and the choreography.
      {"[]", "$: expected an object"},
      {R"({"version": 1, "chor": {}})", "format: missing field"},
      {R"({"format": "plyforge-scene", "chor": {}})", "version: missing field"},
      {R"({"format": "plyforge-scene", "version": 1})", "chor: missing field"},
      {R"({"format": "scene", "version": 1, "chor": {}})", "format: expected \"plyforge-scene\""},
      {R"({"format": "plyforge-scene", "version": 2, "chor": {}})", "version: expected 1"},
      {R"({"format": "plyforge-scene", "version": 1.0, "chor": {}})", "version: expected 1"},
      {R"({"format": "plyforge-scene", "format": "plyforge-scene", "version": 1, "chor": {}})", "format: duplicate field"},
      {chor + R"({}, "extra": 1})", "extra: unknown field"},
      {chor + R"([]})", "chor: expected an object"},
      {Document(R"("foo": 1)"), "chor.foo: unknown field"},
      {Document(R"("name": 5)"), "chor.name: expected a string or null"},
      {Document(R"("fileName": false)"), "chor.fileName: expected a string or null"},
      {Document(R"("embedded": 0)"), "chor.embedded: expected true or false"},
      {Document(R"("totalTime": 2147483648)"), "chor.totalTime: time out of range"},
      {Document(R"("totalTime": -2147483649)"), "chor.totalTime: time out of range"},
      {Document(R"("totalTime": 1e3)"), "chor.totalTime: expected an integer"},
      {Document(R"("totalTime": 1000.0)"), "chor.totalTime: expected an integer"},
      {Document(R"("children": {})"), "chor.children: expected an array"},
      {Document(R"("properties": [{"name": "A", "type": "bool"}, 3])"), "chor.properties[1]: expected an object"},
      {Document(R"("name": "\u0000")"), "chor.name: the text holds U+0000"},
      {Document(R"("name": "a\ud800b")"), "chor.name: the text holds an unpaired surrogate"},
      {Document(R"("name": "\udc00")"), "chor.name: the text holds an unpaired surrogate"},
      // Nodes.
      {WithChildren("1"), "chor.children[0]: expected an object"},
      {WithChildren(R"({"name": "A"})"), "chor.children[0].type: missing field"},
      {WithChildren(R"({"properties": []})"), "chor.children[0].type: missing field"},
      {WithChildren(R"({"type": "lamp"})"), "chor.children[0].type: unknown node type \"lamp\""},
      {WithChildren(R"({"children": [], "type": "lamp"})"), "chor.children[0].type: unknown node type \"lamp\""},
      {WithChildren(R"({"type": "float"})"), "chor.children[0].type: unknown node type \"float\""},
      {WithChildren(R"({"type": -1})"), "chor.children[0].type: type code out of range"},
      {WithChildren(R"({"type": 2147483648})"), "chor.children[0].type: type code out of range"},
      {WithChildren(R"({"type": 2.0})"), "chor.children[0].type: expected a type name or an integer code"},
      {WithChildren(R"({"type": true})"), "chor.children[0].type: expected a type name or an integer code"},
      {WithChildren(R"({"type": "light", "name": "A", "name": "B"})"), "chor.children[0].name: duplicate field"},
      {WithChildren(R"({"type": "light", "colour": 1})"), "chor.children[0].colour: unknown field"},
      {WithChildren(R"({"type": "decal"})"), "chor.children[0].type: a decal belongs in a model's decals"},
      {WithChildren(R"({"type": 3})"), "chor.children[0].type: a group belongs in a model's groups"},
      {WithChildren(R"({"type": "decalClip"})"), "chor.children[0].type: a decal clip belongs in a decal's clips"},
      {WithChildren(R"({"type": "groupContainer"})"), "chor.children[0].type: containers are made from the decals, groups and clips arrays"},
      {WithChildren(R"({"type": 7})"), "chor.children[0].type: containers are made from the decals, groups and clips arrays"},
      {WithChildren(R"({"type": "light", "decals": []})"), "chor.children[0].decals: only a model has decals"},
      {WithChildren(R"({"type": "model", "clips": []})"), "chor.children[0].clips: only a decal has clips"},
      {WithChildren(R"({"type": "model", "groups": {}})"), "chor.children[0].groups: expected an array"},
      {WithChildren(R"({"type": "model", "decals": [{"type": "light"}]})"), "chor.children[0].decals[0].type: an element of decals is a decal"},
      {WithChildren(R"({"type": "model", "groups": [{"type": 4}]})"), "chor.children[0].groups[0].type: an element of groups is a group"},
      {WithChildren(R"({"type": "model", "decals": [{"clips": [{"type": "decal"}]}]})"), "chor.children[0].decals[0].clips[0].type: an element of clips is a decalClip"},
      {WithChildren(R"({"type": "model", "decals": [{"groups": []}]})"), "chor.children[0].decals[0].groups: only a model has groups"},
      {WithChildren(R"({"type": "model", "decals": [{"children": [{"type": "decal"}]}]})"), "chor.children[0].decals[0].children[0].type: a decal belongs in a model's decals"},
      // Properties.
      {WithChildren(R"({"type": 1, "properties": [{"type": "bool"}]})"), "chor.children[0].properties[0].name: missing field"},
      {WithChildren(R"({"type": 1, "properties": [{"name": null, "type": "bool"}]})"), "chor.children[0].properties[0].name: expected a string"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A"}]})"), "chor.children[0].properties[0].type: missing field"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "value": 1}]})"), "chor.children[0].properties[0].type: missing field"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "Specular"}]})"), "chor.children[0].properties[0].type: missing field"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "flt"}]})"), "chor.children[0].properties[0].type: unknown property type \"flt\""},
      {WithChildren(R"({"type": "light", "properties": [{"name": "Specular", "type": "float"}]})"), "chor.children[0].properties[0].type: the well-known property Specular has type bool"},
      {WithChildren(R"({"type": "light", "properties": [{"type": 160, "name": "Specular"}]})"), "chor.children[0].properties[0].type: the well-known property Specular has type bool"},
      {WithChildren(R"({"type": "light", "properties": [{"name": "Specular", "type": "bool"}, {"name": "Specular", "type": "boolCategory"}]})"), "chor.children[0].properties[1].name: \"Specular\" is already in this list at properties[0]"},
      // A second property of a name already in its list, whatever the name and list.
      {WithChildren(R"({"type": "light"}, {"type": "light", "properties": [{"name": "CastShadows", "value": 0}, {"name": "A", "type": "float"}, {"name": "B", "type": "float"}, {"name": "CastShadows"}]})"), "chor.children[1].properties[3].name: \"CastShadows\" is already in this list at properties[0]"},
      {WithChildren(R"({"type": "model", "properties": [{"name": "Attributes", "properties": [{"name": "Glow"}, {"name": "Ambiance"}, {"name": "Glow", "value": true}]}]})"), "chor.children[0].properties[0].properties[2].name: \"Glow\" is already in this list at properties[0]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "M", "type": "marker", "properties": [{"name": "a", "type": "float"}, {"name": "A", "type": "float"}, {"value": 1, "type": "float", "name": "a"}]}]})"), "chor.children[0].properties[0].properties[2].name: \"a\" is already in this list at properties[0]"},
      {Document(R"("properties": [{"name": "x", "type": "marker"}, {"name": "x", "type": "float"}])"), "chor.properties[1].name: \"x\" is already in this list at properties[0]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "P0", "type": "marker"}, {"name": "P1", "type": "marker"}, {"name": "P2", "type": "marker"}, {"name": "P3", "type": "marker"}, {"name": "P4", "type": "marker"}, {"name": "P5", "type": "marker"}, {"name": "P6", "type": "marker"}, {"name": "P7", "type": "marker"}, {"name": "P8", "type": "marker"}, {"name": "P9", "type": "marker"}, {"name": "P10", "type": "marker"}, {"name": "P11", "type": "marker"}, {"name": "P12", "type": "marker"}, {"name": "P13", "type": "marker"}, {"name": "P14", "type": "marker"}, {"name": "P15", "type": "marker"}, {"name": "P16", "type": "marker"}, {"name": "P17", "type": "marker"}, {"name": "P18", "type": "marker"}, {"name": "P19", "type": "marker"}, {"name": "P20", "type": "marker"}, {"name": "P21", "type": "marker"}, {"name": "P22", "type": "marker"}, {"name": "P23", "type": "marker"}, {"name": "P24", "type": "marker"}, {"name": "P25", "type": "marker"}, {"name": "P26", "type": "marker"}, {"name": "P27", "type": "marker"}, {"name": "P28", "type": "marker"}, {"name": "P29", "type": "marker"}, {"name": "P30", "type": "marker"}, {"name": "P31", "type": "marker"}, {"name": "P32", "type": "marker"}, {"name": "P33", "type": "marker"}, {"name": "P34", "type": "marker"}, {"name": "P35", "type": "marker"}, {"name": "P36", "type": "marker"}, {"name": "P37", "type": "marker"}, {"name": "P38", "type": "marker"}, {"name": "P39", "type": "marker"}, {"name": "P33", "type": "float"}]})"), "chor.children[0].properties[40].name: \"P33\" is already in this list at properties[33]"},
      {WithChildren(R"({"type": "model", "properties": [{"name": "Attributes", "properties": [{"name": "Glow", "type": "float"}]}]})"), "chor.children[0].properties[0].properties[0].type: the well-known property Glow has type bool"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "bool", "value": 1}]})"), "chor.children[0].properties[0].value: expected true or false"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "boolCategory", "value": 2}]})"), "chor.children[0].properties[0].value: expected 0 or 1"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "boolCategory", "value": true}]})"), "chor.children[0].properties[0].value: expected 0 or 1"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "value": "1"}]})"), "chor.children[0].properties[0].value: expected a number"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "percent", "value": null}]})"), "chor.children[0].properties[0].value: expected a number"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "value": 3.5e38}]})"), "chor.children[0].properties[0].value: number too large for a 32-bit float"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "value": -1e400}]})"), "chor.children[0].properties[0].value: number too large for a 32-bit float"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "color", "value": [1, 2, 3, 256]}]})"), "chor.children[0].properties[0].value[3]: colour byte out of range"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "color", "value": [-1, 2, 3, 4]}]})"), "chor.children[0].properties[0].value[0]: colour byte out of range"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "color", "value": [1, 2.5, 3, 4]}]})"), "chor.children[0].properties[0].value[1]: expected an integer from 0 to 255"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "color", "value": [1, 2, 3]}]})"), "chor.children[0].properties[0].value: a colour has four bytes: [red, green, blue, fourth]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "color", "value": [1, 2, 3, 4, 5]}]})"), "chor.children[0].properties[0].value[4]: a colour has four bytes: [red, green, blue, fourth]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "color", "value": "red"}]})"), "chor.children[0].properties[0].value: expected [red, green, blue, fourth]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "string", "value": 5}]})"), "chor.children[0].properties[0].value: expected a string or null"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "time", "value": 1.5}]})"), "chor.children[0].properties[0].value: expected an integer"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "typeValue", "value": 4294967296}]})"), "chor.children[0].properties[0].value: type value out of range"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "typeValue", "value": -1}]})"), "chor.children[0].properties[0].value: type value out of range"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "marker", "value": 1}]})"), "chor.children[0].properties[0].value: marker properties hold no value"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": 999, "keys": []}]})"), "chor.children[0].properties[0].keys: type 999 properties have no keys"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "string", "keys": []}]})"), "chor.children[0].properties[0].keys: string properties have no keys"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "keys": [[0, 1], [5, 2], [0, 3]]}]})"), "chor.children[0].properties[0].keys[2][0]: duplicate key time"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "keys": [[9, 1], [5, 2], [9, 3]]}]})"), "chor.children[0].properties[0].keys[2][0]: duplicate key time"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "keys": [[0, 1], [0, "x"]]}]})"), "chor.children[0].properties[0].keys[1][0]: duplicate key time"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "keys": [[0]]}]})"), "chor.children[0].properties[0].keys[0]: a key is [ticks, value]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "keys": [[0, 1, 2]]}]})"), "chor.children[0].properties[0].keys[0][2]: a key is [ticks, value]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "keys": [5]}]})"), "chor.children[0].properties[0].keys[0]: expected [ticks, value]"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "keys": [[2147483648, 1]]}]})"), "chor.children[0].properties[0].keys[0][0]: time out of range"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "color", "keys": [[0, [1, 2, 3, 300]]]}]})"), "chor.children[0].properties[0].keys[0][1][3]: colour byte out of range"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "bool", "properties": [{"name": "B"}]}]})"), "chor.children[0].properties[0].properties[0].type: missing field"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "bool", "unit": "m"}]})"), "chor.children[0].properties[0].unit: unknown field"},
      // Names: at most 4096 bytes of UTF-8 after unescaping, the choreography's unlimited.
      {WithChildren(R"({"type": 1, "name": ")" + std::string(4097, 'n') + R"("})"), "chor.children[0].name: name longer than 4096 bytes"},
      {WithChildren(R"({"type": 1, "name": ")" + Repeated("\\u00e9", 2049) + R"("})"), "chor.children[0].name: name longer than 4096 bytes"},
      {WithChildren(R"({"type": 1, "properties": [{"name": ")" + std::string(4097, 'p') + R"(", "type": "bool"}]})"), "chor.children[0].properties[0].name: name longer than 4096 bytes"},
      {WithChildren(R"({"type": 1, "properties": [{"value": true, "type": "bool", "name": ")" + std::string(5000, 'p') + R"("}]})"), "chor.children[0].properties[0].name: name longer than 4096 bytes"},
      // Texts from the document inside a message: JSON-quoted, in the path and the message.
      {Document(R"("x\ny": 1)"), R"(chor["x\ny"]: unknown field)"},
      {Document(R"("\u001b[31m": 1)"), R"(chor["\u001b[31m"]: unknown field)"},
      {Document(R"("a.b": 1)"), R"(chor["a.b"]: unknown field)"},
      {Document(R"("\"": 1)"), R"(chor["\""]: unknown field)"},
      {Document(R"("": 1)"), R"(chor[""]: unknown field)"},
      {Document(R"("2nd": 1)"), "chor.2nd: unknown field"},
      {R"({"a]": 1})", R"(["a]"]: unknown field)"},
      {WithChildren(R"({"type": "x\ny"})"), R"(chor.children[0].type: unknown node type "x\ny")"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "\u001b"}]})"), R"(chor.children[0].properties[0].type: unknown property type "\u001b")"},
      // Not JSON, or not UTF-8: line and column.
      {"", "1:1: the document is empty"},
      {" \n\t ", "2:3: the document is empty"},
      {R"({"format": tru})", "1:12: invalid literal"},
      {R"({"format": "plyforge-scene" "version": 1})", "1:29: expected ',' or '}'"},
      {R"({"format": "plyforge-scene",)", "1:29: unexpected end of the document"},
      {R"({"format": "plyforge-scene", })", "1:30: expected a field name"},
      {"{\"format\": \"x\x01\"}", "1:14: control character in a string"},
      {"{\"format\": \"\xff\"}", "1:13: not UTF-8"},
      {"{\"format\": \"\xC3\xA9\xC3\xA9\xC3\xA9\xC0\xAF\"}", "1:16: not UTF-8"},
      {"{\"format\": \"\xED\xA0\x80\"}", "1:13: not UTF-8"},
      {"{\"format\":\n  \"plyforge-scene\",\n  \"version\": 01}", "3:14: invalid number"},
      {R"({"format": "a\x"})", "1:14: invalid escape"},
      {R"({"format": "abc)", "1:16: unterminated string"},
      {Document("") + " x", "1:56: content after the document"},
      {Document("") + " {}", "1:56: content after the document"},
      {WithChildren(R"({"type": 1, "properties": [{"name": "A", "type": "float", "value": 1.}]})"), "1:133: invalid number"},
      {WithChildren(R"({"type": 1 "name": "A"})"), "1:77: expected ',' or '}'"},
      {WithChildren(R"({"type": 1}, ])"), "1:79: expected a value"},
      // Where a document has several faults, the first in document order.
      {R"({"a": "b)" "\x01" R"("})", "a: unknown field"},
      {Document(R"("name": 5, "x": tru)"), "chor.name: expected a string or null"},
      {Document(R"("name": "A", "x": tru)"), "chor.x: unknown field"},
      {Document(R"("name": "A", "embedded": tru)"), "1:78: invalid literal"},
      {Document(R"("name": "A", "x": 1)") + "\xff", "chor.x: unknown field"},
      {"{\"format\": \"plyforge-scene\", \"version\": 1, \"chor\": {\"name\": \"\xff\"}, \"foo\": 1}", "1:62: not UTF-8"},
  };
  for (const BadCase& c : cases) EXPECT_EQ(LoadFault(c.document), c.fault) << c.document;
}

TEST(BadSceneDocuments, TheFaultLineNamesTheFile) {
  try {
    scenefile::LoadScene(Document(R"("foo": 1)"));
    FAIL();
  } catch (const scenefile::SceneError& error) {
    EXPECT_EQ(scenefile::FormatSceneError("scene.json", error), "scene.json: chor.foo: unknown field");
  }
  try {
    scenefile::LoadScene("{");
    FAIL();
  } catch (const scenefile::SceneError& error) {
    EXPECT_EQ(scenefile::FormatSceneError("a/b.json", error), "a/b.json:1:2: unexpected end of the document");
    ASSERT_TRUE(error.position().has_value());
    EXPECT_EQ(*error.position(), (scenefile::TextPosition{1, 2}));
  }
  // The place is typed: a field whose name starts with a digit is still a path.
  try {
    scenefile::LoadScene(Document(R"("2nd": 1)"));
    FAIL();
  } catch (const scenefile::SceneError& error) {
    EXPECT_FALSE(error.position().has_value());
    EXPECT_EQ(scenefile::FormatSceneError("scene.json", error), "scene.json: chor.2nd: unknown field");
    EXPECT_EQ(scenefile::FormatSceneError("a\nb\x1b.json", error), R"("a\nb\u001b.json": chor.2nd: unknown field)");
  }
  EXPECT_THROW(scenefile::LoadSceneFile("/nonexistent/scene.json"), scenefile::SceneReadError);
}

}  // namespace
}  // namespace minihost
