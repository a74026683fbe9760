// The layout rules on small dialogs, with base units that make a dialog unit one pixel:
// a control widens into free space, keeps its distances (at most 4 to a neighbour or its
// group box's side, 7 to the dialog's edge), and where the room is short a column opens
// at the blocking edge.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/qt/dialog_layout.h"

// Failure messages show places and sizes as numbers.
inline void PrintTo(const QRect& place, std::ostream* out) {
  *out << "(" << place.x() << ", " << place.y() << ", " << place.width() << " x " << place.height() << ")";
}
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }

namespace {

constexpr DialogBaseUnits kOnePixelUnits{4, 8};

struct RulesCase {
  std::string name;
  QSize size;
  std::vector<LayoutControl> controls;
  QSize laidOutSize;
  std::vector<QRect> laidOutPlaces;
};

void PrintTo(const RulesCase& tested, std::ostream* out) { *out << tested.name; }

class LayoutRules : public testing::TestWithParam<RulesCase> {};

TEST_P(LayoutRules, PlaceEveryControl) {
  const RulesCase& tested = GetParam();
  DialogLayout layout = LayOutDialog(tested.size, tested.controls, kOnePixelUnits);
  EXPECT_EQ(layout.size, tested.laidOutSize);
  EXPECT_EQ(layout.places, tested.laidOutPlaces);
}

INSTANTIATE_TEST_SUITE_P(
    SmallDialogs, LayoutRules,
    testing::Values(
        RulesCase{"WideEnoughKeepsItsPlace", {100, 50},
                  {{QRect(10, 10, 30, 10), 20}, {QRect(50, 10, 30, 10), 0}},
                  {100, 50}, {QRect(10, 10, 30, 10), QRect(50, 10, 30, 10)}},
        RulesCase{"WidensIntoFreeSpaceOfItsRow", {100, 50},
                  {{QRect(10, 10, 20, 10), 40}, {QRect(80, 10, 10, 10), 0}},
                  {100, 50}, {QRect(10, 10, 40, 10), QRect(80, 10, 10, 10)}},
        // Short by 39 before the neighbour: what starts right of its left edge moves,
        // what spans that edge grows, the dialog grows.
        RulesCase{"OpensAColumnAtTheNeighbour", {100, 50},
                  {{QRect(10, 10, 20, 10), 60},
                   {QRect(35, 10, 20, 10), 0},
                   {QRect(40, 30, 10, 10), 0},
                   {QRect(5, 30, 40, 10), 0}},
                  {139, 50},
                  {QRect(10, 10, 60, 10), QRect(74, 10, 20, 10), QRect(79, 30, 10, 10),
                   QRect(5, 30, 79, 10)}},
        RulesCase{"ControlsInOtherRowsAreNoNeighbours", {100, 50},
                  {{QRect(10, 10, 20, 10), 60}, {QRect(35, 25, 20, 10), 0}},
                  {100, 50}, {QRect(10, 10, 60, 10), QRect(35, 25, 20, 10)}},
        RulesCase{"GrowsItsGroupBox", {100, 50},
                  {{QRect(5, 5, 50, 30), 0, true},
                   {QRect(10, 15, 20, 10), 50},
                   {QRect(70, 15, 20, 10), 0}},
                  {109, 50},
                  {QRect(5, 5, 59, 30), QRect(10, 15, 50, 10), QRect(79, 15, 20, 10)}},
        RulesCase{"AGroupBoxBesideItIsANeighbour", {100, 50},
                  {{QRect(10, 15, 20, 10), 50}, {QRect(40, 5, 50, 30), 0, true}},
                  {124, 50}, {QRect(10, 15, 50, 10), QRect(64, 5, 50, 30)}},
        RulesCase{"GrowsTheDialogAtItsEdge", {50, 30},
                  {{QRect(10, 10, 30, 10), 45}},
                  {62, 30}, {QRect(10, 10, 45, 10)}}),
    [](const testing::TestParamInfo<RulesCase>& tested) { return tested.param.name; });

}  // namespace
