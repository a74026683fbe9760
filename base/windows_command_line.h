// One word of a Windows command line, quoted so that CommandLineToArgvW gives it back
// unchanged (backslashes doubled only before a quote or the closing quote). plyhost.exe
// starts its workers with it, and the tests start plyhost.exe with it.
#pragma once

#include <string>

namespace plyhost {

inline std::wstring QuotedCommandLineWord(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace plyhost
