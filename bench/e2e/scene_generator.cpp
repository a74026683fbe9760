/*
 * Composes scene documents directly as JSON text with stdio calls, so the code itself has to keep
 * commas and brackets balanced. Each writer opens its file, puts out a fixed head, repeats one
 * block under a counter that makes the names distinct, then closes the brackets the head left
 * open. Ownership of the file ends in Finish, which measures and closes it. The output depends
 * only on the arguments, so equal calls write equal documents.
 */
#include "scene_generator.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace e2e {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Mode "wb" empties an existing file, and binary mode keeps the ftell position equal to the bytes
// written. The deleter closes the file if a writer leaves early, and is not run for a null
// pointer.
File Open(const std::string& path) {
  File file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot create " + path);
  return file;
}

std::uint64_t Finish(File file, const std::string& path) {
  // The position must be read before fclose, after which the stream can't be used. A failure gives
  // -1, tested below.
  const long size = std::ftell(file.get());
  // fclose flushes the last buffered bytes, so its result can reveal a write error that ferror has
  // not seen. release() keeps the deleter from closing the stream a second time; if ferror already
  // reports an error, fclose is skipped here and the deleter closes it.
  if (std::ferror(file.get()) || std::fclose(file.release()) != 0 || size < 0) {
    throw std::runtime_error("cannot write " + path);
  }
  return static_cast<std::uint64_t>(size);
}

// Writes one model object with no comma on either side. The counter sets the name, the label and
// the first colour component, which wraps to stay within 0 to 255: model 300 gets 44.
void WriteModel(std::FILE* out, unsigned i) {
  std::fprintf(out,
      R"({"type": "model", "name": "Model%u", "properties": [{"name": "Attributes", "properties": [)"
      R"({"name": "DiffuseColor", "value": [%u, 128, 64, 255]},)"
      R"({"name": "SpecularIntensity", "value": 20, "keys": [[0, 10.5], [67500, 10.75], [135000, 11]]}]}],)"
      R"("decals": [{"name": "Decal0", "clips": [{"name": "Clip0"}, {"name": "Clip1", "properties": [{"name": "Kind", "value": 1}]}]},)"
      R"({"name": "Decal1", "clips": [{"name": "Clip0", "properties": [{"name": "Percent", "value": 0.5, "keys": [[0, 0.5], [270000, 0.75]]}]}]}],)"
      R"("groups": [{"name": "Head", "properties": [{"name": "Attributes", "properties": [{"name": "Glow", "value": true}]}]}, {"name": "Arms"}, {"name": "Legs"}],)"
      R"("children": [{"type": "material", "name": "Metal", "children": [{"type": "container", "name": "Chrome", "properties": [)"
      R"({"name": "Surface", "type": "attributes", "properties": [{"name": "Reflectivity", "value": 0.8}]},)"
      R"({"name": "Clips", "type": "marker"}, {"name": "Rust", "type": "percent", "value": 0.25},)"
      R"({"name": "Layer", "type": "boolCategory", "value": 1, "properties": [{"name": "LayerClips", "type": "marker"}, {"name": "Scratches", "type": "percent", "value": 0.1}]}],)"
      R"("children": [{"type": "container", "name": "Paint", "properties": [{"name": "Wear", "type": "percent", "value": 0.4}, {"name": "Label", "type": "string", "value": "painted %u"}]}]}]}]})",
      i, i % 256, i);
}

// Writes two sibling objects, the rig container and a camera, with the comma between them
// included; the caller supplies the one before.
void WriteRig(std::FILE* out, unsigned i) {
  std::fprintf(out,
      R"({"type": "container", "name": "Rig%u", "children": [)"
      R"({"type": "light", "name": "Key", "properties": [{"name": "Specular", "keys": [[0, true], [67500, false]]}]},)"
      R"({"type": "light", "name": "Fill"}, {"type": "light", "name": "Rim", "properties": [{"name": "CastShadows", "value": 0}]}]},)"
      R"({"type": "camera", "name": "Camera%u", "properties": [{"name": "RenderOptions", "type": "renderOptions", "properties": [)"
      R"({"name": "ShowShadows", "type": "bool", "value": true}, {"name": "Dof", "type": "boolCategory", "value": 1}]}]})",
      i, i);
}

}  // namespace

std::uint64_t WriteMixedScene(const std::string& path, std::uint64_t targetBytes) {
  File file = Open(path);
  std::FILE* out = file.get();
  // In the raw string each doubled backslash reaches the file as it stands, where JSON reads it as
  // one.
  std::fputs(R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Bench", )"
             R"("fileName": "D:\\anim\\bench.cho", "totalTime": 1350000, "children": [)", out);
  for (unsigned i = 0;; ++i) {
    if (i > 0) std::fputc(',', out);
    WriteModel(out, i);
    // Models 0, 10, 20 and so on are followed by a rig, so even the smallest document has lights
    // and a camera.
    if (i % 10 == 0) {
      std::fputc(',', out);
      WriteRig(out, i);
    }
    // Tested only after a whole block, so a target of 0 still gives one model and the file ends
    // somewhat past the target. A failed ftell converts to the largest unsigned value and ends the
    // loop.
    if (static_cast<std::uint64_t>(std::ftell(out)) >= targetBytes) break;
  }
  std::fputs("]}}\n", out);
  return Finish(std::move(file), path);
}

std::uint64_t WriteDefaultsScene(const std::string& path, std::uint64_t entries) {
  File file = Open(path);
  std::FILE* out = file.get();
  std::fputs(R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Defaults", "children": [)"
             R"({"type": "model", "name": "Model", "children": [{"type": "material", "name": "Material", "children": [)",
             out);
  // Zero entries leave the material's children array empty, which is still valid JSON.
  for (std::uint64_t e = 0; e < entries; ++e) {
    std::fprintf(out,
        "%s      {\n        \"type\": \"container\",\n        \"name\": \"Entry%llu\",\n"
        "        \"properties\": [\n          {\"name\": \"Surface\", \"type\": \"attributes\"}\n        ],\n"
        "        \"children\": []\n      }",
        e > 0 ? ",\n" : "", static_cast<unsigned long long>(e));
  }
  // Closes, from the inside out, the children and object of the material, the model and the chor,
  // then the root.
  std::fputs("]}]}]}}\n", out);
  return Finish(std::move(file), path);
}

std::uint64_t WriteWideScene(const std::string& path, std::uint64_t containers) {
  File file = Open(path);
  std::FILE* out = file.get();
  std::fputs(R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "Wide", "children": [)"
             R"({"type": "model", "name": "Model", "children": [{"type": "material", "name": "Material", "children": [)",
             out);
  for (std::uint64_t c = 0; c < containers; ++c) {
    // The separator goes before each container but the first, so no trailing comma is left: three
    // containers get two.
    std::fprintf(out,
        R"(%s{"type": "container", "name": "C%llu", "properties": [{"name": "Surface", "type": "attributes"}, )"
        R"({"name": "Clips", "type": "marker"}, {"name": "Rust", "type": "percent", "value": 0.25}]})",
        c > 0 ? ",\n" : "", static_cast<unsigned long long>(c));
  }
  std::fputs("]}]}]}}\n", out);
  return Finish(std::move(file), path);
}

}  // namespace e2e
