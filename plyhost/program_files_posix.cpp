/*
 * Lists the running executable and the shared objects loaded with it by asking the dynamic linker.
 * If the link cannot be read, the /proc path itself stands in for the executable.
 */
#include <link.h>

#include <filesystem>
#include <system_error>

#include "plyhost/program_files.h"

namespace plyhost {
namespace {

int AddLoadedFile(dl_phdr_info* info, size_t, void* data) {
  // The program's own entry has an empty name.
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
    static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
  }
  // Zero lets dl_iterate_phdr go on; any other value would end the walk early.
  return 0;
}

}  // namespace

std::vector<std::string> ProgramFiles() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  std::vector<std::string> files = {error ? std::string("/proc/self/exe") : self.string()};
  dl_iterate_phdr(AddLoadedFile, &files);
  return files;
}

}  // namespace plyhost
