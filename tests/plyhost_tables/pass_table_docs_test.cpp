// The pass tables a newcomer reads (README.md and docs/user-guide.md) name every pass kind
// with the suffix plyhost and the module give it, one row each, in the kinds' order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "plyhost/module/pass_kinds.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PassTables, NameEveryKindWithItsSuffixInOrder) {
  for (const char* document : {"README.md", "docs/user-guide.md"}) {
    SCOPED_TRACE(document);
    const std::string text = Read(std::string(PLYFORGE_SOURCE_DIR) + "/" + document);
    ASSERT_FALSE(text.empty());
    size_t previous = 0;
    for (const plyhost::PassKindInfo& kind : plyhost::kPassKinds) {
      const std::string row = "| `" + std::string(kind.word) + "` | `" + std::string(kind.suffix) + "` |";
      const size_t at = text.find(row);
      ASSERT_NE(at, std::string::npos) << "no row starting " << row;
      EXPECT_GT(at, previous) << row << " is out of the kinds' order";
      previous = at;
    }
  }
}

}  // namespace
