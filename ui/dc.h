// Drawing contexts, for measuring text the way a control draws it: a CClientDC of a
// window starts with that window's font; SelectObject swaps the font and returns the old.
// GetTextExtent asks the UI backend for the width and height of one line in pixels
// (0 x 0 without a backend).
#pragma once

#include <string_view>

#include "ui/api.h"
#include "ui/win_types.h"

class CFont;
class CWnd;

class PLYUI_API CDC {
 public:
  virtual ~CDC();
  CFont* SelectObject(CFont* font);
  CSize GetTextExtent(std::string_view text) const;

 protected:
  explicit CDC(CFont* font) : font_(font) {}

 private:
  CFont* font_;
};

class PLYUI_API CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
};
