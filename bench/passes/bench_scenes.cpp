#include "bench_scenes.h"

#include "builders/dof_pass.h"
#include "builders/plain_white_surface.h"
#include "builders/specularity_pass.h"
#include "core/forcing.h"
#include "minihost/type_codes.h"

namespace passes_bench {
namespace {

namespace node = minihost::node_type;
namespace property = minihost::property_type;
using minihost::Scene;
using Primitive = ForcedProperty::Primitive;

constexpr int kOtherNode = 50;

// What one model carries; the surface passes force parts of it.
struct SurfaceLayout {
  int clipsOfKind0;
  int clipsOfKind1;
  int groups;
  int materialNodes;
  int percentagesPerNode;  // after one marker in each material node's list
};

constexpr SurfaceLayout kShadowLayout{1, 1, 1, 4, 2};
constexpr SurfaceLayout kSpecularityLayout{2, 1, 1, 2, 20};

int ForcedPerModel(Pass pass, const SurfaceLayout& l) {
  const int perSurface = pass == Pass::kSpecularity ? 1 : 17;
  const int clips = pass == Pass::kSpecularity ? l.clipsOfKind0 : l.clipsOfKind0 + l.clipsOfKind1;
  return perSurface * (1 + l.groups + l.materialNodes) + clips +
         l.materialNodes * l.percentagesPerNode;
}

struct Builder {
  Scene& scene;
  Pass pass;
  std::vector<HTreeObject*> surfaceNodes;  // models and groups: GetAttr once complete
  std::vector<HTreeObject*> attributes;    // attributes properties of material lists
  std::vector<HTreeObject*> clips;     // of a kind the pass forces
  std::vector<HTreeObject*> percentages;
  std::vector<HTreeObject*> lights;
  std::vector<HTreeObject*> cameras;
  std::vector<HTreeObject*> showShadows;
  std::vector<HTreeObject*> dofSwitches;
};

void AddModel(Builder& b, const SurfaceLayout& l) {
  Scene& s = b.scene;
  HTreeObject* model = s.AddNode(s.Chor(), node::kModel, "Model");
  b.surfaceNodes.push_back(model);
  HTreeObject* decals = s.AddNode(model, node::kDecalContainer, nullptr);
  HTreeObject* decal = s.AddNode(decals, node::kDecal, "Decal");
  HTreeObject* clipContainer = s.AddNode(decal, node::kDecalClipContainer, nullptr);
  for (int i = 0; i < l.clipsOfKind0 + l.clipsOfKind1; ++i) {
    HTreeObject* clip = s.AddNode(clipContainer, node::kDecalClip, "Clip");
    const bool kind0 = i < l.clipsOfKind0;
    if (!kind0) Scene::SetNumber(s.AddProperty(clip, property::kTypeValue, "Kind"), 1);
    if (kind0 || b.pass != Pass::kSpecularity) b.clips.push_back(clip);
  }
  HTreeObject* groups = s.AddNode(model, node::kGroupContainer, nullptr);
  for (int i = 0; i < l.groups; ++i) b.surfaceNodes.push_back(s.AddNode(groups, node::kGroup, "Group"));
  HTreeObject* material = s.AddNode(model, node::kMaterial, "Material");
  for (int i = 0; i < l.materialNodes; ++i) {
    HTreeObject* holder = s.AddNode(material, kOtherNode, "Layer");
    b.attributes.push_back(s.AddProperty(holder, property::kAttributes, "Attributes"));
    s.AddProperty(holder, property::kMarker, "Marker");
    for (int p = 0; p < l.percentagesPerNode; ++p) {
      b.percentages.push_back(s.AddProperty(holder, property::kPercent, "Percent"));
    }
  }
}

// Direct lights and containers of lights (a chain of siblings, one with a child light),
// plus a few cameras with render options.
void AddLightsAndCameras(Builder& b, int lightTarget) {
  Scene& s = b.scene;
  constexpr int kCameras = 4;
  for (int c = 0; c < kCameras; ++c) {
    HTreeObject* camera = s.AddNode(s.Chor(), node::kCamera, "Camera");
    b.cameras.push_back(camera);
    HTreeObject* options = s.AddProperty(camera, property::kRenderOptions, "RenderOptions");
    for (int i = 0; i < 6; ++i) s.AddProperty(options, property::kBool, "Other");
    b.showShadows.push_back(s.AddProperty(options, property::kBool, "ShowShadows"));
    b.dofSwitches.push_back(s.AddProperty(options, property::kBoolCategory, "Dof"));
  }
  constexpr int kPerContainer = 16;
  int lights = 0;
  while (lights < lightTarget) {
    if (lights % 2 == 0) {
      b.lights.push_back(s.AddNode(s.Chor(), node::kLight, "Light"));
      ++lights;
      continue;
    }
    HTreeObject* container = s.AddNode(s.Chor(), node::kContainer, "Rig");
    HTreeObject* last = nullptr;
    for (int i = 0; i < kPerContainer - 1; ++i) {
      last = s.AddNode(container, node::kLight, "Light");
      b.lights.push_back(last);
    }
    b.lights.push_back(s.AddNode(last, node::kLight, "Light"));
    lights += kPerContainer;
  }
}

void Add(std::vector<ForcedProperty>& forced, HProperty* p, float number) {
  forced.push_back({Primitive::kFloat, p, number, {}, 0});
}
void Add(std::vector<ForcedProperty>& forced, HProperty* p, ColorBuf color) {
  forced.push_back({Primitive::kColor, p, 0.0f, color, 0});
}
void Add(std::vector<ForcedProperty>& forced, Primitive primitive, HProperty* p, int flag) {
  forced.push_back({primitive, p, 0.0f, {}, flag});
}

void AddPlainWhite(std::vector<ForcedProperty>& forced, const HAttrProperty& a) {
  const ColorBuf white = plyforge::PLAIN_WHITE_COLOR;
  Add(forced, a.GetDiffuseColor(), white);
  Add(forced, a.GetDiffuseFallOff(), 0.0f);
  Add(forced, a.GetAmbianceColor(), white);
  Add(forced, a.GetAmbiance(), 0.0f);
  Add(forced, a.GetSpecularColor(), white);
  for (HFloatProperty* p : {a.GetSpecularSize(), a.GetSpecularIntensity(), a.GetRoughness(),
                            a.GetRoughnessScale(), a.GetTransparency(), a.GetDensity(),
                            a.GetRefraction(), a.GetTranslucency(), a.GetReflectivity(),
                            a.GetReflectivityFallOff(), a.GetRadiance()}) {
    Add(forced, p, 0.0f);
  }
  Add(forced, Primitive::kBool, a.GetGlow(), 0);
}

std::vector<ForcedProperty> Collect(const Builder& b) {
  std::vector<ForcedProperty> forced;
  auto surface = [&](const HAttrProperty& attributes) {
    if (b.pass == Pass::kSpecularity) {
      Add(forced, attributes.GetDiffuseColor(), plyforge::SPECULARITY_DIFFUSE_COLOR);
    } else {
      AddPlainWhite(forced, attributes);
    }
  };
  for (HTreeObject* node : b.surfaceNodes) {
    surface(node->GetObjectType() == node::kModel ? *static_cast<HModel*>(node)->GetAttr()
                                                  : *static_cast<HGroup*>(node)->GetAttr());
  }
  for (HTreeObject* attributes : b.attributes) surface(*static_cast<HAttrProperty*>(attributes));
  for (HTreeObject* clip : b.clips) Add(forced, static_cast<HDecalClip*>(clip)->GetPercent(), 0.0f);
  for (HTreeObject* p : b.percentages) Add(forced, static_cast<HFloatProperty*>(p), 0.0f);
  const bool dof = b.pass == Pass::kDepthOfField;
  for (HTreeObject* camera : b.cameras) {
    if (dof) Add(forced, static_cast<HCamera*>(camera)->GetBackGroundColor(),
                 plyforge::DOF_BACKGROUND_COLOR);
  }
  for (HTreeObject* p : b.showShadows) Add(forced, Primitive::kBool, static_cast<HProperty*>(p), 0);
  for (HTreeObject* p : b.dofSwitches) {
    if (dof) Add(forced, Primitive::kBoolCategory, static_cast<HProperty*>(p), 1);
  }
  for (HTreeObject* node : b.lights) {
    const auto* light = static_cast<HLight*>(node);
    if (!dof) Add(forced, Primitive::kBool, light->GetSpecular(), 0);
    Add(forced, Primitive::kBoolCategory, light->GetCastShadows(), 0);
  }
  return forced;
}

}  // namespace

BenchScene MakeBenchScene(Pass pass, int forcedTarget) {
  BenchScene result{std::make_unique<Scene>(), {}};
  result.scene->SetTotalTime(10 * TICKS_PER_SECOND);
  Builder b{*result.scene, pass, {}, {}, {}, {}, {}, {}, {}, {}};
  switch (pass) {
    case Pass::kDiffuseShading:
      AddLightsAndCameras(b, forcedTarget / 2);
      break;
    case Pass::kSpecularity:
    case Pass::kShadow: {
      const SurfaceLayout& layout = pass == Pass::kShadow ? kShadowLayout : kSpecularityLayout;
      const int models = forcedTarget / ForcedPerModel(pass, layout);
      for (int m = 0; m < models; ++m) AddModel(b, layout);
      break;
    }
    case Pass::kDepthOfField: {
      const int models = forcedTarget / 2 / ForcedPerModel(pass, kShadowLayout);
      for (int m = 0; m < models; ++m) AddModel(b, kShadowLayout);
      AddLightsAndCameras(b, forcedTarget / 2);
      break;
    }
  }
  result.scene->Complete();
  result.forced = Collect(b);
  return result;
}

void ForceAll(const std::vector<ForcedProperty>& forced, TimeRange range) {
  for (const ForcedProperty& f : forced) {
    switch (f.primitive) {
      case Primitive::kFloat:
        plyforge::ForceFloat(static_cast<HFloatProperty*>(f.property), f.number, range);
        break;
      case Primitive::kColor:
        plyforge::ForceColor(static_cast<HColorProperty*>(f.property), f.color, range);
        break;
      case Primitive::kBool:
        plyforge::ForceBool(static_cast<HBoolProperty*>(f.property), f.flag, range);
        break;
      case Primitive::kBoolCategory:
        plyforge::ForceBoolCategory(static_cast<HBoolCategoryProperty*>(f.property), f.flag, range);
        break;
    }
  }
}

}  // namespace passes_bench
