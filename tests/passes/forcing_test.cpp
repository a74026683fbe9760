// The forcing primitives: keys cleared over the key-clearing range only when there are two
// or more, the value always stored once at time 0, a null property skipped.
#include <gtest/gtest.h>

#include <functional>

#include "core/forcing.h"
#include "core/key_clearing_range.h"
#include "scene_fixture.h"

namespace passes_test {
namespace {

using plyforge::ForceBool;
using plyforge::ForceBoolCategory;
using plyforge::ForceColor;
using plyforge::ForceFloat;
using plyforge::MakeKeyClearingRange;

// Crosses four forcing functions with six key layouts, which makes twenty-four tests. For each
// pair, PropertyScene writes a single property whose value and keys all hold the start value; the
// function is then run over the range made from the choreography, and the test compares the number
// of stores, the value at time 0 and the key times left. The force member takes a plain
// HTreeObject so that four property classes fit one table. Two further tests cover null properties
// and the range itself.
struct Primitive {
  const char* name;
  const char* type;    // property type in the scene document
  const char* start;   // its value and the value of every key before forcing
  std::function<void(HTreeObject*, TimeRange)> force;
  Value forced;
};

const Primitive kPrimitives[] = {
    {"Float", "float", "0.25",
     [](HTreeObject* p, TimeRange r) { ForceFloat(static_cast<HFloatProperty*>(p), 0.75f, r); },
     0.75},
    {"Color", "color", "[10, 20, 30, 40]",
     [](HTreeObject* p, TimeRange r) {
       ForceColor(static_cast<HColorProperty*>(p), ColorBuf{1, 2, 3, 4}, r);
     },
     ColorBuf{1, 2, 3, 4}},
    {"Bool", "bool", "true",
     [](HTreeObject* p, TimeRange r) { ForceBool(static_cast<HBoolProperty*>(p), 0, r); }, 0.0},
    {"BoolCategory", "boolCategory", "0",
     [](HTreeObject* p, TimeRange r) {
       ForceBoolCategory(static_cast<HBoolCategoryProperty*>(p), 1, r);
     },
     1.0},
};

struct KeyCase {
  const char* name;
  int32_t totalTime;
  std::vector<int32_t> keysBefore;
  std::vector<int32_t> keysAfter;
};

// Clearing comes first and the store at time 0 second, which explains the lists. With keys at
// 67500 and twice the total time, the first is cleared, one is left, and the store adds no key.
// With a total time of -1 the range ends before it starts, both keys stay, and the store adds one
// at 0, giving 0, 67500 and 100000.
const KeyCase kKeyCases[] = {
    {"NoKeyStoresTheValue", kTotalTime, {}, {}},
    {"OneKeyIsNotCleared", kTotalTime, {67500}, {67500}},
    {"TwoKeysInsideTheRangeAreCleared", kTotalTime, {0, 67500}, {}},
    {"KeyAtTheEndOfTheRangeIsCleared", kTotalTime, {0, 67500, kTotalTime}, {}},
    {"KeyAfterTheRangeStays", kTotalTime, {67500, 2 * kTotalTime}, {2 * kTotalTime}},
    {"NegativeTotalTimeClearsNothing", -1, {67500, 100000}, {0, 67500, 100000}},
};

// googletest finds these overloads through the argument types when it prints a parameter; without
// them it would show the structs as raw bytes.
void PrintTo(const Primitive& p, std::ostream* out) { *out << p.name; }
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

std::string PropertyScene(const Primitive& primitive, const std::vector<int32_t>& keys) {
  std::string keyList;
  for (int32_t ticks : keys) {
    // No separator before the first key. Keys 0 and 67500 with start 0.25 give [0, 0.25], [67500,
    // 0.25], and no keys leave the list empty.
    if (!keyList.empty()) keyList += ", ";
    keyList += "[";
    keyList += std::to_string(ticks) + ", " + primitive.start + "]";
  }
  return std::string(R"([{"type": "container", "name": "Holder", "properties": [)") +
         R"({"name": "P", "type": ")" + primitive.type + R"(", "value": )" + primitive.start +
         R"(, "keys": [)" + keyList + "]}]}]";
}

class ForcingPrimitiveTest : public testing::TestWithParam<std::tuple<Primitive, KeyCase>> {};

TEST_P(ForcingPrimitiveTest, StoresOnceAtTimeZeroAfterClearingOnlyAnimatedProperties) {
  const auto& [primitive, keyCase] = GetParam();
  auto scene = LoadChor(PropertyScene(primitive, keyCase.keysBefore), keyCase.totalTime);
  HTreeObject* property = ByFullName(*scene, "Holder.P");
  ASSERT_NE(property, nullptr);

  const int64_t storedBefore = StoredSoFar();
  primitive.force(property, MakeKeyClearingRange(*scene->Chor()));

  // Exactly one store is expected whether or not keys were cleared, so clearing must not count as
  // storing.
  EXPECT_EQ(StoredSoFar() - storedBefore, 1);
  EXPECT_EQ(ValueAt0(*property), primitive.forced);
  std::vector<int32_t> keysAfter;
  for (const minihost::Key& key : minihost::KeysOf(property)) keysAfter.push_back(key.ticks);
  // Vector equality compares the order as well as the times, so keysAfter has to be listed in
  // ascending order.
  EXPECT_EQ(keysAfter, keyCase.keysAfter);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPrimitive, ForcingPrimitiveTest,
    testing::Combine(testing::ValuesIn(kPrimitives), testing::ValuesIn(kKeyCases)),
    [](const testing::TestParamInfo<ForcingPrimitiveTest::ParamType>& caseInfo) {
      return std::string(std::get<0>(caseInfo.param).name) + std::get<1>(caseInfo.param).name;
    });

TEST(ForcingTest, NullPropertyIsSkipped) {
  auto scene = LoadChor("[]");
  // The range is a real one, so the null pointer is the only reason for the calls to store
  // nothing.
  const TimeRange range = MakeKeyClearingRange(*scene->Chor());
  const int64_t storedBefore = StoredSoFar();
  ForceFloat(nullptr, 0.0f, range);
  ForceColor(nullptr, ColorBuf{}, range);
  ForceBool(nullptr, 0, range);
  ForceBoolCategory(nullptr, 0, range);
  EXPECT_EQ(StoredSoFar(), storedBefore);
}

TEST(KeyClearingRangeTest, RunsFromZeroToTheTotalTime) {
  auto scene = LoadChor("[]", 1350000);
  const TimeRange range = MakeKeyClearingRange(*scene->Chor());
  EXPECT_EQ(range.GetStart().GetTicks(), 0);
  // The end belongs to the range: the table above expects a key exactly at the total time to be
  // cleared.
  EXPECT_EQ(range.GetEnd().GetTicks(), 1350000);
}

}  // namespace
}  // namespace passes_test
