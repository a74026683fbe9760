#include "ui/ui_backend.h"

#include "ui/message_box.h"
#include "ui/system_metrics.h"
#include "ui/color_dialog.h"
#include "ui/dc.h"
#include "ui/wnd.h"

namespace {

UiBackend* currentBackend = nullptr;

}  // namespace

UiBackend::~UiBackend() {
  if (currentBackend == this) currentBackend = nullptr;
}

void UiBackend::ShowTemplateFault(CDialog&, std::string_view message) {
  ShowMessageBox(message);
}

void UiBackend::FocusChanged(CWnd*) {}

void UiBackend::WindowChanged(CWnd&) {}

void* UiBackend::WindowHandle(const CWnd*) { return nullptr; }

void SetUiBackend(UiBackend* backend) { currentBackend = backend; }

UiBackend* GetUiBackend() { return currentBackend; }

int AfxMessageBox(std::string_view text, unsigned) {
  UiBackend* backend = GetUiBackend();
  return backend != nullptr ? backend->ShowMessageBox(text) : IDOK;
}

int GetSystemMetrics(int index) {
  UiBackend* backend = GetUiBackend();
  return backend != nullptr ? backend->SystemMetric(index) : 1;
}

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

CDC::~CDC() = default;

CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = font_;
  font_ = font;
  return previous;
}

CSize CDC::GetTextExtent(std::string_view text) const {
  UiBackend* backend = GetUiBackend();
  return backend != nullptr ? backend->MeasureText(font_, text) : CSize{};
}

CClientDC::CClientDC(CWnd* window) : CDC(window != nullptr ? window->GetFont() : nullptr) {}
