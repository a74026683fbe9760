/*
 * Passes only the text to the UI backend; type is ignored.
 */
#include "platform/message_box.h"

#include "platform/ui_backend.h"

int AfxMessageBox(std::string_view text, unsigned) {
  UiBackend* backend = GetUiBackend();
  return backend != nullptr ? backend->ShowMessageBox(text) : IDOK;
}
