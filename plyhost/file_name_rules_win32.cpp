#include <windows.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "plyhost/file_name_rules.h"
#include "plyhost/native_path.h"

namespace plyhost {
namespace {

std::string_view WithoutTrailingDotsAndSpaces(std::string_view name) {
  const size_t end = name.find_last_not_of(". ");
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (AsciiUpper(text[i]) != upper[i]) return false;
  }
  return true;
}

// COM and LPT take one digit: 0-9, or a superscript one, two or three (UTF-8).
bool IsPortDigit(std::string_view digit) {
  if (digit.size() == 1) return digit[0] >= '0' && digit[0] <= '9';
  return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace

std::string FileNameKey(std::string_view name) {
  const std::wstring wide = NativePath(std::string(WithoutTrailingDotsAndSpaces(name))).wstring();
  if (wide.empty()) return {};
  // The invariant upper case, letter by letter, as NTFS's table maps names.
  std::wstring upper(wide.size(), L'\0');
  const int length = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, wide.c_str(),
                                   static_cast<int>(wide.size()), upper.data(),
                                   static_cast<int>(upper.size()), nullptr, nullptr, 0);
  if (length <= 0) return Utf8Path(std::filesystem::path(wide));
  upper.resize(static_cast<size_t>(length));
  return Utf8Path(std::filesystem::path(upper));
}

bool IsDeviceName(std::string_view name) {
  // The part before the first dot (or a colon: "CON:") is what names the device; spaces
  // and dots after it are dropped.
  std::string_view stem = name.substr(0, std::min(name.find_first_of(".:"), name.size()));
  stem = WithoutTrailingDotsAndSpaces(stem);
  constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN", "AUX", "NUL", "CONIN$",
                                                      "CONOUT$"};
  for (const std::string_view device : kNames) {
    if (EqualsIgnoringAsciiCase(stem, device)) return true;
  }
  if (stem.size() < 4) return false;
  const std::string_view port = stem.substr(0, 3);
  return (EqualsIgnoringAsciiCase(port, "COM") || EqualsIgnoringAsciiCase(port, "LPT")) &&
         IsPortDigit(stem.substr(3));
}

}  // namespace plyhost
