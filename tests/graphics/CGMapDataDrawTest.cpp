// Map data drawn on the recording device: the cull mode and lighting each part draws under and
// leaves behind, hidden parts, billboards, a part that fails between two others, and registered
// maps drawn through the graphics object.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "graphics/CGMapData.h"
#include "graphics/CPrimitive.h"

namespace {

// Pi/2 in radians, so a rotation by it about z is a quarter turn and carries (1, 0, 0) to (0, 1,
// 0).
constexpr float kHalfTurn = 1.5707964f;
// SetUp registers object 0 alone, so this index lies past the end and the object lookup fails as
// too large.
constexpr int kMissingObject = 99;

// The members must follow the order kColorFVF declares, position and then diffuse colour, because
// AddVertex gets the struct as raw bytes with its size.
struct CColorVertex {
  float x, y, z;
  D3DCOLOR color;
};
constexpr DWORD kColorFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// SetNoLight takes no argument, so it is called only when asked for; otherwise the attribute keeps
// its lit default.
CGPartsAttribute Attribute(int bVisible, int bBillBoard, int bNoLight) {
  CGPartsAttribute attribute;
  attribute.SetVisible(bVisible);
  attribute.SetBillBoard(bBillBoard);
  if (bNoLight) attribute.SetNoLight();
  return attribute;
}

// The offset of 1 along x is given twice, in the world matrix and in the pose. A placed part draws
// by the matrix and a billboard by the pose, so both have to agree unless a test sets them apart.
CGMapElement Part(int nObject, int bMirrored, const CGPartsAttribute& attribute) {
  CGMapElement element;
  D3DXMATRIX world;
  D3DXMatrixTranslation(&world, 1, 0, 0);
  element.SetPose(world, 1, 0, 0, 0, 0, 0, 1, 1, 1);
  element.SetIndex(nObject);
  element.SetMirrored(bMirrored);
  element.SetPartsAttribute(attribute);
  return element;
}

class CGMapDataDrawTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    m_pGraphics = CDGControl::GetInstance();
    ASSERT_NE(m_pGraphics, nullptr);
    // Chosen before Initialize, so that the device the graphics object draws on is the recording
    // one.
    D3D9Testing::UseRecordingDevice(true);
    ASSERT_EQ(m_pGraphics->Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr), TRUE);
    ASSERT_EQ(m_pGraphics->StartToDraw(), TRUE);
    // One triangle, so that every draw of the object reaches the device.
    ASSERT_EQ(m_pGraphics->Add3DObject("Pier"), 0);
    const int nPrimitive = m_pGraphics->AddAPrimitive(0);
    ASSERT_EQ(nPrimitive, 0);
    // The corners are (0, 0), (1, 1) and (2, 0), all opaque grey. AddVertex returns the index of
    // the new vertex, which is why each call is compared with i.
    for (int i = 0; i < 3; ++i) {
      const CColorVertex vertex{static_cast<float>(i), static_cast<float>(i % 2), 0.0f, 0xFF808080u};
      ASSERT_EQ(m_pGraphics->AddVertex(0, nPrimitive, sizeof vertex, kColorFVF, &vertex), i);
    }
    ASSERT_EQ(m_pGraphics->SetPrimitiveType(0, nPrimitive, CPrimitive::kTriangleList), TRUE);
    D3DXMatrixIdentity(&m_matIdentity);
    // Whatever setup logged is left behind here, so ErrorLog in a test reports only what the test
    // itself caused.
    MarkLogs();
  }
  // The graphics object was initialized with the fixture's window, so it is deleted before the
  // base class tears down.
  void TearDown() override {
    CDGControl::DeleteInstance();
    CGraphicsFixture::TearDown();
  }
  IDirect3DDevice9* GraphicsDevice() { return m_pGraphics->GetDeviceInfo()->m_pD3DDevice; }
  // Copies the recording before clearing it, so each call returns the draws made since the one
  // before. Tests also call it just to drop earlier draws before the step they measure.
  std::vector<D3D9Testing::CRecordedDraw> Draws() {
    std::vector<D3D9Testing::CRecordedDraw> draws = *D3D9Testing::GetRecordedDraws(GraphicsDevice());
    D3D9Testing::ClearRecording(GraphicsDevice());
    return draws;
  }
  // The alpha byte of the first vertex a draw sent.
  static uint8_t VertexAlpha(const D3D9Testing::CRecordedDraw& draw) {
    // D3DCOLOR is a little-endian ARGB value, so alpha is its last byte, at offset 12 + 3 = 15. A
    // draw with too few bytes gives 0, which matches neither alpha the tests expect.
    return draw.vertices.size() >= sizeof(CColorVertex) ? draw.vertices[offsetof(CColorVertex, color) + 3] : 0;
  }
  DWORD DeviceState(D3DRENDERSTATETYPE state) {
    // Equal to no cull mode or lighting value expected here, so a read that writes nothing also
    // fails the caller's comparison.
    DWORD dwValue = 0xDEADBEEF;
    EXPECT_EQ(GraphicsDevice()->GetRenderState(state, &dwValue), D3D_OK);
    return dwValue;
  }

  CDGControl* m_pGraphics = nullptr;
  D3DXMATRIX m_matIdentity;
};

// Each case sets the lighting and culling, draws one part and compares the states recorded with
// the draw and those left on the device. A mirrored part draws under D3DCULL_CW and leaves
// D3DCULL_CCW, even where culling was off before. An unlit part puts back the lighting it found,
// on or off. A hidden part changes neither state.
TEST_F(CGMapDataDrawTest, EachPartDrawsUnderItsStatesAndLeavesTheNormalOnes) {
  struct Case {
    const char* pszWhat;
    int bMirrored;
    CGPartsAttribute attribute;
    BOOL bLightingBefore;
    // In this table 0 gives D3DCULL_NONE and 1 gives D3DCULL_CCW.
    int nCullBefore;  // as SetCullMode takes it
    bool bDraws;
    // Left at 0 for hidden parts, which record no draw to compare with.
    DWORD dwDrawCull, dwDrawLighting;
    DWORD dwCullAfter;
    BOOL bLightingAfter;
  };
  const Case cases[] = {
      {"plain, under whatever culling was set", 0, Attribute(1, 0, 0), TRUE, 0, true, D3DCULL_NONE, TRUE,
       D3DCULL_NONE, TRUE},
      {"mirrored, after culling was off", 1, Attribute(1, 0, 0), TRUE, 0, true, D3DCULL_CW, TRUE, D3DCULL_CCW, TRUE},
      {"mirrored, after normal culling", 1, Attribute(1, 0, 0), TRUE, 1, true, D3DCULL_CW, TRUE, D3DCULL_CCW, TRUE},
      {"unlit, with lighting on", 0, Attribute(1, 0, 1), TRUE, 1, true, D3DCULL_CCW, FALSE, D3DCULL_CCW, TRUE},
      {"unlit, with lighting off", 0, Attribute(1, 0, 1), FALSE, 1, true, D3DCULL_CCW, FALSE, D3DCULL_CCW, FALSE},
      {"mirrored and unlit", 1, Attribute(1, 0, 1), TRUE, 0, true, D3DCULL_CW, FALSE, D3DCULL_CCW, TRUE},
      {"hidden, mirrored and unlit", 1, Attribute(0, 0, 1), TRUE, 0, false, 0, 0, D3DCULL_NONE, TRUE},
      {"hidden billboard", 0, Attribute(0, 1, 0), TRUE, 1, false, 0, 0, D3DCULL_CCW, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    ASSERT_EQ(m_pGraphics->SetLightingState(c.bLightingBefore), TRUE);
    ASSERT_EQ(m_pGraphics->SetCullMode(c.nCullBefore), TRUE);
    Draws();
    // A hidden part also returns 1: drawing nothing counts as success.
    EXPECT_EQ(Part(0, c.bMirrored, c.attribute).Draw(m_matIdentity, 255), 1);
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), c.bDraws ? 1u : 0u);
    if (c.bDraws) {
      EXPECT_EQ(draws[0].renderStates[D3DRS_CULLMODE], c.dwDrawCull);
      EXPECT_EQ(draws[0].renderStates[D3DRS_LIGHTING], c.dwDrawLighting);
    }
    EXPECT_EQ(DeviceState(D3DRS_CULLMODE), c.dwCullAfter);
    EXPECT_EQ(DeviceState(D3DRS_LIGHTING), static_cast<DWORD>(c.bLightingAfter));
    // The graphics object reports its own lighting state, which must agree with the device state
    // checked just above.
    EXPECT_EQ(m_pGraphics->GetLightingState(), c.bLightingAfter);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGMapDataDrawTest, APlacedPartTakesItsWorldMatrixBeforeTheMapsMatrix) {
  // The part moves by 1 along x, the map turns a quarter about z: the part's origin lands at
  // (0, 1, 0), where the other order would leave it at (1, 0, 0).
  D3DXMATRIX turn;
  D3DXMatrixRotationZ(&turn, kHalfTurn);
  ASSERT_EQ(Part(0, 0, Attribute(1, 0, 0)).Draw(turn, 128), 1);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  // With row vectors the translation sits in the fourth row. The tolerance is needed because the
  // cosine of the rounded angle is not exactly 0.
  EXPECT_NEAR(draws[0].world._41, 0.0f, 1e-6f);
  EXPECT_NEAR(draws[0].world._42, 1.0f, 1e-6f);
  EXPECT_NEAR(draws[0].world._43, 0.0f, 1e-6f);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGMapDataDrawTest, ABillboardStandsAtItsPositionMovedByTheMapAndIgnoresItsWorldMatrix) {
  // A billboard's turn depends on the view, so it is set once, ahead of both draws whose matrices
  // are compared.
  ASSERT_EQ(m_pGraphics->SetView(0, -50, 0, 0, 0, 0, 0, 0, 1), TRUE);
  CGMapElement element = Part(0, 0, Attribute(1, 1, 0));
  D3DXMATRIX farAway;
  D3DXMatrixTranslation(&farAway, 500, 500, 500);
  // The matrix and the pose disagree on purpose. Drawing from the pose gives 1 + 10 = 11 along x,
  // while using the matrix would give 510.
  element.SetPose(farAway, 1, 2, 3, 0.25f, 0.5f, 0.75f, 2, 3, 4);
  D3DXMATRIX moved;
  D3DXMatrixTranslation(&moved, 10, 0, 0);
  ASSERT_EQ(element.Draw(moved, 200), 1);
  // The same billboard drawn directly, without its turn about z.
  ASSERT_EQ(m_pGraphics->DrawBillBoardAxisZ(0, 11, 2, 3, 0.25f, 0.5f, 0.0f, 200, 2, 3, 4, 1.0f), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].world._41, 11.0f);
  EXPECT_EQ(draws[0].world._42, 2.0f);
  EXPECT_EQ(draws[0].world._43, 3.0f);
  // This comparison has no tolerance: turn, scale and position must all come out the same as in
  // the direct draw.
  EXPECT_TRUE(D3DXMATRIX(draws[0].world) == D3DXMATRIX(draws[1].world));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGMapDataDrawTest, APartThatFailsIsLoggedAndTheNextDrawsUnderTheNormalStates) {
  ASSERT_EQ(m_pGraphics->SetLightingState(TRUE), TRUE);
  ASSERT_EQ(m_pGraphics->SetCullMode(1), TRUE);
  CGMapData map;
  ASSERT_EQ(map.AddMapElement(Part(0, 0, Attribute(1, 0, 0))), 1);
  // A mirrored, unlit part whose object does not exist.
  ASSERT_EQ(map.AddMapElement(Part(kMissingObject, 1, Attribute(1, 0, 1))), 1);
  ASSERT_EQ(map.AddMapElement(Part(0, 0, Attribute(1, 0, 0))), 1);
  Draws();
  // The map returns 1 although its second part fails: the failure is logged and the loop goes on
  // to the third.
  EXPECT_EQ(map.Draw(m_matIdentity, 255), 1);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 2u);
  // The failing part records no draw, so index 1 is the third part. D3DCULL_CW or lighting off
  // here would mean the failure left the mirrored, unlit states behind.
  EXPECT_EQ(draws[1].renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_CCW));
  EXPECT_EQ(draws[1].renderStates[D3DRS_LIGHTING], static_cast<DWORD>(TRUE));
  // The lines run from the innermost call outwards: the object lookup, the object's draw, then the
  // map, which names the part by its zero-based position.
  EXPECT_EQ(ErrorLog(),
            "[error] CDGControlBody::Get3DObject : 指定インデックスが大きすぎます。\n"
            "[error] CDGControlBody::Draw3DObject : ３Ｄオブジェクトを取得できませんでした。\n"
            "[error] CGMapData::Draw : [1]番目のMapElementの描画に失敗しました。\n");
  // The failing part alone leaves the states as it found them too.
  MarkLogs();
  // Drawn directly, the element reports the failure as 0, unlike the map that holds it.
  ASSERT_EQ(Part(kMissingObject, 1, Attribute(1, 0, 1)).Draw(m_matIdentity, 255), 0);
  EXPECT_EQ(DeviceState(D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CCW));
  EXPECT_EQ(DeviceState(D3DRS_LIGHTING), static_cast<DWORD>(TRUE));
  EXPECT_EQ(m_pGraphics->GetLightingState(), TRUE);
}

TEST_F(CGMapDataDrawTest, TheGraphicsObjectDrawsARegisteredMapWithTheMatrixAndAlpha) {
  // Handed over on the heap and not deleted here; after AddMapData the test reaches it through its
  // index.
  auto* pMap = new CGMapData;
  ASSERT_EQ(pMap->AddMapElement(Part(0, 0, Attribute(1, 0, 0))), 1);
  const int nMap = m_pGraphics->AddMapData("Harbour", pMap);
  ASSERT_EQ(nMap, 0);
  D3DXMATRIX turn;
  D3DXMatrixRotationZ(&turn, kHalfTurn);
  Draws();
  struct Case {
    const char* pszWhat;
    bool bOneArgument;
    float fX, fY;
    uint8_t byAlpha;
  };
  // The part moves by 1 along x; the quarter turn about z then carries it to (0, 1).
  const Case cases[] = {
      {"with a matrix and an alpha", false, 0.0f, 1.0f, 128},
      {"alone: identity and opaque", true, 1.0f, 0.0f, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    EXPECT_EQ(c.bOneArgument ? m_pGraphics->DrawMapData(nMap) : m_pGraphics->DrawMapData(nMap, 128, &turn), TRUE);
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].world._41, c.fX, 1e-6f);
    EXPECT_NEAR(draws[0].world._42, c.fY, 1e-6f);
    // The stored vertices have alpha 0xFF, so 128 here shows that the alpha argument reached the
    // vertices sent to the device.
    EXPECT_EQ(VertexAlpha(draws[0]), c.byAlpha);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGMapDataDrawTest, AMapThatIsNotThereOrNoMatrixFailsTheDrawWithItsLine) {
  ASSERT_EQ(m_pGraphics->AddMapData("Harbour", new CGMapData), 0);
  ASSERT_EQ(m_pGraphics->AddMapData("Quay", new CGMapData), 1);
  // Removing map 0 does not move the others down: index 0 now finds nothing, while index 1 still
  // finds its map in the last draw below.
  ASSERT_EQ(m_pGraphics->RemoveMapData(0), TRUE);
  MarkLogs();
  const char* const pszMissing = "[error] CDGControlBody::DrawMapData : マップを取得できませんでした。\n";
  // One index below the range, one whose map was removed and one past the end; all three fail
  // alike.
  for (int nIndex : {-1, 0, 2}) {
    SCOPED_TRACE(nIndex);
    EXPECT_EQ(m_pGraphics->DrawMapData(nIndex, 255, &m_matIdentity), FALSE);
    EXPECT_EQ(m_pGraphics->DrawMapData(nIndex), FALSE);
    // Both ways of calling log the same line once, hence the line twice.
    EXPECT_EQ(ErrorLog(), std::string(pszMissing) + pszMissing);
    MarkLogs();
  }
  // The map is found this time, so the null matrix fails at the later step and logs a different
  // line.
  EXPECT_EQ(m_pGraphics->DrawMapData(1, 255, nullptr), FALSE);
  EXPECT_EQ(ErrorLog(), "[error] CDGControlBody::DrawMapData : 描画に失敗しました。\n");
  EXPECT_TRUE(Draws().empty());
}

}  // namespace
