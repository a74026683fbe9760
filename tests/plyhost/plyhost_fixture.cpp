/*
 * Gives a test a private folder under the system's temporary directory and runs plyhost in it. The
 * constructor makes the folder and the destructor removes it with its contents; between them,
 * Start launches the program and Finish waits for it, with Run doing both in turn. The file
 * helpers resolve plain names through PathOf, so they see the same folder as the program.
 * TestPaths() has to be filled before Start or CopyExample is called.
 */
#include "plyhost_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "base/digest.h"
#include "scenefile/scene_file.h"

namespace plyhost_test {

std::string Sha256Hex(const std::string& bytes) {
  base::Sha256 digest;
  digest.Add(bytes);
  return digest.FinishHex();
}

RunResult PlyhostTest::Finish(const Running& running) { return FinishProgram(running); }

std::string SceneWithModels(int models) {
  std::string text = R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Big", "children": [)";
  for (int i = 0; i < models; ++i) {
    // The comma goes before each model but the first, so the JSON stays valid; 0 models give an
    // empty children list.
    if (i > 0) text += ",";
    text += R"({"type": "model", "name": "M)" + std::to_string(i) +
            R"(", "properties": [{"name": "Turn", "type": "float", "keys": [[0, 1], [10, 2]]}]})";
  }
  return text + "]}}";
}

bool IsTemporaryName(const std::string& name) {
  // The prefix is 9 characters, so 9 + 12 = 21; rfind from position 0 can match only at the start.
  return name.size() == 21 && name.rfind(".plyhost-", 0) == 0;
}

RunSetup WithUmask(int mask) {
  RunSetup setup;
  setup.umask = mask;
  return setup;
}

RunSetup WithFileSizeLimit(long bytes) {
  RunSetup setup;
  setup.fileSizeLimit = bytes;
  return setup;
}

RunSetup WithEnvironment(std::string entry) {
  RunSetup setup;
  setup.extraEnvironment.push_back(std::move(entry));
  return setup;
}

Paths& TestPaths() {
  static Paths paths;
  return paths;
}

PlyhostTest::PlyhostTest() {
  std::random_device random;
  // create_directory returns false for a name already taken, which leads to another random name,
  // up to 100 tries.
  for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("plyhost-test-" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) folder_ = Utf8(folder);
  }
  if (folder_.empty()) ADD_FAILURE() << "cannot make a test folder";
}

PlyhostTest::~PlyhostTest() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(NativePath(folder_), ignored);
}

RunResult PlyhostTest::Run(const std::vector<std::string>& args, const RunSetup& setup) const {
  return Finish(Start(args, setup));
}

Running PlyhostTest::Start(const std::vector<std::string>& args, const RunSetup& setup) const {
  return StartProgram(TestPaths().plyhost, args, folder_, setup);
}

void PlyhostTest::CopyExample(const std::string& name, const std::string& as) const {
  // Without copy options, an existing target makes copy_file throw.
  std::filesystem::copy_file(NativePath(TestPaths().examples + "/" + name),
                             NativePath(PathOf(as.empty() ? name : as)));
}

void PlyhostTest::WriteFile(const std::string& name, const std::string& text) const {
  // The temporary stream is closed at the end of the statement, so a program started next finds
  // the whole text.
  std::ofstream(NativePath(PathOf(name)), std::ios::binary) << text;
}

std::string PlyhostTest::ReadFile(const std::string& name) const {
  std::ifstream file(NativePath(PathOf(name)), std::ios::binary);
  std::stringstream text;
  // A missing file reads as "", just as an empty one does.
  text << file.rdbuf();
  return text.str();
}

std::set<std::string> PlyhostTest::Files() const {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder_))) {
    names.insert(Utf8(entry.path().filename()));
  }
  return names;
}

std::unique_ptr<minihost::Scene> PlyhostTest::Load(const std::string& name) const {
  return scenefile::LoadSceneFile(PathOf(name));
}

}  // namespace plyhost_test
