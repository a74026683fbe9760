#include "ui/qt/dialog_font.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

std::optional<QFont> LoadDialogFont(std::string& whyNot) {
  static int registered = -2;  // -2: not tried yet; -1: Qt refused the file
  const QString file = QString::fromUtf8(kDialogFontFile);
  if (registered < 0) {
    if (!QFileInfo(file).isFile()) {
      whyNot = std::string("the dialogs' font ") + kDialogFontFile + " is missing (Debian package " +
               kDialogFontPackage + "; scripts/setup installs it)";
      return std::nullopt;
    }
    registered = QFontDatabase::addApplicationFont(file);
  }
  const QStringList families = registered >= 0 ? QFontDatabase::applicationFontFamilies(registered)
                                               : QStringList();
  if (families.isEmpty()) {
    whyNot = std::string("the dialogs' font ") + kDialogFontFile + " cannot be read by Qt";
    return std::nullopt;
  }
  QFont font(families.front());
  font.setPixelSize(kDialogFontPixels);
  // Hinting only along y, as desktops on Linux draw by default: widths stay the font's own.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}
