/*
 * Looks up each expected property by full name, reads its value according to its type code and
 * compares the two. Failures are non-fatal, so one call reports every mismatch.
 */
#include "tests/support/property_values.h"

#include <gtest/gtest.h>

#include <ostream>

#include "minihost/type_codes.h"
#include "tests/support/chor_scene.h"

namespace test_support {

Value ValueAt0(const HTreeObject& property) {
  namespace type = minihost::property_type;
  // The type code decides the static_cast, so it must agree with the object's real class. Numbers
  // and booleans all become double, so a true boolean is expected as 1.0.
  switch (property.GetObjectType()) {
    case type::kPercent:
    case type::kFloat:
      return static_cast<double>(static_cast<const HFloatProperty&>(property).GetValue());
    case type::kColor:
      return static_cast<const HColorProperty&>(property).GetValue();
    case type::kBool:
      return static_cast<double>(static_cast<const HBoolProperty&>(property).GetValue());
    case type::kBoolCategory:
      return static_cast<double>(static_cast<const HBoolCategoryProperty&>(property).GetValue());
    default:
      ADD_FAILURE() << "property of type " << property.GetObjectType() << " holds no value";
      // The 0.0 only satisfies the return type; the test has already failed, even if 0.0 was
      // expected.
      return 0.0;
  }
}

void ExpectValues(const minihost::Scene& scene, const std::vector<Expect>& expects) {
  for (const Expect& expect : expects) {
    const HTreeObject* property = ByFullName(scene, expect.fullName);
    if (property == nullptr) {
      ADD_FAILURE() << "no property " << expect.fullName;
      continue;
    }
    EXPECT_EQ(ValueAt0(*property), expect.value) << expect.fullName;
  }
}

}  // namespace test_support

// Declared outside test_support so that GoogleTest finds it by argument-dependent lookup in
// ColorBuf's own namespace. The int{} conversions print components as numbers, where a char-sized
// one would come out as a character.
void PrintTo(const ColorBuf& color, std::ostream* out) {
  *out << "(" << int{color.red} << ", " << int{color.green} << ", " << int{color.blue} << ", "
       << int{color.fourth} << ")";
}
