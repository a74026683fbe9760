// Every property a scene's saved form holds, in the order the writer writes them (scene_writer.cpp):
// the choreography's properties, then each node's properties, children, decals, groups and
// clips, every property followed by its sub-properties. At each property the walk names its
// place in the written document, spelled as fault paths are (json_path.h), and its full
// name. An explicit stack keeps the order: no recursion, however deep the scene.
// REQUIRES: the scene is not changed while a walk over it runs.
#pragma once

#include <string>
#include <vector>

#include "minihost/scene.h"
#include "minihost/scene_object.h"
#include "scenefile/json_path.h"
#include "scenefile/scene_form.h"

namespace scenefile {

class WrittenProperties {
 public:
  explicit WrittenProperties(const minihost::Scene& scene, SceneForm form = SceneForm::kComplete);

  // The next property in written order, or null when every one was reached.
  const minihost::Object* Next();
  // The place of the property Next returned last: "chor.children[0].properties[0]".
  std::string Path() const { return path_.Render(); }

 private:
  enum class Kind : uint8_t { kChor, kNode, kProperty, kNodeList, kPropertyList };
  struct Frame {
    Kind kind;
    const minihost::Object* object;  // the node or property; a node list's next element; a list's holder
    int stage = 0;
    size_t index = 0;      // a list's next position
    const minihost::Object* skip[2] = {nullptr, nullptr};
    WrittenInForm written{SceneForm::kComplete};  // a property list's
  };

  void PushList(Kind kind, std::string_view field, const minihost::Object* object,
                const minihost::Object* skipA = nullptr, const minihost::Object* skipB = nullptr);
  void StepChor(Frame& frame);
  void StepNode(Frame& frame);
  void StepNodeList(Frame& frame);
  const minihost::Object* StepPropertyList(Frame& frame);
  void PopFrame();

  SceneForm form_;
  std::vector<Frame> frames_;
  JsonPath path_;
};

// A property's full name: its holder's full name, ".", its own name, up to the first
// holder that is not a property (a node or the choreography, named by its name); a null
// name counts as empty.
std::string FullNameOf(const minihost::Object& property);

}  // namespace scenefile
