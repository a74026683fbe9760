/*
 * Builds a scene to a target count of forced values and, next to it, the flat list of those
 * values. MakeBenchScene picks a layout, and AddModel and AddCamerasAndLights add objects while
 * noting in Maker::pending the ones to force. After Scene::Complete, Resolve expands each note
 * into forced properties according to the pass, and ForceAll replays that list. The list holds raw
 * pointers to properties reached through the scene, so the scene must outlive it. ForcedPerModel
 * has to agree with what AddModel notes and Resolve expands.
 */
#include "bench_scenes.h"

#include "builders/dof_pass.h"
#include "builders/plain_white_surface.h"
#include "builders/highlight_pass.h"
#include "core/forced_value.h"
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
  // Clips made without a Kind property; all three surface passes force them.
  int clipsOfKind0;
  // Clips whose Kind is set to 1; the specularity pass leaves them out.
  int clipsOfKind1;
  int groups;
  int materialNodes;
  int percentagesPerNode;  // after one marker in each material node's list
};

constexpr SurfaceLayout kShadowLayout{1, 1, 1, 4, 2};
constexpr SurfaceLayout kSpecularityLayout{2, 1, 1, 2, 20};

// Counts the forced values of one model: its own surface, one per group and one per material node,
// then clips and percentages. Shadow gives 17 * (1 + 1 + 4) + 2 + 4 * 2 = 112, and specularity 1 *
// (1 + 1 + 2) + 2 + 2 * 20 = 46.
int ForcedPerModel(Pass pass, const SurfaceLayout& l) {
  const int perSurface = pass == Pass::kSpecularity ? 1 : 17;
  const int clips = pass == Pass::kSpecularity ? l.clipsOfKind0 : l.clipsOfKind0 + l.clipsOfKind1;
  return perSurface * (1 + l.groups + l.materialNodes) + clips +
         l.materialNodes * l.percentagesPerNode;
}

// An object the pass will force something on, noted while the scene is made (in the
// order the builder reaches it) and turned into forced properties once the scene is
// complete and every getter answers.
struct Pending {
  // Also tells Resolve which type to cast object to, so a note with the wrong kind would lead to a
  // wrong cast.
  enum class What { kModel, kGroup, kAttributes, kClip, kPercentage, kCamera, kShowShadows,
                    kDofSwitch, kLight } what;
  HTreeObject* object;
};

struct Maker {
  Scene& scene;
  Pass pass;
  std::vector<Pending> pending;

  void Note(Pending::What what, HTreeObject* object) { pending.push_back({what, object}); }
};

using What = Pending::What;

// The order of the Note calls becomes the order of the forced list, so moving one changes the
// sequence ForceAll times. A new note here also needs its share in ForcedPerModel.
void AddModel(Maker& m, const SurfaceLayout& l) {
  Scene& s = m.scene;
  HTreeObject* model = s.AddNode(s.Chor(), node::kModel, "Model");
  m.Note(What::kModel, model);
  HTreeObject* decals = s.AddNode(model, node::kDecalContainer, nullptr);
  HTreeObject* decal = s.AddNode(decals, node::kDecal, "Decal");
  HTreeObject* clipContainer = s.AddNode(decal, node::kDecalClipContainer, nullptr);
  for (int i = 0; i < l.clipsOfKind0 + l.clipsOfKind1; ++i) {
    HTreeObject* clip = s.AddNode(clipContainer, node::kDecalClip, "Clip");
    const bool kind0 = i < l.clipsOfKind0;
    if (!kind0) Scene::SetNumber(s.AddProperty(clip, property::kTypeValue, "Kind"), 1);
    if (kind0 || m.pass != Pass::kSpecularity) m.Note(What::kClip, clip);
  }
  HTreeObject* groups = s.AddNode(model, node::kGroupContainer, nullptr);
  for (int i = 0; i < l.groups; ++i) m.Note(What::kGroup, s.AddNode(groups, node::kGroup, "Group"));
  HTreeObject* material = s.AddNode(model, node::kMaterial, "Material");
  for (int i = 0; i < l.materialNodes; ++i) {
    HTreeObject* holder = s.AddNode(material, kOtherNode, "Layer");
    m.Note(What::kAttributes, s.AddProperty(holder, property::kAttributes, "Attributes"));
    // The marker is not noted, as nothing is forced on it; it only stands ahead of the
    // percentages.
    s.AddProperty(holder, property::kMarker, "Marker");
    for (int p = 0; p < l.percentagesPerNode; ++p) {
      m.Note(What::kPercentage, s.AddProperty(holder, property::kPercent, "Percent"));
    }
  }
}

// A few cameras with render options, then direct lights and containers of lights (a chain
// of siblings, the last with a child light), about `lightTarget` lights in all.
void AddCamerasAndLights(Maker& m, int lightTarget) {
  Scene& s = m.scene;
  constexpr int kCameras = 4;
  for (int c = 0; c < kCameras; ++c) {
    HTreeObject* camera = s.AddNode(s.Chor(), node::kCamera, "Camera");
    m.Note(What::kCamera, camera);
    HTreeObject* options = s.AddProperty(camera, property::kRenderOptions, "RenderOptions");
    // Six switches that are not forced stand before the two that are noted.
    for (int i = 0; i < 6; ++i) s.AddProperty(options, property::kBool, "Other");
    m.Note(What::kShowShadows, s.AddProperty(options, property::kBool, "ShowShadows"));
    m.Note(What::kDofSwitch, s.AddProperty(options, property::kBoolCategory, "Dof"));
  }
  constexpr int kPerContainer = 16;
  int lights = 0;
  // A direct light and a container take turns, adding 1 and 16 lights. The target is tested only
  // between them, so it can be passed by up to 15: a target of 500000 ends at 500004.
  for (int i = 0; lights < lightTarget; ++i) {
    if (i % 2 == 0) {
      m.Note(What::kLight, s.AddNode(s.Chor(), node::kLight, "Light"));
      ++lights;
      continue;
    }
    HTreeObject* container = s.AddNode(s.Chor(), node::kContainer, "Rig");
    HTreeObject* last = nullptr;
    // Fifteen siblings here and one child under the last make the sixteen counted below.
    for (int j = 0; j < kPerContainer - 1; ++j) {
      last = s.AddNode(container, node::kLight, "Light");
      m.Note(What::kLight, last);
    }
    m.Note(What::kLight, s.AddNode(last, node::kLight, "Light"));
    lights += kPerContainer;
  }
}

// The overloads fill only the value their primitive uses and leave the others zero; ForceAll picks
// the field by the primitive.
void Add(std::vector<ForcedProperty>& forced, HProperty* p, float number) {
  forced.push_back({Primitive::kFloat, p, number, {}, 0});
}
void Add(std::vector<ForcedProperty>& forced, HProperty* p, ColorBuf color) {
  forced.push_back({Primitive::kColor, p, 0.0f, color, 0});
}
void Add(std::vector<ForcedProperty>& forced, Primitive primitive, HProperty* p, int flag) {
  forced.push_back({primitive, p, 0.0f, {}, flag});
}

// Five values up to the specular colour, eleven floats and the glow switch make the 17 that
// ForcedPerModel counts per surface. Changing the list means changing that number.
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

// Goes through the notes in order. One note may give 17 entries, as a surface does outside the
// specularity pass, or none, as a camera does outside depth of field.
std::vector<ForcedProperty> Resolve(const Maker& m) {
  std::vector<ForcedProperty> forced;
  const bool dof = m.pass == Pass::kDepthOfField;
  auto surface = [&](const HAttrProperty& attributes) {
    if (m.pass == Pass::kSpecularity) {
      Add(forced, attributes.GetDiffuseColor(), plyforge::kSpecularityDiffuseColor);
    } else {
      AddPlainWhite(forced, attributes);
    }
  };
  for (const Pending& p : m.pending) {
    switch (p.what) {
      case What::kModel:
        surface(*static_cast<HModel*>(p.object)->GetAttr());
        break;
      case What::kGroup:
        surface(*static_cast<HGroup*>(p.object)->GetAttr());
        break;
      case What::kAttributes:
        surface(*static_cast<HAttrProperty*>(p.object));
        break;
      case What::kClip:
        Add(forced, static_cast<HDecalClip*>(p.object)->GetPercent(), 0.0f);
        break;
      case What::kPercentage:
        Add(forced, static_cast<HFloatProperty*>(p.object), 0.0f);
        break;
      case What::kCamera:
        // Cameras are noted for diffuse shading too, but the background colour is forced for depth
        // of field alone.
        if (dof) {
          Add(forced, static_cast<HCamera*>(p.object)->GetBackGroundColor(),
              plyforge::DOF_BACKGROUND_COLOR);
        }
        break;
      case What::kShowShadows:
        Add(forced, Primitive::kBool, static_cast<HProperty*>(p.object), 0);
        break;
      case What::kDofSwitch:
        if (dof) Add(forced, Primitive::kBoolCategory, static_cast<HProperty*>(p.object), 1);
        break;
      case What::kLight: {
        const auto* light = static_cast<HLight*>(p.object);
        // A light gives two entries in diffuse shading and one in depth of field, which leaves its
        // specular switch as it is.
        if (!dof) Add(forced, Primitive::kBool, light->GetSpecular(), 0);
        Add(forced, Primitive::kBoolCategory, light->GetCastShadows(), 0);
        break;
      }
    }
  }
  return forced;
}

}  // namespace

// The target is approximate, because models and light containers are added whole.
BenchScene MakeBenchScene(Pass pass, int forcedTarget) {
  BenchScene result{std::make_unique<Scene>(), {}};
  result.scene->SetTotalTime(10 * TICKS_PER_SECOND);
  Maker m{*result.scene, pass, {}};
  switch (pass) {
    case Pass::kDiffuseShading:
      // Each light gives two entries, so half the target in lights is enough; the four ShowShadows
      // switches come on top.
      AddCamerasAndLights(m, forcedTarget / 2);
      break;
    case Pass::kSpecularity:
    case Pass::kShadow: {
      const SurfaceLayout& layout = pass == Pass::kShadow ? kShadowLayout : kSpecularityLayout;
      // Integer division rounds down: a target of 1000000 gives 8928 shadow models with 999936
      // values, or 21739 specularity models with 999994. A target below one model's count gives an
      // empty scene.
      const int models = forcedTarget / ForcedPerModel(pass, layout);
      for (int i = 0; i < models; ++i) AddModel(m, layout);
      break;
    }
    case Pass::kDepthOfField: {
      // Half the target goes to models and half to lights, at one entry per light. For 1000000
      // that is 4464 models with 499968 values, 500004 lights and 12 camera values.
      const int models = forcedTarget / 2 / ForcedPerModel(pass, kShadowLayout);
      for (int i = 0; i < models; ++i) AddModel(m, kShadowLayout);
      AddCamerasAndLights(m, forcedTarget / 2);
      break;
    }
  }
  // Must come before Resolve, which calls getters on the noted objects.
  result.scene->Complete();
  result.forced = Resolve(m);
  return result;
}

// The builders force through the inline ForceValue; so does the limit, so that it makes
// the same calls with the same code and only the walk differs.
void ForceAll(const std::vector<ForcedProperty>& forced, TimeRange range) {
  // The primitive decides both the cast and the value passed on, so it has to match the property's
  // real type; static_cast does not check it.
  for (const ForcedProperty& f : forced) {
    switch (f.primitive) {
      case Primitive::kFloat:
        plyforge::ForceValue(static_cast<HFloatProperty*>(f.property), f.number, range);
        break;
      case Primitive::kColor:
        plyforge::ForceValue(static_cast<HColorProperty*>(f.property), f.color, range);
        break;
      case Primitive::kBool:
        plyforge::ForceValue(static_cast<HBoolProperty*>(f.property), f.flag, range);
        break;
      case Primitive::kBoolCategory:
        plyforge::ForceValue(static_cast<HBoolCategoryProperty*>(f.property), f.flag, range);
        break;
    }
  }
}

}  // namespace passes_bench
