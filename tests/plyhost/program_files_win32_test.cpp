// plyhost.exe and plyhostw.exe as Windows sees them before running them: the console and
// the GUI subsystem in their PE headers; each with the icon, the version and a manifest
// that declares per-monitor DPI awareness and asks for no common-controls v6, so the
// module's dialogs keep the classic controls.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "plyhost_fixture.h"

namespace plyhost_test {
namespace {

struct Program {
  const char* name;
  uint16_t subsystem;  // IMAGE_SUBSYSTEM_WINDOWS_CUI 3, _GUI 2
};

void PrintTo(const Program& program, std::ostream* os) { *os << program.name; }

std::filesystem::path ProgramPath(const char* name) {
  return NativePath(TestPaths().plyhost).parent_path() / name;
}

class ProgramFileTest : public testing::TestWithParam<Program> {};

TEST_P(ProgramFileTest, SubsystemInThePeHeader) {
  std::ifstream file(ProgramPath(GetParam().name), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 0x200u) << GetParam().name << " is missing";
  const auto word = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  const size_t pe = word(0x3c) | word(0x3e) << 16;
  ASSERT_EQ(bytes.compare(pe, 4, std::string("PE\0\0", 4)), 0);
  // The optional header follows the 4-byte signature and the 20-byte file header;
  // Subsystem is at offset 68 in it.
  EXPECT_EQ(word(pe + 24 + 68), GetParam().subsystem);
}

TEST_P(ProgramFileTest, IconVersionAndManifest) {
  HMODULE image = LoadLibraryExW(ProgramPath(GetParam().name).wstring().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr) << GetParam().name << " cannot be read";
  EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)), nullptr) << "no icon";      // RT_GROUP_ICON
  EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16)), nullptr) << "no version";   // RT_VERSION
  HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));                       // RT_MANIFEST
  ASSERT_NE(manifest, nullptr) << "no manifest";
  const char* text = static_cast<const char*>(LockResource(LoadResource(image, manifest)));
  const std::string xml(text, SizeofResource(image, manifest));
  EXPECT_NE(xml.find("PerMonitorV2"), std::string::npos) << xml;
  EXPECT_NE(xml.find("true/pm"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Common-Controls"), std::string::npos) << xml;
  FreeLibrary(image);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFileTest,
                         testing::Values(Program{"plyhost.exe", 3}, Program{"plyhostw.exe", 2}),
                         [](const testing::TestParamInfo<Program>& param) {
                           return param.param.subsystem == 3 ? std::string("Console") : std::string("Windowed");
                         });

}  // namespace
}  // namespace plyhost_test
