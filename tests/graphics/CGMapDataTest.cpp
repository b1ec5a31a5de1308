/*
 * Checks map elements, their attributes and the map that holds them as plain data, with no
 * drawing. Elements are built by one helper with values away from the defaults, added to a map,
 * then read back through copies after the source has changed. Reads outside the valid indexes must
 * give 0 or null, and Initialize must bring back the defaults.
 */
#include "graphics/CGMapData.h"

#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"

namespace {

// Every field differs from a fresh element's value, so a copy that misses one shows up. Only x
// goes into the matrix; the pose also has y = 2 and z = 3.
CGMapElement Placed(const char* name, float x) {
  CGMapElement element;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, x, 0, 0);
  element.SetPose(world, x, 2, 3, 0.1f, 0.2f, 0.3f, 1, 1, -1);
  element.SetObjectName(name);
  element.SetIndex(5);
  element.SetMirrored(1);
  CGPartsAttribute hidden;
  hidden.SetVisible(0);
  element.SetPartsAttribute(hidden);
  return element;
}

class CGMapDataTest : public CSceneryTest {};

TEST_F(CGMapDataTest, ElementsKeepTheirPoseAndRefuseOtherIndexes) {
  CGMapElement element = Placed("Pier", 1);
  const float pose[6] = {1, 2, 3, 0.1f, 0.2f, 0.3f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(element.GetPose(i), pose[i]) << i;
  EXPECT_EQ(element.GetScale(2), -1.0f);
  // Pose indexes run from 0 to 5 and scale indexes from 0 to 2; others read as 0.
  EXPECT_EQ(element.GetPose(6), 0.0f);
  EXPECT_EQ(element.GetPose(-1), 0.0f);
  EXPECT_EQ(element.GetScale(3), 0.0f);
  // A fresh element: identity, scale 0, object 0, the default attribute.
  CGMapElement fresh;
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  EXPECT_TRUE(fresh.GetWorldMatrix() == identity);
  EXPECT_EQ(fresh.GetScale(0), 0.0f);
  EXPECT_STREQ(fresh.GetObjectName().GetString(), "");
  EXPECT_EQ(fresh.GetPartsAttribute().IsVisible(), 1);
  EXPECT_EQ(fresh.GetPartsAttribute().IsNoLight(), 0);
}

TEST_F(CGMapDataTest, CopiesAreDeep) {
  CGMapData map;
  map.SetName("Harbour");
  ASSERT_EQ(map.AddMapElement(Placed("Pier", 1)), 1);
  ASSERT_EQ(map.AddMapElement(Placed("Lamp", 2)), 1);
  CGMapData copy(map);
  CGMapData assigned;
  assigned = map;
  // The source changes after both copies exist. If they shared its elements, they would now read
  // "Changed" and 9 instead of "Pier" and 5.
  map.GetMapElement(0)->SetObjectName("Changed");
  map.GetMapElement(0)->SetIndex(9);
  for (const CGMapData* other : {&copy, &assigned}) {
    ASSERT_EQ(other->GetMapElementCount(), 2);
    EXPECT_STREQ(other->GetName().GetString(), "Harbour");
    const CGMapElement* pier = other->GetMapElement(0);
    EXPECT_STREQ(pier->GetObjectName().GetString(), "Pier");
    EXPECT_EQ(pier->GetIndex(), 5);
    EXPECT_EQ(pier->IsMirrored(), 1);
    EXPECT_EQ(pier->GetPartsAttribute().IsVisible(), 0);
    EXPECT_EQ(pier->GetWorldMatrix()._41, 1.0f);
    // The count itself is the first index out of range. These lookups return null without logging,
    // as the empty error log at the end confirms.
    EXPECT_EQ(other->GetMapElement(2), nullptr);
    EXPECT_EQ(other->GetMapElement(-1), nullptr);
  }
  // Clearing keeps the name; Initialize drops it too.
  ASSERT_EQ(map.ClearMapElements(), 1);
  EXPECT_EQ(map.GetMapElementCount(), 0);
  EXPECT_STREQ(map.GetName().GetString(), "Harbour");
  ASSERT_EQ(copy.Initialize(), 1);
  EXPECT_EQ(copy.GetMapElementCount(), 0);
  EXPECT_STREQ(copy.GetName().GetString(), "");
  EXPECT_EQ(ErrorLog(), "");
}

// All three flags are moved off their defaults first, so both the copy and the later Initialize
// have something to prove.
TEST_F(CGMapDataTest, AttributesStartVisibleLitAndUpright) {
  CGPartsAttribute attribute;
  attribute.SetVisible(0);
  attribute.SetBillBoard(1);
  attribute.SetNoLight();
  CGPartsAttribute copy(attribute);
  EXPECT_EQ(copy.IsVisible(), 0);
  EXPECT_EQ(copy.IsBillBoard(), 1);
  EXPECT_EQ(copy.IsNoLight(), 1);
  ASSERT_EQ(attribute.Initialize(), 1);
  EXPECT_EQ(attribute.IsVisible(), 1);
  EXPECT_EQ(attribute.IsBillBoard(), 0);
  EXPECT_EQ(attribute.IsNoLight(), 0);
}

}  // namespace
