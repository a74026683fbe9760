#include "command/language_module.h"

#include "platform/module_services.h"

namespace plyforge {

std::optional<std::string> LanguageModulePath(std::string_view modulePath) {
  if (modulePath.empty() || modulePath.size() >= MODULE_PATH_BUFFER_SIZE) return std::nullopt;
  const size_t separator = modulePath.find_last_of("/\\");
  const size_t fileNameStart = separator == std::string_view::npos ? 0 : separator + 1;
  const size_t dot = modulePath.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot >= fileNameStart;
  const size_t stemEnd = hasExtension ? dot : modulePath.size();
  std::string path(modulePath.substr(0, stemEnd));
  path += LANGUAGE_MODULE_EXTENSION;
  if (path.size() >= MODULE_PATH_BUFFER_SIZE) return std::nullopt;
  return path;
}

int LoadLanguageModuleFor(std::string_view modulePath, ResourceChain& chain) {
  const std::optional<std::string> path = LanguageModulePath(modulePath);
  if (!path) return 0;
  const ResourceSet* language = LoadResourceModule(*path);
  if (language == nullptr) return 0;
  chain.PushFront(language);
  return 1;
}

int LoadLanguageModule(HINSTANCE instance) {
  return LoadLanguageModuleFor(ModuleFileName(instance), CurrentModuleState().resources);
}

}  // namespace plyforge
