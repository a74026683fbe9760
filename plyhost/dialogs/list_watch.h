// A UI backend that hands everything on to another one and notes the lines of dialog
// 2003's list (control 2017) as the dialog showed them when it ended, however it ended
// (OK, Cancel, a script's failure): each line's text with its indent. `plyhost list`
// prints them; a --select or recipe select that matches no line names them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plyhost/dialogs/forwarding_backend.h"

namespace plyhost {

class ListWatch final : public ForwardingBackend {
 public:
  explicit ListWatch(UiBackend& inner) : ForwardingBackend(inner) {}

  // The list of the last dialog 2003 shown; nothing when none was.
  const std::optional<std::vector<std::string>>& Lines() const { return lines_; }

  void RunModalLoop(CDialog& dialog) override;

 private:
  std::optional<std::vector<std::string>> lines_;
};

// The first 20 lines, one a line after `indent`, then `… and N more` for the rest.
std::string ListedLines(const std::vector<std::string>& lines, std::string_view indent);

}  // namespace plyhost
