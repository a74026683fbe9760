// The host window's model as its views see it (the Qt view, a Win32 one): the open
// document, the module's menu and its command, undo and redo, the last command's changes,
// the recent files. The model holds every state of the program; a view only shows what
// it answers and hands it the person's choices. Calls that can fail return an empty text
// on success, else the message to show (it names the file and the place). The model is
// free of any toolkit: this header needs only the standard library and two names of the
// dialog layer. REQUIRES: calls come from one thread (the views' event loop).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CWnd;
class UiBackend;

namespace plyhost {

using Rgba = std::array<uint8_t, 4>;

// One property of a node as the property table shows it.
struct OutlineProperty {
  std::string path;   // its place in the document, as the change report names it
  std::string name;   // its own name
  std::string type;   // "color", "float", ...
  std::string value;  // the document's JSON form ("0.5", "\"painted\""); empty when none
  std::optional<Rgba> color;  // a colour's value, for a swatch
  size_t keyCount = 0;
  int depth = 0;  // 0 for the node's own properties, 1 for their sub-properties, ...
};

// One node of the scene tree; nodes[0] is the choreography, a parent comes before its
// children and children in document order.
struct OutlineNode {
  std::string path;  // "chor", "chor.children[0]", "chor.children[0].decals[1]"
  std::string type;  // "chor", "model", "decal", ...
  std::string name;
  int parent = -1;   // index into the outline's nodes
  std::vector<OutlineProperty> properties;  // written order, sub-properties behind their holder
};

struct SceneOutline {
  std::vector<OutlineNode> nodes;
};

// One property the last command changed (the change report's row).
struct ChangeRow {
  std::string path;
  std::string name;  // full name, "Robot.Attributes.DiffuseColor"
  std::string before;
  std::string after;
  std::optional<Rgba> beforeColor;
  std::optional<Rgba> afterColor;
  size_t keysBefore = 0;
  size_t keysAfter = 0;
};

// What a command did. A failed or cancelled one left the scene as it was.
struct CommandResult {
  enum class Kind { kDone, kCancelled, kFailed };
  Kind kind = Kind::kFailed;
  std::string message;       // kFailed: the fault
  bool viewsAsked = false;   // the module called UpdateAllViews
  bool treesAsked = false;   // the module called RefreshAllTrees
};

class WindowModel {
 public:
  virtual ~WindowModel() = default;

  // --- the document
  virtual bool HasDocument() const = 0;
  // "robot.json — Robot", with a leading "*" while changed; the program's name when none.
  virtual std::string Title() const = 0;
  virtual bool Modified() const = 0;
  virtual std::string DocumentPath() const = 0;  // the file opened or last saved
  // A bad file leaves the open document as it was.
  virtual std::string Open(const std::string& path) = 0;
  virtual std::string Revert() = 0;
  // The file Save replaces without asking; empty when Save is to act as Save As (no
  // document, or a pass renamed the scene since it was opened or saved).
  virtual std::string SaveTarget() const = 0;
  // The name Save As proposes: the file's stem plus the suffixes of the passes run since
  // it was opened or saved, in its folder.
  virtual std::string ProposedSavePath() const = 0;
  // Saves atomically; without replace an existing file is refused.
  virtual std::string SaveTo(const std::string& path, bool replace) = 0;
  virtual const SceneOutline& Outline() const = 0;

  // --- the module
  virtual std::vector<std::string> MenuEntries() const = 0;
  // Why the module cannot be used (it names the file); empty when it loaded.
  virtual std::string ModuleProblem() const = 0;
  // Calls the command of that menu entry on the open document, its dialogs shown by
  // `dialogs` and owned by `mainWindow` (GetMainApplicationWnd answers it meanwhile).
  virtual CommandResult RunCommand(int entry, UiBackend& dialogs, CWnd& mainWindow) = 0;
  // The changes of the command whose result the document now holds (none after Open).
  virtual const std::vector<ChangeRow>& Changes() const = 0;
  // The last command's pass, stored count and redraw requests, as the summary line says.
  virtual std::string StatusText() const = 0;

  // --- undo
  virtual bool CanUndo() const = 0;
  virtual bool CanRedo() const = 0;
  virtual std::string Undo() = 0;
  virtual std::string Redo() = 0;

  // --- recent files, newest first
  virtual std::vector<std::string> RecentFiles() const = 0;
};

}  // namespace plyhost
