/*
 * Copies the text lines of one dialog's list after its modal loop has returned, and renders such
 * lines for a message, cut to the first few.
 */
#include "plyhost/dialogs/list_watch.h"

#include "ui/controls.h"
#include "ui/dialog.h"
#include "plyhost/module/pass_kinds.h"

namespace plyhost {
namespace {

constexpr int kAffectedListId = 2017;
constexpr size_t kLinesNamed = 20;

}  // namespace

void ListWatch::RunModalLoop(CDialog& dialog) {
  ForwardingBackend::RunModalLoop(dialog);
  // The controls live until DoModal returns, so the list can still be read here.
  if (dialog.TemplateId() != kUserShadingDialogId) return;
  std::vector<std::string> lines;
  if (const auto* list = dialog.GetDlgItemAs<CListBox>(kAffectedListId)) {
    for (int i = 0; i < list->GetCount(); ++i) lines.push_back(list->GetText(i));
  }
  // Set even when the list control is not found, so a shown dialog leaves an empty vector rather
  // than no value.
  lines_ = std::move(lines);
}

std::string ListedLines(const std::vector<std::string>& lines, std::string_view indent) {
  std::string text;
  for (size_t i = 0; i < lines.size() && i < kLinesNamed; ++i) {
    text += "\n" + std::string(indent) + lines[i];
  }
  // With 25 lines, 20 are named and the tail reads "… and 5 more"; exactly 20 lines get no tail.
  if (lines.size() > kLinesNamed) {
    text += "\n" + std::string(indent) + "… and " + std::to_string(lines.size() - kLinesNamed) + " more";
  }
  return text;
}

}  // namespace plyhost
