// The C entry point a program reaches the Qt dialog backend through after loading
// libplyui_qt.so with dlopen, so that the program itself links no Qt. The entry behaves
// as MakeQtBackend: a new backend the caller owns, or null with the reason written into
// whyNot (NUL-terminated, cut to whyNotSize bytes). This header needs no Qt headers.
// REQUIRES: argc and argv outlive the backend; the library stays loaded while it lives.
#pragma once

#include <cstddef>

class UiBackend;

inline constexpr const char* kQtBackendLibraryName = "libplyui_qt.so";
inline constexpr const char* kQtBackendEntryName = "PlyuiQtMakeBackend";

extern "C" {
using PlyuiQtMakeBackendFn = UiBackend* (*)(int* argc, char** argv, char* whyNot,
                                            std::size_t whyNotSize);
__attribute__((visibility("default"))) UiBackend* PlyuiQtMakeBackend(int* argc, char** argv,
                                                                     char* whyNot,
                                                                     std::size_t whyNotSize);
}
