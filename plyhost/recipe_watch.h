// A UI backend that hands everything on to another one and notes the settings dialog
// 2003 ended with: when it ends with OK, its switches, values, scope and selected lines
// are read from its controls into a Recipe, whoever drove it (options, a recipe, a script
// or a person). The selection is kept as "all" when every line is selected, else as
// texts where a text selects exactly the selected lines showing it, else as indexes.
#pragma once

#include <optional>

#include "platform/ui_backend.h"
#include "plyhost/recipe.h"

namespace plyhost {

class RecipeWatch final : public UiBackend {
 public:
  explicit RecipeWatch(UiBackend& inner) : inner_(inner) {}

  // The settings of the last dialog 2003 that ended with OK; nothing when none did.
  const std::optional<Recipe>& Settings() const { return settings_; }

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
  std::optional<Recipe> settings_;
};

}  // namespace plyhost
