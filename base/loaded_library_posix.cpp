/*
 * Wraps one dlopen reference per object: the constructor takes it, Symbol looks names up through
 * it, and Unload, also run by the destructor, gives it back.
 */
#include "base/loaded_library.h"

#include <dlfcn.h>

LoadedLibrary::LoadedLibrary(const std::filesystem::path& path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) error_ = dlerror();
}

LoadedLibrary::~LoadedLibrary() { Unload(); }

void* LoadedLibrary::Symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

bool LoadedLibrary::Unload() {
  if (handle_ == nullptr) return true;
  bool closed = dlclose(handle_) == 0;
  if (!closed) error_ = dlerror();
  handle_ = nullptr;
  return closed;
}

bool LoadedLibrary::IsLoaded(const std::filesystem::path& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  // Gives back the reference the RTLD_NOLOAD open took.
  dlclose(handle);
  return true;
}
