// The host's scene nodes: the choreography, its models with their decals, decal clips
// and groups (each list held in a container child), lights and cameras.
// Container getters return null when the node has no such container; the property
// getters (attributes, light, camera, clip, choreography) are meant never to be null.
#pragma once

#include "host/property.h"

class HModel;
class HGroup;
class HDecal;
class HDecalClip;

class HChor : public HTreeObject {
 public:
  // The first of the choreography's models, or null; the rest by GetNextModelInChor.
  HModel* GetChildModel() const;
  HTimeProperty* GetTotalTime() const;
  HFileInfoProperty* GetFileInfo() const;

 protected:
  HChor() = default;
  ~HChor() = default;
};

class HDecalContainer : public HTreeObject {
 public:
  HDecal* GetChildDecal() const;

 protected:
  HDecalContainer() = default;
  ~HDecalContainer() = default;
};

class HDecalClipContainer : public HTreeObject {
 public:
  HDecalClip* GetChildDecalClip() const;

 protected:
  HDecalClipContainer() = default;
  ~HDecalClipContainer() = default;
};

class HGroupContainer : public HTreeObject {
 public:
  HGroup* GetChildGroup() const;

 protected:
  HGroupContainer() = default;
  ~HGroupContainer() = default;
};

class HModel : public HTreeObject {
 public:
  HModel* GetNextModelInChor() const;
  HAttrProperty* GetAttr() const;
  HDecalContainer* GetChildDecalContainer() const;
  HGroupContainer* GetChildGroupContainer() const;

 protected:
  HModel() = default;
  ~HModel() = default;
};

class HGroup : public HTreeObject {
 public:
  HAttrProperty* GetAttr() const;

 protected:
  HGroup() = default;
  ~HGroup() = default;
};

class HDecal : public HTreeObject {
 public:
  HDecalClipContainer* GetChildDecalClipContainer() const;

 protected:
  HDecal() = default;
  ~HDecal() = default;
};

class HDecalClip : public HTreeObject {
 public:
  HTypeProperty* GetKind() const;
  HFloatProperty* GetPercent() const;

 protected:
  HDecalClip() = default;
  ~HDecalClip() = default;
};

class HLight : public HTreeObject {
 public:
  HBoolProperty* GetSpecular() const;
  HBoolCategoryProperty* GetCastShadows() const;

 protected:
  HLight() = default;
  ~HLight() = default;
};

class HCamera : public HTreeObject {
 public:
  HColorProperty* GetBackGroundColor() const;

 protected:
  HCamera() = default;
  ~HCamera() = default;
};
