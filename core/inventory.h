// The records of one user defined shading command: the inventory of the choreography's
// models and, below each, its groups, decal clips and material entries, each with room
// for the values it may receive and one apply flag per value. Data only: the inventory
// owns its arrays (each count mirrors its vector's size); host pointers are not owned and
// are used only during the command that collected them.
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene.h"

namespace plyforge {

static_assert(sizeof(bool) == 1, "apply flags are one-byte booleans");

// The seven user shading settings, each a value followed by its apply flag. A value is
// read only while its flag is set.
struct SurfaceSettings {
  ColorBuf diffuseColor;
  bool applyDiffuseColor = false;
  ColorBuf ambienceColor;
  bool applyAmbienceColor = false;
  float ambienceIntensity = 0.0f;
  bool applyAmbienceIntensity = false;
  ColorBuf specularColor;
  bool applySpecularColor = false;
  float specularIntensity = 0.0f;
  bool applySpecularIntensity = false;
  float specularSize = 0.0f;
  bool applySpecularSize = false;
  float reflectionIntensity = 0.0f;
  bool applyReflectionIntensity = false;
};

// An attributes entry (a 148 property below a material node) or a clip entry (a 159
// after a 152 in the same list).
struct MaterialEntry {
  HHashObject* owner = nullptr;  // the material node (code 24) the property lies below
  int32_t row = -1;
  HAttrProperty* attributes = nullptr;  // attributes entry only
  bool isClip = false;
  HFloatProperty* clipProperty = nullptr;  // clip entry only
  float clipPercent = 0.0f;
  bool applyClipPercent = false;
  SurfaceSettings surface;  // attributes entry only
};

struct DecalClipEntry {
  HDecalClip* clip = nullptr;
  int32_t row = -1;
  bool applyPercent = false;
  uint32_t kind = 0;
  float percent = 0.0f;
  HFloatProperty* percentProperty = nullptr;
};

struct GroupEntry {
  HGroup* group = nullptr;
  int32_t row = -1;
  HAttrProperty* attributes = nullptr;
  int32_t materialCount = 0;
  std::vector<MaterialEntry> materials;
  SurfaceSettings surface;
};

struct ModelEntry {
  HModel* model = nullptr;
  int32_t row = -1;  // line in the affected-object list; -1 while not listed
  HAttrProperty* attributes = nullptr;
  int32_t groupCount = 0;
  std::vector<GroupEntry> groups;
  int32_t decalClipCount = 0;
  std::vector<DecalClipEntry> decalClips;
  int32_t materialCount = 0;
  std::vector<MaterialEntry> materials;
  SurfaceSettings surface;
};

// PassKind: 0 diffuse shading, 1 specularity, 2 shadow, 3 depth of field,
// 4 user defined shading, -1 when the pass-kind dialog was cancelled.
using PassKind = int32_t;

struct ShadingInventory {
  int32_t modelCount = 0;
  std::vector<ModelEntry> models;
  PassKind passKind = 0;
};

}  // namespace plyforge
