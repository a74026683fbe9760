#include "command/pass_kind_dialog.h"

#include "command/about_dialog.h"
#include "command/pass_kinds.h"
#include "command/resource_ids.h"
#include "host/app.h"

namespace plyforge {

PassKindDialog::PassKindDialog(ShadingInventory& inventory)
    : CDialog(PASS_KIND_DIALOG_ID, GetMainApplicationWnd()), inventory_(inventory) {
  for (int id = FIRST_PASS_KIND_RADIO_ID; id <= LAST_PASS_KIND_RADIO_ID; ++id) {
    const PassKind kind = id - FIRST_PASS_KIND_RADIO_ID;
    OnClicked(id, [this, kind] { selection_ = kind; });
  }
  OnClicked(ABOUT_BUTTON_ID, [this] { OnAbout(); });
}

bool PassKindDialog::OnInitDialog() {
  const bool focusFirst = CDialog::OnInitDialog();
  CheckRadioButton(FIRST_PASS_KIND_RADIO_ID, LAST_PASS_KIND_RADIO_ID, FIRST_PASS_KIND_RADIO_ID);
  selection_ = DIFFUSE_SHADING_PASS;
  return focusFirst;
}

void PassKindDialog::OnOK() {
  inventory_.passKind = selection_;
  CDialog::OnOK();
}

void PassKindDialog::OnCancel() {
  inventory_.passKind = CANCELLED_PASS;
  CDialog::OnCancel();
}

void PassKindDialog::OnAbout() {
  AboutDialog about(this);
  about.DoModal();
}

}  // namespace plyforge
