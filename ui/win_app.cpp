/*
 * Do-nothing defaults for start-up and exit, plus the lookup through module state.
 */
#include "ui/win_app.h"

#include "ui/module_state.h"

CWinApp::CWinApp() = default;

CWinApp::~CWinApp() = default;

bool CWinApp::InitInstance() { return true; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return CurrentModuleState().app; }
