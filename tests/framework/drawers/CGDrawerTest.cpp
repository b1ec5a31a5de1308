// The drawers on the recording device: the 3D drawer's pattern runs, force switches, layer rule
// and scales, the sprite drawer's patterns, lifetime and placement, the camera drawer's view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawTestSupport.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/components/CGCmpScript.h"
#include "framework/drawers/CGDrw2DAnim.h"
#include "framework/drawers/CGDrw3DObject.h"
#include "framework/drawers/CGDrwCamera.h"
#include "platform/D3DX9.h"

namespace {

// Judges the drawers by what the recording device captured, by their counters and by the error
// log, not by pixels. SetUp makes four plates and one sprite. A test then hands a drawer to a
// component, since the drawer takes its position, move count and lifetime from there, and calls
// Draw on it directly or DrawByDrawers on the component. Draws() empties the recording as it reads
// it, so each check sees just the draws since the previous read. Plates are told apart by their
// vertex colour, which DrawnPlates turns back into an index.
class DrawerTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(true);
    // Plate i carries i + 1 in its blue byte, so plate 2 is 0xFF000003. Tests pass one plate as
    // the first pattern and expect the next ones to follow, so the plates must be created in this
    // order with nothing between them.
    for (int i = 0; i < 4; i++) m_nPlates.push_back(Plate(("plate" + std::to_string(i)).c_str(), 0xFF000000u | (i + 1)));
    m_nSprite = Sprite(0xFFFFFFFF);
    // Throws away whatever was recorded during setup, so that a test's first read starts empty.
    Draws();
  }
  // The plates drawn since the last call, by their colour.
  std::vector<int> DrawnPlates() {
    std::vector<int> plates;
    // The low byte less one gives the index: 0xFF000003 becomes 2. A draw with too little vertex
    // data comes back from FirstVertex as colour 0 and so shows up as -1, which matches no plate.
    for (const D3D9Testing::CRecordedDraw& draw : Draws())
      plates.push_back(static_cast<int>(FirstVertex(draw).color & 0xFF) - 1);
    return plates;
  }
  static D3DXMATRIX ToMatrix(const D3DMATRIX& m) {
    D3DXMATRIX out;
    // D3DXMATRIX adds functions but no data to D3DMATRIX, so the sixteen floats can be copied as
    // bytes.
    std::memcpy(&out, &m, sizeof out);
    return out;
  }
  // Where a world matrix puts a model point, after the homogeneous divide.
  static D3DXVECTOR3 Place(const D3DMATRIX& world, float fX, float fY, float fZ) {
    D3DXVECTOR4 out;
    const D3DXVECTOR3 in(fX, fY, fZ);
    // D3DXVec3Transform treats the point as a row vector with w = 1, so the matrix's translation
    // row takes part.
    D3DXVec3Transform(&out, &in, reinterpret_cast<const D3DXMATRIX*>(&world));
    return D3DXVECTOR3(out.x / out.w, out.y / out.w, out.z / out.w);
  }

  std::vector<int> m_nPlates;
  int m_nSprite = -1;
};

TEST_F(DrawerTest, ThreeDPatternRunsWrapAndBadCountsOrIntervalsStayInside) {
  struct Case {
    const char* what;
    int nCount, nInterval;
    std::vector<int> want;
  };
  // The wanted plate is (draws so far / interval) % count. With count 3 and interval 2, the sixth
  // draw gives 5 / 2 = 2, plate 2, and the seventh gives 6 / 2 = 3, which wraps to plate 0. Counts
  // below 1 stay on the first plate.
  const Case cases[] = {
      {"three patterns of two draws", 3, 2, {0, 0, 1, 1, 2, 2, 0, 0}},
      {"one pattern", 1, 1, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"a negative count draws the first", -3, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"count 0", 0, 2, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"an interval of 0 counts as 1", 4, 0, {0, 1, 2, 3, 0, 1, 2, 3}},
      {"a negative interval counts as 1", 2, -5, {0, 1, 0, 1, 0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpScript component;
    auto* pDrawer = new CGDrw3DObject();
    ASSERT_EQ(pDrawer->Configure(m_nPlates[0], 1, 1, 1, 1), 1);
    ASSERT_EQ(pDrawer->SetPatternAnimation(c.nCount, c.nInterval), 1);
    component.AddDrawer(pDrawer);
    for (size_t i = 0; i < c.want.size(); i++) ASSERT_EQ(pDrawer->Draw(16, 1.0f, 5), 1);
    EXPECT_EQ(DrawnPlates(), c.want);
    // The frame count goes on rising past the end of a run; only the pattern derived from it
    // wraps.
    EXPECT_EQ(pDrawer->GetFrameCount(), static_cast<int>(c.want.size()));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DrawerTest, ConfigureStartsTheRunOver) {
  CGCmpScript component;
  auto* pDrawer = new CGDrw3DObject();
  component.AddDrawer(pDrawer);
  pDrawer->Configure(m_nPlates[0], 1, 1, 1, 1);
  pDrawer->SetPatternAnimation(3, 1);
  pDrawer->Draw(16, 1.0f, 0);
  pDrawer->Draw(16, 1.0f, 0);
  // Both the draw count and the pattern run must be reset here. Had the run of 3 with interval 1
  // survived, the two draws after this would show plates 1 and 2 instead of 1 and 1.
  pDrawer->Configure(m_nPlates[1], 1, 1, 1, 1);
  pDrawer->Draw(16, 1.0f, 0);
  pDrawer->Draw(16, 1.0f, 0);
  EXPECT_EQ(DrawnPlates(), (std::vector<int>{0, 1, 1, 1}));
}

// The layer rule: only the first layer draws; without layers every layer does, and each draw
// counts.
TEST_F(DrawerTest, OnlyTheFirstLayerDraws) {
  struct Case {
    const char* what;
    std::vector<int> layers;
    std::vector<int> calls;
    int nDraws;
  };
  // In the first case layer 16 is in the list but is not its first entry, so both calls for 16
  // draw nothing and just the call for 13 counts.
  const Case cases[] = {
      {"first layer 13, called for 16 and 13", {13, 16}, {16, 13, 16}, 1},
      {"no layers", {}, {0, 16, 29}, 3},
      {"a layer not in the list", {5}, {4, 6}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpScript component;
    auto* p3D = new CGDrw3DObject();
    p3D->Configure(m_nPlates[0], 1, 1, 1, 1);
    auto* pSprite = new CGDrw2DAnim();
    pSprite->Configure(m_nSprite, 1, 1, 0, 1, 1, 0);
    for (int nLayer : c.layers) {
      p3D->AddLayer(nLayer);
      pSprite->AddLayer(nLayer);
    }
    component.AddDrawer(p3D);
    component.AddDrawer(pSprite);
    // A drawer that skips a layer still reports success, so the result is 1 even for calls that
    // draw nothing.
    for (int nLayer : c.calls) ASSERT_EQ(component.DrawByDrawers(16, 1.0f, nLayer), 1);
    EXPECT_EQ(p3D->GetFrameCount(), c.nDraws);
    // Each call on the drawer's layer: one plate, one sprite.
    EXPECT_EQ(Draws().size(), static_cast<size_t>(2 * c.nDraws));
  }
}

// One force switch: the component's global x, y, z, ry and rz with the forced rx, not its matrix.
TEST_F(DrawerTest, AForcedAxisDrawsAtTheComponentsCoordinatesWithTheForcedValue) {
  CGCmpScript component;
  component.SetPos(1.0f, 2.0f, 3.0f, 0.1f, 0.2f, 0.3f);
  component.PrepareLocalTransformMatrix();
  auto* pDrawer = new CGDrw3DObject();
  pDrawer->Configure(m_nPlates[0], 1.0f, 2.0f, 3.0f, 1.0f);
  const int switches[6] = {0, 0, 0, 1, 0, 0};
  // The 9s stand on axes whose switch is 0. If one of them leaked into the pose, the matrix
  // comparison below would be far off.
  const float values[6] = {9.0f, 9.0f, 9.0f, 0.7f, 9.0f, 9.0f};
  ASSERT_EQ(pDrawer->SetForceCoord(switches, values), 1);
  component.AddDrawer(pDrawer);
  ASSERT_EQ(pDrawer->Draw(16, 1.0f, 0), 1);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  // Stops the test before draws[0] is read from an empty list.
  ASSERT_EQ(draws.size(), 1u);
  // The pose the graphics object makes of position, rotations and scales.
  D3DXMATRIX scale, rotation, translation, want;
  D3DXMatrixScaling(&scale, 1.0f, 2.0f, 3.0f);
  // The arguments are yaw, pitch and roll, that is ry, rx and rz: 0.2 and 0.3 come from the
  // component, and the forced 0.7 replaces its rx of 0.1.
  D3DXMatrixRotationYawPitchRoll(&rotation, 0.2f, 0.7f, 0.3f);
  D3DXMatrixTranslation(&translation, 1.0f, 2.0f, 3.0f);
  // With row vectors the leftmost matrix acts first: scale, then rotation, then translation.
  // Another order would scale along the turned axes or move the position.
  D3DXMatrixMultiply(&want, &scale, &rotation);
  D3DXMatrixMultiply(&want, &want, &translation);
  const D3DXMATRIX got = ToMatrix(draws[0].world);
  for (int r = 0; r < 4; r++)
    for (int k = 0; k < 4; k++) EXPECT_NEAR(got.m[r][k], want.m[r][k], 1e-5f) << r << "," << k;
}

TEST_F(DrawerTest, WithoutSwitchesTheComponentsMatrixPlacesTheObject) {
  CGCmpScript component;
  component.SetPos(1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.5f);
  component.PrepareLocalTransformMatrix();
  auto* pDrawer = new CGDrw3DObject();
  pDrawer->Configure(m_nPlates[0], 2.0f, 1.0f, 1.0f, 1.0f);
  component.AddDrawer(pDrawer);
  ASSERT_EQ(pDrawer->Draw(16, 1.0f, 0), 1);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  D3DXMATRIX scale, want;
  D3DXMatrixScaling(&scale, 2.0f, 1.0f, 1.0f);
  // The component's own matrix is the reference, so this pins how the drawer joins its scale to
  // it: scale first, along the object's axes. The turn of 0.5 and the uneven scale of 2, 1, 1 make
  // the reverse order give a different matrix.
  D3DXMatrixMultiply(&want, &scale, component.GetTransformMatrix());
  const D3DXMATRIX got = ToMatrix(draws[0].world);
  for (int r = 0; r < 4; r++)
    for (int k = 0; k < 4; k++) EXPECT_NEAR(got.m[r][k], want.m[r][k], 1e-5f) << r << "," << k;
}

// The overall factor 2 doubles the object in both draw paths; 0 draws nothing and counts no draw.
TEST_F(DrawerTest, TheOverallFactorScalesBothPathsAndZeroDrawsNothing) {
  struct Case {
    const char* what;
    bool bForced;
  };
  for (const Case& c : {Case{"by the matrix", false}, Case{"by coordinates", true}}) {
    SCOPED_TRACE(c.what);
    CGCmpScript component;
    component.SetPos(0.0f, 0.0f, 0.0f);
    component.PrepareLocalTransformMatrix();
    auto* pDrawer = new CGDrw3DObject();
    pDrawer->Configure(m_nPlates[0], 1.0f, 1.0f, 1.0f, 2.0f);
    // A single switch is enough to choose the path by coordinates. The forced x of 0 equals the
    // component's x, so both paths must give the same pose.
    const int switches[6] = {c.bForced ? 1 : 0, 0, 0, 0, 0, 0};
    const float values[6] = {0, 0, 0, 0, 0, 0};
    pDrawer->SetForceCoord(switches, values);
    component.AddDrawer(pDrawer);
    ASSERT_EQ(pDrawer->Draw(16, 1.0f, 0), 1);
    std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The plate is flat, so a model point with z = 1 is used to show that the factor reaches the z
    // axis too: (1, 1, 1) lands on (2, 2, 2).
    const D3DXVECTOR3 corner = Place(draws[0].world, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(corner.x, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.z, 2.0f, 1e-5f);
    pDrawer->SetScale(1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(pDrawer->Draw(16, 1.0f, 0), 1);
    EXPECT_TRUE(Draws().empty());
    // Still 1 from the first draw: the draw with factor 0 succeeds but leaves the count alone.
    EXPECT_EQ(pDrawer->GetFrameCount(), 1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DrawerTest, AFailedThreeDDrawIsReportedByBothPaths) {
  // What the graphics object itself writes for an object it does not hold.
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  // The graphics object is called directly first, so that its own message can be compared without
  // writing its wording here. Each of its two draw calls is captured separately, because each
  // drawer path uses a different one.
  m_pDG->Draw3DObject(77, 255, &identity);
  const std::string own = TakeErrorLog();
  ASSERT_NE(own, "");
  m_pDG->Draw3DObject(77, 0, 0, 0, 0, 0, 0, 255, 1, 1, 1, 1);
  const std::string ownByCoordinate = TakeErrorLog();
  CGCmpScript component;
  component.PrepareLocalTransformMatrix();
  auto* pDrawer = new CGDrw3DObject();
  pDrawer->Configure(77, 1, 1, 1, 1);
  component.AddDrawer(pDrawer);
  EXPECT_EQ(component.DrawByDrawers(16, 1.0f, 0), 0);
  // The lines come from the inside out: the graphics object, the path's method, then Draw.
  // TakeErrorLog returns just the lines added since its last call, so the two paths do not mix.
  EXPECT_EQ(TakeErrorLog(), own + ErrorLine("CGDrw3DObject::DrawByTransformMatrix : 描画に失敗しました。\n") +
                                ErrorLine("CGDrw3DObject::Draw : DrawByTransformMatrixに失敗しました。\n"));
  // Forcing rz to 0 changes no angle; it is there to move the drawer onto the coordinate path.
  const int switches[6] = {0, 0, 0, 0, 0, 1};
  const float values[6] = {0, 0, 0, 0, 0, 0};
  pDrawer->SetForceCoord(switches, values);
  EXPECT_EQ(pDrawer->Draw(16, 1.0f, 0), 0);
  EXPECT_EQ(TakeErrorLog(), ownByCoordinate + ErrorLine("CGDrw3DObject::DrawByCoordinate : 描画に失敗しました。\n") +
                                ErrorLine("CGDrw3DObject::Draw : DrawByCoordinateに失敗しました。\n"));
  // Failed draws do not count, so the pattern run would not advance on them.
  EXPECT_EQ(pDrawer->GetFrameCount(), 0);
}

TEST_F(DrawerTest, SpritePatternsFollowTheMoveCount) {
  // Count 4, interval 5: the first pattern for move counts 0 to 5, the second for 6 to 10, ...
  const int want[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 0};
  CGCmpScript component;
  auto* pDrawer = new CGDrw2DAnim();
  ASSERT_EQ(pDrawer->Configure(10, 1.0f, 1.0f, 0, 4, 5, 0), 1);
  component.AddDrawer(pDrawer);
  // The pattern is checked before the increment, so nMoves equals the component's move count. From
  // move 1 on the index is ((moves - 1) / 5) % 4: move 6 gives 1, move 20 gives 3, and move 21
  // gives 4, which wraps to 0.
  for (int nMoves = 0; nMoves < static_cast<int>(std::size(want)); nMoves++) {
    SCOPED_TRACE(nMoves);
    EXPECT_EQ(pDrawer->GetCurrentPattern(), 10 + want[nMoves]);
    component.IncrementMoveCount();
  }
  // Below two patterns, or with an interval below 1, nothing divides by zero.
  struct Case {
    int nCount, nInterval, nMoves, nWant;
  };
  // An interval below 1 acts as 1. With count 3, five moves give (5 - 1) % 3 = 1, pattern 11, and
  // three moves give 2, pattern 12. Counts below 2 stay on pattern 10.
  for (const Case& c : {Case{1, 0, 7, 10}, Case{-4, 0, 7, 10}, Case{3, 0, 5, 11}, Case{3, -2, 3, 12}}) {
    SCOPED_TRACE(c.nCount * 100 + c.nInterval);
    CGCmpScript other;
    auto* pOther = new CGDrw2DAnim();
    pOther->Configure(10, 1.0f, 1.0f, 0, c.nCount, c.nInterval, 0);
    other.AddDrawer(pOther);
    for (int i = 0; i < c.nMoves; i++) other.IncrementMoveCount();
    EXPECT_EQ(pOther->GetCurrentPattern(), c.nWant);
    EXPECT_EQ(pOther->Draw(16, 1.0f, 0), 1);
  }
}

TEST_F(DrawerTest, ASpriteLifetimeEndsItsComponentWhenTheMoveCountReachesIt) {
  struct Case {
    int nFrames;
    int nMoves;
    int nExist;
  };
  // A lifetime of 0 means no end, even after 5000 moves. Otherwise the component ends at or beyond
  // the limit, so 61 moves against 60 frames also ends it when the exact count was never drawn.
  const Case cases[] = {{60, 59, 1}, {60, 60, 0}, {60, 61, 0}, {0, 0, 1}, {0, 5000, 1}, {1, 1, 0}};
  const int nSprite = m_nSprite;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nFrames) + " frames after " + std::to_string(c.nMoves) + " moves");
    CGCmpScript component;
    auto* pDrawer = new CGDrw2DAnim();
    pDrawer->Configure(nSprite, 1.0f, 1.0f, c.nFrames, 1, 1, 0);
    component.AddDrawer(pDrawer);
    for (int i = 0; i < c.nMoves; i++) component.IncrementMoveCount();
    // It is Draw that compares the move count with the lifetime; the increments above do not go
    // through Move. The draw that ends the component still returns 1.
    EXPECT_EQ(pDrawer->Draw(16, 1.0f, 0), 1);
    EXPECT_EQ(component.IsExist(), c.nExist);
    // The killing draw still shows the sprite.
    EXPECT_EQ(Draws().size(), 1u);
  }
}

// The camera drawer applies its camera's eye, target, up and projection.
TEST_F(DrawerTest, TheCameraDrawerSetsTheViewAndProjectionOfItsCamera) {
  CGCmpCamera camera;
  ASSERT_EQ(camera.Initialize(), 1);
  camera.SetCameraPos(3.0f, 4.0f, 5.0f);
  camera.SetTarget(1.0f, 0.0f, -1.0f);
  camera.SetUp(0.0f, 0.0f, 1.0f);
  camera.SetPers(45.0f, 1.5f, 2.0f, 300.0f);
  // Initialize has already given the camera its drawer, so none is added here.
  ASSERT_EQ(camera.GetDrawerCount(), 1);
  ASSERT_EQ(camera.Draw(16, 1.0f, 0), 1);
  const DeviceInfo* pInfo = m_pDG->GetDeviceInfo();
  // The values are handed through without arithmetic, so exact comparison holds.
  EXPECT_EQ(pInfo->m_vecEye, D3DXVECTOR3(3.0f, 4.0f, 5.0f));
  EXPECT_EQ(pInfo->m_vecLookAt, D3DXVECTOR3(1.0f, 0.0f, -1.0f));
  EXPECT_EQ(pInfo->m_vecUp, D3DXVECTOR3(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(pInfo->m_fFov, 45.0f);
  EXPECT_EQ(pInfo->m_fAspect, 1.5f);
  EXPECT_EQ(pInfo->m_fNear, 2.0f);
  EXPECT_EQ(pInfo->m_fFar, 300.0f);
  EXPECT_EQ(ErrorLog(), "");
}

// A camera without SetPers hands a field of view of 0 on: the graphics object refuses it, keeps
// the last projection, and the camera says so; the frame goes on.
TEST_F(DrawerTest, AZeroProjectionIsRefusedAndLoggedWithoutFailingTheDraw) {
  // Provokes the refusal once to learn its text, which then serves as the first expected line in
  // each case below.
  m_pDG->SetPers(0.0f, 1.0f, 1.0f, 2.0f);
  const std::string refusal = TakeErrorLog();
  ASSERT_NE(refusal, "");
  struct Case {
    const char* what;
    float fFov, fAspect;
  };
  for (const Case& c : {Case{"never set", 0.0f, 0.0f}, Case{"aspect 0", 60.0f, 0.0f}, Case{"fov 0", 0.0f, 1.3f}}) {
    SCOPED_TRACE(c.what);
    CGCmpCamera camera;
    ASSERT_EQ(camera.Initialize(), 1);
    camera.SetCameraPos(0.0f, 0.0f, 10.0f);
    camera.SetUp(0.0f, 1.0f, 0.0f);
    // The "never set" case leaves SetPers uncalled, so the camera keeps the projection it had
    // after Initialize.
    if (c.fFov != 0.0f || c.fAspect != 0.0f) camera.SetPers(c.fFov, c.fAspect, 1.0f, 100.0f);
    EXPECT_EQ(camera.Draw(16, 1.0f, 0), 1);
    EXPECT_EQ(TakeErrorLog(), refusal + ErrorLine("CGDrwCamera::Draw : カメラの射影を設定できませんでした。\n"));
    // 60 is the field of view set by Start, still in force because the refused calls did not
    // replace it.
    EXPECT_EQ(m_pDG->GetDeviceInfo()->m_fFov, 60.0f);
  }
}

TEST_F(DrawerTest, ACameraDrawerOnAnotherComponentFailsWithItsLine) {
  CGCmpScript component;
  auto* pDrawer = new CGDrwCamera();
  component.AddDrawer(pDrawer);
  EXPECT_EQ(pDrawer->Draw(16, 1.0f, 0), 0);
  // Compares the whole log, so this must be the one line written since the test began.
  EXPECT_EQ(ErrorLog(), ErrorLine("CGDrwCamera::Draw : カメラではないコンポーネントが指定されています。\n"));
}

}  // namespace
