// The module's pass kinds as plyhost names them: the word of `--pass KIND` and of the
// summary line, the radio button that chooses the kind in dialog 2002, the suffix the
// module gives the choreography (which the default output name carries too), and what
// the pass changes, as the help and the man page say it.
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
  std::string_view changes;
};

inline constexpr std::array<PassKindInfo, 5> kPassKinds = {{
    {"diffuse", 2000, "_DiffuseShading",
     "lights (in the scene and below its containers): Specular and CastShadows off; cameras "
     "in the scene: RenderOptions.ShowShadows off"},
    {"specularity", 2001, "_Specularity",
     "models, groups and material attributes: DiffuseColor black; decal clips of kind 0 and "
     "material clip percentages: 0"},
    {"shadow", 2002, "_Shadow",
     "models, groups and material attributes plain white (the three colours white, the other "
     "attributes 0, Glow off); every decal clip and material clip percentage: 0"},
    {"dof", 2003, "_Dof",
     "the shadow pass's surfaces; cameras in the scene: BackGroundColor black, ShowShadows off, "
     "Dof on; lights (in the scene and below its containers): CastShadows off"},
    {"user", 2004, "_UserShading",
     "the settings of dialog 2003 (options or a recipe) on the objects selected in its list"},
}};

inline constexpr std::string_view kUserKindWord = "user";

inline const PassKindInfo* FindPassKind(std::string_view word) {
  for (const PassKindInfo& kind : kPassKinds) {
    if (kind.word == word) return &kind;
  }
  return nullptr;
}

}  // namespace plyhost
