/*
 * Measures text through the current UI backend in the selected font; the context only borrows its
 * font pointers and never frees them.
 */
#include "ui/dc.h"

#include "ui/ui_backend.h"
#include "ui/wnd.h"

CDC::~CDC() = default;

CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = font_;
  font_ = font;
  return previous;
}

CSize CDC::GetTextExtent(std::string_view text) const {
  UiBackend* backend = GetUiBackend();
  return backend != nullptr ? backend->MeasureText(font_, text) : CSize{};
}

CClientDC::CClientDC(CWnd* window) : CDC(window != nullptr ? window->GetFont() : nullptr) {}
