#include "plyhost/dialogs/built_dialogs.h"

#include <algorithm>

#include "plyhost/cli/commands.h"

namespace plyhost {

void RequireBuiltDialogs(const std::optional<std::string>& ui) {
  if (!ui) return;
  if (std::find(std::begin(kAllBackends), std::end(kAllBackends), *ui) == std::end(kAllBackends)) {
    return;
  }
  const std::vector<std::string_view> built = BuiltBackends();
  if (std::find(built.begin(), built.end(), *ui) != built.end()) return;
  throw PlyhostError(kExitFailure, NotBuiltLine(*ui));
}

}  // namespace plyhost
