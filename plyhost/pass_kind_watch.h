// A UI backend that hands everything on to another one and notes the pass kind the user
// chose: the radio button checked in dialog 2002 when it ended with OK. plyhost needs it
// when the dialogs were played from a script or by a person (summary line, output name).
#pragma once

#include "plyhost/pass_kinds.h"
#include "platform/ui_backend.h"

namespace plyhost {

class PassKindWatch final : public UiBackend {
 public:
  explicit PassKindWatch(UiBackend& inner) : inner_(inner) {}

  // The kind of the last dialog 2002 that ended with OK; null when none did.
  const PassKindInfo* ChosenKind() const { return chosen_; }

  void RunModalLoop(CDialog& dialog) override;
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

 private:
  UiBackend& inner_;
  const PassKindInfo* chosen_ = nullptr;
};

}  // namespace plyhost
