/*
 * Shows a scene in a plain Win32 window and turns menu choices, shortcuts, drops and list
 * selections into calls on the model. The entry function makes the window, posts the first scene
 * to it and runs the message loop; the window procedure finds the object behind the handle and
 * passes messages on to it. The views are filled from the model again after a change, with
 * shownNode_ saying whose properties are listed. running_ holds off a second command, an open or a
 * close while a command's dialogs pump messages, and filling_ mutes the notifications that
 * refilling causes.
 */
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/win32/native_strings.h"
#include "plyhost/cli/exit_status.h"
#include "plyhost/window/window_model.h"
#include "plyhost/window_win32/command_runner.h"
#include "plyhost/window_win32/host_window.h"
#include "plyhost/window_win32/host_window_ids.h"

namespace plyhost {
namespace {

using native_ui::Utf8;
using native_ui::Wide;
namespace ids = win32_host;

constexpr UINT kOpenSceneMessage = WM_APP + 1;  // lParam: a new std::wstring, the file
// Pairs of label and pattern, each ended by a null; the literal's own terminator adds the second
// null that ends the whole list.
constexpr wchar_t kSceneFilter[] = L"Scene files (*.json)\0*.json\0All files (*.*)\0*.*\0";

UINT DpiOf(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up at run time, so the program still loads where user32.dll has no such function. Then,
  // or with no window yet, the screen's DPI is taken, and 96 if that reads as 0.
  static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  UINT dpi = getDpi != nullptr && window != nullptr ? getDpi(window) : 0;
  if (dpi == 0) {
    HDC screen = GetDC(nullptr);
    dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
  }
  return dpi != 0 ? dpi : 96;
}

std::wstring FileNameOf(const std::string& path) {
  return std::filesystem::path(Wide(path)).filename().wstring();
}

std::wstring FolderOf(const std::string& path) {
  return std::filesystem::path(Wide(path)).parent_path().wstring();
}

// A menu text with a mnemonic: the module's own "&" kept, else its first letter.
std::wstring WithMnemonic(const std::string& text, int entry) {
  // An entry without a text is named by its index: entry 3 becomes "Command 3" and then "&Command
  // 3".
  std::wstring shown = text.empty() ? L"Command " + std::to_wstring(entry) : Wide(text);
  if (shown.find(L'&') == std::wstring::npos) shown.insert(shown.begin(), L'&');
  return shown;
}

std::wstring Doubled(std::wstring text, wchar_t sign) {
  // The step of 2 jumps over the pair just made; a step of 1 would find the second sign again and
  // never end. "A&B" becomes "A&&B", which a menu or heading shows as "A&B".
  for (size_t at = text.find(sign); at != std::wstring::npos; at = text.find(sign, at + 2)) {
    text.insert(at, 1, sign);
  }
  return text;
}

// The window keeps a raw pointer to this object in its user data, so the object must stay at its
// address from Create until the window is destroyed.
class HostWindow {
 public:
  explicit HostWindow(WindowModel& model) : model_(model) {}
  // Only the fonts and the shortcut table are freed here. Windows destroys the child windows and
  // the attached menu bar, with its popups, together with the window.
  ~HostWindow() {
    for (HFONT font : {font_, boldFont_}) {
      if (font != nullptr) DeleteObject(font);
    }
    if (accelerators_ != nullptr) DestroyAcceleratorTable(accelerators_);
  }

  bool Create(std::string& whyNot);
  int Loop();
  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void MakeViews();
  void MakeMenus();
  void MakeFonts();
  void Layout();
  void FitColumns();
  // Converts a length given for 96 DPI to the window's DPI: at 144 DPI, 14 becomes 21.
  int Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }

  void Command(int id);
  void ChooseAndOpen();
  bool OpenFile(const std::wstring& path);
  bool Save();
  bool SaveAs();
  void Revert();
  void Undo();
  void Redo();
  void RunEntry(int entry);
  bool MayLeaveScene();

  // The whole document shown anew (Open, Revert, Undo, Redo): the tree, the property list,
  // the changes and the state. A command redraws only what it asked for (RunEntry).
  void RedrawAll();
  void RedrawTree();
  void RedrawProperties();
  void ShowChanges();
  void ShowState();
  void FillRecentMenu();
  void FillPluginsMenu();
  void SelectChange(int row);
  void ShowFault(const wchar_t* what, const std::string& message);

  // Swatches: one image per colour shown, in the list's small image list (the list owns
  // it and destroys it with itself).
  int SwatchOf(HIMAGELIST images, const Rgba& color);

  WindowModel& model_;
  HWND window_ = nullptr;
  HWND tree_ = nullptr;
  HWND properties_ = nullptr;
  HWND changes_ = nullptr;
  HWND status_ = nullptr;
  HWND sceneHeading_ = nullptr;
  HWND propertiesHeading_ = nullptr;
  HWND changesHeading_ = nullptr;
  HMENU fileMenu_ = nullptr;
  HMENU editMenu_ = nullptr;
  HMENU recentMenu_ = nullptr;
  HMENU pluginsMenu_ = nullptr;
  HACCEL accelerators_ = nullptr;
  HFONT font_ = nullptr;
  HFONT boldFont_ = nullptr;
  UINT dpi_ = 96;
  // Runs parallel to the outline's nodes: nodeItems_[i] is the tree item of nodes[i]. RedrawTree
  // rebuilds it with the tree.
  std::vector<HTREEITEM> nodeItems_;
  // The paths behind the Recent files menu as it was last filled. Command turns a menu id into an
  // index here, so menu and list must change together.
  std::vector<std::string> recent_;
  // An index into the outline's nodes, -1 for none. The outline may shrink under it, so it is
  // checked against the size wherever it is used as an index.
  int shownNode_ = -1;
  // Set while a command runs. The module's modal dialogs keep dispatching messages to this window,
  // so opening, dropping, closing and the menu commands check it.
  bool running_ = false;
  bool filling_ = false;  // the views are being filled: their notifications are not choices
};

// Builds the window in a fixed order: class, window, fonts, views, menus, then the first filling
// and layout. On failure it returns false with the reason in whyNot.
bool HostWindow::Create(std::string& whyNot) {
  // Registers the tree, list and status bar classes; MakeViews could not create those controls
  // before this.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &HostWindow::Procedure;
  windowClass.hInstance = instance;
  // LR_SHARED leaves the icons to the system, so nothing here destroys them.
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0,
                                                    LR_DEFAULTSIZE | LR_SHARED));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = ids::kWindowClass;
  // A class left registered by an earlier window of this process is used again rather than taken
  // as a failure.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    whyNot = "the window class cannot be registered";
    return false;
  }
  // There is no window to ask yet, so the first size is scaled by the screen's DPI. Once the
  // window has landed on a monitor its own DPI replaces this, before fonts and views are made.
  dpi_ = DpiOf(nullptr);
  // The last argument, this, comes back to Procedure in WM_NCCREATE.
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, ids::kWindowClass,
                            Wide(model_.Title()).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, Scaled(1120), Scaled(720), nullptr, nullptr,
                            instance, this);
  if (window_ == nullptr) {
    whyNot = "no window can be made (no display)";
    return false;
  }
  dpi_ = DpiOf(window_);
  MakeFonts();
  MakeViews();
  MakeMenus();
  // Needs both the views and the menus: it fills the former and enables or grays items in the
  // latter.
  RedrawAll();
  Layout();
  return true;
}

// Returns the exit code given to PostQuitMessage, or kExitFailure when fetching a message fails.
int HostWindow::Loop() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  SetFocus(tree_);
  // Told once the window is shown, so the message box has a visible owner.
  if (!model_.ModuleProblem().empty()) ShowFault(L"The module cannot be used", model_.ModuleProblem());
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    // GetMessageW answers -1 on an error, which a plain test against 0 would take for a message.
    if (got == -1) return kExitFailure;
    // Shortcuts go first: IsDialogMessageW dispatches the messages it handles itself, and a key it
    // took would not reach the shortcut table.
    if (TranslateAcceleratorW(window_, accelerators_, &message) != 0) continue;
    // Tab, the arrows and the headings' mnemonics move between the views as in a dialog.
    if (IsDialogMessageW(window_, &message) != 0) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

// Windows calls this through a plain function pointer, so the object is fetched from the window's
// user data. Messages that come before the pointer is stored, or before the tree exists, get the
// default handling, because OnMessage works on the child windows.
LRESULT CALLBACK HostWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<HostWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Set here already, since CreateWindowExW has not returned yet and Create has no handle to
    // store.
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->tree_ == nullptr) {
    if (message == WM_NCCREATE) {
      // Non-client parts scale with the monitor where Windows does it (per-monitor v1).
      using EnableScalingFn = BOOL(WINAPI*)(HWND);
      const auto enable = reinterpret_cast<EnableScalingFn>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"user32.dll"), "EnableNonClientDpiScaling")));
      if (enable != nullptr) enable(window);
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

LRESULT HostWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // The status bar moves itself to the bottom edge on WM_SIZE; Layout then reads its height,
      // so it has to come second.
      SendMessageW(status_, WM_SIZE, 0, 0);
      Layout();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {Scaled(480), Scaled(320)};
      return 0;
    }
    case 0x02E0: {  // WM_DPICHANGED: the suggested rectangle, the fonts at the new DPI
      // Changed first, because the fonts and each Scaled length below are worked out from it.
      dpi_ = HIWORD(wParam);
      MakeFonts();
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      // The two lists are filled again because their swatch images are made for one DPI and do not
      // grow with the fonts.
      RedrawProperties();
      ShowChanges();
      Layout();
      return 0;
    }
    case WM_COMMAND:
      // A menu choice and a shortcut both have lParam 0, the shortcut with 1 in the high word.
      // From a control only code 0 is let through, so its other notifications do not count as
      // commands.
      if (lParam == 0 || HIWORD(wParam) == 0) Command(LOWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Deleting and selecting items while a view is refilled sends the same notifications as a
      // person's click; taking them as choices would move shownNode_.
      if (filling_) return 0;
      if (header->idFrom == ids::kSceneTree && header->code == TVN_SELCHANGEDW) {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        // The item's lParam is the node index that RedrawTree stored. With no item selected the
        // node is -1 and the property list becomes empty.
        const int node = change->itemNew.hItem != nullptr ? static_cast<int>(change->itemNew.lParam) : -1;
        if (node != shownNode_) {
          shownNode_ = node;
          RedrawProperties();
        }
      } else if (header->idFrom == ids::kChangesList && header->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Only the step from unselected to selected counts. The same notification also comes for a
        // focus change and for the row that loses the selection.
        if ((change->uNewState & LVIS_SELECTED) != 0 && (change->uOldState & LVIS_SELECTED) == 0) {
          SelectChange(change->iItem);
        }
      }
      return 0;
    }
    case WM_DROPFILES: {
      auto drop = reinterpret_cast<HDROP>(wParam);
      // The first call gives the length without the terminator, hence the extra character. Only
      // the first of several dropped files is taken.
      std::vector<wchar_t> name(DragQueryFileW(drop, 0, nullptr, 0) + 1);
      const bool got = !name.empty() && DragQueryFileW(drop, 0, name.data(), static_cast<UINT>(name.size())) > 0;
      DragFinish(drop);
      // Opened once the drop is over, so that the source is not kept waiting on a question.
      if (got && !running_) {
        PostMessageW(window_, kOpenSceneMessage, 0, reinterpret_cast<LPARAM>(new std::wstring(name.data())));
      }
      return 0;
    }
    case kOpenSceneMessage: {
      // The message owns the string. It is copied and freed before OpenFile, which may wait on a
      // question for the person.
      std::wstring* path = reinterpret_cast<std::wstring*>(lParam);
      const std::wstring file = *path;
      delete path;
      OpenFile(file);
      return 0;
    }
    case WM_CLOSE:
      // Returning without DestroyWindow keeps the window open: during a command, or when the
      // person cancels or the saving fails.
      if (running_ || !MayLeaveScene()) return 0;
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      // Properties set on a window have to be removed before it is gone; CountRedraw put these
      // there.
      RemovePropW(window_, ids::kTreeRedrawsProperty);
      RemovePropW(window_, ids::kPropertyRedrawsProperty);
      PostQuitMessage(kExitDone);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

// Makes the normal and the bold font for the current dpi_ and hands them to the controls that
// exist. It runs before the views are made, at the end of MakeViews and on each DPI change, hence
// the null checks.
void HostWindow::MakeFonts() {
  for (HFONT font : {font_, boldFont_}) {
    if (font != nullptr) DeleteObject(font);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  // The metrics are the system DPI's; the window's monitor may differ.
  HDC screen = GetDC(nullptr);
  const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // If the system metrics could not be read, the zeroed structure leaves a height of 0. A 9-point
  // face is then used: at 96 DPI, 9 * 96 / 72 gives -12, negative because it means character
  // height.
  if (face.lfHeight == 0) face.lfHeight = -MulDiv(9, systemDpi, 72);
  // Carries the height from the system's DPI to the window's: -12 at 96 becomes -18 at 144.
  face.lfHeight = MulDiv(face.lfHeight, static_cast<int>(dpi_), systemDpi != 0 ? systemDpi : 96);
  font_ = CreateFontIndirectW(&face);
  face.lfWeight = FW_BOLD;
  boldFont_ = CreateFontIndirectW(&face);
  for (HWND child : {tree_, properties_, changes_, status_}) {
    if (child != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  }
  for (HWND heading : {sceneHeading_, propertiesHeading_, changesHeading_}) {
    if (heading != nullptr) SendMessageW(heading, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont_), TRUE);
  }
  // The column widths are scaled lengths as well, so they follow a new DPI together with the
  // fonts.
  if (properties_ != nullptr) FitColumns();
}

void HostWindow::MakeViews() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // For a child window the menu parameter carries the control's id, which comes back in WM_NOTIFY
  // as idFrom. The size of 10 by 10 holds only until Layout places the control.
  auto child = [&](DWORD extended, const wchar_t* cls, const wchar_t* text, DWORD style, int id) {
    HWND made = CreateWindowExW(extended, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return made;
  };
  // Each heading is created right before its view. The dialog keys use this order: a mnemonic on a
  // static text moves the focus to the next control that can take it, so Alt+S reaches the tree.
  sceneHeading_ = child(0, L"STATIC", L"&Scene", SS_LEFT, ids::kSceneHeading);
  tree_ = child(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                WS_TABSTOP | WS_GROUP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                ids::kSceneTree);
  propertiesHeading_ = child(0, L"STATIC", L"P&roperties", SS_LEFT | SS_ENDELLIPSIS, ids::kPropertiesHeading);
  properties_ = child(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                      WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, ids::kPropertyList);
  changesHeading_ = child(0, L"STATIC", L"&Changes", SS_LEFT | SS_ENDELLIPSIS, ids::kChangesHeading);
  changes_ = child(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                   WS_TABSTOP | WS_GROUP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, ids::kChangesList);
  status_ = child(0, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, ids::kStatusBar);

  auto columns = [](HWND list, std::initializer_list<const wchar_t*> names) {
    int column = 0;
    for (const wchar_t* name : names) {
      LVCOLUMNW format{};
      format.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
      format.pszText = const_cast<wchar_t*>(name);
      // A starting width only; FitColumns sets the real one.
      format.cx = 100;
      format.iSubItem = column;
      SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&format));
      ++column;
    }
  };
  columns(properties_, {L"Property", L"Type", L"Value", L"Keys"});
  columns(changes_, {L"Property", L"Before", L"After", L"Keys"});
  for (HWND list : {properties_, changes_}) {
    // Without LVS_EX_SUBITEMIMAGES only the first column could show an image, and the swatches
    // stand in later ones.
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES | LVS_EX_GRIDLINES);
  }
  // Runs again now that the controls exist: the headings get the bold font and the columns their
  // widths.
  MakeFonts();
}

void HostWindow::MakeMenus() {
  HMENU bar = CreateMenu();
  fileMenu_ = CreatePopupMenu();
  AppendMenuW(fileMenu_, MF_STRING, ids::kOpen, L"&Open\u2026\tCtrl+O");
  AppendMenuW(fileMenu_, MF_STRING, ids::kSave, L"&Save\tCtrl+S");
  AppendMenuW(fileMenu_, MF_STRING, ids::kSaveAs, L"Save &As\u2026\tCtrl+Shift+S");
  AppendMenuW(fileMenu_, MF_STRING, ids::kRevert, L"&Revert");
  AppendMenuW(fileMenu_, MF_SEPARATOR, 0, nullptr);
  recentMenu_ = CreatePopupMenu();
  AppendMenuW(fileMenu_, MF_POPUP, reinterpret_cast<UINT_PTR>(recentMenu_), L"Recent &files");
  AppendMenuW(fileMenu_, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(fileMenu_, MF_STRING, ids::kQuit, L"&Quit\tCtrl+Q");
  editMenu_ = CreatePopupMenu();
  AppendMenuW(editMenu_, MF_STRING, ids::kUndo, L"&Undo pass\tCtrl+Z");
  AppendMenuW(editMenu_, MF_STRING, ids::kRedo, L"&Redo pass\tCtrl+Y");
  pluginsMenu_ = CreatePopupMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(fileMenu_), L"&File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(editMenu_), L"&Edit");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(pluginsMenu_), L"&Plug-ins");
  // From here the window owns the bar and the popups in it. The handles kept in the fields are for
  // changing items, not for freeing.
  SetMenu(window_, bar);
  FillPluginsMenu();
  FillRecentMenu();

  // The key names after the tab in the menu texts are only shown; this table is what makes the
  // keys work, so the two have to be changed together. Redo has a second shortcut here that its
  // menu text does not name.
  ACCEL keys[] = {
      {FVIRTKEY | FCONTROL, 'O', ids::kOpen},
      {FVIRTKEY | FCONTROL, 'S', ids::kSave},
      {FVIRTKEY | FCONTROL | FSHIFT, 'S', ids::kSaveAs},
      {FVIRTKEY | FCONTROL, 'Q', ids::kQuit},
      {FVIRTKEY | FCONTROL, 'Z', ids::kUndo},
      {FVIRTKEY | FCONTROL, 'Y', ids::kRedo},
      {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ids::kRedo},
  };
  accelerators_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

void HostWindow::FillPluginsMenu() {
  while (GetMenuItemCount(pluginsMenu_) > 0) DeleteMenu(pluginsMenu_, 0, MF_BYPOSITION);
  const std::vector<std::string> entries = model_.MenuEntries();
  // With no entries, one grayed line tells the module's problem. It borrows the first command's
  // id, and RunEntry does nothing while the model has no entries.
  if (entries.empty()) {
    AppendMenuW(pluginsMenu_, MF_STRING | MF_GRAYED, ids::kCommandFirst,
                Doubled(L"No module: " + Wide(model_.ModuleProblem()), L'&').c_str());
    return;
  }
  for (size_t entry = 0; entry < entries.size(); ++entry) {
    // The id is the first command id plus the entry's index; Command subtracts the same base to
    // get the index back.
    AppendMenuW(pluginsMenu_, MF_STRING, ids::kCommandFirst + static_cast<int>(entry),
                WithMnemonic(entries[entry], static_cast<int>(entry)).c_str());
  }
}

void HostWindow::FillRecentMenu() {
  while (GetMenuItemCount(recentMenu_) > 0) DeleteMenu(recentMenu_, 0, MF_BYPOSITION);
  recent_ = model_.RecentFiles();
  // Eight matches the range of ids that Command takes as recent files, and keeps each mnemonic a
  // single digit.
  if (recent_.size() > 8) recent_.resize(8);
  if (recent_.empty()) {
    AppendMenuW(recentMenu_, MF_STRING | MF_GRAYED, ids::kRecentFirst, L"(none)");
    return;
  }
  for (size_t number = 0; number < recent_.size(); ++number) {
    // The first path gets "&1" as its mnemonic. An "&" within the path is doubled so that it shows
    // as itself, and forward slashes become backslashes.
    std::wstring label = L"&" + std::to_wstring(number + 1) + L"  " +
                         Doubled(std::filesystem::path(Wide(recent_[number])).make_preferred().wstring(), L'&');
    AppendMenuW(recentMenu_, MF_STRING, ids::kRecentFirst + static_cast<int>(number), label.c_str());
  }
}

// Sets the tree on the left and the property list above the changes on the right. At 96 DPI, a
// client area of 1000 by 620 with a status bar of 20 gives height 600, left 300, rightX 306,
// rightWidth 688 and upper 356. The property list is then 334 high, and the changes start at 378
// and are 216 high.
void HostWindow::Layout() {
  RECT client;
  GetClientRect(window_, &client);
  RECT bar{};
  // The rectangle is in screen coordinates, but only its height is used, so it needs no
  // conversion.
  GetWindowRect(status_, &bar);
  const int width = client.right;
  const int height = std::max(0, static_cast<int>(client.bottom - (bar.bottom - bar.top)));
  const int margin = Scaled(6);
  const int heading = Scaled(22);
  const int left = std::max(Scaled(160), width * 3 / 10);
  const int rightX = left + margin;
  const int rightWidth = std::max(0, width - rightX - margin);
  const int upper = std::max(heading * 2, (height - margin) * 3 / 5);
  auto place = [](HWND control, int x, int y, int w, int h) {
    // In a very low or narrow window the subtractions can go below 0, so each size is cut off
    // there.
    MoveWindow(control, x, y, std::max(0, w), std::max(0, h), TRUE);
  };
  place(sceneHeading_, margin, Scaled(4), left - margin, heading - Scaled(4));
  place(tree_, margin, heading, left - margin, height - heading - margin);
  place(propertiesHeading_, rightX, Scaled(4), rightWidth, heading - Scaled(4));
  place(properties_, rightX, heading, rightWidth, upper - heading);
  place(changesHeading_, rightX, upper + Scaled(4), rightWidth, heading - Scaled(4));
  place(changes_, rightX, upper + heading, rightWidth, height - upper - heading - margin);
  FitColumns();
}

void HostWindow::FitColumns() {
  // The property list's Value column and the changes' Property column take the width the
  // other columns leave, as the Qt view's stretched sections do.
  auto fit = [this](HWND list, int stretched, std::initializer_list<int> widths) {
    RECT inside{};
    GetClientRect(list, &inside);
    // Room for a vertical scroll bar is always kept free. With 684 inside, a bar of 17 and fixed
    // columns of 200, 90 and 50 at 96 DPI, Value gets 327.
    int rest = inside.right - GetSystemMetrics(SM_CXVSCROLL);
    int column = 0;
    for (int width : widths) {
      if (column != stretched) {
        ListView_SetColumnWidth(list, column, Scaled(width));
        rest -= Scaled(width);
      }
      ++column;
    }
    // The stretched column keeps at least 80 scaled pixels; in a narrower list the columns run
    // past the edge.
    ListView_SetColumnWidth(list, stretched, std::max(Scaled(80), rest));
  };
  // The 0 only marks the place of the stretched column; its width is never read.
  fit(properties_, 2, {200, 90, 0, 50});
  fit(changes_, 0, {0, 190, 190, 60});
}

void HostWindow::Command(int id) {
  // Commands and recent files are handled before the running_ test because RunEntry and OpenFile
  // make that test themselves.
  if (id >= ids::kCommandFirst && id < ids::kCommandFirst + 100) {
    RunEntry(id - ids::kCommandFirst);
    return;
  }
  if (id >= ids::kRecentFirst && id < ids::kRecentFirst + 8) {
    const size_t number = static_cast<size_t>(id - ids::kRecentFirst);
    // The grayed "(none)" line has the first recent id too, so the index is checked against the
    // list.
    if (number < recent_.size()) OpenFile(Wide(recent_[number]));
    return;
  }
  if (running_) return;
  switch (id) {
    case ids::kOpen: ChooseAndOpen(); break;
    case ids::kSave: Save(); break;
    case ids::kSaveAs: SaveAs(); break;
    case ids::kRevert: Revert(); break;
    // Sent as WM_CLOSE so that quitting meets the same questions as closing the window by its
    // button.
    case ids::kQuit: PostMessageW(window_, WM_CLOSE, 0, 0); break;
    case ids::kUndo: Undo(); break;
    case ids::kRedo: Redo(); break;
    default: break;
  }
}

// Asks about unsaved changes before the model opens anything. On a fault the message is shown and
// the views are left as they were.
bool HostWindow::OpenFile(const std::wstring& path) {
  if (running_ || !MayLeaveScene()) return false;
  const std::string fault = model_.Open(Utf8(path));
  if (!fault.empty()) {
    ShowFault(L"The scene cannot be opened", fault);
    return false;
  }
  // The new scene starts at its first node. This has to be set before RedrawAll, which selects
  // that node and lists its properties; in an empty outline the index matches nothing.
  shownNode_ = 0;
  RedrawAll();
  return true;
}

void HostWindow::ChooseAndOpen() {
  // Large enough for long paths. It has to start with a null, as the chooser reads it as the
  // proposed file name.
  std::vector<wchar_t> file(32768, L'\0');
  std::wstring folder;
  if (model_.HasDocument()) folder = FolderOf(model_.DocumentPath());
  OPENFILENAMEW chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = window_;
  chooser.lpstrFilter = kSceneFilter;
  chooser.nFilterIndex = 1;
  chooser.lpstrFile = file.data();
  chooser.nMaxFile = static_cast<DWORD>(file.size());
  chooser.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  chooser.lpstrTitle = L"Open a scene";
  chooser.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLESIZING;
  // Zero means cancelled as well as failed, and both end here without a message. The question
  // about unsaved changes comes in OpenFile, so a cancelled choice does not raise it.
  if (GetOpenFileNameW(&chooser) == 0) return;
  OpenFile(file.data());
}

// True only when the model has saved without a fault; MayLeaveScene relies on that before a scene
// is dropped.
bool HostWindow::Save() {
  if (!model_.HasDocument()) return false;
  const std::string target = model_.SaveTarget();
  // Without a target to write to, the person chooses one, and the result of that choice is the
  // result of the save.
  if (target.empty()) return SaveAs();
  const std::string fault = model_.SaveTo(target, true);
  if (!fault.empty()) {
    ShowFault(L"The scene was not saved", fault);
    return false;
  }
  ShowState();
  return true;
}

bool HostWindow::SaveAs() {
  if (!model_.HasDocument()) return false;
  const std::string proposed = model_.ProposedSavePath();
  const std::wstring folder = FolderOf(proposed);
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring name = FileNameOf(proposed);
  // The buffer is filled with nulls, so the copied name is already terminated. Only the file name
  // goes here; the folder is given separately.
  std::copy(name.begin(), name.end(), file.begin());
  OPENFILENAMEW chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = window_;
  chooser.lpstrFilter = kSceneFilter;
  chooser.nFilterIndex = 1;
  chooser.lpstrFile = file.data();
  chooser.nMaxFile = static_cast<DWORD>(file.size());
  chooser.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  chooser.lpstrTitle = L"Save the scene as";
  // Added when the person types no extension: "scene" becomes "scene.json".
  chooser.lpstrDefExt = L"json";
  // The chooser asks before an existing file is chosen.
  chooser.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                  OFN_NOREADONLYRETURN | OFN_ENABLESIZING;
  if (GetSaveFileNameW(&chooser) == 0) return false;
  // Looked up after the chooser has had an existing file confirmed, and passed on to SaveTo.
  const bool exists = GetFileAttributesW(file.data()) != INVALID_FILE_ATTRIBUTES;
  const std::string fault = model_.SaveTo(Utf8(file.data()), exists);
  if (!fault.empty()) {
    ShowFault(L"The scene was not saved", fault);
    return false;
  }
  ShowState();
  return true;
}

void HostWindow::Revert() {
  if (!model_.HasDocument()) return;
  if (model_.Modified()) {
    const std::wstring ask = L"Discard the changes and read " + FileNameOf(model_.DocumentPath()) + L" again?";
    // Cancel is the default button, so pressing Enter does not discard the changes.
    if (MessageBoxW(window_, ask.c_str(), L"Revert", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return;
  }
  const std::string fault = model_.Revert();
  if (!fault.empty()) ShowFault(L"The scene cannot be read again", fault);
  // Also done after a fault, so the views show whatever the model holds by then.
  RedrawAll();
}

void HostWindow::Undo() {
  if (!model_.CanUndo()) return;
  const std::string fault = model_.Undo();
  if (!fault.empty()) ShowFault(L"Undo failed", fault);
  // shownNode_ is left alone, so the node at the same index stays selected if the outline still
  // has one there.
  RedrawAll();
}

void HostWindow::Redo() {
  if (!model_.CanRedo()) return;
  const std::string fault = model_.Redo();
  if (!fault.empty()) ShowFault(L"Redo failed", fault);
  RedrawAll();
}

// Runs one plug-in command and then redraws just what the result asks for. It does nothing without
// an open scene, without entries or while another command runs.
void HostWindow::RunEntry(int entry) {
  if (running_ || !model_.HasDocument() || model_.MenuEntries().empty()) return;
  running_ = true;
  const CommandResult result = RunCommandOverWindow(model_, entry, window_);
  running_ = false;
  if (result.kind == CommandResult::Kind::kFailed) {
    // After a failure the tree and both lists stay as they were; only the title, status line and
    // menu states are read again.
    ShowFault(L"The command failed", result.message);
  } else {
    // The tree selects its node with notifications muted, so redrawing it does not refill the
    // property list. That happens only if the module asked for the views too.
    if (result.treesAsked) RedrawTree();
    if (result.viewsAsked) RedrawProperties();
    // With any other result the rows of the earlier command stay in the list.
    if (result.kind == CommandResult::Kind::kDone) ShowChanges();
  }
  ShowState();
  SetForegroundWindow(window_);
}

// Decides whether the current scene may be given up, and is asked before opening another file and
// before closing.
bool HostWindow::MayLeaveScene() {
  if (!model_.Modified()) return true;
  const std::wstring ask = L"Save the changes to " + FileNameOf(model_.DocumentPath()) + L"?";
  const int answer = MessageBoxW(window_, ask.c_str(), L"Unsaved changes", MB_YESNOCANCEL | MB_ICONQUESTION);
  // Yes counts only if the save succeeds, so a cancelled chooser or a failed write keeps the
  // scene. No gives it up; Cancel keeps it.
  if (answer == IDYES) return Save();
  return answer == IDNO;
}

// One more drawing of a view, counted where tests read it.
void CountRedraw(HWND window, const wchar_t* property) {
  // The count itself is stored as the handle value, so there is nothing to free. A missing
  // property reads as null, that is 0, and the first drawing makes it 1.
  const auto count = reinterpret_cast<uintptr_t>(GetPropW(window, property));
  SetPropW(window, property, reinterpret_cast<HANDLE>(count + 1));
}

void HostWindow::RedrawAll() {
  RedrawTree();
  RedrawProperties();
  ShowChanges();
  ShowState();
}

void HostWindow::RedrawTree() {
  CountRedraw(window_, ids::kTreeRedrawsProperty);
  // Without this, emptying the tree would report selection changes and overwrite shownNode_ before
  // it is selected again below.
  filling_ = true;
  SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree_);
  nodeItems_.clear();
  const SceneOutline& outline = model_.Outline();
  for (size_t index = 0; index < outline.nodes.size(); ++index) {
    const OutlineNode& node = outline.nodes[index];
    std::wstring text = Wide(node.name.empty() ? "(unnamed)" : node.name) + L"   (" + Wide(node.type) + L")";
    TVINSERTSTRUCTW insert{};
    // Nodes are inserted in outline order, so a parent must come earlier to have an item here;
    // otherwise the node goes to the root.
    insert.hParent = node.parent >= 0 && static_cast<size_t>(node.parent) < nodeItems_.size()
                         ? nodeItems_[static_cast<size_t>(node.parent)]
                         : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = text.data();
    // OnMessage reads this index back when the selection changes.
    insert.item.lParam = static_cast<LPARAM>(index);
    nodeItems_.push_back(reinterpret_cast<HTREEITEM>(
        SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
  }
  // Expanding has an effect only on an item that has children, so it waits until all are inserted.
  for (size_t index = 0; index < outline.nodes.size(); ++index) {
    if (outline.nodes[index].parent < 0 || index < 3) TreeView_Expand(tree_, nodeItems_[index], TVE_EXPAND);
  }
  for (HTREEITEM item : nodeItems_) TreeView_Expand(tree_, item, TVE_EXPAND);
  if (shownNode_ >= 0 && static_cast<size_t>(shownNode_) < nodeItems_.size()) {
    TreeView_SelectItem(tree_, nodeItems_[static_cast<size_t>(shownNode_)]);
    TreeView_EnsureVisible(tree_, nodeItems_[static_cast<size_t>(shownNode_)]);
  }
  SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
  // Nothing was painted while redrawing was off, so the whole tree is marked for painting now.
  InvalidateRect(tree_, nullptr, TRUE);
  filling_ = false;
}

// Paints one square swatch, adds it to the list and returns its index there. A colour that occurs
// twice gets two images, and the alpha is not shown.
int HostWindow::SwatchOf(HIMAGELIST images, const Rgba& color) {
  int side = 0;
  int ignored = 0;
  ImageList_GetIconSize(images, &side, &ignored);
  HDC screen = GetDC(nullptr);
  HDC paint = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
  HGDIOBJ old = SelectObject(paint, bitmap);
  RECT all{0, 0, side, side};
  FillRect(paint, &all, GetSysColorBrush(COLOR_WINDOW));
  // With a side of 14, the background keeps one pixel all round, the dark frame covers 1 to 13 and
  // the colour 2 to 12, which leaves an edge one pixel wide.
  RECT frame{1, 1, side - 1, side - 1};
  HBRUSH edge = CreateSolidBrush(RGB(64, 64, 64));
  FillRect(paint, &frame, edge);
  DeleteObject(edge);
  RECT inside{2, 2, side - 2, side - 2};
  HBRUSH fill = CreateSolidBrush(RGB(color[0], color[1], color[2]));
  FillRect(paint, &inside, fill);
  DeleteObject(fill);
  // The bitmap has to be out of the device context before the image list can read it and before it
  // can be deleted.
  SelectObject(paint, old);
  DeleteDC(paint);
  ReleaseDC(nullptr, screen);
  const int index = ImageList_Add(images, bitmap, nullptr);
  // The image list has made its own copy, so this one can go.
  DeleteObject(bitmap);
  return index;
}

// Fills the list with the properties of the node at shownNode_. If that index matches no node, the
// list stays empty under the plain heading.
void HostWindow::RedrawProperties() {
  CountRedraw(window_, ids::kPropertyRedrawsProperty);
  filling_ = true;
  SendMessageW(properties_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(properties_);
  const int side = Scaled(14);
  // A new list for each filling, sized for the current DPI, so images of earlier rows do not pile
  // up.
  HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR24, 4, 4);
  const SceneOutline& outline = model_.Outline();
  std::wstring heading = L"P&roperties";
  if (shownNode_ >= 0 && static_cast<size_t>(shownNode_) < outline.nodes.size()) {
    const OutlineNode& node = outline.nodes[static_cast<size_t>(shownNode_)];
    heading = L"P&roperties of " + Doubled(Wide(node.name), L'&') + L" (" + Wide(node.type) + L")";
    // The row number equals the property's index in the node; SelectChange relies on that.
    int row = 0;
    for (const OutlineProperty& property : node.properties) {
      // The list has no nesting, so depth is shown by four spaces a level: a property at depth 2
      // starts after eight.
      std::wstring name = std::wstring(static_cast<size_t>(property.depth) * 4, L' ') + Wide(property.name);
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = row;
      // Said outright, because an item with no image set would show the first swatch of the list.
      item.iImage = I_IMAGENONE;
      item.pszText = name.data();
      SendMessageW(properties_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      std::wstring cells[] = {Wide(property.type), Wide(property.value),
                              property.keyCount > 0 ? std::to_wstring(property.keyCount) : std::wstring()};
      for (int column = 1; column <= 3; ++column) {
        LVITEMW cell{};
        cell.mask = LVIF_TEXT;
        cell.iItem = row;
        cell.iSubItem = column;
        cell.pszText = cells[column - 1].data();
        if (column == 2 && property.color) {
          cell.mask |= LVIF_IMAGE;
          cell.iImage = SwatchOf(images, *property.color);
        }
        SendMessageW(properties_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&cell));
      }
      ++row;
    }
  }
  // The new list is attached before the old one is destroyed, so the control does not refer to a
  // freed list. The control hands the old one back, and freeing it is then this method's task.
  HIMAGELIST old = ListView_SetImageList(properties_, images, LVSIL_SMALL);
  if (old != nullptr && old != images) ImageList_Destroy(old);
  SetWindowTextW(propertiesHeading_, heading.c_str());
  SendMessageW(properties_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(properties_, nullptr, TRUE);
  filling_ = false;
}

// Lists the model's changes in their own order, so that a row number is also the index
// SelectChange looks up.
void HostWindow::ShowChanges() {
  filling_ = true;
  SendMessageW(changes_, WM_SETREDRAW, FALSE, 0);
  ListView_DeleteAllItems(changes_);
  const int side = Scaled(14);
  HIMAGELIST images = ImageList_Create(side, side, ILC_COLOR24, 4, 4);
  const std::vector<ChangeRow>& changes = model_.Changes();
  int row = 0;
  for (const ChangeRow& change : changes) {
    std::wstring name = Wide(change.name);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = row;
    item.iImage = I_IMAGENONE;
    item.pszText = name.data();
    SendMessageW(changes_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Counts of 0 and 0 leave the cell empty, 2 and 2 give "2", 1 and 3 give "1 -> 3".
    std::wstring keys = change.keysBefore == change.keysAfter
                            ? (change.keysAfter > 0 ? std::to_wstring(change.keysAfter) : std::wstring())
                            : std::to_wstring(change.keysBefore) + L" -> " + std::to_wstring(change.keysAfter);
    std::wstring cells[] = {Wide(change.before), Wide(change.after), keys};
    // Lined up with the cells: before, after, and none for the key counts.
    const std::optional<Rgba> colors[] = {change.beforeColor, change.afterColor, std::nullopt};
    for (int column = 1; column <= 3; ++column) {
      LVITEMW cell{};
      cell.mask = LVIF_TEXT;
      cell.iItem = row;
      cell.iSubItem = column;
      cell.pszText = cells[column - 1].data();
      if (colors[column - 1]) {
        cell.mask |= LVIF_IMAGE;
        cell.iImage = SwatchOf(images, *colors[column - 1]);
      }
      SendMessageW(changes_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&cell));
    }
    ++row;
  }
  HIMAGELIST old = ListView_SetImageList(changes_, images, LVSIL_SMALL);
  if (old != nullptr && old != images) ImageList_Destroy(old);
  const std::wstring heading =
      changes.empty() ? L"&Changes"
                      : L"&Changes: " + std::to_wstring(changes.size()) + (changes.size() == 1 ? L" property" : L" properties");
  SetWindowTextW(changesHeading_, heading.c_str());
  SendMessageW(changes_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(changes_, nullptr, TRUE);
  filling_ = false;
}

// Follows a click on a change to its node in the tree and its row in the property list.
void HostWindow::SelectChange(int row) {
  const std::vector<ChangeRow>& changes = model_.Changes();
  if (row < 0 || static_cast<size_t>(row) >= changes.size()) return;
  const std::string& path = changes[static_cast<size_t>(row)].path;
  const SceneOutline& outline = model_.Outline();
  // The node whose property this is: the longest node path the property's path begins with.
  int node = -1;
  size_t best = 0;
  for (size_t index = 0; index < outline.nodes.size(); ++index) {
    const std::string& nodePath = outline.nodes[index].path;
    for (const OutlineProperty& property : outline.nodes[index].properties) {
      if (property.path == path && nodePath.size() >= best) {
        node = static_cast<int>(index);
        best = nodePath.size();
      }
    }
  }
  // The changed property may not be in the outline now; the views then keep their selection.
  if (node < 0) return;
  // The tree reports the new selection before TreeView_SelectItem returns, and OnMessage then sets
  // shownNode_ and refills the property list. The row selected below therefore belongs to the
  // right node. This works only while filling_ is false.
  if (node != shownNode_ && static_cast<size_t>(node) < nodeItems_.size()) {
    TreeView_SelectItem(tree_, nodeItems_[static_cast<size_t>(node)]);  // redraws the property list
    TreeView_EnsureVisible(tree_, nodeItems_[static_cast<size_t>(node)]);
  }
  const OutlineNode& shown = outline.nodes[static_cast<size_t>(node)];
  for (size_t index = 0; index < shown.properties.size(); ++index) {
    if (shown.properties[index].path != path) continue;
    const int item = static_cast<int>(index);
    // Item -1 means all rows: the old selection is cleared before the new one is set.
    ListView_SetItemState(properties_, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(properties_, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(properties_, item, FALSE);
    break;
  }
}

// Brings the title, status line, menu states and recent files in line with the model. It has to be
// called after anything that may change them, also when no view is redrawn.
void HostWindow::ShowState() {
  SetWindowTextW(window_, Wide(model_.Title()).c_str());
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(model_.StatusText()).c_str()));
  const bool open = model_.HasDocument();
  auto enable = [](HMENU menu, int id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(fileMenu_, ids::kSave, open);
  enable(fileMenu_, ids::kSaveAs, open);
  enable(fileMenu_, ids::kRevert, open);
  enable(editMenu_, ids::kUndo, model_.CanUndo());
  enable(editMenu_, ids::kRedo, model_.CanRedo());
  const size_t entries = model_.MenuEntries().size();
  // With no entries the loop does not run, so the line telling the module's problem stays gray.
  for (size_t entry = 0; entry < entries; ++entry) enable(pluginsMenu_, ids::kCommandFirst + static_cast<int>(entry), open);
  FillRecentMenu();
  DrawMenuBar(window_);
}

void HostWindow::ShowFault(const wchar_t* what, const std::string& message) {
  MessageBoxW(window_, Wide(message).c_str(), what, MB_OK | MB_ICONWARNING);
}

}  // namespace

// Returns -1 with the reason in whyNot when the window cannot be made, otherwise the exit code of
// the message loop.
int RunWin32HostWindow(WindowModel& model, const char* scene, std::string& whyNot) {
  HostWindow window(model);
  if (!window.Create(whyNot)) return -1;
  if (scene != nullptr) {
    // Posted, not opened at once, so that the file is read when the loop runs and the window is
    // visible. It takes the same way as a dropped file, and the handler frees the string.
    PostMessageW(window.Handle(), kOpenSceneMessage, 0, reinterpret_cast<LPARAM>(new std::wstring(Wide(scene))));
  }
  return window.Loop();
}

}  // namespace plyhost
