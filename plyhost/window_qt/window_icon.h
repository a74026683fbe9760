// The window's icon, drawn as the installed plyforge.svg is (layers of a scene, one lit),
// so the running window and the desktop's menu show the same picture without an image
// plug-in. REQUIRES: a QApplication runs.
#pragma once

#include <QIcon>

namespace plyhost {

QIcon PlyforgeIcon();

}  // namespace plyhost
