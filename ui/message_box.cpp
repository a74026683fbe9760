/*
 * Forwards the text to the UI backend and ignores the type.
 */
#include "ui/message_box.h"

#include "ui/ui_backend.h"

int AfxMessageBox(std::string_view text, unsigned) {
  UiBackend* backend = GetUiBackend();
  return backend != nullptr ? backend->ShowMessageBox(text) : IDOK;
}
