// The value part of the host interface: each property class reads its value at time 0 and
// stores through the shared value semantics; every StoreValue call is counted.
#include "host/property.h"
#include "minihost/host_state.h"
#include "minihost/scene_data.h"
#include "minihost/value_semantics.h"

using minihost::BitsOf;
using minihost::DataOf;
using minihost::Object;

namespace {

uint32_t BitsAtZero(const HHashObject* property) { return minihost::ValueBitsAt(DataOf(property), 0); }

void Store(HHashObject* property, Time time, uint32_t bits) {
  ++minihost::hostCounters.stored;
  Object& self = DataOf(property);
  if (self.keys.empty()) {
    self.bits = bits;  // the common case, kept free of a call
    return;
  }
  minihost::StoreValueBits(self, time.GetTicks(), bits);
}

}  // namespace

float HFloatProperty::GetValue() const { return minihost::FloatOf(BitsAtZero(this)); }
void HFloatProperty::StoreValue(Time time, float value, int /*storeFlag*/) {
  Store(this, time, BitsOf(value));
}

ColorBuf HColorProperty::GetValue() const { return minihost::ColorOfBits(BitsAtZero(this)); }
void HColorProperty::StoreValue(Time time, const ColorBuf& value, int /*storeFlag*/) {
  Store(this, time, BitsOf(value));
}

int HBoolProperty::GetValue() const { return static_cast<int>(BitsAtZero(this)); }
void HBoolProperty::StoreValue(Time time, int value, int /*storeFlag*/) {
  Store(this, time, value != 0 ? 1u : 0u);
}

int HBoolCategoryProperty::GetValue() const { return static_cast<int>(BitsAtZero(this)); }
void HBoolCategoryProperty::StoreValue(Time time, int value, int /*storeFlag*/) {
  Store(this, time, value != 0 ? 1u : 0u);
}

const char* HStringProperty::GetValue() const { return DataOf(this).text; }
void HStringProperty::SetValue(const char* text) {
  DataOf(this).text = text;  // copied into the scene unless it is the scene's own text
}

Time HTimeProperty::GetValue() const {
  return Time::FromTicks(static_cast<int32_t>(BitsAtZero(this)));
}

uint32_t HTypeProperty::GetValue() const { return BitsAtZero(this); }
