// The host application's services to a plug-in: the project (redraw requests), the main
// window (owner of the plug-in's dialogs and launches) and the mail/browser launchers.
// The address String is read during the call only; the caller keeps and frees it.
#pragma once

#include "host/string.h"

class CWnd;  // a window of the dialog layer (platform/)

class HProject {
 public:
  HProject(const HProject&) = delete;
  HProject& operator=(const HProject&) = delete;
  void UpdateAllViews(int hint);

 protected:
  HProject() = default;
  ~HProject() = default;
};

HProject* GetHProject();
void RefreshAllTrees();
CWnd* GetMainApplicationWnd();

void LaunchEMail(CWnd* window, const String& address);
void LaunchURL(CWnd* window, const String& address);
