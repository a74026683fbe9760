/*
 * Passes MakeQtBackend's result over a C interface, giving up ownership with release().
 */
#include "ui/qt/backend_entry.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "ui/qt/make_qt_backend.h"

extern "C" UiBackend* PlyuiQtMakeBackend(int* argc, char** argv, char* whyNot,
                                         std::size_t whyNotSize) {
  std::string reason;
  std::unique_ptr<UiBackend> backend = MakeQtBackend(*argc, argv, reason);
  if (!backend && whyNot != nullptr && whyNotSize > 0) {
    // One byte is kept for the NUL: a buffer of 8 holds 7 characters of the reason.
    const std::size_t length = std::min(reason.size(), whyNotSize - 1);
    std::memcpy(whyNot, reason.data(), length);
    whyNot[length] = '\0';
  }
  return backend.release();
}
