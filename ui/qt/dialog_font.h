// The dialogs' font on Linux: DejaVu Sans (Debian package fonts-dejavu-core, installed by
// scripts/setup) registered from its installed file at a fixed pixel size, so a dialog
// lays out the same on every machine whatever fonts the desktop has. LoadDialogFont
// registers the file once per process; it answers nothing and says why in whyNot when
// the file is missing or Qt cannot read it. REQUIRES: a QGuiApplication runs.
#pragma once

#include <optional>
#include <string>

#include <QFont>

inline constexpr const char* kDialogFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDialogFontPackage = "fonts-dejavu-core";
inline constexpr int kDialogFontPixels = 12;

std::optional<QFont> LoadDialogFont(std::string& whyNot);
