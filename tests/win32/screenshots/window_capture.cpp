#include "window_capture.h"

#include <windows.h>
#include <gdiplus.h>

#include <string>
#include <utility>

namespace window_capture {
namespace {

// Long enough for the dialog, its controls and the list's lines to have painted.
constexpr UINT kPaintedAfterMs = 400;

// The capture armed on this thread: its file, its timer and what became of it.
struct Capture {
  std::string path;
  std::string error;
  bool done = true;
  UINT_PTR timer = 0;
};
thread_local Capture capture;

std::wstring Wide(const std::string& text) {
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// The innermost visible dialog of this thread: a dialog window (class #32770) that is
// enabled, as the dialogs under a modal one are disabled.
BOOL CALLBACK FindShownDialog(HWND window, LPARAM found) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) != L"#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The PNG encoder's class id, as GDI+ lists it.
bool PngEncoder(CLSID& encoder) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::string buffer(bytes, '\0');
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (std::wstring(codecs[i].MimeType) == L"image/png") {
      encoder = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

// Copies the window's rectangle of the screen into a bitmap and writes it as PNG. The
// screen, not PrintWindow: it holds the frame and caption as the window manager drew them.
std::string SaveWindow(HWND window, const std::string& path) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // A window of another process paints in its own thread, after the erase: the screen is
  // copied once that thread has taken a message and had time to draw (else a control is
  // copied erased, as an empty status bar was).
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 2000, &answer);
  Sleep(300);
  GdiFlush();
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return "the dialog's window has no size";
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BOOL copied = BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  std::string error;
  CLSID encoder{};
  if (!copied) {
    error = "the screen could not be copied";
  } else if (!PngEncoder(encoder)) {
    error = "no PNG encoder";
  } else {
    Gdiplus::Bitmap picture(bitmap, nullptr);
    if (picture.Save(Wide(path).c_str(), &encoder, nullptr) != Gdiplus::Ok) error = "cannot be written";
  }
  DeleteObject(bitmap);
  return error;
}

void CALLBACK CaptureNow(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  capture.timer = 0;
  if (capture.done) return;
  capture.done = true;
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownDialog, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr) {
    capture.error = "no dialog showed";
    return;
  }
  capture.error = SaveWindow(dialog, capture.path);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

bool Start(std::string& why) {
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) {
    why = "GDI+ did not start";
    return false;
  }
  return true;
}

void ArmDialogCapture(const std::string& pngPath) {
  capture.path = pngPath;
  capture.error.clear();
  capture.done = false;
  capture.timer = SetTimer(nullptr, 0, kPaintedAfterMs, CaptureNow);
}

std::string SaveScreenOf(void* window, const std::string& pngPath) {
  return SaveWindow(static_cast<HWND>(window), pngPath);
}

std::string TakeCaptureError() {
  if (capture.timer != 0) KillTimer(nullptr, capture.timer);
  capture.timer = 0;
  if (!capture.done) {
    capture.done = true;
    capture.error = "the dialog closed before its picture was taken";
  }
  return std::move(capture.error);
}

}  // namespace window_capture
