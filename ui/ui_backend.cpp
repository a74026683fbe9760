#include "ui/ui_backend.h"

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
