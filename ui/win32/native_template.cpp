// DLGTEMPLATEEX in memory: the header (version 1, signature 0xFFFF), caption and font,
// then one DLGITEMTEMPLATEEX per control, each starting on a DWORD boundary, its class
// given by the predefined atoms (button, edit, static, list box).
#include <windows.h>

#include "ui/win32/native_strings.h"
#include "ui/win32/native_ui.h"

namespace native_ui {
namespace {

class TemplateWriter {
 public:
  void Word(uint32_t value) { words_.push_back(static_cast<uint16_t>(value)); }
  void Dword(uint32_t value) {
    Word(value & 0xFFFF);
    Word(value >> 16);
  }
  void Short(int value) { Word(static_cast<uint16_t>(static_cast<int16_t>(value))); }
  void Text(const std::string& text) {
    for (wchar_t c : Wide(text)) Word(static_cast<uint16_t>(c));
    Word(0);
  }
  void AlignToDword() {
    if (words_.size() % 2 != 0) Word(0);
  }
  std::vector<uint16_t> Take() { return std::move(words_); }

 private:
  std::vector<uint16_t> words_;
};

bool Has(const ControlShape& control, uint32_t style) { return (control.style & style) != 0; }

struct ItemClass {
  uint16_t atom;
  DWORD style;
};

ItemClass ClassOf(const ControlShape& control) {
  // Check boxes and radio buttons are never automatic here: the layer decides every
  // check state and the window shows it.
  switch (control.kind) {
    case Kind::kPushButton:
      return {0x0080, BS_PUSHBUTTON};
    case Kind::kDefPushButton:
      return {0x0080, BS_DEFPUSHBUTTON};
    case Kind::kCheckBox:
    case Kind::kAutoCheckBox:
      return {0x0080, BS_CHECKBOX};
    case Kind::kRadioButton:
      return {0x0080, BS_RADIOBUTTON};
    case Kind::kAutoRadioButton:
      // BS_NOTIFY: its BN_SETFOCUS tells when the arrow keys land on it.
      return {0x0080, BS_RADIOBUTTON | BS_NOTIFY};
    case Kind::kGroupBox:
      return {0x0080, BS_GROUPBOX};
    case Kind::kEdit: {
      DWORD style = Has(control, kRightAligned) ? ES_RIGHT : ES_LEFT;
      if (Has(control, kDigitsOnly)) style |= ES_NUMBER;
      if (Has(control, kAutoHScroll)) style |= ES_AUTOHSCROLL;
      return {0x0081, style};
    }
    case Kind::kLabel:
      return {0x0082, static_cast<DWORD>(Has(control, kRightAligned) ? SS_RIGHT : SS_LEFT) | SS_NOPREFIX};
    case Kind::kListBox: {
      // The layer sorts; the window keeps the order the layer gives it.
      DWORD style = LBS_NOTIFY;
      if (Has(control, kExtendedSelect)) style |= LBS_EXTENDEDSEL;
      if (Has(control, kNoIntegralHeight)) style |= LBS_NOINTEGRALHEIGHT;
      return {0x0083, style};
    }
  }
  return {0x0082, SS_LEFT};
}

DWORD WindowStyleOf(const ControlShape& control) {
  DWORD style = WS_CHILD | WS_VISIBLE;
  if (Has(control, kGroup)) style |= WS_GROUP;
  if (Has(control, kTabStop)) style |= WS_TABSTOP;
  if (Has(control, kDisabled)) style |= WS_DISABLED;
  if (Has(control, kBorder)) style |= WS_BORDER;
  if (Has(control, kVScroll)) style |= WS_VSCROLL;
  if (Has(control, kHScroll)) style |= WS_HSCROLL;
  return style;
}

}  // namespace

std::vector<uint16_t> BuildDialogTemplate(const DialogShape& shape) {
  TemplateWriter out;
  DWORD style = WS_POPUP | DS_SETFONT;
  if (shape.modalFrame) style |= DS_MODALFRAME;
  if (shape.hasCaption) style |= WS_CAPTION;
  if (shape.systemMenu) style |= WS_SYSMENU;
  out.Word(1);       // dlgVer
  out.Word(0xFFFF);  // signature
  out.Dword(0);      // helpID
  out.Dword(0);      // exStyle
  out.Dword(style);
  out.Word(static_cast<uint32_t>(shape.controls.size()));
  out.Short(0);
  out.Short(0);
  out.Short(shape.width);
  out.Short(shape.height);
  out.Word(0);  // no menu
  out.Word(0);  // the dialog class
  out.Text(shape.caption);
  out.Word(static_cast<uint32_t>(shape.fontPointSize));
  out.Word(FW_NORMAL);
  out.Word(DEFAULT_CHARSET << 8);  // italic 0, then the character set
  out.Text(shape.fontName);
  for (const ControlShape& control : shape.controls) {
    ItemClass itemClass = ClassOf(control);
    out.AlignToDword();
    out.Dword(0);  // helpID
    out.Dword(0);  // exStyle
    out.Dword(WindowStyleOf(control) | itemClass.style);
    out.Short(control.x);
    out.Short(control.y);
    out.Short(control.width);
    out.Short(control.height);
    out.Dword(control.id < 0 ? 0xFFFF : static_cast<uint32_t>(control.id));
    out.Word(0xFFFF);
    out.Word(itemClass.atom);
    out.Text(control.kind == Kind::kEdit || control.kind == Kind::kListBox ? std::string() : control.caption);
    out.Word(0);  // no creation data
  }
  return out.Take();
}

}  // namespace native_ui
