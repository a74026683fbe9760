#include "ui/resource_set.h"

ResourceError::ResourceError(std::string path, const std::string& message)
    : std::runtime_error(path + ": " + message), path_(std::move(path)), message_(message) {}

const DialogTemplate* ResourceSet::FindDialog(int id) const {
  for (const DialogTemplate& dialog : dialogs_) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

const std::string* ResourceSet::FindString(int id) const {
  for (const StringResource& entry : strings_) {
    if (entry.id == id) return &entry.text;
  }
  return nullptr;
}
