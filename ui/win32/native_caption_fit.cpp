// Captions wider than their template place, as the Qt backend widens them: each label,
// check box, radio button and push button whose text (in its own font, plus what Windows
// draws beside it) does not fit grows into the free room up to its row's next control and
// the dialog's edge, keeping a small margin; where that room is short, a column of the
// missing width opens at the control's right edge: what lies right of it moves right,
// what spans it (group boxes, the dialog) grows. Tops and heights stay the template's.
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/win32/native_ui.h"

namespace native_ui {
namespace {

struct Placed {
  HWND window = nullptr;
  RECT place{};  // client coordinates of the dialog
  int needed = 0;
  bool frame = false;
};

// What the control's caption needs, or 0 when it has none to fit.
int NeededWidth(HWND control, HWND dialog) {
  wchar_t name[16] = {};
  GetClassNameW(control, name, 16);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  const int length = GetWindowTextLengthW(control);
  if (length == 0) return 0;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
  HDC paint = GetDC(control);
  HGDIOBJ old = SelectObject(paint, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(paint, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(paint, old);
  ReleaseDC(control, paint);
  RECT units{0, 0, 4, 8};
  MapDialogRect(dialog, &units);  // 4 dialog units across: one average character
  // A left-aligned label only: a centred or right-aligned one would move its text.
  if (lstrcmpiW(name, L"Static") == 0) return (style & SS_TYPEMASK) == SS_LEFT ? size.cx + 1 : 0;
  if (lstrcmpiW(name, L"Button") != 0) return 0;
  const LONG kind = style & BS_TYPEMASK;
  if (kind == BS_GROUPBOX) return 0;
  if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON) {
    // The frame and 3 dialog units of padding on each side.
    return size.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 2 * (3 * units.right / 4) + 2;
  }
  // A check box or radio button: the mark, the gap Windows leaves, the text.
  return size.cx + GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) + 4;
}

bool SameRow(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

bool Inside(const RECT& inner, const RECT& frame) {
  return inner.left >= frame.left && inner.right <= frame.right && inner.top >= frame.top &&
         inner.bottom <= frame.bottom;
}

}  // namespace

void FitCaptions(Handle dialogHandle) {
  HWND dialog = static_cast<HWND>(dialogHandle);
  std::vector<Placed> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    Placed placed;
    placed.window = child;
    GetWindowRect(child, &placed.place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.place), 2);
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    placed.frame = lstrcmpiW(name, L"Button") == 0 && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
    placed.needed = NeededWidth(child, dialog);
    controls.push_back(placed);
  }
  RECT client{};
  GetClientRect(dialog, &client);
  RECT margins{0, 0, 4, 0};
  MapDialogRect(dialog, &margins);
  const int margin = margins.right;  // 4 dialog units
  int grown = 0;
  bool widened = false;
  for (Placed& control : controls) {
    RECT& place = control.place;
    const int width = place.right - place.left;
    if (control.needed <= width) continue;
    // The room up to the nearest right neighbour of its row (not a frame holding it), the
    // frame that holds it, and the dialog's edge, each as far as in the template up to a margin.
    int limit = client.right - std::min(margin, std::max(0, static_cast<int>(client.right - place.right)));
    for (const Placed& other : controls) {
      if (&other == &control) continue;
      const RECT& at = other.place;
      if (other.frame && Inside(place, at)) {
        limit = std::min(limit, static_cast<int>(at.right) - std::min(margin, static_cast<int>(at.right - place.right)));
      } else if (!other.frame && SameRow(place, at) && at.left >= place.right) {
        limit = std::min(limit, static_cast<int>(at.left) - std::min(margin, static_cast<int>(at.left - place.right)));
      }
    }
    const int missing = control.needed - (limit - place.left);
    if (missing > 0) {
      const LONG edge = place.right;
      for (Placed& other : controls) {
        if (&other == &control) continue;
        if (other.place.left >= edge) {
          other.place.left += missing;
          other.place.right += missing;
        } else if (other.place.right > edge) {
          other.place.right += missing;
        }
      }
      client.right += missing;
      grown += missing;
    }
    place.right = place.left + control.needed;
    widened = true;
  }
  if (!widened) return;
  for (const Placed& control : controls) {
    MoveWindow(control.window, control.place.left, control.place.top, control.place.right - control.place.left,
               control.place.bottom - control.place.top, FALSE);
  }
  if (grown > 0) {
    RECT frame{};
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + grown, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace native_ui
