/*
 * Scans a camera's properties by index up to the first null, and scans each match the same way,
 * calling the visitor once per option.
 */
#include "builders/render_options.h"

#include "core/object_types.h"

namespace plyforge {

void ForEachRenderOption(const HCamera& camera, FullNameMatcher& matcher,
                         RenderOptionVisitor& visitor) {
  for (int i = 0;; ++i) {
    const HTreeObject* property = camera.GetPropertyAt(i);
    if (property == nullptr) return;
    matcher.Take(*property);
    if (!matcher.Matches(kRenderOptionsName, object_type::kRenderOptions)) continue;
    for (int j = 0;; ++j) {
      HTreeObject* option = property->GetPropertyAt(j);
      if (option == nullptr) break;
      // Replaces the outer property's name, which is no longer needed.
      matcher.Take(*option);
      visitor.OnRenderOption(*option, matcher);
    }
  }
}

}  // namespace plyforge
