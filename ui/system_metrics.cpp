#include "ui/system_metrics.h"

#include "ui/ui_backend.h"

int GetSystemMetrics(int index) {
  UiBackend* backend = GetUiBackend();
  return backend != nullptr ? backend->SystemMetric(index) : 1;
}
