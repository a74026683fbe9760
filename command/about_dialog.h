// AboutDialog: dialog 2023, modal on the window it is given (the pass-kind dialog).
// It shows kModuleFileName and kModuleVersionText; "Send email" and "Check for update"
// hand SUPPORT_MAIL_ADDRESS and UPDATE_PAGE_URL to the host's launchers, parented to the
// host's main window, and leave the dialog open. It keeps no state of its own.
#pragma once

#include "ui/dialog.h"

namespace plyforge {

inline constexpr const char* kModuleFileName = "plyforge.hxt";
inline constexpr const char* kModuleVersionText = "0.2";
// Build-time settings (PLYFORGE_SUPPORT_MAIL_ADDRESS, PLYFORGE_UPDATE_PAGE_URL).
extern const char* const SUPPORT_MAIL_ADDRESS;
extern const char* const UPDATE_PAGE_URL;

class AboutDialog : public CDialog {
 public:
  explicit AboutDialog(CWnd* parent);

  bool OnInitDialog() override;

 private:
  static void OnSendEmail();
  static void OnCheckForUpdate();
};

}  // namespace plyforge
