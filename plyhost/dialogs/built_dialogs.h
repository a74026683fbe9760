// The dialog backends `--ui` can name and which of them this plyhost was built with:
// headless always; qt where the Qt backend was built (never in the Windows build); win32
// in the Windows build only. RequireBuiltDialogs is the call's first check: a backend
// named but not built is PlyhostError with exit status 1, "not built", whatever else the
// call gets wrong. The completion script offers the built ones only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plyhost {

inline constexpr std::string_view kAllBackends[] = {"headless", "qt", "win32"};

std::vector<std::string_view> BuiltBackends();
// The refusal of a backend this build lacks.
std::string NotBuiltLine(std::string_view ui);

// Nothing for no --ui, a built backend or an unknown word (the options' check names it).
void RequireBuiltDialogs(const std::optional<std::string>& ui);

}  // namespace plyhost
