/*
 * Builds the text of one affected-object list line by splicing an object's name into a fixed
 * format.
 */
#include "usershading/affected_lines.h"

namespace plyforge {

std::string ModelLine(const char* name) { return name != nullptr ? std::string(name) : std::string(); }

std::string FormatLine(std::string_view format, const char* name) {
  const std::string_view text = name != nullptr ? std::string_view(name) : std::string_view();
  const size_t at = format.find("%s");
  if (at == std::string_view::npos) return std::string(format);
  std::string line;
  // The placeholder's two characters drop out: kGroupLine's 17 with a 4-character name reserve 19.
  line.reserve(format.size() - 2 + text.size());
  line.append(format.substr(0, at));
  line.append(text);
  line.append(format.substr(at + 2));
  return line;
}

}  // namespace plyforge
