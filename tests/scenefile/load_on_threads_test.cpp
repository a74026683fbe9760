// Reading on several threads: a file read in pieces gives its bytes, what the scan for the
// choreography's children finds in a text (a table of small documents), and that a
// document it can follow is read on the threads rather than handed back to the one-thread
// reader; and that a document of 1 MiB or more, read child by child on one thread, keeps
// its faults and their places.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "minihost/scene.h"
#include "scenefile/child_finder.h"
#include "scenefile/load_on_threads.h"
#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"
#include "tests/support/scene_documents.h"

namespace minihost {
namespace {

using scenefile::ChildFinder;
using testing::Document;
using testing::LoadFaultOn;
using testing::WithChildren;

// A folder of the test's own, removed with everything in it.
class OwnFolder {
 public:
  OwnFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      std::string name = "plyforge-read-";
      name += std::to_string(random());
      std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
      std::error_code error;
      if (std::filesystem::create_directory(folder, error)) path_ = folder;
    }
  }
  ~OwnFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

TEST(PaddedFile, APieceReadOnThreadsGivesTheFilesBytesAndPadding) {
  OwnFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::mt19937 random(7);
  for (size_t size : {scenefile::PaddedFile::kThreadsFrom - 1, scenefile::PaddedFile::kThreadsFrom, scenefile::PaddedFile::kThreadsFrom + 12345}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    std::string name = "f";
    name += std::to_string(size);
    const std::filesystem::path path = folder.path() / name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    for (unsigned threads : {1u, 3u, 8u}) {
      scenefile::PaddedFile file(path.string(), 64, {}, threads);
      ASSERT_EQ(file.size(), size) << threads;
      EXPECT_TRUE(std::string_view(file.data(), file.size()) == bytes) << size << " on " << threads;
      EXPECT_EQ(std::string(file.data() + size, 64), std::string(64, '\0')) << size << " on " << threads;
    }
  }
}

// The children the scan finds, joined by " | ", or "no array" / "unexpected".
std::string Found(const std::string& text, ChildFinder::BlockScan scan = ChildFinder::FastestScan()) {
  const std::string padded = text + std::string(ChildFinder::kReadsPast, '\0');
  ChildFinder finder(std::string_view(padded.data(), text.size()), scan);
  if (!finder.FindArray()) return "no array";
  std::string found;
  for (std::string_view child;;) {
    switch (finder.Next(child)) {
      case scenefile::ChildFinder::Step::kUnexpected: return "unexpected";
      case scenefile::ChildFinder::Step::kEnd:
        if (text[finder.ArrayOpen()] != '[' || text[finder.ArrayClose()] != ']') return "brackets misplaced";
        return found;
      case scenefile::ChildFinder::Step::kChild:
        found += found.empty() ? "" : " | ";
        found += child;
        break;
    }
  }
}

TEST(ChildFinder, FindsEachChildByItsBracketsOutsideTexts) {
  const std::string longName(200, 'n');  // strings across the scan's 64-byte blocks
  struct Case {
    std::string text;
    std::string found;
  } cases[] = {
      {WithChildren(""), ""},
      {WithChildren(" {} ,\n\t{\"a\": [1, {}]}\r\n"), R"({} | {"a": [1, {}]})"},
      {WithChildren(R"({"name": "}]\"{["}, {"name": "\\"})"), R"({"name": "}]\"{["} | {"name": "\\"})"},
      {WithChildren(R"({"name": ")" + longName + R"(\"}"})"), R"({"name": ")" + longName + R"(\"}"})"},
      // A backslash as the last byte of a block escapes the next block's first.
      {WithChildren(R"({"name": ")" + std::string(53, 'x') + R"(\"}"}, {})"),
       R"({"name": ")" + std::string(53, 'x') + R"(\"}"} | {})"},
      // Runs of backslashes, odd and even, ending at and across a block's last byte.
      {WithChildren(R"({"name": ")" + std::string(52, 'x') + R"(\\"}, {"b": "\\\""})"),
       R"({"name": ")" + std::string(52, 'x') + R"(\\"} | {"b": "\\\""})"},
      {WithChildren(R"({"name": ")" + std::string(51, 'x') + R"(\\\"}"}, {})"),
       R"({"name": ")" + std::string(51, 'x') + R"(\\\"}"} | {})"},
      // A child deeper than a block, and one closing in the block where the next opens.
      {WithChildren(std::string(100, '[').insert(0, "{\"a\": ") + std::string(100, ']') + "}, {\"c\": {}}"),
       std::string(100, '[').insert(0, "{\"a\": ") + std::string(100, ']') + R"(} | {"c": {}})"},
      // Fields before and after, nested values skipped, the first chor and children taken.
      {R"({"version": 1, "x": {"children": [{}]}, "chor": {"p": [[{"children": 1}]], "children": [{"k": 1}], "children": []}})",
       R"({"k": 1})"},
      // What the scan cannot follow.
      {WithChildren("{},"), "unexpected"},
      {WithChildren("{} {}"), "unexpected"},
      {WithChildren(",{}"), "unexpected"},
      {WithChildren("[]"), "unexpected"},
      {WithChildren("1"), "unexpected"},
      {WithChildren("{\"a\": \"b}"), "unexpected"},
      {WithChildren("{}\v"), "unexpected"},
      {Document(R"("children": {})"), "no array"},
      {Document(R"("name": "A")"), "no array"},
      {Document(R"("ch\u0069ldren": [])"), "no array"},
      {R"({"chor": 1})", "no array"},
      {R"([{"chor": {"children": []}}])", "no array"},
      {"", "no array"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Found(c.text), c.found) << c.text;
    EXPECT_EQ(Found(c.text, ChildFinder::BlockScan::kScalar), c.found) << "scalar: " << c.text;
    if (ChildFinder::Sse2Runs()) {
      EXPECT_EQ(Found(c.text, ChildFinder::BlockScan::kSse2), c.found) << "SSE2: " << c.text;
    }
    if (ChildFinder::Avx2Runs()) {
      EXPECT_EQ(Found(c.text, ChildFinder::BlockScan::kAvx2), c.found) << "AVX2: " << c.text;
    }
  }
}

// Documents whose children are made of the bytes the block scan looks for, at every place of
// a 64-byte block, among bytes that differ from them by one bit ('|', 0x02, 0xA2, 0xFB):
// the scalar, SSE2 and AVX2 searches find the same children, and the fastest here too.
TEST(ChildFinder, TheScalarSse2AndAvx2BlockSearchesFindTheSame) {
  if (!ChildFinder::Sse2Runs()) GTEST_SKIP() << "this processor has no SSE2";
  const char alphabet[] = {'"', '\\', '{', '}', '[', ']', 'x', ',', ' ', '|', '\x02', '\xa2', '\xfb'};
  std::mt19937 random(11);
  int followed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string children;
    const int count = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < count; ++c) {
      children += c ? ", {" : "{";
      const size_t length = random() % 150;
      for (size_t i = 0; i < length; ++i) children += alphabet[random() % sizeof alphabet];
      children += "}";
    }
    const std::string text = WithChildren(children);
    const std::string scalar = Found(text, ChildFinder::BlockScan::kScalar);
    ASSERT_EQ(Found(text, ChildFinder::BlockScan::kSse2), scalar) << text;
    if (ChildFinder::Avx2Runs()) {
      ASSERT_EQ(Found(text, ChildFinder::BlockScan::kAvx2), scalar) << text;
    }
    ASSERT_EQ(Found(text), scalar) << text;
    followed += scalar != "unexpected";
  }
  // Enough of them are followed to the end, not only given up on.
  EXPECT_GT(followed, 200);
}

// The end of the object opening at `at`, found one byte at a time (npos if none). As in
// the scan, a backslash escapes the next byte wherever it stands (outside a string it is a
// fault, which the parser names).
size_t ObjectEndByBytes(const std::string& text, size_t at) {
  int depth = 0;
  bool inString = false;
  for (size_t i = at; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      ++i;
    } else if (inString) {
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      return i + 1;
    }
  }
  return std::string::npos;
}

TEST(ChildFinder, EndsEachChildWhereAByteByByteScanEndsIt) {
  // Children of quotes, backslashes and brackets, where nearly every byte is an event and
  // runs of each cross the scan's 64-byte blocks at every offset.
  std::mt19937 random(29);
  const char alphabet[] = {'"', '\\', '\\', '{', '}', '[', ']', 'x'};
  for (int round = 0; round < 5000; ++round) {
    std::string child = "{\"k\": \"";
    const size_t length = random() % 300;
    for (size_t i = 0; i < length; ++i) child += alphabet[random() % sizeof alphabet];
    const std::string text = WithChildren(child + "\"}");
    const size_t start = text.find('[') + 1;
    const size_t end = ObjectEndByBytes(text, start);
    const std::string padded = text + std::string(scenefile::ChildFinder::kReadsPast, '\0');
    scenefile::ChildFinder finder(std::string_view(padded.data(), text.size()));
    ASSERT_TRUE(finder.FindArray());
    std::string_view found;
    const scenefile::ChildFinder::Step step = finder.Next(found);
    if (end == std::string::npos) {
      EXPECT_EQ(step, scenefile::ChildFinder::Step::kUnexpected) << child;
    } else {
      ASSERT_EQ(step, scenefile::ChildFinder::Step::kChild) << child;
      EXPECT_EQ(found, std::string_view(text).substr(start, end - start)) << child;
    }
  }
}

TEST(LoadOnThreads, ReadsADocumentItCanFollowAndGivesBackTheRest) {
  std::string children;
  for (int i = 0; i < 500; ++i) {
    children += i ? "," : "";
    children += R"({"type": "light", "name": "L)";
    children += std::to_string(i);
    children += R"("})";
  }
  struct Case {
    std::string text;
    bool read;
  } cases[] = {
      {Document(R"("name": "A", "children": [)" + children + R"(], "totalTime": 3)"), true},
      {Document(R"("name": "A")"), false},                                       // no children array
      {Document(R"("children": [)" + children + R"(], "totalTime": "x")"), false},  // a fault around them
      {WithChildren(children + R"(, {"type": "light", "name": 5})"), false},     // a fault in one
      {WithChildren(children + R"(, {"type": "light" "name": 5})"), false},      // not JSON in one
  };
  for (const Case& c : cases) {
    const std::string padded = c.text + std::string(scenefile::ChildFinder::kReadsPast, '\0');
    for (unsigned threads : {1u, 3u}) {
      Scene scene;
      EXPECT_EQ(scenefile::LoadOnThreads(padded.data(), c.text.size(), padded.size(), scene.Data(), threads), c.read)
          << threads << " " << c.text.substr(0, 80);
      if (c.read) {
        EXPECT_EQ(scenefile::SaveSceneText(scene), scenefile::SaveSceneText(*scenefile::LoadScene(c.text))) << threads;
      }
    }
  }
}

TEST(LoadScene, ReadsADocumentOfAMebibyteChildByChildOnOneThreadWithTheSameFaults) {
  std::string children;
  while (children.size() < (size_t{1} << 20)) {
    children += R"(, {"type": "light", "name": "L)" + std::to_string(children.size()) + R"("})";
  }
  const std::string bad = R"({"type": "light", "name": 5})";
  // The fault first, so that its place is the same in a small document (read in one piece)
  // and in the large one (read child by child).
  const std::string small = LoadFaultOn(WithChildren(bad), 1);
  ASSERT_NE(small, "loaded");
  EXPECT_EQ(LoadFaultOn(WithChildren(bad + children), 1), small);
  EXPECT_EQ(LoadFaultOn(WithChildren(bad + children + ", {\"type\": \"light\" \"name\": 5}"), 1), small);
  const std::string good = WithChildren(children.substr(2));
  EXPECT_EQ(scenefile::SaveSceneText(*scenefile::LoadScene(good, 1)), scenefile::SaveSceneText(*scenefile::LoadScene(good, 3)));
}

}  // namespace
}  // namespace minihost
