// A UI backend that hands everything on to another one and notes the settings dialog
// 2003 ended with: when it ends with OK, its switches, values, scope and selected lines
// are read from its controls into a Recipe, whoever drove it (options, a recipe, a script
// or a person). The selection is kept as "all" when every line is selected, else as
// texts where a text selects exactly the selected lines showing it, else as indexes.
#pragma once

#include <optional>

#include "plyhost/dialogs/forwarding_backend.h"
#include "plyhost/dialogs/recipe.h"

namespace plyhost {

class RecipeWatch final : public ForwardingBackend {
 public:
  explicit RecipeWatch(UiBackend& inner) : ForwardingBackend(inner) {}

  // The settings of the last dialog 2003 that ended with OK; nothing when none did.
  const std::optional<Recipe>& Settings() const { return settings_; }

  void RunModalLoop(CDialog& dialog) override;

 private:
  std::optional<Recipe> settings_;
};

}  // namespace plyhost
