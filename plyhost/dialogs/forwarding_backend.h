// A UI backend that hands every call on to another one. The watches plyhost puts between
// the module and the real backend derive from it and override only what they observe, so
// nothing a backend answers (a window's native handle included) is lost on the way.
#pragma once

#include "ui/ui_backend.h"

namespace plyhost {

class ForwardingBackend : public UiBackend {
 public:
  explicit ForwardingBackend(UiBackend& inner) : inner_(inner) {}

  void RunModalLoop(CDialog& dialog) override { inner_.RunModalLoop(dialog); }
  int RunColorDialog(CColorDialog& chooser) override { return inner_.RunColorDialog(chooser); }
  int ShowMessageBox(std::string_view text) override { return inner_.ShowMessageBox(text); }
  void ShowTemplateFault(CDialog& dialog, std::string_view message) override {
    inner_.ShowTemplateFault(dialog, message);
  }
  CSize MeasureText(const CFont* font, std::string_view text) override {
    return inner_.MeasureText(font, text);
  }
  int SystemMetric(int index) override { return inner_.SystemMetric(index); }
  void FocusChanged(CWnd* window) override { inner_.FocusChanged(window); }
  void WindowChanged(CWnd& window) override { inner_.WindowChanged(window); }
  void* WindowHandle(const CWnd* window) override { return inner_.WindowHandle(window); }

 private:
  UiBackend& inner_;
};

}  // namespace plyhost
