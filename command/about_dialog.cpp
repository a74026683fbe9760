/*
 * Sets up the About dialog in two stages: the constructor ties the two buttons to static handlers,
 * and OnInitDialog fills the labels once the base class has run. Each handler asks for the main
 * window at the click and hands a host launcher a String built from the build-time text.
 */
#include "command/about_dialog.h"

#include "command/resource_ids.h"
#include "host/app.h"
#include "host/string.h"

#ifndef PLYFORGE_SUPPORT_MAIL_ADDRESS
#error "PLYFORGE_SUPPORT_MAIL_ADDRESS is set by the build"
#endif
#ifndef PLYFORGE_UPDATE_PAGE_URL
#error "PLYFORGE_UPDATE_PAGE_URL is set by the build"
#endif

namespace plyforge {

const char* const SUPPORT_MAIL_ADDRESS = PLYFORGE_SUPPORT_MAIL_ADDRESS;
const char* const UPDATE_PAGE_URL = PLYFORGE_UPDATE_PAGE_URL;

namespace {

void SetLabel(const CDialog& dialog, int id, const char* text) {
  // A template lacking this control, as a translated one may, just goes without the text.
  if (CWnd* label = dialog.GetDlgItem(id)) label->SetWindowText(text);
}

}  // namespace

AboutDialog::AboutDialog(CWnd* parent) : CDialog(kAboutDialogId, parent) {
  OnClicked(kAboutSendEmailButtonId, [] { OnSendEmail(); });
  OnClicked(kAboutCheckUpdateButtonId, [] { OnCheckForUpdate(); });
}

bool AboutDialog::OnInitDialog() {
  const bool focusFirst = CDialog::OnInitDialog();
  SetLabel(*this, kAboutNameLabelId, kModuleFileName);
  SetLabel(*this, kAboutVersionLabelId, kModuleVersionText);
  return focusFirst;
}

void AboutDialog::OnSendEmail() {
  CWnd* mainWindow = GetMainApplicationWnd();
  const String address(SUPPORT_MAIL_ADDRESS);
  LaunchEMail(mainWindow, address);
}

void AboutDialog::OnCheckForUpdate() {
  CWnd* mainWindow = GetMainApplicationWnd();
  const String address(UPDATE_PAGE_URL);
  LaunchURL(mainWindow, address);
}

}  // namespace plyforge
