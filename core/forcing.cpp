/*
 * Gives callers plain functions for the four property types; the key handling is all in
 * ForceValue, so a change to that template reaches these too.
 */
#include "core/forcing.h"

#include "core/forced_value.h"

namespace plyforge {

void ForceFloat(HFloatProperty* property, float value, TimeRange range) {
  ForceValue(property, value, range);
}

void ForceColor(HColorProperty* property, const ColorBuf& value, TimeRange range) {
  ForceValue(property, value, range);
}

void ForceBool(HBoolProperty* property, int value, TimeRange range) {
  ForceValue(property, value, range);
}

void ForceBoolCategory(HBoolCategoryProperty* property, int value, TimeRange range) {
  ForceValue(property, value, range);
}

}  // namespace plyforge
