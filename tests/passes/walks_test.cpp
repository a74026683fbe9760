// The shared walks: the property-list walk with its per-list clip flag, the node walk's two
// orders, the material subtree entry, and the full-name match.
#include <gtest/gtest.h>

#include "core/full_name_match.h"
#include "core/material_walk.h"
#include "core/object_types.h"
#include "core/property_list_walk.h"
#include "core/subtree_walk.h"
#include "minihost/host_faults.h"
#include "scene_fixture.h"

namespace passes_test {
namespace {

using plyforge::FullNameMatcher;
using plyforge::MaterialSubtreeWalk;
using plyforge::NestedLists;
using plyforge::PropertyListWalk;
using plyforge::SiblingOrder;
using plyforge::SubtreeWalk;

// Turns each callback into a line of text, the kind followed by the property's name, in the order
// the calls arrive. One comparison of the vector then checks which properties were reported, as
// what, and in which order.
class Recorder final : public plyforge::PropertyListVisitor {
 public:
  void OnClipPercentage(HFloatProperty& percentage) override {
    seen.push_back(std::string("clip ") + percentage.GetName());
  }
  void OnAttributes(HAttrProperty& attributes) override {
    seen.push_back(std::string("attributes ") + attributes.GetName());
  }
  std::vector<std::string> seen;
};

// One property list and the callbacks it must cause. A property missing from seen is one the walk
// must pass over silently.
struct ListCase {
  const char* name;
  NestedLists nestedLists;
  const char* properties;  // JSON list of the walked node's properties
  std::vector<std::string> seen;
};

// These macros build JSON by joining adjacent string literals, so n must be a quoted literal and
// not a variable. PERCENT("P1") becomes {"name": "P1", "type": "percent", "value": 1.0}.
#define MARKER R"({"name": "M", "type": "marker"})"
#define PERCENT(n) R"({"name": ")" n R"(", "type": "percent", "value": 1.0})"
#define ATTRIBUTES(n) R"({"name": ")" n R"(", "type": "attributes"})"

// The rows pin down where a marker counts. In the first, P1 comes before M and is not reported,
// while P2 comes after it and is. In the nested rows a marker inside Cat affects Inner but not
// Outer, and one outside affects Outer but not Inner, so the flag is neither carried into a nested
// list nor brought back out. In the last row A itself is reported, yet the marker and percentage
// inside it are not, because its list is not opened.
const ListCase kListCases[] = {
    {"AttributesAndOnlyThePercentageAfterTheMarker", NestedLists::kDescend,
     "[" ATTRIBUTES("A") ", " PERCENT("P1") ", " MARKER ", " PERCENT("P2") "]",
     {"attributes A", "clip P2"}},
    {"MarkerCountsForEveryLaterPercentageWhateverLiesBetween", NestedLists::kDescend,
     "[" MARKER R"(, {"name": "F", "type": "float"}, )" PERCENT("P1") ", " ATTRIBUTES("A") ", " PERCENT(
         "P2") "]",
     {"clip P1", "attributes A", "clip P2"}},
    {"NestedMarkerDoesNotReachTheOuterList", NestedLists::kDescend,
     R"([{"name": "Cat", "type": "boolCategory", "properties": [)" MARKER ", " PERCENT(
         "Inner") "]}, " PERCENT("Outer") "]",
     {"clip Inner"}},
    {"OuterMarkerDoesNotReachTheNestedList", NestedLists::kDescend,
     "[" MARKER R"(, {"name": "Cat", "type": "boolCategory", "properties": [)" PERCENT(
         "Inner") "]}, " PERCENT("Outer") "]",
     {"clip Outer"}},
    {"NestedListIsWalkedBeforeTheNextIndex", NestedLists::kDescend,
     R"([{"name": "Cat", "type": "boolCategory", "properties": [)" ATTRIBUTES(
         "Inner") "]}, " ATTRIBUTES("Outer") "]",
     {"attributes Inner", "attributes Outer"}},
    {"SkippedNestedListsAreNotOpened", NestedLists::kSkip,
     R"([{"name": "Cat", "type": "boolCategory", "properties": [)" ATTRIBUTES(
         "Inner") "]}, " ATTRIBUTES("Outer") "]",
     {"attributes Outer"}},
    {"OnlyBoolCategoryListsAreOpened", NestedLists::kDescend,
     R"([{"name": "A", "type": "attributes", "properties": [)" MARKER ", " PERCENT(
         "InAttributes") R"(]}, {"name": "Opts", "type": "renderOptions", "properties": [)" MARKER
     ", " PERCENT("InOptions") "]}]",
     {"attributes A"}},
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class PropertyListWalkTest : public testing::TestWithParam<ListCase> {};

TEST_P(PropertyListWalkTest, VisitsClipPercentagesAndAttributesInListOrder) {
  const ListCase& c = GetParam();
  // The row's list becomes the properties of a single container node N, which is then looked up by
  // name.
  auto scene = LoadChor(std::string(R"([{"type": "container", "name": "N", "properties": )") +
                        c.properties + "}]");
  HTreeObject* node = NodeNamed(*scene, "N");
  // A fatal check, because the node is dereferenced for both runs below.
  ASSERT_NE(node, nullptr);
  Recorder recorder;
  PropertyListWalk walk(c.nestedLists);
  walk.Run(*node, recorder);
  EXPECT_EQ(recorder.seen, c.seen);
  // A second run on the same walk starts afresh.
  recorder.seen.clear();
  // A clip flag left set by the first run would show up here: in the first row P1, which stands
  // before the marker, would then be reported as well.
  walk.Run(*node, recorder);
  EXPECT_EQ(recorder.seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(Lists, PropertyListWalkTest, testing::ValuesIn(kListCases),
                         [](const testing::TestParamInfo<ListCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

// Keeps the name of each visited node as its own string, so the record can be compared after the
// walk has finished.
class NameRecorder final : public plyforge::NodeVisitor {
 public:
  void Visit(HHashObject& node) override { seen.emplace_back(node.GetName()); }
  std::vector<std::string> seen;
};

// A holds B (which holds D) and C; E is A's next sibling.
constexpr const char* kSmallTree = R"([
  {"type": 50, "name": "A", "children": [
    {"type": 50, "name": "B", "children": [{"type": 50, "name": "D"}]},
    {"type": 50, "name": "C"}]},
  {"type": 50, "name": "E"}])";

struct OrderCase {
  const char* name;
  SiblingOrder order;
  std::vector<std::string> seen;  // names in visiting order, starting at A
};

// Both orders start at A and also reach E, so a run covers the later siblings of its start node
// and not just what lies below it. Child first goes down through B to D before coming back to C
// and then E. Sibling first moves from A to E, then to A's children B and C, and only then to D
// below B.
const OrderCase kOrderCases[] = {
    {"ChildFirstVisitsChildrenBeforeTheNextSibling", SiblingOrder::kChildFirst,
     {"A", "B", "D", "C", "E"}},
    {"SiblingFirstGoesOnToTheNextSiblingBeforeTheChildren", SiblingOrder::kSiblingFirst,
     {"A", "E", "B", "C", "D"}},
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class SubtreeWalkTest : public testing::TestWithParam<OrderCase> {};

TEST_P(SubtreeWalkTest, VisitsTheNodesInItsOrder) {
  auto scene = LoadChor(kSmallTree);
  NameRecorder recorder;
  SubtreeWalk walk;
  // A is the first node of the scene, so the whole tree is within reach and a node that is missed
  // or visited twice changes the recorded list.
  walk.Run(NodeNamed(*scene, "A"), GetParam().order, recorder);
  EXPECT_EQ(recorder.seen, GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(Orders, SubtreeWalkTest, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

// The entry takes a model and looks among its children for material nodes, then walks what lies
// below them. The attributes on the materials themselves, SkinOwn and EmptyOwn, are not reported,
// nor is AX under the plain container. A1a comes before A2, so children go before the next
// sibling. Paint stands after the container and the childless material, so AP shows that neither
// of them ends the search.
TEST(MaterialSubtreeEntryTest, WalksBelowMaterialNodesOnly) {
  auto scene = LoadChor(R"([{"type": "model", "name": "Robot", "children": [
    {"type": "material", "name": "Skin", "properties": [{"name": "SkinOwn", "type": "attributes"}],
     "children": [
       {"type": 50, "name": "S1", "properties": [{"name": "A1", "type": "attributes"}],
        "children": [{"type": 50, "name": "S1a", "properties": [{"name": "A1a", "type": "attributes"}]}]},
       {"type": 50, "name": "S2", "properties": [{"name": "A2", "type": "attributes"}]}]},
    {"type": "container", "name": "NotMaterial",
     "children": [{"type": 50, "name": "X", "properties": [{"name": "AX", "type": "attributes"}]}]},
    {"type": "material", "name": "Empty", "properties": [{"name": "EmptyOwn", "type": "attributes"}]},
    {"type": "material", "name": "Paint",
     "children": [{"type": 50, "name": "P", "properties": [{"name": "AP", "type": "attributes"}]}]}
  ]}])");
  Recorder recorder;
  MaterialSubtreeWalk walk;
  walk.EnterMaterialSubtrees(*NodeNamed(*scene, "Robot"), recorder);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"attributes A1", "attributes A1a",
                                                     "attributes A2", "attributes AP"}));
}

// One camera with one property, and whether that property must match. The type text decides which
// type code the property gets from the scene; code is the one the matcher is asked for, so the two
// can be made to disagree.
struct MatchCase {
  const char* name;
  const char* camera;  // the camera's name, or null
  const char* property;
  const char* type;
  int code;
  bool matches;
};

// Every row searches for ".RenderOptions". With the camera Cam1 the text is found after the name,
// and further characters behind it do no harm. Without a camera name nothing stands before the
// dot, so the text is at position 0 and does not count. The bool row has the right text but
// another type code, so both conditions have to hold.
const MatchCase kMatchCases[] = {
    {"TextAfterTheFirstCharacterAndCodeMatch", "Cam1", "RenderOptions", "renderOptions", 154, true},
    {"TextWithMoreAfterItMatches", "Cam1", "RenderOptionsExtra", "renderOptions", 154, true},
    {"TextAtPositionZeroDoesNotMatch", nullptr, "RenderOptions", "renderOptions", 154, false},
    {"OtherCodeDoesNotMatch", "Cam1", "RenderOptions", "bool", 154, false},
    {"MissingTextDoesNotMatch", "Cam1", "Options", "renderOptions", 154, false},
    {"SearchIsCaseSensitive", "Cam1", "renderOptions", "renderOptions", 154, false},
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

class FullNameMatchTest : public testing::TestWithParam<MatchCase> {};

TEST_P(FullNameMatchTest, MatchesTextAfterTheFirstCharacterAndTheCode) {
  const MatchCase& c = GetParam();
  // The name is put in quotes here so that a null camera can be written as the bare JSON null,
  // which gives a camera without a name and not one called "null".
  const std::string name = c.camera != nullptr ? std::string("\"") + c.camera + "\"" : "null";
  auto scene = LoadChor(std::string(R"([{"type": "camera", "name": )") + name +
                        R"(, "properties": [{"name": ")" + c.property + R"(", "type": ")" +
                        c.type + R"("}]}])");
  // The camera is the scene's only child and the property its only one, so index 0 is the property
  // under test. The child is checked first, because the call goes through its pointer.
  const HTreeObject* property = scene->Chor()->GetChild() != nullptr
                                    ? static_cast<HTreeObject*>(scene->Chor()->GetChild())
                                          ->GetPropertyAt(0)
                                    : nullptr;
  ASSERT_NE(property, nullptr);
  FullNameMatcher matcher;
  // Take hands over the property before any question is asked; after that Matches can be called
  // repeatedly with different texts and codes.
  matcher.Take(*property);
  EXPECT_EQ(matcher.Matches(".RenderOptions", c.code), c.matches);
}

INSTANTIATE_TEST_SUITE_P(Names, FullNameMatchTest, testing::ValuesIn(kMatchCases),
                         [](const testing::TestParamInfo<MatchCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

// Checks that a failed string allocation counts as no match and does not spoil the matcher for
// later calls.
TEST(FullNameMatcherTest, SearchTextThatCannotBeAllocatedDoesNotMatch) {
  auto scene = LoadChor(
      R"([{"type": "camera", "name": "Cam1", "properties": [{"name": "RenderOptions", "type": "renderOptions"}]}])");
  const HTreeObject* property =
      static_cast<HTreeObject*>(scene->Chor()->GetChild())->GetPropertyAt(0);
  FullNameMatcher matcher;
  matcher.Take(*property);
  // The first test of a matching type takes the full name; the failure hits the text after.
  EXPECT_FALSE(matcher.Matches(".Missing", plyforge::object_type::kRenderOptions));
  // Makes the next string allocation fail. The same question succeeds at the end of the test, so
  // the false answer here comes from the failure and not from the text or the code.
  minihost::FailNthAllocString(1);
  EXPECT_FALSE(matcher.Matches(".RenderOptions", plyforge::object_type::kRenderOptions));
  // Faults are set for the whole host and not for this matcher, so they are cleared here. The last
  // call then succeeds without a new Take, which shows that the property and its name are still
  // held.
  minihost::ResetFaults();
  EXPECT_TRUE(matcher.Matches(".RenderOptions", plyforge::object_type::kRenderOptions));
}

}  // namespace
}  // namespace passes_test
