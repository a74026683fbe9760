// The host's property classes. StoreValue(time, value, 1) sets the value at a time:
// with no key it replaces the constant value; with one key it replaces that key's value
// and the constant; with two or more keys it makes or replaces the key at that time.
// GetValue reads the value at time 0 (the constant while there is no key).
#pragma once

#include <cstdint>

#include "host/object.h"

class HProperty : public HAnimObject {
 protected:
  HProperty() = default;
  ~HProperty() = default;
};

class HFloatProperty : public HProperty {
 public:
  float GetValue() const;
  void StoreValue(Time time, float value, int storeFlag);

 protected:
  HFloatProperty() = default;
  ~HFloatProperty() = default;
};

class HColorProperty : public HProperty {
 public:
  ColorBuf GetValue() const;
  void StoreValue(Time time, const ColorBuf& value, int storeFlag);

 protected:
  HColorProperty() = default;
  ~HColorProperty() = default;
};

class HBoolProperty : public HProperty {
 public:
  // Non-zero when on.
  int GetValue() const;
  void StoreValue(Time time, int value, int storeFlag);

 protected:
  HBoolProperty() = default;
  ~HBoolProperty() = default;
};

// An on/off switch that holds sub-properties of its own (object type 118).
class HBoolCategoryProperty : public HProperty {
 public:
  int GetValue() const;
  void StoreValue(Time time, int value, int storeFlag);

 protected:
  HBoolCategoryProperty() = default;
  ~HBoolCategoryProperty() = default;
};

class HStringProperty : public HProperty {
 public:
  // The text, or null.
  const char* GetValue() const;
  // The host copies text (null clears it).
  void SetValue(const char* text);

 protected:
  HStringProperty() = default;
  ~HStringProperty() = default;
};

class HTimeProperty : public HProperty {
 public:
  Time GetValue() const;

 protected:
  HTimeProperty() = default;
  ~HTimeProperty() = default;
};

class HTypeProperty : public HProperty {
 public:
  uint32_t GetValue() const;

 protected:
  HTypeProperty() = default;
  ~HTypeProperty() = default;
};

// A surface's attributes (object type 148). Each getter gives its property; the host
// promises one for every getter, but a plug-in should still survive a null.
class HAttrProperty : public HProperty {
 public:
  HColorProperty* GetDiffuseColor() const;
  HColorProperty* GetAmbianceColor() const;
  HColorProperty* GetSpecularColor() const;
  HFloatProperty* GetDiffuseFallOff() const;
  HFloatProperty* GetAmbiance() const;
  HFloatProperty* GetSpecularSize() const;
  HFloatProperty* GetSpecularIntensity() const;
  HFloatProperty* GetRoughness() const;
  HFloatProperty* GetRoughnessScale() const;
  HFloatProperty* GetTransparency() const;
  HFloatProperty* GetDensity() const;
  HFloatProperty* GetRefraction() const;
  HFloatProperty* GetTranslucency() const;
  HFloatProperty* GetReflectivity() const;
  HFloatProperty* GetReflectivityFallOff() const;
  HFloatProperty* GetRadiance() const;
  HBoolProperty* GetGlow() const;

 protected:
  HAttrProperty() = default;
  ~HAttrProperty() = default;
};

// A choreography's file information: whether it is embedded in the project, and its file.
class HFileInfoProperty : public HProperty {
 public:
  HBoolProperty* GetEmbedded() const;
  HStringProperty* GetFileName() const;

 protected:
  HFileInfoProperty() = default;
  ~HFileInfoProperty() = default;
};
