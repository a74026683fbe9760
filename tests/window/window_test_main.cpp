// One QApplication for every window test, on the offscreen platform unless one is chosen;
// the built plyhost, module and the examples folder come as --plyhost=, --module= and
// --examples= (window_fixture.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <QApplication>

#include "window_fixture.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int index = 1; index < argc; ++index) {
    const std::string word = argv[index];
    for (auto [prefix, value] : {std::pair{"--plyhost=", &plyhost::BuiltPaths().plyhost},
                                 std::pair{"--module=", &plyhost::BuiltPaths().module},
                                 std::pair{"--examples=", &plyhost::BuiltPaths().examples}}) {
      if (word.rfind(prefix, 0) == 0) *value = word.substr(std::strlen(prefix));
    }
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
