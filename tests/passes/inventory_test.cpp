// Fresh inventory records: empty, colours (0, 0, 0, 255), every apply flag clear, and the
// entries not yet listed in the affected-object list.
#include <gtest/gtest.h>

#include "core/inventory.h"
#include "scene_fixture.h"

namespace passes_test {
namespace {

// Default-constructs the inventory records and checks that none of them asks a pass to apply
// anything. ExpectFresh holds the checks for the surface settings that model, group and material
// entries share; it names each colour and flag by hand, so a field added to those settings must be
// added here too.
void ExpectFresh(const plyforge::SurfaceSettings& s) {
  for (const ColorBuf& color : {s.diffuseColor, s.ambienceColor, s.specularColor}) {
    EXPECT_EQ(color, kNewColor);
  }
  for (bool flag : {s.applyDiffuseColor, s.applyAmbienceColor, s.applyAmbienceIntensity,
                    s.applySpecularColor, s.applySpecularIntensity, s.applySpecularSize,
                    s.applyReflectionIntensity}) {
    EXPECT_FALSE(flag);
  }
}

TEST(Inventory, FreshRecordsHoldNothingToApply) {
  const plyforge::ShadingInventory inventory;
  EXPECT_EQ(inventory.modelCount, 0);
  EXPECT_TRUE(inventory.models.empty());
  EXPECT_EQ(inventory.passKind, 0);

  const plyforge::ModelEntry model;
  ExpectFresh(model.surface);
  EXPECT_EQ(model.row, -1);
  EXPECT_EQ(model.groupCount + model.decalClipCount + model.materialCount, 0);
  ExpectFresh(plyforge::GroupEntry{}.surface);

  const plyforge::MaterialEntry material;
  ExpectFresh(material.surface);
  EXPECT_FALSE(material.isClip);
  // The passes also store 0 as a percentage, so the value alone could not tell an unset entry from
  // a set one; the flag does.
  EXPECT_FALSE(material.applyClipPercent);
  EXPECT_EQ(material.clipPercent, 0.0f);

  const plyforge::DecalClipEntry clip;
  EXPECT_FALSE(clip.applyPercent);
  EXPECT_EQ(clip.percent, 0.0f);
}

}  // namespace
}  // namespace passes_test
