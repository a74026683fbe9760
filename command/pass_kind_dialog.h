// PassKindDialog: dialog 2002, which asks for the pass kind, owned by the host's main
// window. It opens with radio button 2000 set and the selection 0; each radio button
// 2000 + k sets the selection k. OK writes the selection into the inventory's passKind,
// Cancel (also Escape and Close) writes -1; About opens the About dialog on top.
// The inventory is the command's, referred to and not owned; it must outlive the dialog.
#pragma once

#include "core/inventory.h"
#include "ui/dialog.h"

namespace plyforge {

class PassKindDialog : public CDialog {
 public:
  explicit PassKindDialog(ShadingInventory& inventory);

  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnAbout();

  ShadingInventory& inventory_;
  PassKind selection_ = 0;
};

}  // namespace plyforge
