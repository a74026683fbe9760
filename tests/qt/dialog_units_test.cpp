/*
 * Checks the conversion of dialog units to pixels: a horizontal unit is a quarter of the base
 * width, a vertical one an eighth of the base height. The first suite runs single lengths through
 * both directions, and the last test sends a whole control and a dialog size through the same
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ui/qt/dialog_units.h"

namespace {

struct UnitCase {
  DialogBaseUnits base;
  int units;
  int horizontal;
  int vertical;
};

void PrintTo(const UnitCase& tested, std::ostream* out) {
  *out << tested.units << " units, base " << tested.base.x << "x" << tested.base.y;
}

class DialogUnitsToPixels : public testing::TestWithParam<UnitCase> {};

TEST_P(DialogUnitsToPixels, ScaleByAQuarterAndAnEighthOfTheBaseUnitsRounded) {
  EXPECT_EQ(HorizontalPixels(GetParam().units, GetParam().base), GetParam().horizontal);
  EXPECT_EQ(VerticalPixels(GetParam().units, GetParam().base), GetParam().vertical);
}

// Halves are where rounding can go wrong: 131 units at base 6 give 131 * 6 / 4 = 196.5, so 197.
INSTANTIATE_TEST_SUITE_P(Cases, DialogUnitsToPixels,
                         testing::Values(UnitCase{{6, 13}, 0, 0, 0},
                                         UnitCase{{6, 13}, 14, 21, 23},    // 22.75 up
                                         UnitCase{{6, 13}, 13, 20, 21},    // 19.5 up, 21.125 down
                                         UnitCase{{6, 13}, 131, 197, 213},
                                         UnitCase{{7, 16}, 138, 242, 276},  // 241.5 up
                                         UnitCase{{6, 13}, -3, -5, -5}));   // -4.5: halves away from 0

TEST(DialogUnits, PlaceAControlAndSizeTheDialog) {
  ControlTemplate control;
  control.x = 7;
  control.y = 110;
  control.width = 36;
  control.height = 14;
  DialogBaseUnits base{6, 13};
  // Each edge is rounded by itself: x is 7 * 6 / 4 = 10.5, so 11, and y is 110 * 13 / 8 = 178.75,
  // so 179.
  EXPECT_EQ(ControlPixelRect(control, base), QRect(11, 179, 54, 23));
  DialogTemplate dialog;
  dialog.width = 138;
  dialog.height = 131;
  EXPECT_EQ(DialogPixelSize(dialog, base), QSize(207, 213));
}

}  // namespace
