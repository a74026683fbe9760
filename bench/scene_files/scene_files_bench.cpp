// Load + save of a generated 100 MB scene document (LoadSceneFile, SaveScene to a file)
// against the limit it is held to: simdjson parsing the same file into its DOM and
// writing it out again (read as simdjson reads files, and as LoadSceneFile reads them).
// Also reports the peak resident memory of one load + save.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "scenefile/padded_file.h"
#include "scenefile/scene_file.h"

namespace {

using minihost::Key;
using minihost::Scene;
namespace node_type = minihost::node_type;
namespace property_type = minihost::property_type;

void AddSurface(Scene& scene, HTreeObject* holder, int seed) {
  HTreeObject* attributes = scene.AddProperty(holder, property_type::kAttributes, "Attributes");
  HTreeObject* diffuse = scene.AddProperty(attributes, property_type::kColor, "DiffuseColor");
  Scene::SetColor(diffuse, ColorBuf{static_cast<uint8_t>(seed), 128, 64, 255});
  HTreeObject* intensity = scene.AddProperty(attributes, property_type::kFloat, "SpecularIntensity");
  for (int k = 0; k < 3; ++k) Scene::AddKey(intensity, Key{k * 67500, 10.0 + k * 0.25 + seed * 0.001, {}});
}

// One model with a surface, decals with clips, groups and a material subtree.
void AddModel(Scene& scene, int index) {
  std::string name = "Model" + std::to_string(index);
  HTreeObject* model = scene.AddNode(scene.Chor(), node_type::kModel, name.c_str());
  AddSurface(scene, model, index);
  HTreeObject* decals = scene.AddNode(model, node_type::kDecalContainer, nullptr);
  HTreeObject* groups = scene.AddNode(model, node_type::kGroupContainer, nullptr);
  for (int d = 0; d < 2; ++d) {
    HTreeObject* decal = scene.AddNode(decals, node_type::kDecal, ("Decal" + std::to_string(d)).c_str());
    HTreeObject* clips = scene.AddNode(decal, node_type::kDecalClipContainer, nullptr);
    for (int c = 0; c < 2; ++c) {
      HTreeObject* clip = scene.AddNode(clips, node_type::kDecalClip, ("Clip" + std::to_string(c)).c_str());
      Scene::SetNumber(scene.AddProperty(clip, property_type::kTypeValue, "Kind"), c);
    }
  }
  for (int g = 0; g < 3; ++g) {
    HTreeObject* group = scene.AddNode(groups, node_type::kGroup, ("Group" + std::to_string(g)).c_str());
    AddSurface(scene, group, g);
  }
  HTreeObject* material = scene.AddNode(model, node_type::kMaterial, "Material");
  for (int e = 0; e < 3; ++e) {
    HTreeObject* entry = scene.AddNode(material, node_type::kContainer, ("Entry" + std::to_string(e)).c_str());
    scene.AddProperty(entry, property_type::kAttributes, "Surface");
    scene.AddProperty(entry, property_type::kMarker, "Clips");
    Scene::SetNumber(scene.AddProperty(entry, property_type::kPercent, "Rust"), 0.25);
    HTreeObject* layer = scene.AddProperty(entry, property_type::kBoolCategory, "Layer");
    scene.AddProperty(layer, property_type::kMarker, "LayerClips");
    Scene::SetNumber(scene.AddProperty(layer, property_type::kPercent, "Scratches"), 0.1);
  }
}

void AddLightsAndCamera(Scene& scene, int index) {
  HTreeObject* rig = scene.AddNode(scene.Chor(), node_type::kContainer, ("Rig" + std::to_string(index)).c_str());
  for (int l = 0; l < 3; ++l) {
    HTreeObject* light = scene.AddNode(rig, node_type::kLight, ("Light" + std::to_string(l)).c_str());
    HTreeObject* specular = scene.AddProperty(light, property_type::kBool, "Specular");
    Scene::AddKey(specular, Key{0, 1, {}});
    Scene::AddKey(specular, Key{67500, 0, {}});
  }
  HTreeObject* camera = scene.AddNode(scene.Chor(), node_type::kCamera, ("Camera" + std::to_string(index)).c_str());
  HTreeObject* options = scene.AddProperty(camera, property_type::kRenderOptions, "RenderOptions");
  Scene::SetNumber(scene.AddProperty(options, property_type::kBool, "ShowShadows"), 1);
  scene.AddProperty(options, property_type::kBoolCategory, "Dof");
}

// The generated scene file, written once per run; about 100 MB. It is made in a child
// process so that this one starts loading with none of the generator's memory.
const std::string& SceneFile() {
  static const std::string path = [] {
    std::string file = "/tmp/plyforge_bench_scene.json";
    pid_t child = ::fork();
    if (child == 0) {
      Scene scene;
      for (int i = 0; i < 2720; ++i) {
        AddModel(scene, i);
        if (i % 10 == 0) AddLightsAndCamera(scene, i);
      }
      scene.Complete();
      std::ofstream out(file, std::ios::binary);
      scenefile::SaveScene(scene, out);
      out.close();
      ::_exit(out ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    return file;
  }();
  return path;
}

const char* kOutput = "/tmp/plyforge_bench_out.json";

double FileMegabytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return static_cast<double>(in.tellg()) / 1e6;
}

// Peak resident memory (MB) since the last ResetPeak, and the current resident memory.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double StatusMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1e3;
  }
  return 0;
}

void LoadAndSave(const std::string& input) {
  std::unique_ptr<Scene> scene = scenefile::LoadSceneFile(input);
  std::ofstream out(kOutput, std::ios::binary);
  scenefile::SaveScene(*scene, out);
}

void BM_SceneLoadAndSave(benchmark::State& state) {
  const std::string& input = SceneFile();
  // Measured once, before any load has left freed memory for the next one to reuse.
  static const double peak = [&] {
    double before = StatusMegabytes("VmRSS:");
    ResetPeak();
    LoadAndSave(input);
    return StatusMegabytes("VmHWM:") - before;
  }();
  for (auto _ : state) LoadAndSave(input);
  state.counters["file_MB"] = FileMegabytes(input);
  state.counters["peak_MB"] = peak;
  state.counters["peak_per_file"] = peak / FileMegabytes(input);
}
BENCHMARK(BM_SceneLoadAndSave)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SceneLoad(benchmark::State& state) {
  const std::string& input = SceneFile();
  for (auto _ : state) benchmark::DoNotOptimize(scenefile::LoadSceneFile(input));
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SceneSave(benchmark::State& state) {
  std::unique_ptr<Scene> scene = scenefile::LoadSceneFile(SceneFile());
  for (auto _ : state) {
    std::ofstream out(kOutput, std::ios::binary);
    scenefile::SaveScene(*scene, out);
  }
}
BENCHMARK(BM_SceneSave)->Unit(benchmark::kMillisecond)->Iterations(5);

// The limit: simdjson parses the file into its DOM and writes it out again.
void BM_SimdjsonParseAndWrite(benchmark::State& state) {
  const std::string& input = SceneFile();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::padded_string text = simdjson::padded_string::load(input).value();
    simdjson::dom::element root = parser.parse(text).value();
    std::string written = simdjson::to_string(root);
    std::ofstream(kOutput, std::ios::binary).write(written.data(), static_cast<std::streamsize>(written.size()));
  }
}
BENCHMARK(BM_SimdjsonParseAndWrite)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with the file read the way LoadSceneFile reads it, for an even comparison.
void BM_SimdjsonParseAndWriteLoaderInput(benchmark::State& state) {
  const std::string& input = SceneFile();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    scenefile::PaddedFile file(input, simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root =
        parser.parse(file.data(), file.size(), false).value();
    std::string written = simdjson::to_string(root);
    std::ofstream(kOutput, std::ios::binary).write(written.data(), static_cast<std::streamsize>(written.size()));
  }
}
BENCHMARK(BM_SimdjsonParseAndWriteLoaderInput)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
