// The scene part of the host interface: the choreography's models, the containers' first
// elements and the getters of well-known properties, answered from the slots that follow
// each holder's record (filled as properties and models are added), never by searching;
// an attributes property's members are made by the first getter that asks for one.
#include "host/scene.h"
#include "minihost/host_state.h"
#include "minihost/scene_data.h"
#include "minihost/scene_object.h"
#include "minihost/type_codes.h"
#include "minihost/well_known.h"

using minihost::DataOf;
using minihost::FaceOf;
using minihost::NullGetter;
using minihost::Object;

namespace {

// Reads one link from the slots behind the holder's record. The slot number must be below the slot
// count that record was made with, and Face must match what is stored there, since no type is
// tested here. An empty slot gives null.
template <class Face>
Face* Slot(const HHashObject* holder, int slot) {
  Object* found = DataOf(holder).Known()[slot];
  return found ? FaceOf<Face>(found) : nullptr;
}

template <class Face>
[[gnu::noinline]] Face* SlotUnlessSwitchedOff(const HHashObject* holder, int slot, NullGetter fault) {
  return minihost::GetterReturnsNull(fault) ? nullptr : Slot<Face>(holder, slot);
}

// A getter that is promised never to return null, unless a test switched it off. The
// switches are asked in a call of their own, so the common path needs no stack frame.
template <class Face>
Face* NeverNullSlot(const HHashObject* holder, int slot, NullGetter fault) {
  if (minihost::anyNullGetter) [[unlikely]] return SlotUnlessSwitchedOff<Face>(holder, slot, fault);
  return Slot<Face>(holder, slot);
}

// The first child of a container when it is of the container's element type.
template <class Face>
Face* FirstElement(const HHashObject* container, int32_t type) {
  // Only the first child is looked at. If it has another type the result is null, even when a
  // later sibling would match, so a caller starting a walk here relies on the elements coming
  // first.
  Object* first = DataOf(container).FirstChild();
  return first && first->type == type ? FaceOf<Face>(first) : nullptr;
}

}  // namespace

namespace slot = minihost::slot;
namespace node_type = minihost::node_type;

// The choreography's getters use plain Slot: null is an ordinary answer here, and no fault switch
// affects them.
HModel* HChor::GetChildModel() const { return Slot<HModel>(this, slot::kChorFirstModel); }
HTimeProperty* HChor::GetTotalTime() const { return Slot<HTimeProperty>(this, slot::kChorTotalTime); }
HFileInfoProperty* HChor::GetFileInfo() const {
  return Slot<HFileInfoProperty>(this, slot::kChorFileInfo);
}

HBoolProperty* HFileInfoProperty::GetEmbedded() const {
  return Slot<HBoolProperty>(this, slot::kFileInfoEmbedded);
}
HStringProperty* HFileInfoProperty::GetFileName() const {
  return Slot<HStringProperty>(this, slot::kFileInfoFileName);
}

// The three container getters read the child list instead of a slot, so they follow whatever child
// is first at the time of the call.
HDecal* HDecalContainer::GetChildDecal() const {
  return FirstElement<HDecal>(this, node_type::kDecal);
}
HDecalClip* HDecalClipContainer::GetChildDecalClip() const {
  return FirstElement<HDecalClip>(this, node_type::kDecalClip);
}
HGroup* HGroupContainer::GetChildGroup() const {
  return FirstElement<HGroup>(this, node_type::kGroup);
}

// Null for a model that is not a direct child of the choreography: its link is never set.
HModel* HModel::GetNextModelInChor() const { return Slot<HModel>(this, slot::kModelNextInChor); }
// Shares both its slot number and its fault switch with HGroup::GetAttr, so switching kAttr makes
// models and groups return null together.
HAttrProperty* HModel::GetAttr() const { return NeverNullSlot<HAttrProperty>(this, slot::kAttr, NullGetter::kAttr); }
HDecalContainer* HModel::GetChildDecalContainer() const {
  return Slot<HDecalContainer>(this, slot::kModelDecalContainer);
}
HGroupContainer* HModel::GetChildGroupContainer() const {
  return Slot<HGroupContainer>(this, slot::kModelGroupContainer);
}

HAttrProperty* HGroup::GetAttr() const { return NeverNullSlot<HAttrProperty>(this, slot::kAttr, NullGetter::kAttr); }

HDecalClipContainer* HDecal::GetChildDecalClipContainer() const {
  return Slot<HDecalClipContainer>(this, slot::kDecalClipContainer);
}

// Kind and percent have a switch each, so a test can make one null while the other still answers.
HTypeProperty* HDecalClip::GetKind() const {
  return NeverNullSlot<HTypeProperty>(this, slot::kClipKind, NullGetter::kClipKind);
}
HFloatProperty* HDecalClip::GetPercent() const {
  return NeverNullSlot<HFloatProperty>(this, slot::kClipPercent, NullGetter::kClipPercent);
}

HBoolProperty* HLight::GetSpecular() const {
  return NeverNullSlot<HBoolProperty>(this, slot::kLightSpecular, NullGetter::kLightSpecular);
}
HBoolCategoryProperty* HLight::GetCastShadows() const {
  return NeverNullSlot<HBoolCategoryProperty>(this, slot::kLightCastShadows, NullGetter::kLightCastShadows);
}

HColorProperty* HCamera::GetBackGroundColor() const {
  return NeverNullSlot<HColorProperty>(this, slot::kCameraBackGround, NullGetter::kCameraBackGround);
}

namespace {

// Member i of an attributes property whose members are not made yet: makes them all
// (scene_data.h: MembersOf).
template <class Face>
[[gnu::noinline]] Face* MemberAfterMaking(const HAttrProperty* attributes, int i) {
  Object& self = DataOf(attributes);
  Object* first = minihost::SceneOf(&self).MembersOf(&self);
  return FaceOf<Face>(std::launder(reinterpret_cast<Object*>(reinterpret_cast<std::byte*>(first) + i * sizeof(Object))));
}

// An attributes property's member at table position i. The members' place is decoded
// against the property's own address (the same span), straight to member i: the common
// path is a test, a mask and one address sum.
template <class Face>
Face* Member(const HAttrProperty* attributes, int i) {
  Object& self = DataOf(attributes);
  const uint32_t first = self.Known()[slot::kAttrMembers].units();
  if (first == 0) [[unlikely]] return MemberAfterMaking<Face>(attributes, i);
  constexpr uint32_t kRecordUnits = sizeof(Object) / minihost::kUnitBytes;
  return FaceOf<Face>(minihost::AtUnits<Object>(&self, first + static_cast<uint32_t>(i) * kRecordUnits));
}

template <class Face>
[[gnu::noinline]] Face* MemberUnlessSwitchedOff(const HAttrProperty* attributes, int i) {
  return minihost::GetterReturnsNull(NullGetter::kAttrMember) ? nullptr : Member<Face>(attributes, i);
}

template <class Face>
Face* NeverNullMember(const HAttrProperty* attributes, int i) {
  if (minihost::anyNullGetter) [[unlikely]] return MemberUnlessSwitchedOff<Face>(attributes, i);
  return Member<Face>(attributes, i);
}

}  // namespace

#define MINIHOST_ATTR_MEMBER(Face, Getter, Slot_)                        \
  Face* HAttrProperty::Getter() const {                                 \
    return NeverNullMember<Face>(this, slot::Slot_);                    \
  }
MINIHOST_ATTR_MEMBER(HColorProperty, GetDiffuseColor, kDiffuseColor)
MINIHOST_ATTR_MEMBER(HColorProperty, GetAmbianceColor, kAmbianceColor)
MINIHOST_ATTR_MEMBER(HColorProperty, GetSpecularColor, kSpecularColor)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetDiffuseFallOff, kDiffuseFallOff)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetAmbiance, kAmbiance)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetSpecularSize, kSpecularSize)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetSpecularIntensity, kSpecularIntensity)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetRoughness, kRoughness)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetRoughnessScale, kRoughnessScale)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetTransparency, kTransparency)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetDensity, kDensity)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetRefraction, kRefraction)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetTranslucency, kTranslucency)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetReflectivity, kReflectivity)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetReflectivityFallOff, kReflectivityFallOff)
MINIHOST_ATTR_MEMBER(HFloatProperty, GetRadiance, kRadiance)
MINIHOST_ATTR_MEMBER(HBoolProperty, GetGlow, kGlow)
#undef MINIHOST_ATTR_MEMBER
