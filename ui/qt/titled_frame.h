// A group box drawn as desktop dialogs draw one: the frame's top line runs through the
// middle of the title's line, and the title sits on it near the left corner, the line
// broken behind it. Reports itself as a QGroupBox (no meta-object of its own).
#pragma once

#include <QGroupBox>
#include <QRect>

class TitledFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  // Where the title is drawn, with the gap that breaks the line on either side.
  QRect TitleRect() const;
  // The narrowest width that shows the whole title with the corner's indent after it too.
  int NeededWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
