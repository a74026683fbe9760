// PluginApp: the module's single application object. It carries the command driver
// (RunPassCommand), the renaming of the choreography and the pass operations, which
// forward to builders/ and usershading/. While a command runs it refers to that
// command's ShadingInventory (owned by the driver); between commands it refers to none.
// Host pointers are used only within the call that hands them over.
#pragma once

#include "core/inventory.h"
#include "host/scene.h"
#include "host/string.h"
#include "ui/win_app.h"

namespace plyforge {

class PluginApp : public CWinApp {
 public:
  PluginApp();

  // Loads the optional language module, then the base start-up; always succeeds.
  bool InitInstance() override;
  int ExitInstance() override;

  // One command on chor: the pass-kind dialog, the chosen pass, the renaming and the
  // redraw. 1 when a pass was prepared, 0 when cancelled (nothing changed, no redraw).
  int RunPassCommand(HChor* chor);

  // Appends suffix to the choreography's name and, when it is stored in a file of its
  // own, to its file name before a final ".cho". Nothing changes when the name already
  // holds the suffix. Takes over suffix and releases its buffer.
  void RenameChorForPass(HChor* chor, String suffix);

  // The fixed pass builders; each returns 1.
  int BuildDiffuseShadingPass(HChor* chor);
  int BuildSpecularityPass(HChor* chor);
  int BuildShadowPass(HChor* chor);
  int BuildDepthOfFieldPass(HChor* chor);

  // The user defined shading steps on the current inventory.
  // REQUIRES: a command is running (CurrentInventory() is not null).
  int CollectSceneInventory(HChor* chor);
  void FreeSceneInventory();
  void ApplyUserShading(HChor* chor);

  // The running command's inventory; null between commands.
  ShadingInventory* CurrentInventory() const { return inventory_; }

 private:
  // Everything of a command but the redraw: the inventory lives exactly this long.
  // 1 when a pass was prepared and the choreography renamed, 0 when cancelled.
  int PreparePass(HChor* chor);
  // Collection, dialog 2003 and apply: 1 when applied, 0 when the dialog did not end
  // with OK.
  int RunUserShadingSteps(HChor* chor);
  void RedrawHost();

  ShadingInventory* inventory_ = nullptr;
};

}  // namespace plyforge
