// Starting the Qt backend for a program: MakeQtBackend returns a QtBackend (as a
// UiBackend, so callers need no Qt headers) on the running QApplication, or on one it
// starts from argc/argv and hands to the backend. It returns null with the reason in
// whyNot when there is no display (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM all
// unset or empty), Qt's platform cannot start (a trial start in a child process finds
// it, since Qt ends a process whose platform fails) or the dialogs' font is missing.
// REQUIRES: argc and argv outlive the backend.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/ui_backend.h"

std::unique_ptr<UiBackend> MakeQtBackend(int& argc, char** argv, std::string& whyNot);

// Why Qt would have no display with these environment values (each may be null), or
// nothing when one of them names a display or platform.
std::optional<std::string> NoDisplayReason(const char* display, const char* waylandDisplay,
                                           const char* qpaPlatform);
