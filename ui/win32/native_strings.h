// UTF-8 texts of the dialog layer to and from the UTF-16 texts of the Win32 API.
#pragma once

#include <string>

namespace native_ui {

std::wstring Wide(const std::string& text);
std::string Utf8(const std::wstring& text);

}  // namespace native_ui
