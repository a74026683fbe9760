// Filling the window's three views from the model's answers: the scene tree (each node's
// name and type), the property tree of one node (name, type, value with a swatch for a
// colour, key count; sub-properties under their holder) and the changes list (name,
// before and after with swatches, keys). Each item keeps what finds it again: a tree item
// its node's index (kNodeRole), a property or change item its path (kPathRole).
// REQUIRES: a QApplication runs.
#pragma once

#include <QString>
#include <QTreeWidget>
#include <vector>

#include "plyhost/window/window_model.h"

namespace plyhost {

inline constexpr int kNodeRole = Qt::UserRole;
inline constexpr int kPathRole = Qt::UserRole + 1;

void FillSceneTree(QTreeWidget& tree, const SceneOutline& outline);
void FillPropertyTree(QTreeWidget& table, const OutlineNode& node);
void FillChangeList(QTreeWidget& list, const std::vector<ChangeRow>& changes);

// A property value as the views show it: a colour "#C8B4A0, alpha 255", text as JSON.
QString ShownValue(const std::string& json, const std::optional<Rgba>& color);
// The node whose property lies at path ("chor.children[0].properties[0]..."), else -1.
int NodeOfProperty(const SceneOutline& outline, const std::string& path);

}  // namespace plyhost
