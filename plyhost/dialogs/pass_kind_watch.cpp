#include "plyhost/dialogs/pass_kind_watch.h"

#include "ui/controls.h"
#include "ui/dialog.h"

namespace plyhost {

void PassKindWatch::RunModalLoop(CDialog& dialog) {
  ForwardingBackend::RunModalLoop(dialog);
  // The controls live until DoModal returns, so the choice can still be read here.
  if (dialog.TemplateId() != kPassKindDialogId) return;
  chosen_ = nullptr;
  if (!dialog.HasEnded() || dialog.Result() != IDOK) return;
  for (const PassKindInfo& kind : kPassKinds) {
    const auto* radio = dialog.GetDlgItemAs<CButton>(kind.radioId);
    if (radio != nullptr && radio->GetCheck() == BST_CHECKED) {
      chosen_ = &kind;
      return;
    }
  }
}

}  // namespace plyhost
