/*
 * Walks a scene's written properties with a stack of frames: each turn of the loop in Next runs
 * one step of the top frame, which pushes a list or an element, or pops itself when nothing is
 * left. Path segments go on and off with the frames, so when a property is returned the path ends
 * at it. The fields and their order match the Writer in scene_writer.cpp, so a change to one needs
 * the same change in the other. FullNameOf stands apart and climbs parent links instead.
 */
#include "scenefile/written_properties.h"

#include "minihost/scene_data.h"
#include "minihost/type_codes.h"
#include "minihost/well_known.h"

namespace scenefile {

WrittenProperties::WrittenProperties(const minihost::Scene& scene, SceneForm form) : form_(form) {
  // Every property of the complete form exists before the walk meets it.
  if (form == SceneForm::kComplete) scene.Data().MakeDeferredMembers();
  path_.PushField("chor");
  frames_.push_back({Kind::kChor, scene.Data().chor()});
}

const minihost::Object* WrittenProperties::Next() {
  while (!frames_.empty()) {
    Frame& frame = frames_.back();
    switch (frame.kind) {
      case Kind::kChor: StepChor(frame); break;
      case Kind::kNode: StepNode(frame); break;
      case Kind::kNodeList: StepNodeList(frame); break;
      case Kind::kProperty:
        // The property itself was returned when its frame was pushed, so the next call starts here
        // and goes down to its sub-properties before its siblings.
        if (frame.stage++ == 0) {
          PushList(Kind::kPropertyList, "properties", frame.object);
        } else {
          PopFrame();
        }
        break;
      case Kind::kPropertyList:
        if (const minihost::Object* property = StepPropertyList(frame)) return property;
        break;
    }
  }
  return nullptr;
}

// Every frame but a list's element owns one path segment: the list's field, the
// element's index, or the choreography's "chor".
void WrittenProperties::PopFrame() {
  frames_.pop_back();
  path_.Pop();
}

void WrittenProperties::PushList(Kind kind, std::string_view field, const minihost::Object* object,
                                 const minihost::Object* skipA, const minihost::Object* skipB) {
  path_.PushField(field);
  Frame list{kind, object};
  list.skip[0] = skipA;
  list.skip[1] = skipB;
  if (kind == Kind::kPropertyList) list.written = WrittenInForm(form_);
  // Growing the vector can move the frames, so a Frame& held by a calling step may dangle from
  // here on. The steps therefore advance stage, object and index before they push.
  frames_.push_back(list);
}

void WrittenProperties::StepChor(Frame& frame) {
  const minihost::Object* chor = frame.object;
  switch (frame.stage++) {
    case 0: PushList(Kind::kPropertyList, "properties", chor); break;
    case 1: PushList(Kind::kNodeList, "children", chor->FirstChild()); break;
    default: PopFrame();
  }
}

void WrittenProperties::StepNode(Frame& frame) {
  const minihost::Object& node = *frame.object;
  const bool isModel = node.kind == minihost::ObjectKind::kNode && node.type == minihost::node_type::kModel;
  const bool isDecal = node.kind == minihost::ObjectKind::kNode && node.type == minihost::node_type::kDecal;
  const minihost::Object* decals = isModel ? node.Known()[minihost::slot::kModelDecalContainer] : nullptr;
  const minihost::Object* groups = isModel ? node.Known()[minihost::slot::kModelGroupContainer] : nullptr;
  const minihost::Object* clips = isDecal ? node.Known()[minihost::slot::kDecalClipContainer] : nullptr;
  switch (frame.stage++) {
    case 0: PushList(Kind::kPropertyList, "properties", &node); break;
    case 1:
      // A container found among the children is left out here; its own children are listed under
      // decals, groups or clips in a later stage. A null skip hides nothing.
      PushList(Kind::kNodeList, "children", node.FirstChild(), isDecal ? clips : decals, groups);
      break;
    case 2:
      if (decals) PushList(Kind::kNodeList, "decals", decals->FirstChild());
      break;
    case 3:
      if (groups) PushList(Kind::kNodeList, "groups", groups->FirstChild());
      break;
    case 4:
      if (clips) PushList(Kind::kNodeList, "clips", clips->FirstChild());
      break;
    default: PopFrame();
  }
}

void WrittenProperties::StepNodeList(Frame& frame) {
  const minihost::Object* node = frame.object;
  while (node && (node == frame.skip[0] || node == frame.skip[1])) node = node->nextSibling;
  if (!node) {
    PopFrame();
    return;
  }
  frame.object = node->nextSibling;
  // Skipped containers take no index: if the first child is one, the second child becomes
  // children[0], as in the written array.
  path_.PushIndex(static_cast<int64_t>(frame.index++));
  frames_.push_back({Kind::kNode, node});
}

const minihost::Object* WrittenProperties::StepPropertyList(Frame& frame) {
  const minihost::Object* property = frame.object->PropertyAt(frame.index);
  // A false from written.Next ends the whole list, not only this property, just as in the writer's
  // StepPropertyList.
  if (!property || !frame.written.Next(*property)) {
    PopFrame();
    return nullptr;
  }
  path_.PushIndex(static_cast<int64_t>(frame.index++));
  frames_.push_back({Kind::kProperty, property});
  return property;
}

std::string FullNameOf(const minihost::Object& property) {
  std::vector<const char*> names;
  const minihost::Object* at = &property;
  while (true) {
    // Names are gathered from the inside out and joined backwards: Color in Material on node Cube
    // gives {Color, Material, Cube}, then Cube.Material.Color.
    names.push_back(at->name ? at->name.get() : "");
    const bool isProperty = at->kind == minihost::ObjectKind::kProperty || at->kind == minihost::ObjectKind::kHidden;
    if (!isProperty || !at->parent) break;
    at = at->parent;
  }
  std::string fullName;
  for (size_t i = names.size(); i-- > 0;) {
    fullName += names[i];
    if (i > 0) fullName += '.';
  }
  return fullName;
}

}  // namespace scenefile
