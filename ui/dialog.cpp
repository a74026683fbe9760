/*
 * Runs a modal dialog from template to result. DoModal builds the controls, lets OnInitDialog fill
 * them, and leaves the backend's loop to deliver input. EndDialog and AbortModal only set flags
 * and the result, so the controls stay alive while a click handler runs. They are destroyed once
 * the loop has returned.
 */
#include "ui/dialog.h"

#include "ui/controls.h"
#include "ui/data_exchange.h"
#include "ui/module_state.h"
#include "ui/ui_backend.h"
#include "ui/win_types.h"

namespace {

std::unique_ptr<CWnd> MakeControl(CWnd* parent, const ControlTemplate& control) {
  // Labels, and a kind value outside this list, become a CStatic.
  switch (control.kind) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
    case ControlKind::kCheckBox:
    case ControlKind::kAutoCheckBox:
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton:
    case ControlKind::kGroupBox:
      return std::make_unique<CButton>(parent, control);
    case ControlKind::kEdit:
      return std::make_unique<CEdit>(parent, control);
    case ControlKind::kListBox:
      return std::make_unique<CListBox>(parent, control);
    case ControlKind::kLabel:
      break;
  }
  return std::make_unique<CStatic>(parent, control);
}

}  // namespace

CDialog::CDialog(int templateId, CWnd* parent) : templateId_(templateId) {
  SetParentWindow(parent);
}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
  const DialogTemplate* found = FindDialogTemplate(templateId_);
  UiBackend* backend = GetUiBackend();
  // A dialog that is already open refuses a second DoModal with -1, and the running one is left
  // untouched.
  if (found == nullptr || backend == nullptr || IsOpen()) return -1;

  ended_ = false;
  aborted_ = false;
  result_ = -1;
  // Windows destroyed meanwhile clear the focus, so a remembered focus is still alive.
  CWnd* previousFocus = CWnd::GetFocus();
  CreateControls(*found);
  // OnInitDialog may already call EndDialog; focus and loop are then skipped and its result is
  // returned.
  if (OnInitDialog() && !ended_) FocusFirstControl();
  if (!ended_) backend->RunModalLoop(*this);
  // A loop that returns before the dialog has ended counts as an abort.
  if (!ended_) AbortModal();

  DestroyChildren();
  template_ = nullptr;
  // The window lets go of the font before the font is destroyed, so GetFont cannot hand out a
  // dangling pointer.
  SetFont(nullptr);
  font_.reset();
  // The old focus comes back only when no window has it now.
  if (previousFocus != nullptr && CWnd::GetFocus() == nullptr) previousFocus->SetFocus();
  return result_;
}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::UpdateData(bool saveAndValidate) {
  // The failed flag lives in this one exchange, so the next UpdateData starts afresh.
  CDataExchange exchange(this, saveAndValidate);
  DoDataExchange(&exchange);
  return !exchange.Failed();
}

void CDialog::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  // After an abort the result stays -1, even if a handler still running calls EndDialog(IDOK).
  if (aborted_) return;
  ended_ = true;
  result_ = result;
}

void CDialog::AbortModal() {
  aborted_ = true;
  ended_ = true;
  result_ = -1;
}

void CDialog::OnClicked(int id, std::function<void()> handler) {
  handlers_[id] = std::move(handler);
}

void CDialog::CreateControls(const DialogTemplate& dialogTemplate) {
  template_ = &dialogTemplate;
  font_ = std::make_unique<CFont>(dialogTemplate.fontName, dialogTemplate.fontPointSize);
  SetFont(font_.get());
  SetWindowText(dialogTemplate.caption);
  for (const ControlTemplate& control : dialogTemplate.controls) {
    AddChild(MakeControl(this, control));
  }
}

// An id without a handler that is neither IDOK nor IDCANCEL is ignored.
void CDialog::DispatchCommand(int id) {
  auto found = handlers_.find(id);
  if (found != handlers_.end()) {
    // A copy, so that a handler may register handlers again while it runs.
    std::function<void()> handler = found->second;
    handler();
  } else if (id == IDOK) {
    OnOK();
  } else if (id == IDCANCEL) {
    OnCancel();
  }
}

void CDialog::FocusFirstControl() {
  for (const auto& child : Children()) {
    if (child->HasStyle(kStyleTabStop) && child->IsWindowEnabled()) {
      child->SetFocus();
      return;
    }
  }
}
