/*
 * Holds the user's choice in selection_ while the dialog is open and copies it to the inventory
 * only on OK, with Cancel writing its own value instead.
 */
#include "command/pass_kind_dialog.h"

#include "command/about_dialog.h"
#include "command/pass_kinds.h"
#include "command/resource_ids.h"
#include "host/app.h"

namespace plyforge {

PassKindDialog::PassKindDialog(ShadingInventory& inventory)
    : CDialog(kPassKindDialogId, GetMainApplicationWnd()), inventory_(inventory) {
  for (int id = kFirstPassKindRadioId; id <= kLastPassKindRadioId; ++id) {
    // The ids run in kind order: button 2003 gives kind 3.
    const PassKind kind = id - kFirstPassKindRadioId;
    OnClicked(id, [this, kind] { selection_ = kind; });
  }
  OnClicked(kAboutButtonId, [this] { OnAbout(); });
}

bool PassKindDialog::OnInitDialog() {
  const bool focusFirst = CDialog::OnInitDialog();
  CheckRadioButton(kFirstPassKindRadioId, kLastPassKindRadioId, kFirstPassKindRadioId);
  // Matches the button checked above, so OK without a click yields kind 0.
  selection_ = kDiffuseShadingPass;
  return focusFirst;
}

void PassKindDialog::OnOK() {
  inventory_.passKind = selection_;
  CDialog::OnOK();
}

void PassKindDialog::OnCancel() {
  inventory_.passKind = kCancelledPass;
  CDialog::OnCancel();
}

void PassKindDialog::OnAbout() {
  AboutDialog about(this);
  about.DoModal();
}

}  // namespace plyforge
