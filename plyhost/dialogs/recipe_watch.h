// A UI backend that hands everything on to another one and notes the settings dialog
// 2003 ended with: when it ends with OK, its switches, values, scope and selected lines
// are read from its controls into a Recipe, whoever drove it (options, a recipe, a script
// or a person). The selection is kept as "all" only when every line is selected and the
// actions selected them all at once (selectAllAsked); else each selected line by its text
// when no other line of the list shows that text, else by its index, so a replay on a
// larger scene selects no line the user never saw.
#pragma once

#include <optional>

#include "plyhost/dialogs/forwarding_backend.h"
#include "plyhost/dialogs/recipe.h"

namespace plyhost {

class RecipeWatch final : public ForwardingBackend {
 public:
  RecipeWatch(UiBackend& inner, bool selectAllAsked)
      : ForwardingBackend(inner), selectAllAsked_(selectAllAsked) {}

  // The settings of the last dialog 2003 that ended with OK; nothing when none did.
  const std::optional<Recipe>& Settings() const { return settings_; }

  void RunModalLoop(CDialog& dialog) override;

 private:
  bool selectAllAsked_;
  std::optional<Recipe> settings_;
};

}  // namespace plyhost
