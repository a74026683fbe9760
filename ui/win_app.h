// The application object base: one per module, made as a static object of the module.
// The module's start-up calls InitInstance once (with the module's state current) and
// its unload calls ExitInstance once. AfxGetApp answers the current module state's object.
#pragma once

#include "ui/api.h"

class PLYUI_API CWinApp {
 public:
  CWinApp();
  virtual ~CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // The base start-up succeeds; the base exit returns 0.
  virtual bool InitInstance();
  virtual int ExitInstance();
};

// The application object of the current module state; null when it has none.
PLYUI_API CWinApp* AfxGetApp();
