/*
 * Hands the chooser to the current UI backend, resetting the colour before the backend runs so
 * that a cancelled second run does not keep the first choice.
 */
#include "ui/color_dialog.h"

#include "ui/ui_backend.h"

CColorDialog::CColorDialog(COLORREF initial, uint32_t flags, CWnd* owner)
    : initial_(initial), flags_(flags), owner_(owner), color_(initial) {}

CColorDialog::~CColorDialog() = default;

int CColorDialog::DoModal() {
  UiBackend* backend = GetUiBackend();
  if (backend == nullptr) return IDCANCEL;
  color_ = initial_;
  int result = backend->RunColorDialog(*this);
  if (result != IDOK) color_ = initial_;
  return result == IDOK ? IDOK : IDCANCEL;
}
