/*
 * Asks dladdr which loaded file holds an address and returns its name made absolute and
 * normalized, or as dladdr gave it when that fails.
 */
#include "base/module_file.h"

#include <dlfcn.h>

#include <filesystem>

std::string FileOfModuleAt(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code failure;
  std::filesystem::path path = std::filesystem::absolute(info.dli_fname, failure);
  return failure ? std::string(info.dli_fname) : path.lexically_normal().string();
}
