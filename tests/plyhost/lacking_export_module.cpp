// A module with the menu exports but without HxtOnCommand: plyhost must refuse it before
// calling anything. Calling either export here would be a fault, so both abort.
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int HxtLoadCommandEntry(int, int*) {
  std::abort();
}

extern "C" __attribute__((visibility("default"))) int HxtOnAddCommandMenu(void*, int, void*, int*,
                                                                          int*) {
  std::abort();
}
