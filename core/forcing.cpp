#include "core/forcing.h"

namespace plyforge {
namespace {

// Only a property with two or more keys is cleared; with one key the store at time 0
// already replaces that key's value.
void ClearKeysWhenAnimated(HAnimObject& property, TimeRange range) {
  if (property.CountKeys() > 1) property.DeleteKeys(range);
}

constexpr int kStoreFlag = 1;

}  // namespace

void ForceFloat(HFloatProperty* property, float value, TimeRange range) {
  if (property == nullptr) return;
  ClearKeysWhenAnimated(*property, range);
  property->StoreValue(Time(0.0), value, kStoreFlag);
}

void ForceColor(HColorProperty* property, const ColorBuf& value, TimeRange range) {
  if (property == nullptr) return;
  ClearKeysWhenAnimated(*property, range);
  property->StoreValue(Time(0.0), value, kStoreFlag);
}

void ForceBool(HBoolProperty* property, int value, TimeRange range) {
  if (property == nullptr) return;
  ClearKeysWhenAnimated(*property, range);
  property->StoreValue(Time(0.0), value, kStoreFlag);
}

void ForceBoolCategory(HBoolCategoryProperty* property, int value, TimeRange range) {
  if (property == nullptr) return;
  ClearKeysWhenAnimated(*property, range);
  property->StoreValue(Time(0.0), value, kStoreFlag);
}

}  // namespace plyforge
