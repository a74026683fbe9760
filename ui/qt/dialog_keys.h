// The Windows dialog manager's keyboard rules over a dialog's controls, as the Qt backend
// applies them: a group runs, in template order, from a control with the group style (or
// the first control) up to the next one; Tab goes to the next (Shift+Tab the previous)
// enabled tab stop past the radio buttons around the current one, entering a radio
// group at its checked button; an arrow key goes to the next or previous enabled control of the
// current group, wrapping inside it, as GetNextDlgGroupItem does. Labels and group boxes
// never take the focus. Each returns null when no control qualifies. Free of Qt.
// REQUIRES: dialog is open; from is null or one of its controls.
#pragma once

class CDialog;
class CWnd;

CWnd* NextTabStop(const CDialog& dialog, const CWnd* from, bool forward);
CWnd* NextGroupItem(const CDialog& dialog, const CWnd& from, bool forward);
// Whether the dialog manager moves through the group on this control's arrow keys (push
// buttons, check boxes and radio buttons; an edit field or a list keeps its arrows).
bool ArrowsMoveInGroup(const CWnd& control);
