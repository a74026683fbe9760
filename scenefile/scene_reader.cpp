/*
 * Fills a scene from a simdjson on-demand document, which is meant to be read forward, while it is
 * being parsed. RunFrom pushes a frame for the root object, then lets the Step method for the top
 * frame take one member at a time: a scalar is stored at once, a nested object or array becomes a
 * new frame, and a finished one is popped. Nodes and properties are made in the scene before their
 * nested lists are read, because the frames below need them as parent or holder. path_ follows the
 * member being read, so a fault can name its place.
 */
#include "scenefile/scene_reader.h"

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "minihost/type_codes.h"
#include "minihost/well_known.h"
#include "base/text.h"
#include "scenefile/json_tokens.h"
#include "scenefile/list_names.h"
#include "scenefile/scene_values.h"

namespace scenefile {
namespace {

namespace ondemand = simdjson::ondemand;

enum class FrameKind : uint8_t { kRoot, kChor, kNodeList, kNode, kPropertyList, kProperty };
// The position of a name here is its enumerator below and also its bit in Frame::seen, so each of
// these tables must keep the order of the enum that follows it.
constexpr std::array<std::string_view, 3> kRootFields{"format", "version", "chor"};
enum RootField { kFormat, kVersion, kChorField };
constexpr std::array<std::string_view, 6> kChorFields{"name",      "fileName",   "embedded",
                                                      "totalTime", "properties", "children"};
enum ChorField { kChorName, kFileName, kEmbedded, kTotalTime, kChorProperties, kChorChildren };
// type and name must stay in front: StepNode takes an id of kNodeProperties or more as a field
// that needs the node to exist already.
constexpr std::array<std::string_view, 7> kNodeFields{"type",   "name",   "properties", "children",
                                                      "decals", "groups", "clips"};
enum NodeField { kNodeType, kNodeName, kNodeProperties, kNodeChildren, kDecals, kGroups, kClips };
constexpr std::array<std::string_view, 5> kPropertyFields{"name", "type", "value", "keys",
                                                          "properties"};
enum PropertyField { kPropertyName, kPropertyType, kValue, kKeys, kSubProperties };

template <size_t N>
int FieldIndex(const std::array<std::string_view, N>& names, std::string_view key) {
  for (size_t i = 0; i < N; ++i) {
    if (base::SameShortText(names[i], key)) return static_cast<int>(i);
  }
  return -1;
}

// What one open object or array needs to go on after its nested values have been read. Frames lie
// in a vector, so a push may move them: a Step method must not use its Frame reference after
// PushObjectFrame or PushListFrame.
struct Frame {
  FrameKind kind = FrameKind::kRoot;
  Role role = Role::kChild;
  bool advance = false;       // step past the member read last before reading the next
  bool memberOnPath = false;  // the path's last segment names the member read last
  bool made = false;          // the node or property exists
  bool typeKnown = false;
  bool hasName = false;
  uint32_t seen = 0;          // one bit per field already read
  int level = 0;              // node level, or property level below its holder
  int fieldIndex = -1;
  int64_t index = -1;
  int32_t type = 0;
  const char* name = nullptr;
  minihost::Object* target = nullptr;   // a list's parent or holder; a node's or property's object
  minihost::Object* holder = nullptr;   // a node's parent, a property's holder
  ondemand::object object;
  ondemand::object_iterator fields;
  ondemand::array_iterator elements;
};

class Reader : ValueReader {
 public:
  explicit Reader(minihost::SceneData& scene) : ValueReader(scene) { frames_.reserve(64); }

  void Run(ondemand::document& document) {
    Frame root;
    RunFrom(document, FrameKind::kRoot, root);
  }

  // A document holding one child of the choreography, made detached.
  minihost::Object* RunChild(ondemand::document& document) {
    // Must be set before the run, since MakeNode tests it. Level 1 is what StepList gives a child
    // of the choreography, so the depth limit counts as in a whole document, and only this one
    // node is made detached.
    detached_ = true;
    Frame node;
    node.level = 1;
    node.holder = scene_.chor();
    RunFrom(document, FrameKind::kNode, node);
    return detachedNode_;
  }

 private:
  void RunFrom(ondemand::document& document, FrameKind kind, Frame first) {
    std::string_view raw;
    if (document.raw_json_token().get(raw)) Syntax();
    std::string_view root = TrimToken(raw);
    TokenShape shape = ShapeOf(root);
    if (shape != TokenShape::kObject) ExpectedFail(root, shape, "expected an object");
    ondemand::object object;
    if (document.get_object().get(object)) Syntax();
    PushObjectFrame(kind, object, first);
    while (!frames_.empty()) {
      switch (frames_.back().kind) {
        case FrameKind::kRoot: StepRoot(); break;
        case FrameKind::kChor: StepChor(); break;
        case FrameKind::kNodeList:
        case FrameKind::kPropertyList: StepList(); break;
        case FrameKind::kNode: StepNode(); break;
        case FrameKind::kProperty: StepProperty(); break;
      }
    }
    // Once the root has been closed, the parser's location is out of bounds only if nothing
    // follows it; a document such as {} {} is refused here.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) Syntax();
  }

  // A fault named by another field of the object being read (or a missing one).
  [[noreturn]] void FailField(Frame& frame, std::string_view field, const std::string& message) {
    if (frame.memberOnPath) path_.Pop();
    frame.memberOnPath = false;
    path_.PushField(field);
    Fail(message);
  }

  void PushObjectFrame(FrameKind kind, ondemand::object& object, Frame frame = {}) {
    frame.kind = kind;
    frame.object = object;
    if (frame.object.begin().get(frame.fields)) Syntax();
    frames_.push_back(std::move(frame));
  }

  void PushListFrame(FrameKind kind, ondemand::value& value, Frame frame) {
    ondemand::array array = ExpectArray(value);
    frame.kind = kind;
    if (kind == FrameKind::kPropertyList) OpenListNames();
    if (array.begin().get(frame.elements)) Syntax();
    frames_.push_back(std::move(frame));
  }

  // Reads the next field of the top object frame; false when the object has ended.
  bool NextField(Frame& frame, ondemand::field& field, std::string_view& key) {
    // The last member's segment is dropped only now, not when its step ended, because frames
    // pushed for its value needed it on the path.
    if (frame.memberOnPath) path_.Pop();
    frame.memberOnPath = false;
    // Moving on is put off in the same way: ++ skips what is left of the current value, so it has
    // to wait until the nested frames have read theirs.
    if (frame.advance) ++frame.fields;
    frame.advance = true;
    // simdjson's iterators ignore the right-hand side here; comparing one with itself asks whether
    // the object is still open.
    if (!(frame.fields != frame.fields)) return false;
    if ((*frame.fields).get(field)) Syntax();
    ++frame.fieldIndex;
    key = KeyText(field);
    return true;
  }

  template <size_t N>
  int IdentifyField(Frame& frame, const std::array<std::string_view, N>& names, std::string_view key) {
    int id = FieldIndex(names, key);
    if (id < 0) {
      unknownKey_ = key;
      path_.PushField(unknownKey_);
      Fail("unknown field");
    }
    // The constant table's text goes on the path instead of the key, whose scratch buffer is used
    // again by the next KeyText call.
    path_.PushField(names[static_cast<size_t>(id)]);
    frame.memberOnPath = true;
    // For a node, children has id 3 and so bit 8; a second children finds it set. The look-ahead
    // does not touch these bits, so a field it has read early is not a duplicate when its turn
    // comes.
    uint32_t bit = 1u << id;
    if (frame.seen & bit) Fail("duplicate field");
    frame.seen |= bit;
    return id;
  }

  // Turns `field` back into the current field of frame after a look-ahead moved the parser.
  void ReturnToCurrentField(Frame& frame, ondemand::field& field) {
    // The parser reads forward, so the object is restarted and the fields before the current one
    // are passed over: with fieldIndex 2, fields 0 and 1 are skipped and the third is loaded into
    // field.
    ondemand::object_iterator it;
    if (frame.object.reset().error() || frame.object.begin().get(it)) Syntax();
    for (int k = 0; k < frame.fieldIndex; ++k) {
      ondemand::field earlier;
      if ((*it).get(earlier)) Syntax();
      ++it;
    }
    if ((*it).get(field)) Syntax();
    frame.fields = it;
  }

  void ReplaceLastSegment(std::string_view field) {
    path_.Pop();
    path_.PushField(field);
  }

  // Runs `visit(key, field)` on the frame's fields from the first until it returns true.
  template <class Visit>
  void LookAhead(Frame& frame, Visit visit) {
    // The walk begins at the first field and so loses the parser's place, whether or not visit
    // finds what it wants. A caller that goes on must call ReturnToCurrentField before it reads
    // the current field's value.
    ondemand::object_iterator it;
    if (frame.object.reset().error() || frame.object.begin().get(it)) Syntax();
    for (; it != it; ++it) {
      ondemand::field candidate;
      if ((*it).get(candidate)) Syntax();
      if (visit(KeyText(candidate), candidate)) return;
    }
  }

  // ---- the document and the choreography ----

  void StepRoot() {
    Frame& frame = frames_.back();
    ondemand::field field;
    std::string_view key;
    if (!NextField(frame, field, key)) {
      // All three fields are required, but their order is free, so a missing format may come to
      // light only after the choreography has been read into the scene.
      for (int id = 0; id < 3; ++id) {
        if (!(frame.seen & (1u << id))) FailField(frame, kRootFields[static_cast<size_t>(id)], "missing field");
      }
      frames_.pop_back();
      return;
    }
    int id = IdentifyField(frame, kRootFields, key);
    ondemand::value value = field.value();
    std::string_view token = TokenOf(value);
    TokenShape shape = ShapeOf(token);
    switch (id) {
      case kFormat: {
        std::string_view text;
        TextProblem problem;
        bool isFormat = shape == TokenShape::kString && DecodeString(token, scratch_, text, problem) &&
                        text == "plyforge-scene";
        if (!isFormat) ExpectedFail(token, shape, "expected \"plyforge-scene\"");
        break;
      }
      case kVersion: {
        int64_t version = 0;
        NumberResult result = shape == TokenShape::kNumber ? ParseInteger(token, 1, 1, version)
                                                           : NumberResult::kNotInteger;
        if (result == NumberResult::kMalformed) Syntax();
        if (result != NumberResult::kOk) ExpectedFail(token, shape, "expected 1");
        break;
      }
      case kChorField: {
        ondemand::object object = ExpectObject(value);
        Frame chor;
        chor.target = scene_.chor();
        PushObjectFrame(FrameKind::kChor, object, chor);
        break;
      }
    }
  }

  void StepChor() {
    Frame& frame = frames_.back();
    ondemand::field field;
    std::string_view key;
    if (!NextField(frame, field, key)) {
      frames_.pop_back();
      return;
    }
    int id = IdentifyField(frame, kChorFields, key);
    ondemand::value value = field.value();
    switch (id) {
      case kChorName: scene_.chor()->name = ReadTextOrNull(value); break;
      case kFileName: scene_.fileName()->text = ReadTextOrNull(value); break;
      case kEmbedded: scene_.embedded()->bits = ReadBool(value); break;
      case kTotalTime: scene_.totalTime()->bits = ReadTicks(value); break;
      case kChorProperties: {
        Frame list;
        list.target = scene_.chor();
        PushListFrame(FrameKind::kPropertyList, value, list);
        break;
      }
      case kChorChildren: {
        Frame list;
        list.target = scene_.chor();
        PushListFrame(FrameKind::kNodeList, value, list);
        break;
      }
    }
  }

  // ---- lists of nodes and of properties ----

  void StepList() {
    Frame& frame = frames_.back();
    if (frame.memberOnPath) path_.Pop();
    frame.memberOnPath = false;
    if (frame.advance) ++frame.elements;
    frame.advance = true;
    if (!(frame.elements != frame.elements)) {
      if (frame.kind == FrameKind::kPropertyList) --openLists_;
      frames_.pop_back();
      return;
    }
    ondemand::value value;
    if ((*frame.elements).get(value)) Syntax();
    // The index starts at -1, so the first element gets 0. It must be up to date before the
    // element's frame runs, as RefuseSecondName reads it from this frame.
    path_.PushIndex(++frame.index);
    frame.memberOnPath = true;
    Frame element;
    element.level = frame.level + 1;
    element.holder = frame.target;
    if (frame.kind == FrameKind::kNodeList) {
      // The choreography's children are level 1, so level 10000 is the last one accepted. The test
      // comes before the element is read or a frame is pushed.
      if (element.level > kMaxNodeLevels) Fail("nodes nested deeper than 10000 levels");
      element.role = frame.role;
      if (frame.role != Role::kChild) {
        element.type = ImpliedType(frame.role);
        element.typeKnown = true;
      }
    } else if (element.level > kMaxPropertyLevels) {
      Fail("properties nested deeper than 10000 levels");
    }
    ondemand::object object = ExpectObject(value);
    PushObjectFrame(frame.kind == FrameKind::kNodeList ? FrameKind::kNode : FrameKind::kProperty,
                    object, element);
  }

  // ---- nodes ----

  void StepNode() {
    Frame& frame = frames_.back();
    ondemand::field field;
    std::string_view key;
    if (!NextField(frame, field, key)) {
      if (!frame.typeKnown) FailField(frame, "type", "missing field");
      MakeNode(frame);
      frames_.pop_back();
      return;
    }
    int id = IdentifyField(frame, kNodeFields, key);
    // The fields from properties on hang objects on the node, so it has to exist first. This may
    // move the parser and reload field, which is why the value is taken only afterwards.
    if (id >= kNodeProperties) EnsureNode(frame, field, kNodeFields[static_cast<size_t>(id)]);
    ondemand::value value = field.value();
    switch (id) {
      case kNodeType: {
        int32_t type = ReadNodeType(value, frame.role);
        if (!frame.typeKnown) frame.type = type;
        frame.typeKnown = true;
        break;
      }
      case kNodeName:
        frame.name = ReadTextOrNull(value, kMaxNameBytes);
        frame.hasName = true;
        // A name that comes after a list arrives when the node has already been made without it,
        // so it is filled in here.
        if (frame.made) frame.target->name = frame.name;
        break;
      case kNodeProperties: {
        Frame list;
        list.target = frame.target;
        PushListFrame(FrameKind::kPropertyList, value, list);
        break;
      }
      case kNodeChildren: {
        Frame list;
        list.target = frame.target;
        list.level = frame.level;
        PushListFrame(FrameKind::kNodeList, value, list);
        break;
      }
      case kDecals:
      case kGroups:
      case kClips: {
        int32_t owner = id == kClips ? minihost::node_type::kDecal : minihost::node_type::kModel;
        if (frame.type != owner) {
          Fail(id == kDecals   ? "only a model has decals"
               : id == kGroups ? "only a model has groups"
                               : "only a decal has clips");
        }
        Frame list;
        // The container is not counted as a level: a model at level 4 has its decals at level 5.
        list.level = frame.level;
        list.role = id == kDecals ? Role::kDecal : id == kGroups ? Role::kGroup : Role::kClip;
        int32_t container = id == kDecals   ? minihost::node_type::kDecalContainer
                            : id == kGroups ? minihost::node_type::kGroupContainer
                                            : minihost::node_type::kDecalClipContainer;
        // PushListFrame makes the same test, but too late: a value that is no array must be
        // refused before the container is made. An empty array still makes one.
        std::string_view token = TokenOf(value);
        TokenShape shape = ShapeOf(token);
        if (shape != TokenShape::kArray) ExpectedFail(token, shape, "expected an array");
        list.target = scene_.NewContainer(frame.target, container);
        PushListFrame(FrameKind::kNodeList, value, list);
        break;
      }
    }
  }

  // When children comes first and type second, the search reads type, goes back to field 0 and
  // makes the node, so the children have a parent. The name is not looked for, as StepNode can add
  // it later.
  void EnsureNode(Frame& frame, ondemand::field& field, std::string_view current) {
    if (frame.made) return;
    if (!frame.typeKnown) {
      LookAhead(frame, [&](std::string_view key, ondemand::field& candidate) {
        if (key != "type") return false;
        ReplaceLastSegment("type");
        frame.type = ReadNodeType(candidate.value(), frame.role);
        frame.typeKnown = true;
        ReplaceLastSegment(current);
        return true;
      });
      if (!frame.typeKnown) FailField(frame, "type", "missing field");
      ReturnToCurrentField(frame, field);
    }
    MakeNode(frame);
  }

  void MakeNode(Frame& frame) {
    if (frame.made) return;
    // Just the outermost node of a detached run is at level 1; nodes below it are made the usual
    // way under their holder.
    if (detached_ && frame.level == 1) {
      frame.target = detachedNode_ = scene_.NewDetachedChild(frame.type, frame.name);
    } else {
      frame.target = scene_.NewNode(frame.holder, frame.type, frame.name);
    }
    frame.made = true;
  }

  // ---- properties ----

  void StepProperty() {
    Frame& frame = frames_.back();
    ondemand::field field;
    std::string_view key;
    if (!NextField(frame, field, key)) {
      if (!frame.hasName) FailField(frame, "name", "missing field");
      // With the object at its end there is nothing to look ahead for, so null is passed; a type
      // still unknown can come only from a well-known name.
      EnsureProperty(frame, nullptr, {});
      frames_.pop_back();
      return;
    }
    int id = IdentifyField(frame, kPropertyFields, key);
    if (id >= kValue) EnsureProperty(frame, &field, kPropertyFields[static_cast<size_t>(id)]);
    ondemand::value value = field.value();
    switch (id) {
      case kPropertyName:
        // If the property is already made, the look-ahead has read this name before; the value is
        // then left unread and NextField skips it.
        if (!frame.made) {
          frame.name = ReadName(value);
          frame.hasName = true;
          if (frame.typeKnown) EnsureProperty(frame, nullptr, {});
        }
        break;
      case kPropertyType:
        if (!frame.made) {
          frame.type = ReadPropertyType(value);
          frame.typeKnown = true;
          if (frame.hasName) EnsureProperty(frame, nullptr, {});
        }
        break;
      case kValue: {
        minihost::Object* property = frame.target;
        if (property->valueKind == minihost::ValueKind::kNone) Fail(TypeText(property->type) + " properties hold no value");
        if (property->valueKind == minihost::ValueKind::kText) {
          property->text = ReadTextOrNull(value);
        } else {
          property->bits = ReadValueBits(*property, value);
        }
        break;
      }
      case kKeys:
        if (!minihost::IsKeyable(frame.target->valueKind)) Fail(TypeText(frame.target->type) + " properties have no keys");
        ReadKeys(*frame.target, value);
        break;
      case kSubProperties: {
        Frame list;
        list.target = frame.target;
        list.level = frame.level;
        PushListFrame(FrameKind::kPropertyList, value, list);
        break;
      }
    }
  }

  // Makes the property once its name and type are known, looking ahead for them if needed.
  void EnsureProperty(Frame& frame, ondemand::field* field, std::string_view current) {
    if (frame.made) return;
    if (field && (!frame.hasName || !frame.typeKnown)) {
      // These are cleared as each part is found, so the walk can end early and the first of two
      // equal fields is the one used.
      bool needName = !frame.hasName, needType = !frame.typeKnown;
      LookAhead(frame, [&](std::string_view key, ondemand::field& candidate) {
        bool isName = key == "name" && needName;
        bool isType = key == "type" && needType;
        if (!isName && !isType) return false;
        ReplaceLastSegment(isName ? "name" : "type");
        if (isName) {
          frame.name = ReadName(candidate.value());
          frame.hasName = true;
          needName = false;
        } else {
          frame.type = ReadPropertyType(candidate.value());
          frame.typeKnown = true;
          needType = false;
        }
        ReplaceLastSegment(current);
        return !needName && !needType;
      });
      if (!frame.hasName) FailField(frame, "name", "missing field");
      ReturnToCurrentField(frame, *field);
    }
    // Comes before the type checks and before the property is made, so a repeated name is the
    // fault reported and adds no property to the scene.
    RefuseSecondName(frame);
    int slot = 0;
    // A name that is not well known gives null and then needs its own type; a well-known one may
    // omit the type but must not contradict it.
    const minihost::WellKnownProperty* known = minihost::FindWellKnown(*frame.holder, frame.name, &slot);
    if (!frame.typeKnown) {
      if (!known) FailField(frame, "type", "missing field");
      frame.type = known->type;
      frame.typeKnown = true;
    }
    if (known && known->type != frame.type) {
      FailField(frame, "type", "the well-known property " + std::string(known->name) + " has type " +
                                   TypeText(known->type));
    }
    frame.target = scene_.NewProperty(frame.holder, frame.type, frame.name, known, slot);
    frame.made = true;
  }

  // A property list's names are kept while it is read (the innermost open list is the one
  // the property being made joins).
  void OpenListNames() {
    // Sets are reused by depth: two nested lists make two, and a list opened after both have
    // closed clears and takes the first again.
    if (openLists_ == listNames_.size()) listNames_.emplace_back();
    listNames_[openLists_++].Clear();
  }
  void RefuseSecondName(Frame& frame) {
    // The property's own frame is on top, so the list it belongs to is the one beneath.
    const int64_t index = frames_[frames_.size() - 2].index;
    if (const std::optional<int64_t> first = listNames_[openLists_ - 1].Add(frame.name, index)) {
      FailField(frame, "name", base::JsonQuotedText(frame.name) + " is already in this list at properties[" +
                                   std::to_string(*first) + "]");
    }
  }

  std::vector<Frame> frames_;
  std::vector<ListNames> listNames_;  // one for each property list open, innermost last
  size_t openLists_ = 0;
  std::string unknownKey_;
  bool detached_ = false;
  minihost::Object* detachedNode_ = nullptr;
};

}  // namespace

void ReadScene(ondemand::document& document, minihost::SceneData& scene) {
  Reader(scene).Run(document);
  scene.Complete();
}

void ReadSceneOutline(ondemand::document& document, minihost::SceneData& scene) { Reader(scene).Run(document); }

minihost::Object* ReadDetachedChild(ondemand::document& document, minihost::SceneData& scene) {
  return Reader(scene).RunChild(document);
}

}  // namespace scenefile
