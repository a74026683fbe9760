// System metrics as the UI backend gives them (SM_CXBORDER: the border width in pixels).
// Without a backend every metric is 1.
#pragma once

#include "ui/api.h"
#include "ui/win_types.h"

PLYUI_API int GetSystemMetrics(int index);
