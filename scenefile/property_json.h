// A property's value and keys in the document's JSON forms, written exactly as the scene
// writer writes them: the writer itself calls PutPropertyValue, and the texts below are
// its spaced form (`[200, 10, 10, 255]`, `[[0, 1], [67500, 0.5]]`), for reports about a
// scene's properties. A float that is not finite throws std::runtime_error, as saving does.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "minihost/scene_object.h"
#include "scenefile/json_out.h"

namespace scenefile {

// REQUIRES: property holds a value other than a text (IsKeyable(property.valueKind)).
void PutPropertyValue(JsonOut& out, const minihost::Object& property, uint32_t bits, bool spaced);

// The value of a property whose value is `bits` (or `text` for a string property);
// "null" for a property whose type holds no value.
std::string PropertyValueJson(const minihost::Object& property, uint32_t bits, const char* text);
// The key list, `[]` for a property that holds none or cannot hold any.
std::string PropertyKeysJson(const minihost::Object& property, std::span<const minihost::KeyRecord> keys);

}  // namespace scenefile
