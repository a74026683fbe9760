/*
 * Makes Qt widgets from control templates and copies the state of the layer's controls into them.
 * MakeControlWidget picks a maker by kind, then sets the focus policy and object name that do not
 * depend on the maker. ShowControlState runs one way, from control to widget, and may be called
 * again at any time. It compares before it writes, so a repeat with nothing changed leaves the
 * user's cursor, selection and scroll position alone.
 */
#include "ui/qt/control_widgets.h"

#include <optional>

#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QIcon>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSize>
#include <QString>
#include <QVariant>

#include "ui/controls.h"
#include "ui/qt/titled_frame.h"
#include "ui/win_types.h"

namespace {

// Dynamic property holding the colour of the swatch last drawn on a button.
constexpr const char* kSwatchProperty = "swatchColor";

// fromStdString reads the bytes as UTF-8.
QString Text(const std::string& text) { return QString::fromStdString(text); }

// A control without the tab stop still takes the focus by a click, only not by the Tab key.
Qt::FocusPolicy FocusPolicyOf(const ControlTemplate& control) {
  return (control.style & kStyleTabStop) != 0 ? Qt::StrongFocus : Qt::ClickFocus;
}

std::unique_ptr<QWidget> MakeButton(const ControlTemplate& control, QWidget& window) {
  auto button = std::make_unique<QPushButton>(Text(control.caption), &window);
  // Enter belongs to the dialog (it presses the template's default button), not to
  // whichever push button has the focus.
  button->setAutoDefault(false);
  button->setDefault(control.kind == ControlKind::kDefPushButton);
  return button;
}

std::unique_ptr<QWidget> MakeRadioButton(const ControlTemplate& control, QWidget& window) {
  auto radio = std::make_unique<QRadioButton>(Text(control.caption), &window);
  // The layer checks and unchecks the group; Qt must not do it on its own.
  radio->setAutoExclusive(false);
  return radio;
}

// An edit field that keeps digits only, holding its own validator.
class DigitsOnlyEdit : public QLineEdit {
 public:
  explicit DigitsOnlyEdit(QWidget* parent)
      : QLineEdit(parent), digits_(QRegularExpression(QStringLiteral("[0-9]*"))) {
    // setValidator does not take ownership, so the validator is a member and lives as long as the
    // field. It checks what the user types or pastes; text set with setText is not validated.
    setValidator(&digits_);
  }

 private:
  QRegularExpressionValidator digits_;
};

std::unique_ptr<QWidget> MakeEdit(const ControlTemplate& control, QWidget& window) {
  std::unique_ptr<QLineEdit> edit;
  if ((control.style & kStyleDigitsOnly) != 0) {
    edit = std::make_unique<DigitsOnlyEdit>(&window);
  } else {
    edit = std::make_unique<QLineEdit>(&window);
  }
  edit->setFrame((control.style & kStyleBorder) != 0);
  // setAlignment replaces the whole alignment, so the vertical part has to be given again.
  if ((control.style & kStyleRightAligned) != 0) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return edit;
}

std::unique_ptr<QWidget> MakeLabel(const ControlTemplate& control, QWidget& window) {
  auto label = std::make_unique<QLabel>(Text(control.caption), &window);
  // Without this, QLabel would guess the format and could show a caption with tags in it as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(((control.style & kStyleRightAligned) != 0 ? Qt::AlignRight : Qt::AlignLeft) |
                      Qt::AlignTop);
  return label;
}

std::unique_ptr<QWidget> MakeGroupBox(const ControlTemplate& control, QWidget& window) {
  auto box = std::make_unique<TitledFrame>(Text(control.caption), &window);
  // A group box frames its neighbours without covering them: clicks go through it.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

std::unique_ptr<QWidget> MakeListBox(const ControlTemplate& control, QWidget& window) {
  auto list = std::make_unique<QListWidget>(&window);
  // ExtendedSelection lets the user pick several lines with Ctrl and Shift; SingleSelection keeps
  // it to one.
  list->setSelectionMode((control.style & kStyleExtendedSelect) != 0
                             ? QAbstractItemView::ExtendedSelection
                             : QAbstractItemView::SingleSelection);
  list->setHorizontalScrollBarPolicy((control.style & kStyleHScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy((control.style & kStyleVScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                        : Qt::ScrollBarAlwaysOff);
  list->setFrameShape((control.style & kStyleBorder) != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
  // Tells the view that all lines have the same size, so it need not measure each one.
  list->setUniformItemSizes(true);
  list->setWordWrap(false);
  return list;
}

// The swatch a colour-picking push button shows: a square of the colour, outlined so that
// a colour close to the button's own still shows its edge.
QIcon SwatchIcon(QColor color, QSize size, QColor outline) {
  QPixmap square(size);
  square.fill(color);
  QPainter painter(&square);
  painter.setPen(outline);
  // A one-pixel outline reaches one pixel beyond the size given to drawRect: for a square of 13
  // the size must be 12, or the right and bottom edges fall outside.
  painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return QIcon(square);
}

void ShowSwatch(const CButton& control, QAbstractButton& button) {
  std::optional<COLORREF> swatch = control.Swatch();
  if (!swatch) return;
  QColor color(GetRValue(*swatch), GetGValue(*swatch), GetBValue(*swatch));
  // Spares drawing an unchanged swatch again. A button that never had one lacks the property,
  // which then reads as an invalid QColor and equals no real colour.
  if (button.property(kSwatchProperty).value<QColor>() == color && !button.icon().isNull()) return;
  // Slightly lower than a text line: a font height of 17 gives a square of 13.
  int side = button.fontMetrics().height() - 4;
  button.setIconSize(QSize(side, side));
  button.setIcon(SwatchIcon(color, button.iconSize(), button.palette().color(QPalette::WindowText)));
  button.setProperty(kSwatchProperty, color);
}

void ShowButtonState(const CWnd& control, QAbstractButton& button) {
  if (button.text() != Text(control.GetWindowText())) button.setText(Text(control.GetWindowText()));
  // Null for a control that is not a CButton; then only the text is shown.
  auto* layerButton = dynamic_cast<const CButton*>(&control);
  if (layerButton != nullptr) ShowSwatch(*layerButton, button);
  if (layerButton != nullptr && layerButton->HasCheckState()) {
    bool checked = layerButton->GetCheck() == BST_CHECKED;
    if (button.isChecked() != checked) button.setChecked(checked);
  }
}

// Brings lines and selection into step with the control. The lines are filled again only when one
// differs, because clear() also drops the selection and scroll position.
void ShowListState(const CListBox& control, QListWidget& list) {
  bool same = list.count() == control.GetCount();
  // With different counts same is already false, so item() is not asked for a row the widget
  // lacks.
  for (int index = 0; same && index < control.GetCount(); ++index) {
    same = list.item(index)->text() == Text(control.GetText(index));
  }
  if (!same) {
    list.clear();
    QStringList lines;
    lines.reserve(control.GetCount());
    for (int index = 0; index < control.GetCount(); ++index) lines.append(Text(control.GetText(index)));
    list.addItems(lines);
  }
  QItemSelection selection;
  QAbstractItemModel* model = list.model();
  for (int index = 0; index < control.GetCount(); ++index) {
    if (control.GetSel(index) <= 0) continue;
    int last = index;
    while (last + 1 < control.GetCount() && control.GetSel(last + 1) > 0) ++last;
    selection.select(model->index(index, 0), model->index(last, 0));
    // The loop's own increment then goes on behind the run.
    index = last;
  }
  // Compares ranges, not rows: the same rows split in another way are written again, which leaves
  // the same lines selected. After a refill the widget's selection is empty, so this step restores
  // it.
  if (list.selectionModel()->selection() != selection) {
    list.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }
}

}  // namespace

// The widget is a child of window and also held by the returned pointer. The caller must release
// or destroy it before window goes, or it would be deleted twice.
std::unique_ptr<QWidget> MakeControlWidget(const ControlTemplate& control, QWidget& window) {
  std::unique_ptr<QWidget> widget;
  switch (control.kind) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
      widget = MakeButton(control, window);
      break;
    case ControlKind::kCheckBox:
    case ControlKind::kAutoCheckBox:
      widget = std::make_unique<QCheckBox>(Text(control.caption), &window);
      break;
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton:
      widget = MakeRadioButton(control, window);
      break;
    case ControlKind::kEdit:
      widget = MakeEdit(control, window);
      break;
    case ControlKind::kLabel:
      widget = MakeLabel(control, window);
      break;
    case ControlKind::kGroupBox:
      widget = MakeGroupBox(control, window);
      break;
    case ControlKind::kListBox:
      widget = MakeListBox(control, window);
      break;
  }
  // Labels and group boxes keep the policy they were made with, so the tab-stop style has no
  // effect on them.
  if (control.kind != ControlKind::kLabel && control.kind != ControlKind::kGroupBox) {
    widget->setFocusPolicy(FocusPolicyOf(control));
  }
  // Id 1001 gives the name "control1001"; a control with a negative id gets no name.
  if (control.id >= 0) widget->setObjectName(QStringLiteral("control%1").arg(control.id));
  return widget;
}

// Picks the update by the widget's Qt type. Push buttons, check boxes and radio buttons all match
// QAbstractButton and share one path.
void ShowControlState(const CWnd& control, QWidget& widget) {
  if (widget.isEnabled() != control.IsWindowEnabled()) widget.setEnabled(control.IsWindowEnabled());
  QString text = Text(control.GetWindowText());
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    ShowButtonState(control, *button);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
    // setText moves the cursor to the end and clears the undo history, so a field that already
    // shows the text must not be written while the user types.
    if (edit->text() != text) edit->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
    if (label->text() != text) label->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
    if (box->title() != text) box->setTitle(text);
  } else if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    // A list box shows its lines and selection; its window text is not used.
    if (auto* layerList = dynamic_cast<const CListBox*>(&control)) ShowListState(*layerList, *list);
  }
}
