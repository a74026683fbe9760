/*
 * Lists the executable and the modules of the current process by their full paths, growing its
 * buffers until the system's answers fit.
 */
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plyhost/native_path.h"
#include "plyhost/program_files.h"

namespace plyhost {
namespace {

std::string FileNameOfModule(HMODULE module) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the name was cut off, so the buffer doubles and the
    // call is repeated.
    if (length < name.size()) {
      name.resize(length);
      return Utf8Path(std::filesystem::path(name));
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

std::vector<std::string> ProgramFiles() {
  std::vector<std::string> files = {FileNameOfModule(nullptr)};
  std::vector<HMODULE> modules(256);
  DWORD needed = 0;
  while (K32EnumProcessModules(GetCurrentProcess(), modules.data(),
                               static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed) != 0 &&
         needed > modules.size() * sizeof(HMODULE)) {
    // With 300 modules the first call fills 256 slots and reports room for 300; the list grows and
    // is read again.
    modules.resize(needed / sizeof(HMODULE));
  }
  // Drops the unused slots, which hold null handles and would otherwise name the executable again.
  modules.resize(std::min<size_t>(modules.size(), needed / sizeof(HMODULE)));
  for (const HMODULE module : modules) files.push_back(FileNameOfModule(module));
  return files;
}

}  // namespace plyhost
