// Each fixed pass run end to end on the example scenes: the saved document holds the
// pass's values, the choreography carries the suffix, and the summary line says so.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <regex>

#include "minihost/scene.h"
#include "minihost/type_codes.h"
#include "plyhost_fixture.h"
#include "scene_reading.h"

namespace plyhost_test {
namespace {

namespace node = minihost::node_type;
namespace prop = minihost::property_type;

// Runs plyhost on the example scenes, loads the input and the saved output, and compares the two
// documents. The parameterized test does what the passes share: file set, untouched input,
// suffixed names and the exact summary line. Between those steps it calls the case's check
// function, which looks at the surfaces, lights and cameras that pass changes. Two further tests
// use small scenes written inline, where the number of stores is known and the name texts need
// escaping or are absent.
constexpr ColorBuf kPlainWhite{255, 255, 255, 0};
constexpr ColorBuf kSpecularityBlack{0, 0, 0, 255};
constexpr ColorBuf kDofBackground{0, 0, 0, 0};

// Expects three white colours and zero for the amounts and the glow. The trace adds the text in
// where to a failure, which otherwise would not tell which model or group it came from.
void ExpectPlainWhite(const HAttrProperty& attr, const std::string& where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(attr.GetDiffuseColor()->GetValue(), kPlainWhite);
  EXPECT_EQ(attr.GetAmbianceColor()->GetValue(), kPlainWhite);
  EXPECT_EQ(attr.GetSpecularColor()->GetValue(), kPlainWhite);
  for (const HFloatProperty* amount :
       {attr.GetDiffuseFallOff(), attr.GetAmbiance(), attr.GetSpecularSize(),
        attr.GetSpecularIntensity(), attr.GetRoughness(), attr.GetRoughnessScale(),
        attr.GetTransparency(), attr.GetDensity(), attr.GetRefraction(), attr.GetTranslucency(),
        attr.GetReflectivity(), attr.GetReflectivityFallOff(), attr.GetRadiance()}) {
    EXPECT_EQ(amount->GetValue(), 0.0f);
  }
  // Glow stands outside the loop above because that loop goes over float properties.
  EXPECT_EQ(attr.GetGlow()->GetValue(), 0);
}

// Shared by the shadow and dof checks. It goes from models to their groups and decal clips, so a
// scene without models passes with nothing compared.
void ExpectShadowSurfaces(const minihost::Scene& result) {
  for (HModel* model : Models(result)) {
    ExpectPlainWhite(*model->GetAttr(), "model " + NameOf(*model));
    for (HGroup* group : Groups(*model))
      ExpectPlainWhite(*group->GetAttr(), "group " + NameOf(*group));
    for (HDecalClip* clip : DecalClips(*model)) {
      EXPECT_EQ(clip->GetPercent()->GetValue(), 0.0f) << "clip " << NameOf(*clip);
    }
  }
}

// The sub-properties named name of type code type in every RenderOptions of every camera
// that is a direct child of the choreography.
std::vector<HTreeObject*> CameraRenderOptions(const minihost::Scene& scene, std::string_view name,
                                              int type) {
  std::vector<HTreeObject*> found;
  for (HHashObject* camera : DirectChildren(scene, node::kCamera)) {
    auto* holder = static_cast<HTreeObject*>(camera);
    // The property lists are read by index until GetPropertyAt gives null; the same holds for the
    // inner loop.
    for (int i = 0; HTreeObject* options = holder->GetPropertyAt(i); ++i) {
      if (options->GetObjectType() != prop::kRenderOptions) continue;
      for (int j = 0; HTreeObject* sub = options->GetPropertyAt(j); ++j) {
        // The type code is compared as well as the name, because callers static_cast the result to
        // the class that belongs to the type they asked for.
        if (sub->GetObjectType() == type && NameOf(*sub) == name) found.push_back(sub);
      }
    }
  }
  return found;
}

// Lights must lose specular and cast shadows and cameras must not show shadows, while the diffuse
// colour of a model has to equal the one in the input.
void CheckDiffuse(const minihost::Scene& input, const minihost::Scene& result) {
  for (HHashObject* light : DirectChildren(result, node::kLight)) {
    EXPECT_EQ(static_cast<HLight*>(light)->GetSpecular()->GetValue(), 0) << NameOf(*light);
    EXPECT_EQ(static_cast<HLight*>(light)->GetCastShadows()->GetValue(), 0) << NameOf(*light);
  }
  for (HTreeObject* showShadows : CameraRenderOptions(result, "ShowShadows", prop::kBool)) {
    EXPECT_EQ(static_cast<HBoolProperty*>(showShadows)->GetValue(), 0);
  }
  const std::vector<HModel*> before = Models(input);
  const std::vector<HModel*> after = Models(result);
  // Models are paired by index, so the lists must be equally long. A failure here leaves this
  // function but not the test that called it.
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i]->GetAttr()->GetDiffuseColor()->GetValue(),
              before[i]->GetAttr()->GetDiffuseColor()->GetValue());
  }
}

// Models and groups turn black, whatever the input held. Decal clips need the input too, since
// some of them keep their percentage.
void CheckSpecularity(const minihost::Scene& input, const minihost::Scene& result) {
  const std::vector<HModel*> before = Models(input);
  const std::vector<HModel*> after = Models(result);
  ASSERT_EQ(before.size(), after.size());
  for (size_t m = 0; m < after.size(); ++m) {
    EXPECT_EQ(after[m]->GetAttr()->GetDiffuseColor()->GetValue(), kSpecularityBlack);
    for (HGroup* group : Groups(*after[m])) {
      EXPECT_EQ(group->GetAttr()->GetDiffuseColor()->GetValue(), kSpecularityBlack);
    }
    const std::vector<HDecalClip*> clipsBefore = DecalClips(*before[m]);
    const std::vector<HDecalClip*> clipsAfter = DecalClips(*after[m]);
    // The loop below indexes both lists with one counter, so a clip missing from the result must
    // stop the check here.
    ASSERT_EQ(clipsBefore.size(), clipsAfter.size());
    for (size_t c = 0; c < clipsAfter.size(); ++c) {
      // A clip of kind 0 is switched off and other kinds keep their input value: with 0.5 in the
      // input, kind 0 expects 0 and kind 1 expects 0.5.
      const float expected = clipsAfter[c]->GetKind()->GetValue() == 0
                                 ? 0.0f
                                 : clipsBefore[c]->GetPercent()->GetValue();
      EXPECT_EQ(clipsAfter[c]->GetPercent()->GetValue(), expected) << NameOf(*clipsAfter[c]);
    }
  }
}

void CheckShadow(const minihost::Scene&, const minihost::Scene& result) {
  ExpectShadowSurfaces(result);
}

// The dof pass has the surfaces of the shadow pass, and on top of that it sets camera backgrounds,
// shadow display, depth of field and light shadows.
void CheckDof(const minihost::Scene&, const minihost::Scene& result) {
  ExpectShadowSurfaces(result);
  for (HHashObject* camera : DirectChildren(result, node::kCamera)) {
    EXPECT_EQ(static_cast<HCamera*>(camera)->GetBackGroundColor()->GetValue(), kDofBackground);
  }
  for (HTreeObject* showShadows : CameraRenderOptions(result, "ShowShadows", prop::kBool)) {
    EXPECT_EQ(static_cast<HBoolProperty*>(showShadows)->GetValue(), 0);
  }
  // Dof is looked up under another type code than ShowShadows, hence the different class in the
  // cast.
  for (HTreeObject* dof : CameraRenderOptions(result, "Dof", prop::kBoolCategory)) {
    EXPECT_EQ(static_cast<HBoolCategoryProperty*>(dof)->GetValue(), 1);
  }
  for (HHashObject* light : DirectChildren(result, node::kLight)) {
    EXPECT_EQ(static_cast<HLight*>(light)->GetCastShadows()->GetValue(), 0) << NameOf(*light);
  }
}

struct FixedPassCase {
  const char* example;
  const char* kind;
  const char* suffix;
  // One signature for the four checks; those that expect fixed values ignore the input scene.
  std::function<void(const minihost::Scene&, const minihost::Scene&)> check;
};

void PrintTo(const FixedPassCase& c, std::ostream* os) { *os << c.example << " --pass " << c.kind; }

// Cuts the five characters of ".json" and puts them back after the suffix: "robot.json" with
// "_Shadow" gives "robot_Shadow.json". The example name must end in ".json", as the ending itself
// is not examined.
std::string OutputName(const std::string& example, const std::string& suffix) {
  return example.substr(0, example.size() - 5) + suffix + ".json";
}

// The file name with the suffix before its ".cho", as the module renames a stored one.
std::string SuffixedFileName(const std::string& fileName, const std::string& suffix) {
  // Assumes a four-character ending: "tiny.cho" has 8 characters, so the cut is at 4 and "_Dof"
  // gives "tiny_Dof.cho". A name under four characters would make the subtraction wrap and substr
  // throw.
  const size_t cut = fileName.size() - 4;
  return fileName.substr(0, cut) + suffix + fileName.substr(cut);
}

// JSON quoting for the plain texts of the examples: quotes and backslashes.
std::string Quoted(const std::string& text) {
  // Control characters pass through unescaped, so a text with a tab needs its expected line
  // written out, as the summary test below does.
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

class FixedPassTest : public PlyhostTest, public testing::WithParamInterface<FixedPassCase> {};

TEST_P(FixedPassTest, SavesThePassWithTheSuffixAndReportsIt) {
  const FixedPassCase& c = GetParam();
  CopyExample(c.example);
  // Read before the run so that the comparison afterwards would show a change to the input.
  const std::string inputText = ReadFile(c.example);
  const RunResult run = Run({"run", c.example, "--pass", c.kind});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");

  const std::string output = OutputName(c.example, c.suffix);
  // Comparing the whole listing also shows that no temporary file stayed behind.
  EXPECT_EQ(Files(), (std::set<std::string>{c.example, output}));
  EXPECT_EQ(ReadFile(c.example), inputText);
  const std::unique_ptr<minihost::Scene> input = Load(c.example);
  const std::unique_ptr<minihost::Scene> result = Load(output);
  // A fatal failure inside the check ends just that function; the name and summary checks below
  // still run.
  c.check(*input, *result);

  const std::string name = NameOf(*input->Chor());
  // With the suffix already in the name, the expectation of name plus suffix below would not
  // describe a first run of the pass.
  ASSERT_EQ(name.find(c.suffix), std::string::npos) << "the example already carries the suffix";
  EXPECT_EQ(NameOf(*result->Chor()), name + c.suffix);
  const std::string fileName = ChorFileName(*input);
  const bool embedded = input->Chor()->GetFileInfo()->GetEmbedded()->GetValue() != 0;
  // An embedded choreography keeps its file name, and so does one whose name reads "null"; without
  // that exception "null" would be cut at 0 and become "_Shadownull".
  const std::string expectedFile =
      embedded || fileName == "null" ? fileName : SuffixedFileName(fileName, c.suffix);
  EXPECT_EQ(ChorFileName(*result), expectedFile);

  std::smatch stored;
  // The store count depends on the example, so it is taken from the line itself and put into the
  // expected text. The rest of the line is then compared exactly; the count is tested with the
  // small scene below.
  ASSERT_TRUE(std::regex_search(run.err, stored, std::regex("; stored ([0-9]+);"))) << run.err;
  EXPECT_EQ(run.err, "plyhost: pass " + std::string(c.kind) + "; chor " + Quoted(name + c.suffix) +
                         "; file " + (expectedFile == "null" ? "null" : Quoted(expectedFile)) +
                         "; stored " + stored[1].str() + "; views 1; trees 1; wrote " +
                         Quoted(output) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FixedPassTest,
    testing::Values(FixedPassCase{"robot.json", "diffuse", "_DiffuseShading", CheckDiffuse},
                    FixedPassCase{"stage.json", "diffuse", "_DiffuseShading", CheckDiffuse},
                    FixedPassCase{"robot.json", "specularity", "_Specularity", CheckSpecularity},
                    FixedPassCase{"stage.json", "specularity", "_Specularity", CheckSpecularity},
                    FixedPassCase{"robot.json", "shadow", "_Shadow", CheckShadow},
                    FixedPassCase{"stage.json", "shadow", "_Shadow", CheckShadow},
                    FixedPassCase{"robot.json", "dof", "_Dof", CheckDof},
                    FixedPassCase{"stage.json", "dof", "_Dof", CheckDof}),
    [](const testing::TestParamInfo<FixedPassCase>& param) {
      // GoogleTest allows no dot in a test name, so the example is cut at its first one:
      // "robot.json" with "shadow" becomes "robot_shadow".
      std::string example = param.param.example;
      return example.substr(0, example.find('.')) + "_" + param.param.kind;
    });

// One light and one camera: the diffuse pass stores Specular, CastShadows, ShowShadows.
constexpr const char* kLightAndCamera = R"({
  "format": "plyforge-scene", "version": 1,
  "chor": {
    "name": "Tiny \"quoted\"\tname", "fileName": "D:\\anim\\tiny.cho", "totalTime": 135000,
    "children": [
      { "type": "light", "name": "Key" },
      { "type": "camera", "name": "Cam", "properties": [
        { "name": "RenderOptions", "type": "renderOptions", "properties": [
          { "name": "ShowShadows", "type": "bool", "value": true } ] } ] }
    ]
  }
})";

// The scene text has a quote, a tab and backslashes in JSON escapes. They are decoded on loading
// and must be escaped again in the summary, so that the tab appears as \t and the line stays one
// line.
TEST_F(PlyhostTest, SummaryCountsEveryStoreAndQuotesTheTexts) {
  WriteFile("tiny.json", kLightAndCamera);
  const RunResult run = Run({"run", "tiny.json", "--pass", "diffuse"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "plyhost: pass diffuse; chor \"Tiny \\\"quoted\\\"\\tname_DiffuseShading\"; file "
            "\"D:\\\\anim\\\\tiny_DiffuseShading.cho\"; stored 3; views 1; trees 1; wrote "
            "\"tiny_DiffuseShading.json\"\n");
}

// The scene has no children, so nothing is stored. The word null stands without quotes in the
// summary, which sets it apart from a quoted file name.
TEST_F(PlyhostTest, SummarySaysNullForAChoreographyWithoutFileName) {
  WriteFile("nofile.json", R"({"format": "plyforge-scene", "version": 1, "chor": {"name": "S"}})");
  const RunResult run = Run({"run", "nofile.json", "--pass", "shadow", "-o", "out.json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "plyhost: pass shadow; chor \"S_Shadow\"; file null; stored 0; views 1; trees 1; "
            "wrote \"out.json\"\n");
  EXPECT_EQ(ChorFileName(*Load("out.json")), "null");
}

}  // namespace
}  // namespace plyhost_test
