/*
 * Loads libraries with dlopen and finds the files behind loaded code through dladdr,
 * dl_iterate_phdr and /proc/self/exe. A Library owns one dlopen reference in handle_; null means
 * it owns none, so the destructor can go through Unload in either state. The constructor and
 * IsLoaded both pass their path through OpenPath, so they mean the same file.
 */
#include "base/library.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

namespace base {
namespace {

// dlopen searches the library path for a bare file name; the caller means this folder.
std::string OpenPath(const std::string& path) {
  return path.find('/') == std::string::npos ? "./" + path : path;
}

std::string LoaderError() {
  // dlerror clears the pending error as it is read, so its answer is kept and asked for only once.
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown error";
}

}  // namespace

Library::Library(const std::string& path) {
  handle_ = dlopen(OpenPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) error_ = LoaderError();
}

Library::Library(Library&& other) noexcept : handle_(other.handle_), error_(std::move(other.error_)) {
  other.handle_ = nullptr;
}

Library::~Library() { Unload(); }

void* Library::Symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

bool Library::Unload() {
  if (handle_ == nullptr) return true;
  const bool closed = dlclose(handle_) == 0;
  if (!closed) error_ = LoaderError();
  // Cleared even after a refusal, so the destructor does not close the same handle again.
  handle_ = nullptr;
  return closed;
}

bool Library::IsLoaded(const std::string& path) {
  // RTLD_NOLOAD loads nothing but takes a reference when the library is resident, which dlclose
  // must give back.
  void* handle = dlopen(OpenPath(path).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  dlclose(handle);
  return true;
}

std::string FileOfModuleAt(const void* address) {
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
    return {};
  }
  std::error_code failure;
  std::filesystem::path path = std::filesystem::absolute(info.dli_fname, failure);
  return failure ? std::string(info.dli_fname) : path.lexically_normal().string();
}

}  // namespace base

namespace base {
namespace {

int AddLoadedFile(dl_phdr_info* info, size_t, void* data) {
  // The program's own entry has an empty name.
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
    static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
  }
  // A nonzero result would end the walk at this entry.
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

}  // namespace base
