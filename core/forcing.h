// The four forcing primitives: make one property hold one value over the whole
// choreography. Each counts the keys, deletes those in the key-clearing range only when
// there are two or more, then always stores the value at Time(0.0) with flag 1.
// A null property is skipped: the host promises these getters, a missing one must not
// stop a pass. Every scene edit of the module goes through these four or through
// ForceValue (forced_value.h), the inline form they are made of.
#pragma once

#include "host/property.h"

namespace plyforge {

void ForceFloat(HFloatProperty* property, float value, TimeRange range);
void ForceColor(HColorProperty* property, const ColorBuf& value, TimeRange range);
void ForceBool(HBoolProperty* property, int value, TimeRange range);
void ForceBoolCategory(HBoolCategoryProperty* property, int value, TimeRange range);

}  // namespace plyforge
