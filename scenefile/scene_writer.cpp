// Writing a scene in canonical form, in the kept or the complete form (scene_form.h),
// streaming, with an explicit stack (no recursion, however deep or wide the scene).
// Objects and lists below JSON level 64 have one member per line, indented two spaces per
// level, and write a property's colours and keys on one line with ", " between elements;
// from level 64 on everything is written without spaces.
// The choreography's children can be written on several threads (ordered_chunks.h): each
// child's text depends only on the child and its level, so the bytes are the same.
#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "scenefile/json_out.h"
#include "scenefile/ordered_chunks.h"
#include "base/text.h"
#include "scenefile/property_json.h"
#include "minihost/scene.h"
#include "minihost/scene_data.h"
#include "scenefile/scene_file.h"
#include "scenefile/scene_form.h"
#include "minihost/type_codes.h"
#include "minihost/well_known.h"

namespace scenefile {
namespace {

constexpr int kIndentedLevels = 64;
// What one thread holds of a child's text before the children before it are out.
constexpr size_t kHeldBytes = size_t{1} << 20;

enum class Kind : uint8_t { kChor, kNode, kProperty, kNodeList, kPropertyList };

// Made in place on the stack of frames (emplace_back): a frame built apart and copied in
// made the copy wait for the stores of its fields.
struct Frame {
  Frame(Kind frameKind, int frameLevel, const minihost::Object* frameObject)
      : kind(frameKind), level(frameLevel), object(frameObject) {}
  Kind kind;
  int level;                  // the JSON level of the object or array
  const minihost::Object* object;       // the object; a node list's next element; a property list's holder
  int stage = 0;
  size_t index = 0;           // a property list's next element's position
  const minihost::Object* next = nullptr;  // a property list's next element
  const minihost::Object* skip[2] = {nullptr, nullptr};  // containers a model or decal writes apart
  WrittenInForm written{SceneForm::kComplete};  // a property list's properties the form writes
};

class Writer {
 public:
  Writer(const minihost::SceneData& scene, SceneSink& out, SceneForm form, unsigned threads = 1)
      : scene_(scene), out_(out), form_(form), threads_(threads) {}

  void Run() {
    out_.Put('{');
    Member(0, true, "format");
    out_.Text("plyforge-scene");
    Member(0, false, "version");
    out_.Integer(1);
    Member(0, false, "chor");
    frames_.emplace_back(Kind::kChor, 1, scene_.chor());
    Steps();
    Close(0, '}');
    out_.Put('\n');
    out_.Flush();
  }

  // One element of a node list at `level` (its separator first), for a list written
  // element by element apart.
  void ListElement(const minihost::Object* node, int level, bool first) {
    Separate(level, first);
    frames_.emplace_back(Kind::kNode, level + 1, node);
    Steps();
    out_.Flush();
  }

 private:
  void Steps() {
    while (!frames_.empty()) {
      switch (frames_.back().kind) {
        case Kind::kChor: StepChor(); break;
        case Kind::kNode: StepNode(); break;
        case Kind::kProperty: StepProperty(); break;
        case Kind::kNodeList: StepNodeList(); break;
        case Kind::kPropertyList: StepPropertyList(); break;
      }
    }
  }

  static bool Expanded(int level) { return level < kIndentedLevels; }

  void Separate(int level, bool first) {
    if (!first) out_.Put(',');
    if (Expanded(level)) out_.NewLine(static_cast<size_t>(2 * (level + 1)));
  }
  // The separator, the indentation and `"key": ` of an object's member, written at once.
  void Member(int level, bool first, std::string_view key) {
    bool expanded = Expanded(level);
    size_t spaces = expanded ? static_cast<size_t>(2 * (level + 1)) : 0;
    char* p = out_.Reserve(spaces + key.size() + 6 + JsonOut::kSpacesSlack);
    if (!first) *p++ = ',';
    if (expanded) {
      *p++ = '\n';
      p = JsonOut::Spaces(p, spaces);
    }
    *p++ = '"';
    std::memcpy(p, key.data(), key.size());
    p += key.size();
    *p++ = '"';
    *p++ = ':';
    if (expanded) *p++ = ' ';
    out_.Commit(p);
  }
  void Close(int level, char bracket) {
    if (Expanded(level)) out_.NewLine(static_cast<size_t>(2 * level));
    out_.Put(bracket);
  }

  // The list is walked along its links: its position cursor is not touched, so lists
  // on other threads stay as they are.
  void PushPropertyList(const minihost::Object* holder, int level) {
    Frame& list = frames_.emplace_back(Kind::kPropertyList, level, holder);
    list.next = holder->FirstProperty();
    list.written = WrittenInForm(form_);
  }
  void PushNodeList(const minihost::Object* first, int level, const minihost::Object* skipA = nullptr,
                    const minihost::Object* skipB = nullptr) {
    Frame& list = frames_.emplace_back(Kind::kNodeList, level, nullptr);
    list.skip[0] = skipA;
    list.skip[1] = skipB;
    list.object = Shown(first, list);
  }
  static const minihost::Object* Shown(const minihost::Object* node, const Frame& list) {
    while (node && (node == list.skip[0] || node == list.skip[1])) node = node->nextSibling;
    return node;
  }

  void StepChor() {
    Frame& frame = frames_.back();
    const minihost::Object& chor = *frame.object;
    int level = frame.level;
    switch (frame.stage++) {
      case 0:
        out_.Put('{');
        Member(level, true, "name");
        out_.TextOrNull(chor.name);
        Member(level, false, "fileName");
        out_.TextOrNull(scene_.fileName()->text);
        Member(level, false, "embedded");
        out_.Put(scene_.embedded()->bits ? "true" : "false");
        Member(level, false, "totalTime");
        out_.Integer(static_cast<int32_t>(scene_.totalTime()->bits));
        Member(level, false, "properties");
        PushPropertyList(&chor, level + 1);
        break;
      case 1:
        Member(level, false, "children");
        if (threads_ > 1 && chor.FirstChild() && chor.FirstChild()->nextSibling) {
          ChildrenInParallel(chor.FirstChild(), level + 1);
        } else {
          PushNodeList(chor.FirstChild(), level + 1);
        }
        break;
      default:
        Close(level, '}');
        frames_.pop_back();
    }
  }

  // The same text as PushNodeList for a list without skipped nodes, each element written
  // by a writer of its own.
  void ChildrenInParallel(const minihost::Object* first, int level) {
    out_.Put('[');
    out_.Flush();
    const minihost::Object* next = first;
    ChunkWork work;
    work.take = [&]() -> const void* {
      const minihost::Object* node = next;
      if (node) next = node->nextSibling;
      return node;
    };
    work.write = [&](const void* node, bool isFirst, SceneSink& out) {
      Writer element(scene_, out, form_);
      element.ListElement(static_cast<const minihost::Object*>(node), level, isFirst);
    };
    WriteChunksInOrder(out_.Sink(), threads_, kHeldBytes, work);
    Close(level, ']');
  }

  void StepNode() {
    Frame& frame = frames_.back();
    const minihost::Object& node = *frame.object;
    int level = frame.level;
    bool isModel = node.kind == minihost::ObjectKind::kNode && node.type == minihost::node_type::kModel;
    bool isDecal = node.kind == minihost::ObjectKind::kNode && node.type == minihost::node_type::kDecal;
    const minihost::Object* decals = isModel ? node.Known()[minihost::slot::kModelDecalContainer] : nullptr;
    const minihost::Object* groups = isModel ? node.Known()[minihost::slot::kModelGroupContainer] : nullptr;
    const minihost::Object* clips = isDecal ? node.Known()[minihost::slot::kDecalClipContainer] : nullptr;
    switch (frame.stage++) {
      case 0: {
        out_.Put('{');
        Member(level, true, "type");
        std::optional<std::string_view> typeName = minihost::NodeTypeName(node.type);
        if (typeName) {
          out_.Text(*typeName);
        } else {
          out_.Integer(node.type);
        }
        Member(level, false, "name");
        out_.TextOrNull(node.name);
        Member(level, false, "properties");
        PushPropertyList(&node, level + 1);
        break;
      }
      case 1:
        Member(level, false, "children");
        PushNodeList(node.FirstChild(), level + 1, isDecal ? clips : decals, groups);
        break;
      case 2:
        if (decals) {
          Member(level, false, "decals");
          PushNodeList(decals->FirstChild(), level + 1);
        }
        break;
      case 3:
        if (groups) {
          Member(level, false, "groups");
          PushNodeList(groups->FirstChild(), level + 1);
        }
        break;
      case 4:
        if (clips) {
          Member(level, false, "clips");
          PushNodeList(clips->FirstChild(), level + 1);
        }
        break;
      default:
        Close(level, '}');
        frames_.pop_back();
    }
  }

  void StepProperty() {
    Frame& frame = frames_.back();
    const minihost::Object& property = *frame.object;
    int level = frame.level;
    if (frame.stage++ > 0) {
      Close(level, '}');
      frames_.pop_back();
      return;
    }
    bool spaced = Expanded(level);
    out_.Put('{');
    Member(level, true, "name");
    out_.TextOrNull(property.name);
    Member(level, false, "type");
    std::optional<std::string_view> typeName = minihost::PropertyTypeName(property.type);
    if (typeName) {
      out_.Text(*typeName);
    } else {
      out_.Integer(property.type);
    }
    if (property.valueKind == minihost::ValueKind::kText) {
      Member(level, false, "value");
      out_.TextOrNull(property.text);
    } else if (property.valueKind != minihost::ValueKind::kNone) {
      Member(level, false, "value");
      Value(property, property.bits, spaced);
    }
    if (minihost::IsKeyable(property.valueKind)) {
      Member(level, false, "keys");
      out_.Put('[');
      bool first = true;
      for (const minihost::KeyRecord& key : property.keys.View()) {
        if (!first) out_.Put(spaced ? ", " : ",");
        first = false;
        out_.Put('[');
        out_.Integer(key.ticks);
        out_.Put(spaced ? ", " : ",");
        Value(property, key.bits, spaced);
        out_.Put(']');
      }
      out_.Put(']');
    }
    Member(level, false, "properties");
    PushPropertyList(&property, level + 1);
  }

  void Value(const minihost::Object& property, uint32_t bits, bool spaced) {
    PutPropertyValue(out_, property, bits, spaced);
  }

  void StepPropertyList() {
    Frame& frame = frames_.back();
    int level = frame.level;
    if (frame.next && !frame.written.Next(*frame.next)) frame.next = nullptr;
    if (!frame.next) {
      if (frame.index == 0) {
        out_.Put("[]");
      } else {
        Close(level, ']');
      }
      frames_.pop_back();
      return;
    }
    if (frame.index == 0) out_.Put('[');
    Separate(level, frame.index == 0);
    const minihost::Object* property = frame.next;
    frame.next = property->nextSibling;
    ++frame.index;
    frames_.emplace_back(Kind::kProperty, level + 1, property);
  }

  void StepNodeList() {
    Frame& frame = frames_.back();
    int level = frame.level;
    bool first = frame.stage == 0;
    const minihost::Object* node = frame.object;
    if (!node) {
      if (first) {
        out_.Put("[]");
      } else {
        Close(level, ']');
      }
      frames_.pop_back();
      return;
    }
    if (first) out_.Put('[');
    Separate(level, first);
    frame.stage = 1;
    frame.object = Shown(node->nextSibling, frame);
    frames_.emplace_back(Kind::kNode, level + 1, node);
  }

  const minihost::SceneData& scene_;
  JsonOut out_;
  SceneForm form_;
  unsigned threads_;
  std::vector<Frame> frames_;
};

class StreamSink final : public SceneSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  void Write(const char* data, size_t size) override {
    out_.write(data, static_cast<std::streamsize>(size));
    if (!out_) throw SceneWriteError("cannot write the scene");
  }

 private:
  std::ostream& out_;
};

}  // namespace

void SaveScene(const minihost::Scene& scene, SceneSink& sink, unsigned threads, SceneForm form) {
  // The complete form writes every attributes property's members: those not made yet are
  // made first, here, before any thread reads the scene. The kept form leaves them out
  // as the unchanged loader-made properties they are.
  if (form == SceneForm::kComplete) scene.Data().MakeDeferredMembers();
  auto writer = std::make_unique<Writer>(scene.Data(), sink, form, threads);
  writer->Run();
}

void SaveScene(const minihost::Scene& scene, std::ostream& out, SceneForm form) {
  StreamSink sink(out);
  SaveScene(scene, sink, 1, form);
}

std::string SaveSceneText(const minihost::Scene& scene, SceneForm form) {
  std::ostringstream out;
  SaveScene(scene, out, form);
  return std::move(out).str();
}

}  // namespace scenefile
