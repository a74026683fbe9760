// The scene as the window's tree and property table show it: every node with its type,
// name and place, every property with its value in the document's JSON form, read from
// the scene's canonical text, so the table shows exactly what Save would write. Places
// are spelled as the change report spells them, so a changed property is found by its
// path. No recursion: an explicit stack walks nodes and property lists.
#pragma once

#include <string_view>

#include "minihost/scene.h"
#include "plyhost/window/window_model.h"

namespace plyhost {

SceneOutline OutlineOf(const minihost::Scene& scene);
// The same from a canonical document's text. REQUIRES: text is a valid scene document.
SceneOutline OutlineOfText(std::string_view text);

// The colour a JSON value "[r, g, b, a]" gives, else nothing.
std::optional<Rgba> ColorOfJson(std::string_view json);

}  // namespace plyhost
