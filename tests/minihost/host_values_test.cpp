// The host's value types and the stand-in host's value semantics (keys, stores, deletes).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/app.h"
#include "minihost/host_faults.h"
#include "minihost/scene.h"

namespace minihost {
namespace {

// Checks times, ranges and colors as plain values, then how properties store, delete and read
// keys. The key tests build a FloatProperty with a known constant and keys, act on it through the
// host interface, and compare what the scene then holds. Deleting and storing are tested apart
// first and then in sequence, because what a store does depends on how many keys the delete left.
// Counters are compared as differences, since they keep running from one test to the next.
struct SecondsCase {
  double seconds;
  int32_t ticks;
};

TEST(TimeValues, SecondsTruncateTowardZero) {
  // One second is 135000 ticks. 0.00001 s is 1.35 ticks and becomes 1; -0.000001 s is -0.135 and
  // becomes 0, where rounding down would give -1.
  const SecondsCase cases[] = {{1.5, 202500}, {0.00001, 1}, {-0.000001, 0}, {0.0, 0}, {-1.5, -202500}, {10.0, 1350000}};
  for (const SecondsCase& c : cases) EXPECT_EQ(Time(c.seconds).GetTicks(), c.ticks) << c.seconds << " s";
}

TEST(TimeValues, NamedTimesAndNegation) {
  EXPECT_EQ(Time::OneTick().GetTicks(), 1);
  EXPECT_EQ(Time::Max().GetTicks(), 2147483647);
  // The largest time negates without overflow, as the result is one above the lowest int32_t.
  EXPECT_EQ((-Time::Max()).GetTicks(), -2147483647);
}

TEST(TimeValues, NewRangeIsEmptyAndSetKeepsStartThenEnd) {
  // A new range starts at the latest time and ends at the earliest, so no time lies inside it.
  TimeRange range;
  EXPECT_EQ(range.GetStart().GetTicks(), TIME_MAX_TICKS);
  EXPECT_EQ(range.GetEnd().GetTicks(), -TIME_MAX_TICKS);
  range.Set(Time(0.0), Time::FromTicks(1350000));
  EXPECT_EQ(range.GetStart().GetTicks(), 0);
  EXPECT_EQ(range.GetEnd().GetTicks(), 1350000);
}

TEST(ColorValues, NewColorIsOpaqueBlack) {
  ColorBuf color;
  EXPECT_EQ(color, (ColorBuf{0, 0, 0, 255}));
}

using Keys = std::vector<std::pair<int32_t, float>>;

// A float property holding `constant` and `keys`, in a scene of its own.
struct FloatProperty {
  // Keys are added straight to the scene and not through StoreValue, whose effect depends on the
  // keys already there and is itself under test.
  explicit FloatProperty(float constant, const Keys& keys = {}) {
    property = scene.AddProperty(scene.Chor(), property_type::kFloat, "Value");
    Scene::SetNumber(property, constant);
    for (auto [ticks, value] : keys) Scene::AddKey(property, Key{ticks, value, {}});
  }
  // The cast holds because the constructor made the property as kFloat.
  HFloatProperty* host() const { return static_cast<HFloatProperty*>(property); }
  // Numbers are narrowed to float so that they compare exactly with the float values in the
  // tables.
  Keys keys() const {
    Keys result;
    for (const Key& key : KeysOf(property)) result.emplace_back(key.ticks, static_cast<float>(key.number));
    return result;
  }
  float constant() const { return static_cast<float>(NumberOf(property)); }

  Scene scene;
  HTreeObject* property = nullptr;
};

struct StoreCase {
  const char* what;
  Keys keys;
  int32_t at;
  Keys keysAfter;
  float constantAfter;
};

TEST(ValueSemantics, StoreValueFollowsTheKeyCount) {
  // The constant starts at 1 and 9 is stored, so a 1 in the last column means the constant was
  // left alone. With a single key at 500, a store at 0 changes that key's value but does not move
  // it or add another.
  const StoreCase cases[] = {
      {"no key: the constant is replaced", {}, 0, {}, 9},
      {"one key: it keeps its time, key and constant take the value", {{500, 2}}, 0, {{500, 9}}, 9},
      {"two keys: the key at that time is replaced", {{0, 2}, {500, 3}}, 0, {{0, 9}, {500, 3}}, 1},
      {"two keys: a key is made at that time", {{100, 2}, {500, 3}}, 0, {{0, 9}, {100, 2}, {500, 3}}, 1},
  };
  for (const StoreCase& c : cases) {
    FloatProperty p(1, c.keys);
    p.host()->StoreValue(Time::FromTicks(c.at), 9, 1);
    EXPECT_EQ(p.keys(), c.keysAfter) << c.what;
    EXPECT_EQ(p.constant(), c.constantAfter) << c.what;
  }
}

struct DeleteCase {
  const char* what;
  TimeRange range;
  Keys keysAfter;
};

TEST(ValueSemantics, DeleteKeysRemovesTheRangeWithBothEnds) {
  const Keys keys = {{-10, 1}, {0, 2}, {50, 3}, {100, 4}, {150, 5}};
  // The range 0 to 100 removes the keys at 0, 50 and 100 and leaves -10 and 150. A range whose
  // start is after its end matches no key, which is why a default TimeRange is harmless here.
  const DeleteCase cases[] = {
      {"both ends included", TimeRange(Time::FromTicks(0), Time::FromTicks(100)), {{-10, 1}, {150, 5}}},
      {"a range of one time", TimeRange(Time::FromTicks(50), Time::FromTicks(50)), {{-10, 1}, {0, 2}, {100, 4}, {150, 5}}},
      {"start after end deletes nothing", TimeRange(Time::FromTicks(100), Time::FromTicks(0)), keys},
      {"a new range is empty", TimeRange(), keys},
      {"everything", TimeRange(-Time::Max(), Time::Max()), {}},
  };
  for (const DeleteCase& c : cases) {
    FloatProperty p(1, keys);
    p.host()->DeleteKeys(c.range);
    EXPECT_EQ(p.keys(), c.keysAfter) << c.what;
    // The host's own count must agree with the keys read from the scene.
    EXPECT_EQ(p.host()->CountKeys(), static_cast<int>(c.keysAfter.size())) << c.what;
  }
}

TEST(ValueSemantics, ForcingLeavesOneConstantWhenAllKeysWereInTheRange) {
  FloatProperty p(1, {{0, 2}, {500, 3}, {1000, 4}});
  // The delete must come first: it takes all three keys, including the one at 1000, so the store
  // finds none and sets the constant. With the keys still there, the store would only replace the
  // key at 0.
  p.host()->DeleteKeys(TimeRange(Time(0.0), Time::FromTicks(1000)));
  p.host()->StoreValue(Time(0.0), 7, 1);
  EXPECT_EQ(p.host()->CountKeys(), 0);
  EXPECT_EQ(p.host()->GetValue(), 7);
}

TEST(ValueSemantics, ForcingKeepsKeysOutsideTheRange) {
  FloatProperty oneLeft(1, {{0, 2}, {500, 3}, {5000, 4}});
  oneLeft.host()->DeleteKeys(TimeRange(Time(0.0), Time::FromTicks(1000)));
  oneLeft.host()->StoreValue(Time(0.0), 7, 1);
  // One key is left, so the store gives it 7 at its own time, 5000, and makes no key at 0.
  EXPECT_EQ(oneLeft.keys(), (Keys{{5000, 7}}));
  EXPECT_EQ(oneLeft.host()->GetValue(), 7);

  FloatProperty twoLeft(1, {{-100, 2}, {500, 3}, {5000, 4}});
  twoLeft.host()->DeleteKeys(TimeRange(Time(0.0), Time::FromTicks(1000)));
  twoLeft.host()->StoreValue(Time(0.0), 7, 1);
  // Two keys are left, so the store makes a new one at 0 between them and their values stay.
  EXPECT_EQ(twoLeft.keys(), (Keys{{-100, 2}, {0, 7}, {5000, 4}}));
  EXPECT_EQ(twoLeft.host()->GetValue(), 7);
}

struct ReadCase {
  Keys keys;
  float value;
};

TEST(ValueSemantics, GetValueReadsTheKeysAtTimeZero) {
  const ReadCase cases[] = {
      {{}, 1},                       // the constant
      {{{0, 5}, {100, 6}}, 5},       // the key at 0
      {{{-100, 3}, {200, 4}}, 3},    // the last key before 0
      {{{100, 6}, {200, 7}}, 6},     // all keys later: the first
  };
  // Keys hold their value until the next one: -100 at 3 and 200 at 4 read as 3, where a linear
  // blend would give about 3.33. The temporary property and its scene live until the end of the
  // statement, so the host pointer stays valid for the call.
  for (const ReadCase& c : cases) EXPECT_EQ(FloatProperty(1, c.keys).host()->GetValue(), c.value);
}

TEST(ValueSemantics, BoolStoresAreOnOrOff) {
  Scene scene;
  auto* flag = static_cast<HBoolProperty*>(scene.AddProperty(scene.Chor(), property_type::kBool, "Flag"));
  // Any nonzero value is expected to read back as 1, not as the number stored.
  flag->StoreValue(Time(0.0), 5, 1);
  EXPECT_EQ(flag->GetValue(), 1);
  flag->StoreValue(Time(0.0), 0, 1);
  EXPECT_EQ(flag->GetValue(), 0);
}

TEST(HostCounters, StoresAndRedrawsAreCounted) {
  Scene scene;
  auto* color = static_cast<HColorProperty*>(scene.AddProperty(scene.Chor(), property_type::kColor, "C"));
  auto* category = static_cast<HBoolCategoryProperty*>(scene.AddProperty(scene.Chor(), property_type::kBoolCategory, "B"));
  // This is a copy, taken after the setup so that only the calls below are counted.
  HostCounters before = Counters();
  color->StoreValue(Time(0.0), ColorBuf{1, 2, 3, 4}, 1);
  category->StoreValue(Time(0.0), 1, 1);
  category->StoreValue(Time(0.0), 1, 1);
  GetHProject()->UpdateAllViews(1);
  RefreshAllTrees();
  // One color store and two category stores. The second category store counts although it repeats
  // the same value.
  EXPECT_EQ(Counters().stored - before.stored, 3);
  EXPECT_EQ(Counters().views - before.views, 1);
  EXPECT_EQ(Counters().trees - before.trees, 1);
  EXPECT_EQ(color->GetValue(), (ColorBuf{1, 2, 3, 4}));
}

}  // namespace
}  // namespace minihost
