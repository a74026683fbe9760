// The Qt widget for each kind of dialog control, and what the layer's control shows
// copied into it. MakeControlWidget builds the widget a template asks for (kind, styles,
// caption; placed by the caller), parented to the dialog's window but owned by the
// caller. ShowControlState makes the widget show the control's text, check state,
// swatch (an icon), enabled state, list lines and selection; it changes only what differs.
#pragma once

#include <memory>

#include "ui/resource_set.h"

class CWnd;
class QWidget;

std::unique_ptr<QWidget> MakeControlWidget(const ControlTemplate& control, QWidget& window);
// REQUIRES: widget was made by MakeControlWidget for control's template.
void ShowControlState(const CWnd& control, QWidget& widget);
