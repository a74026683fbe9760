// Driving plyhost.exe's live host window from another process with window messages, as a
// person's clicks arrive: the window found by its class and process, menu items chosen
// (WM_COMMAND), the module's dialogs and the common file dialogs found by their owner,
// their buttons clicked (BM_CLICK, posted, as a click does not wait for what it opens).
// Plain C++ types; handles are HWNDs. Waits poll and give up after `kWaitMs`.
#pragma once

#include <string>
#include <vector>

namespace host_driver {

using Handle = void*;
inline constexpr unsigned kWaitMs = 20000;

// The visible host window of process `processId`; null when none showed in time.
Handle WaitForHostWindow(unsigned long processId);
// The enabled, visible dialog (#32770) owned by `owner`; null when none showed in time.
Handle WaitForDialogOwnedBy(Handle owner);
// Waits until `owner` is enabled again and owns no dialog (a command or chooser ended).
bool WaitUntilIdle(Handle owner);
// Waits until the window's title is `title` (UTF-8).
bool WaitForTitle(Handle window, const std::string& title);

void Choose(Handle window, int menuId);     // WM_COMMAND as the menu sends it
void Click(Handle dialog, int controlId);    // BM_CLICK on the control
void PressEnter(Handle dialog);              // WM_COMMAND IDOK, as the dialog manager sends it
void PressEscape(Handle dialog);             // WM_COMMAND IDCANCEL
// Keys typed as the keyboard types them (SendInput: to the active window, the key state
// kept), each pressed and released, a pause after each.
void TypeKeys(const std::vector<unsigned short>& virtualKeys);
// The file name typed into a common Open or Save As dialog, then its Open/Save pressed.
void AnswerFileDialog(Handle dialog, const std::string& path);
std::string Title(Handle window);
Handle OwnerOf(Handle window);
void Close(Handle window);  // WM_CLOSE

}  // namespace host_driver
