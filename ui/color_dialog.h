// The platform's colour chooser: run modally with an initial colour, chooser flags and
// an owner window. DoModal returns IDOK with the chosen colour in GetColor(), or IDCANCEL
// with GetColor() still the initial colour (also when no UI backend is set).
#pragma once

#include <cstdint>

#include "ui/api.h"
#include "ui/win_types.h"

class CWnd;

class PLYUI_API CColorDialog {
 public:
  explicit CColorDialog(COLORREF initial = 0, uint32_t flags = 0, CWnd* owner = nullptr);
  virtual ~CColorDialog();

  virtual int DoModal();
  COLORREF GetColor() const { return color_; }

  COLORREF InitialColor() const { return initial_; }
  uint32_t Flags() const { return flags_; }
  CWnd* Owner() const { return owner_; }
  // The backend sets the chosen colour before it answers IDOK.
  void SetColor(COLORREF color) { color_ = color; }

 private:
  COLORREF initial_;
  uint32_t flags_;
  CWnd* owner_;
  COLORREF color_;
};
