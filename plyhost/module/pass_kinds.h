// The module's pass kinds as plyhost names them: the word of `--pass KIND` and of the
// summary line, the radio button that chooses the kind in dialog 2002, and the suffix the
// module gives the choreography (which the default output name carries too).
#pragma once

#include <array>
#include <string_view>

namespace plyhost {

inline constexpr int kPassKindDialogId = 2002;
inline constexpr int kUserShadingDialogId = 2003;

struct PassKindInfo {
  std::string_view word;
  int radioId;
  std::string_view suffix;
};

inline constexpr std::array<PassKindInfo, 5> kPassKinds = {{
    {"diffuse", 2000, "_DiffuseShading"},
    {"specularity", 2001, "_Specularity"},
    {"shadow", 2002, "_Shadow"},
    {"dof", 2003, "_Dof"},
    {"user", 2004, "_UserShading"},
}};

inline constexpr std::string_view kUserKindWord = "user";

inline const PassKindInfo* FindPassKind(std::string_view word) {
  for (const PassKindInfo& kind : kPassKinds) {
    if (kind.word == word) return &kind;
  }
  return nullptr;
}

}  // namespace plyhost
