/*
 * Converts text between UTF-8 and UTF-16 in two passes, the first measuring and the second filling
 * a string of that size. Explicit lengths keep embedded nulls and leave the terminator out of the
 * count.
 */
#include "ui/win32/native_strings.h"

#include <windows.h>

namespace native_ui {

std::wstring Wide(const std::string& text) {
  // A length of zero makes the API call fail, so empty text returns early.
  if (text.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr,
                      nullptr);
  return utf8;
}

}  // namespace native_ui
