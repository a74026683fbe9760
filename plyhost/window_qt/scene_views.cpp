/*
 * Turns the model's plain rows into items of Qt tree widgets. Each filler clears its widget and
 * builds it again from the outline, node or change rows it is given, and keeps in column 0 the
 * index or path that leads back to the row's source. Nesting is rebuilt from flat lists, by parent
 * index for nodes and by depth for properties, so a parent has to come before its children.
 * Colours go through two shared helpers, one for the text and one for the swatch.
 */
#include "plyhost/window_qt/scene_views.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace plyhost {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The alpha is left out of the drawing, so a fully transparent colour still shows its hue;
// ShownValue gives the alpha as text.
QIcon Swatch(const Rgba& color) {
  QPixmap square(14, 14);
  square.fill(Qt::transparent);
  QPainter painter(&square);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(90, 90, 90));
  painter.setBrush(QColor(color[0], color[1], color[2]));
  // The half-pixel offset puts the one-pixel outline on pixel centres: it runs from 0.5 to 13.5
  // and so stays inside the 14 pixels.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2.5, 2.5);
  QIcon icon;
  // The same square when its row is selected: the colour is the point of it.
  icon.addPixmap(square, QIcon::Normal);
  icon.addPixmap(square, QIcon::Selected);
  return icon;
}

// A glyph per node type, so the tree reads at a glance.
QString TypeGlyph(const std::string& type) {
  static const std::pair<const char*, const char*> kGlyphs[] = {
      {"chor", "\u25C6"},      {"model", "\u25A0"},  {"group", "\u25A1"}, {"decal", "\u25E9"},
      {"decalClip", "\u25AB"}, {"light", "\u2600"},  {"camera", "\u25C9"}, {"material", "\u25CF"},
      {"container", "\u25CB"}};
  for (const auto& [name, glyph] : kGlyphs) {
    if (type == name) return QString::fromUtf8(glyph);
  }
  return QStringLiteral("\u00B7");
}

}  // namespace

QString ShownValue(const std::string& json, const std::optional<Rgba>& color) {
  if (color) {
    // Each channel is padded to two hex digits: 0, 10, 255 with alpha 128 gives "#000AFF, alpha
    // 128".
    const QString hex = QStringLiteral("#%1%2%3")
                            .arg((*color)[0], 2, 16, QLatin1Char('0'))
                            .arg((*color)[1], 2, 16, QLatin1Char('0'))
                            .arg((*color)[2], 2, 16, QLatin1Char('0'))
                            .toUpper();
    return hex + QStringLiteral(", alpha %1").arg((*color)[3]);
  }
  return Text(json);
}

int NodeOfProperty(const SceneOutline& outline, const std::string& path) {
  // The first ".properties[" ends the node's part, so a sub-property leads to the same node as its
  // holder. Without one, cut is npos and the whole path is compared.
  const size_t cut = path.find(".properties[");
  const std::string nodePath = path.substr(0, cut);
  for (size_t index = 0; index < outline.nodes.size(); ++index) {
    if (outline.nodes[index].path == nodePath) return static_cast<int>(index);
  }
  return -1;
}

void FillSceneTree(QTreeWidget& tree, const SceneOutline& outline) {
  tree.clear();
  std::vector<QTreeWidgetItem*> items;
  items.reserve(outline.nodes.size());
  for (size_t index = 0; index < outline.nodes.size(); ++index) {
    const OutlineNode& node = outline.nodes[index];
    // items runs parallel to outline.nodes, so a parent's index finds its item directly. A
    // negative parent, or one not made yet, puts the node at the top level.
    QTreeWidgetItem* item = node.parent < 0 || static_cast<size_t>(node.parent) >= items.size()
                                ? new QTreeWidgetItem(&tree)
                                : new QTreeWidgetItem(items[static_cast<size_t>(node.parent)]);
    item->setText(0, TypeGlyph(node.type) + QStringLiteral("  ") + Text(node.name));
    item->setText(1, Text(node.type));
    item->setData(0, kNodeRole, static_cast<int>(index));
    item->setForeground(1, tree.palette().color(QPalette::PlaceholderText));
    items.push_back(item);
  }
  tree.expandAll();
  tree.resizeColumnToContents(0);
}

void FillPropertyTree(QTreeWidget& table, const OutlineNode& node) {
  table.clear();
  std::vector<QTreeWidgetItem*> holders;  // holders[d]: the last item at depth d
  for (const OutlineProperty& property : node.properties) {
    const size_t depth = static_cast<size_t>(property.depth);
    // Depths 0, 1, 1, 2 trace as follows: the first item is top-level, the next two hang under
    // holders[0], the last under holders[1], which is by then the second of the two. The resize
    // drops the holders of deeper or equal depth before the new item takes its place.
    QTreeWidgetItem* item = depth == 0 || depth > holders.size()
                                ? new QTreeWidgetItem(&table)
                                : new QTreeWidgetItem(holders[depth - 1]);
    holders.resize(depth);
    holders.push_back(item);
    item->setText(0, Text(property.name));
    item->setText(1, Text(property.type));
    item->setForeground(1, table.palette().color(QPalette::PlaceholderText));
    if (property.value.empty()) {
      item->setText(2, QStringLiteral("\u2014"));
      item->setForeground(2, table.palette().color(QPalette::PlaceholderText));
    } else {
      item->setText(2, ShownValue(property.value, property.color));
    }
    if (property.color) item->setIcon(2, Swatch(*property.color));
    item->setText(3, property.keyCount == 0 ? QString() : QString::number(property.keyCount));
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(0, kPathRole, Text(property.path));
  }
  table.expandAll();
}

void FillChangeList(QTreeWidget& list, const std::vector<ChangeRow>& changes) {
  list.clear();
  for (const ChangeRow& change : changes) {
    auto* item = new QTreeWidgetItem(&list);
    item->setText(0, Text(change.name));
    item->setText(1, ShownValue(change.before, change.beforeColor));
    if (change.beforeColor) item->setIcon(1, Swatch(*change.beforeColor));
    item->setText(2, QStringLiteral("\u2192"));
    item->setTextAlignment(2, Qt::AlignCenter);
    item->setForeground(2, list.palette().color(QPalette::PlaceholderText));
    item->setText(3, ShownValue(change.after, change.afterColor));
    if (change.afterColor) item->setIcon(3, Swatch(*change.afterColor));
    // The cell stays blank only when both counts are 0; 2 and 2 give "2", 0 and 3 give "0 → 3".
    if (change.keysBefore != 0 || change.keysAfter != 0) {
      item->setText(4, change.keysBefore == change.keysAfter
                           ? QString::number(change.keysAfter)
                           : QStringLiteral("%1 \u2192 %2").arg(change.keysBefore).arg(change.keysAfter));
    }
    item->setData(0, kPathRole, Text(change.path));
  }
}

}  // namespace plyhost
