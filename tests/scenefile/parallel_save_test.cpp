// Saving on several threads writes exactly the bytes of the sequential save: for the
// examples (against their saved form kept beside this test), for many children of every
// size (one larger than a thread holds before its turn, one nested past the indented
// levels), and the fault met first in document order when a value cannot be written or
// the sink fails part way.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "host/property.h"
#include "host/object.h"
#include "host/scene.h"
#include "scenefile/scene_file.h"
#include "tests/support/scene_documents.h"

namespace minihost {
namespace {

using testing::WithChildren;

constexpr unsigned kThreadCounts[] = {1, 2, 3, 8};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps every byte; fails with ENOSPC's message once `limit` bytes were taken.
class TextSink final : public scenefile::SceneSink {
 public:
  explicit TextSink(size_t limit = std::string::npos) : limit_(limit) {}
  void Write(const char* data, size_t size) override {
    const size_t room = limit_ - text.size();
    text.append(data, std::min(size, room));
    if (size > room) throw scenefile::SceneWriteError("sink full");
  }
  std::string text;

 private:
  size_t limit_;
};

std::string Saved(const Scene& scene, unsigned threads) {
  TextSink sink;
  scenefile::SaveScene(scene, sink, threads);
  return sink.text;
}

// Children of every size: small lights, a model with decals, groups and a long property
// list, one child nested past the indented levels, and one holding megabytes of text.
std::string ManyChildren() {
  std::string children;
  for (int i = 0; i < 300; ++i) {
    if (!children.empty()) children += ",";
    if (i % 3 == 0) {
      // Appended piece by piece: GCC 12's -Wrestrict misfires on "text" + std::string.
      children.append(R"({"type": "light", "name": "L)").append(std::to_string(i)).append(R"("})");
    } else {
      children.append(R"({"type": "model", "name": "M)").append(std::to_string(i));
      children += R"(", "decals": [{"type": 4, "clips": [{"properties": [{"name": "Percent", "value": 0.25}]}]}],
                    "groups": [{"type": "group"}], "properties": [)";
      for (int p = 0; p < i % 40; ++p) {
        children.append(p ? "," : "").append(R"({"name": "F)").append(std::to_string(p));
        children += R"(", "type": "float", "keys": [[0, 1.5], [10, -2]]})";
      }
      children += "]}";
    }
  }
  std::string deep;
  for (int i = 0; i < 80; ++i) deep += R"({"type": 1, "name": "D", "children": [)";
  for (int i = 0; i < 80; ++i) deep += "]}";
  children += "," + deep;
  children += R"(, {"type": "light", "name": "Big", "properties": [{"name": "S", "type": "string", "value": ")" +
              std::string(3 << 20, 'x') + R"("}]})";
  children += R"(, {"type": "light", "name": "Last"})";
  return WithChildren(children);
}

TEST(ParallelSave, ExamplesAreWrittenAsTheirSavedForm) {
  for (const char* name : {"robot.json", "stage.json"}) {
    const std::unique_ptr<Scene> scene = scenefile::LoadSceneFile(std::string(PLYFORGE_EXAMPLES_DIR) + "/" + name);
    const std::string expected = ReadFile(std::string(PLYFORGE_SAVED_DIR) + "/" + name);
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(scenefile::SaveSceneText(*scene), expected) << name;
    for (unsigned threads : kThreadCounts) EXPECT_EQ(Saved(*scene, threads), expected) << name << ", " << threads;
  }
}

TEST(ParallelSave, ManyChildrenOfEverySizeGiveTheSequentialBytes) {
  const std::unique_ptr<Scene> scene = scenefile::LoadScene(ManyChildren());
  const std::string expected = scenefile::SaveSceneText(*scene);
  for (unsigned threads : kThreadCounts) EXPECT_TRUE(Saved(*scene, threads) == expected) << threads;
  // A choreography with one child or none takes the sequential path.
  for (const char* children : {"", R"({"type": "light"})"}) {
    const std::unique_ptr<Scene> small = scenefile::LoadScene(WithChildren(children));
    EXPECT_EQ(Saved(*small, 8), scenefile::SaveSceneText(*small));
  }
}

TEST(ParallelSave, ASinkThatFailsPartWayGotThePrefixOfTheText) {
  const std::unique_ptr<Scene> scene = scenefile::LoadScene(ManyChildren());
  const std::string expected = scenefile::SaveSceneText(*scene);
  for (size_t limit : {size_t{0}, size_t{100}, size_t{70000}, expected.size() / 2, expected.size() - 1}) {
    for (unsigned threads : kThreadCounts) {
      TextSink sink(limit);
      EXPECT_THROW(scenefile::SaveScene(*scene, sink, threads), scenefile::SceneWriteError) << limit << ", " << threads;
      EXPECT_EQ(sink.text, expected.substr(0, limit)) << limit << ", " << threads;
    }
  }
}

TEST(ParallelSave, TheFirstValueThatCannotBeWrittenIsTheOneReported) {
  std::string children;
  for (int i = 0; i < 200; ++i) {
    children += (i ? "," : "") + std::string(R"({"type": "light", "name": "L", "properties": [{"name": "V)") +
                std::to_string(i) + R"(", "type": "float", "value": 1}]})";
  }
  const std::unique_ptr<Scene> scene = scenefile::LoadScene(WithChildren(children));
  int index = 0;
  for (HHashObject* child = scene->Chor()->GetChild(); child; child = child->GetSibling(), ++index) {
    if (index == 37 || index == 150) {
      HTreeObject* value = static_cast<HTreeObject*>(child)->GetPropertyAt(0);
      static_cast<HFloatProperty*>(value)->StoreValue(Time::FromTicks(0), NAN, 0);
    }
  }
  for (unsigned threads : kThreadCounts) {
    TextSink sink;
    try {
      scenefile::SaveScene(*scene, sink, threads);
      ADD_FAILURE() << "saved with " << threads << " threads";
    } catch (const scenefile::SceneWriteError& error) {
      EXPECT_STREQ(error.what(), R"(cannot write property "V37": its value is not a finite number)") << threads;
    }
  }
}

}  // namespace
}  // namespace minihost
