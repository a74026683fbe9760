#include <array>
#include <random>
#include <string_view>

#include "plyhost/temporary_file.h"

namespace plyhost {
namespace {

constexpr std::string_view kPrefix = ".plyhost-";
constexpr size_t kRandomLength = 12;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

}  // namespace

std::string RandomTemporaryFileName() {
  // The system's random source (getrandom, or rand_s on Windows), not a seeded engine:
  // two runs started at once must not pick one name.
  static std::random_device source;
  std::uniform_int_distribution<size_t> letter(0, kAlphabet.size() - 1);
  std::string name(kPrefix);
  for (size_t i = 0; i < kRandomLength; ++i) name += kAlphabet[letter(source)];
  return name;
}

bool IsTemporaryFileName(const std::string& name) {
  if (name.size() != kPrefix.size() + kRandomLength || name.rfind(kPrefix, 0) != 0) return false;
  return name.find_first_not_of(kAlphabet, kPrefix.size()) == std::string::npos;
}

}  // namespace plyhost
