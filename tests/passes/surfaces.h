// Expectations shared by the shadow and depth-of-field tests: the 17 values of a plain
// white surface, and attributes whose every value differs from them before a pass.
#pragma once

#include <string>
#include <vector>

#include "scene_fixture.h"

namespace passes_test {

inline constexpr ColorBuf kPlainWhite{255, 255, 255, 0};

inline std::vector<Expect> PlainWhite(const std::string& attributes) {
  std::vector<Expect> expects;
  for (const char* color : {"DiffuseColor", "AmbianceColor", "SpecularColor"}) {
    expects.push_back({attributes + "." + color, kPlainWhite});
  }
  for (const char* amount : {"DiffuseFallOff", "Ambiance", "SpecularSize", "SpecularIntensity",
                             "Roughness", "RoughnessScale", "Transparency", "Density", "Refraction",
                             "Translucency", "Reflectivity", "ReflectivityFallOff", "Radiance"}) {
    expects.push_back({attributes + "." + amount, 0.0});
  }
  expects.push_back({attributes + ".Glow", 0.0});
  return expects;
}

inline std::vector<Expect> Join(std::vector<Expect> first, const std::vector<Expect>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// A model's or group's Attributes with every float at 0.5 and glow on.
inline constexpr const char* kBusyAttributes = R"({"name": "Attributes", "properties": [
  {"name": "DiffuseFallOff", "value": 0.5}, {"name": "Ambiance", "value": 0.5},
  {"name": "SpecularSize", "value": 0.5}, {"name": "SpecularIntensity", "value": 0.5},
  {"name": "Roughness", "value": 0.5}, {"name": "RoughnessScale", "value": 0.5},
  {"name": "Transparency", "value": 0.5}, {"name": "Density", "value": 0.5},
  {"name": "Refraction", "value": 0.5}, {"name": "Translucency", "value": 0.5},
  {"name": "Reflectivity", "value": 0.5}, {"name": "ReflectivityFallOff", "value": 0.5},
  {"name": "Radiance", "value": 0.5}, {"name": "Glow", "value": true}]})";

}  // namespace passes_test
