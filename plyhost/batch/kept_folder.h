// --parents: the folder an input's output keeps under --out-dir, as `cp --parents` keeps
// it: the input's own relative folder with `.` parts and repeated separators dropped
// (`./a//b/scene.json` keeps `a/b`), its parts joined by '/'. On Windows '\\' separates
// too. An input that is `-`, absolute (on Windows also a drive or UNC path) or has a `..`
// part keeps no folder inside --out-dir: KeptFolder throws PlyhostError (exit status 2)
// naming it.
#pragma once

#include <string>

namespace plyhost {

// "" when the input names no folder.
std::string KeptFolder(const std::string& input);

}  // namespace plyhost
