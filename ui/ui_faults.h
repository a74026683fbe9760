// Fault switches of the dialog layer, process-wide, for tests: they make a chosen
// platform call fail so that a dialog's error paths run.
#pragma once

#include "ui/api.h"

// The n-th next CListBox::AddString call fails with LB_ERRSPACE (1 = the next one);
// 0 switches it off.
PLYUI_API void FailNthAddString(int n);
PLYUI_API void ResetUiFaults();
