/*
 * Runs one menu entry on the model with a Win32 dialog backend that lives only for that call.
 */
#include "plyhost/window_win32/command_runner.h"

#include "ui/win32/win32_backend.h"
#include "ui/wnd.h"

namespace plyhost {

CommandResult RunCommandOverWindow(WindowModel& model, int entry, void* hostWindow) {
  Win32Backend dialogs;
  dialogs.ShowHostWindowAs(hostWindow);
  CWnd mainWindow;
  return model.RunCommand(entry, dialogs, mainWindow);
}

}  // namespace plyhost
