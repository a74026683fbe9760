// Values read back from a scene the way a plug-in reads them: through the host getter of
// the property's class, at time 0. ExpectValues adds a GoogleTest failure naming the
// property for every expected value that differs or whose property is missing; reading a
// property that holds no number, flag or colour is a failure too.
#pragma once

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "minihost/scene.h"

namespace test_support {

// Numbers, percentages and flags (0 or 1) as double; colours as they are.
using Value = std::variant<double, ColorBuf>;
Value ValueAt0(const HTreeObject& property);

struct Expect {
  std::string fullName;
  Value value;
};
void ExpectValues(const minihost::Scene& scene, const std::vector<Expect>& expects);

// The colours tests meet: the host's default surface colour, a new ColorBuf.
inline constexpr ColorBuf kHostWhite{255, 255, 255, 255};
inline constexpr ColorBuf kNewColor{0, 0, 0, 255};

}  // namespace test_support

// Prints colours in failure messages as (red, green, blue, fourth).
void PrintTo(const ColorBuf& color, std::ostream* out);
