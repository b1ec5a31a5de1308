// 3D objects drawn on the recording device: the world matrices of the pose and billboard forms,
// the parts of an object and their failures.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "graphics/C3DObject.h"
#include "graphics/CPrimitive.h"

namespace {

// Draws 3D objects through the control body on a recording device and checks the world matrix,
// viewport, vertices and log text that each draw leaves behind. The fixture registers one empty
// object in slot 0, and tests give it coloured triangles before drawing. Reading the recording
// also clears it, so a test can draw in a loop and look at one draw at a time. Pose tests push
// points through the recorded matrix, while billboard tests rebuild the whole matrix from its
// factors. Failure tests mark the logs first and then compare the exact chain of messages,
// innermost first.
constexpr float kPi = 3.14159265f;

std::string Error(const char* pszWhere, const char* pszText) {
  return std::string("[error] ") + pszWhere + " : " + pszText;
}

// A coloured point of a triangle in the world.
struct CColorVertex {
  float x, y, z;
  D3DCOLOR color;
};
// Must describe CColorVertex exactly: three position floats, then the diffuse colour, 16 bytes in
// all. The vertex size passed to AddVertex and the bytes read back from a draw both rely on this
// layout.
constexpr DWORD kColorFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// Where the world matrix puts a point of the object, after the divide by w.
D3DXVECTOR3 Place(const D3DMATRIX& world, float fX, float fY, float fZ) {
  const D3DXVECTOR3 local(fX, fY, fZ);
  const D3DXMATRIX matrix(world);
  D3DXVECTOR4 out;
  // The point is a row vector with w = 1, so factors apply from left to right. A uniform scale is
  // carried in _44 as its reciprocal and takes effect only in the divide below. For scale 2 and a
  // move of 10, x = 1 gives (1 + 0.5 * 10) / 0.5 = 12, so the object grows but its position does
  // not.
  D3DXVec3Transform(&out, &local, &matrix);
  return D3DXVECTOR3(out.x / out.w, out.y / out.w, out.z / out.w);
}

::testing::AssertionResult Near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected) {
  if (std::fabs(actual.x - expected.x) < 1e-4f && std::fabs(actual.y - expected.y) < 1e-4f &&
      std::fabs(actual.z - expected.z) < 1e-4f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult Near(const D3DMATRIX& actual, const D3DXMATRIX& expected) {
  // Compares elements rather than placed points, so a matrix that places points alike but carries
  // its scale elsewhere than in _44 does not match.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(actual.m[r][c] - expected.m[r][c]) > 1e-5f)
        return ::testing::AssertionFailure() << "element _" << r + 1 << c + 1 << " is " << actual.m[r][c] << ", not "
                                             << expected.m[r][c];
  return ::testing::AssertionSuccess();
}

class C3DObjectTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    // Left, top, right and bottom, not a size: the device viewport becomes 60 - 4 = 56 wide and 40
    // - 6 = 34 high.
    const RECT viewport{4, 6, 60, 40};
    Start(true, &viewport);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    m_nObject = m_body.Add3DObject("object");
    ASSERT_EQ(m_nObject, 0);
    // Drops what the setup logged, so that each test compares only its own messages.
    MarkLogs();
  }
  // A primitive of n coloured vertices along x; its position.
  int AddTriangles(int nObject, int nVertices, int nType = CPrimitive::kTriangleList) {
    // Three vertices make one triangle of the default list type and six make two. The type is not
    // checked here, so a test can pass an unsupported one to make the later draw fail.
    const int nPrimitive = m_body.AddAPrimitive(nObject);
    EXPECT_GE(nPrimitive, 0);
    for (int i = 0; i < nVertices; ++i) {
      // y alternates between 0 and 1 so that the points do not all lie on one line. The stored
      // alpha is FF, which lets a test tell the draw's alpha from the vertex's own.
      const CColorVertex vertex{static_cast<float>(i), static_cast<float>(i % 2), 0.0f, 0xFF808080u};
      EXPECT_EQ(m_body.AddVertex(nObject, nPrimitive, sizeof vertex, kColorFVF, &vertex), i);
    }
    EXPECT_EQ(m_body.SetPrimitiveType(nObject, nPrimitive, nType), TRUE);
    return nPrimitive;
  }
  std::vector<D3D9Testing::CRecordedDraw> Draws() {
    // Copied before the recording is cleared, because the pointer refers to the device's own list.
    std::vector<D3D9Testing::CRecordedDraw> draws = *D3D9Testing::GetRecordedDraws(Device());
    D3D9Testing::ClearRecording(Device());
    return draws;
  }
  // The world matrix of the one draw made since the last call.
  D3DMATRIX World() {
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    EXPECT_EQ(draws.size(), 1u);
    // A missing draw has already failed the expectation above; the zero matrix only avoids
    // indexing an empty list, since a function that returns a value cannot use ASSERT.
    return draws.empty() ? D3DMATRIX{} : draws[0].world;
  }

  int m_nObject = -1;
};

TEST_F(C3DObjectTest, AnObjectWithoutPartsDrawsNothingAndSucceeds) {
  EXPECT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(m_body.m_reg3DObjects.Get(m_nObject)->GetPolygonCount(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(C3DObjectTest, ThePoseScalesAboutTheOriginThenRotatesThenMoves) {
  AddTriangles(m_nObject, 3);
  struct Case {
    const char* pszWhat;
    float fX, fY, fZ, fRotX, fRotY, fRotZ, fScaleX, fScaleY, fScaleZ, fScale;
    D3DXVECTOR3 local, placed;
  };
  const float h = kPi / 2;
  // Two rows pin the order of the factors. With pitch before yaw, +y goes to +z and then to +x;
  // yaw first would leave +y alone and end at +z. With the scale before the roll, (1, 0, 0)
  // becomes (2, 0, 0), then (0, 2, 0), then (5, 2, 0); rolling first would give (5, 1, 0).
  const Case cases[] = {
      {"no pose", 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {1, 2, 3}, {1, 2, 3}},
      {"moved", 10, 20, 30, 0, 0, 0, 1, 1, 1, 1, {1, 0, 0}, {11, 20, 30}},
      {"twice as large about its origin", 10, 20, 30, 0, 0, 0, 1, 1, 1, 2, {1, -1, 0.5f}, {12, 18, 31}},
      {"stretched along y", 0, 0, 0, 0, 0, 0, 1, 3, 1, 1, {0, 1, 0}, {0, 3, 0}},
      {"yaw turns +z to +x", 0, 0, 0, 0, h, 0, 1, 1, 1, 1, {0, 0, 1}, {1, 0, 0}},
      {"pitch turns +y to +z", 0, 0, 0, h, 0, 0, 1, 1, 1, 1, {0, 1, 0}, {0, 0, 1}},
      {"roll turns +x to +y", 0, 0, 0, 0, 0, h, 1, 1, 1, 1, {1, 0, 0}, {0, 1, 0}},
      {"pitch before yaw", 0, 0, 0, h, h, 0, 1, 1, 1, 1, {0, 1, 0}, {1, 0, 0}},
      {"scales before the rotation", 5, 0, 0, 0, 0, h, 2, 1, 1, 1, {1, 0, 0}, {5, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    ASSERT_EQ(m_body.Draw3DObject(m_nObject, c.fX, c.fY, c.fZ, c.fRotX, c.fRotY, c.fRotZ, 255, c.fScaleX, c.fScaleY,
                                  c.fScaleZ, c.fScale),
              TRUE);
    EXPECT_TRUE(Near(Place(World(), c.local.x, c.local.y, c.local.z), c.placed));
  }

  // The orientation form puts the orientation before the translation.
  D3DXMATRIX matTurn;
  D3DXMatrixRotationZ(&matTurn, h);
  ASSERT_EQ(m_body.Draw3DObject(m_nObject, 1.0f, 2.0f, 3.0f, 255, &matTurn), TRUE);
  // The quarter turn takes (1, 0, 0) to (0, 1, 0) and the move then gives (1, 3, 3). Moving first
  // would give (-2, 2, 3).
  EXPECT_TRUE(Near(Place(World(), 1, 0, 0), D3DXVECTOR3(1, 3, 3)));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(C3DObjectTest, TheDrawSetsTheStoredViewportAndAlpha) {
  AddTriangles(m_nObject, 3);
  ASSERT_EQ(m_body.Draw3DObject(m_nObject, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0x40, 1.0f, 1.0f, 1.0f, 1.0f), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  const D3DVIEWPORT9& viewport = draws[0].viewport;
  EXPECT_EQ(viewport.X, 4u);
  EXPECT_EQ(viewport.Y, 6u);
  EXPECT_EQ(viewport.Width, 56u);
  EXPECT_EQ(viewport.Height, 34u);
  EXPECT_EQ(draws[0].fvf, kColorFVF);
  CColorVertex vertex;
  // Guards the copy below, which reads a whole vertex from the recorded bytes.
  ASSERT_GE(draws[0].vertices.size(), sizeof vertex);
  std::memcpy(&vertex, draws[0].vertices.data(), sizeof vertex);
  // The draw's alpha 0x40 replaces the stored FF and leaves the grey unchanged.
  EXPECT_EQ(vertex.color, 0x40808080u);
}

// Scale 0 would put an infinite w into the matrix.
TEST_F(C3DObjectTest, AnObjectScaledToNothingIsNotDrawn) {
  AddTriangles(m_nObject, 3);
  // Each form reports success although nothing reaches the device, so callers can shrink an object
  // to zero without handling an error.
  EXPECT_EQ(m_body.Draw3DObject(m_nObject, 1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 255, 1.0f, 1.0f, 1.0f, 0.0f), TRUE);
  EXPECT_EQ(m_body.DrawBillBoard(m_nObject, 1.0f, 2.0f, 3.0f, 255, 1.0f, 1.0f, 1.0f, 0.0f), TRUE);
  EXPECT_EQ(m_body.DrawBillBoardAxisZ(m_nObject, 1.0f, 2.0f, 3.0f, 0, 0, 0, 255, 1.0f, 1.0f, 1.0f, 0.0f), TRUE);
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(C3DObjectTest, TheBillboardTurnsTowardTheCamerasEye) {
  AddTriangles(m_nObject, 3);
  struct Case {
    const char* pszWhat;
    D3DXVECTOR3 eye;
    float fYaw, fPitch;
  };
  const D3DXVECTOR3 at(1, 2, 3);
  // The yaw comes from the eye's x and z offset from the object, and the pitch from its height:
  // (0, 10, 10) needs yaw 0 and pitch -45 degrees. When x and z offsets are both zero there is no
  // heading, and the expected yaw is pi, also for an eye at the object itself.
  const Case cases[] = {
      {"in front", {1, 2, 13}, 0, 0},
      {"on +x", {11, 2, 3}, kPi / 2, 0},
      {"on -x", {-9, 2, 3}, 3 * kPi / 2, 0},
      {"behind", {1, 2, -7}, kPi, 0},
      {"straight above", {1, 12, 3}, kPi, -kPi / 2},
      {"straight below", {1, -8, 3}, kPi, kPi / 2},
      {"up in front", {1, 12, 13}, 0, -kPi / 4},
      {"at the object", {1, 2, 3}, kPi, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // The look-at point lies off the object, so the eye is not taken from the view's direction.
    ASSERT_EQ(m_body.SetView(c.eye.x, c.eye.y, c.eye.z, c.eye.x + 1, c.eye.y + 0.5f, c.eye.z - 3, 0, 1, 0), TRUE);
    ASSERT_EQ(m_body.DrawBillBoard(m_nObject, at.x, at.y, at.z, 255, 1.0f, 2.0f, 3.0f, 4.0f), TRUE);
    D3DXMATRIX matScale, matYaw, matPitch, matMove;
    // Three different axis scales make a swapped axis or a scale applied after the turn show up in
    // the matrix.
    D3DXMatrixScaling(&matScale, 1.0f, 2.0f, 3.0f);
    // The overall scale 4 as its reciprocal: with no turn, x = 1 lands at (1 + 0.25 * 1) / 0.25 =
    // 5, four times the offset plus the object's x of 1.
    matScale._44 = 0.25f;
    D3DXMatrixRotationY(&matYaw, c.fYaw);
    D3DXMatrixRotationX(&matPitch, c.fPitch);
    D3DXMatrixTranslation(&matMove, at.x, at.y, at.z);
    // Here the pitch follows the yaw and so turns about the world's x axis. Reordering the factors
    // would change the matrix whenever both angles are nonzero.
    EXPECT_TRUE(Near(World(), matScale * matYaw * matPitch * matMove));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(C3DObjectTest, TheZAxisBillboardTurnsItsXTowardTheEyeAfterItsOwnRotation) {
  AddTriangles(m_nObject, 3);
  struct Case {
    const char* pszWhat;
    D3DXVECTOR3 eye;
    float fTurn;
  };
  // Only the eye's x and y offset from (1, 2, 3) counts; the differing eye heights must not
  // matter. An offset of (10, 10) gives pi / 4, and an eye directly above has no direction and
  // gives 0.
  const Case cases[] = {
      {"on +x", {11, 2, 50}, 0},
      {"on +y", {1, 12, -50}, kPi / 2},
      {"on -y", {1, -8, 3}, -kPi / 2},
      {"on -x", {-9, 2, 3}, kPi},
      {"on +x and +y", {11, 12, 3}, kPi / 4},
      {"above the object", {1, 2, 30}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    ASSERT_EQ(m_body.SetView(c.eye.x, c.eye.y, c.eye.z, 0, 0, 0, 0, 0, 1), TRUE);
    ASSERT_EQ(m_body.DrawBillBoardAxisZ(m_nObject, 1, 2, 3, 0.1f, 0.2f, 0.3f, 255, 1.0f, 1.0f, 1.0f, 2.0f), TRUE);
    D3DXMATRIX matScale, matY, matX, matZ, matMove;
    D3DXMatrixScaling(&matScale, 1.0f, 1.0f, 1.0f);
    matScale._44 = 0.5f;
    D3DXMatrixRotationY(&matY, 0.2f);
    D3DXMatrixRotationX(&matX, 0.1f);
    // Both turns are about z, so they add up to one rotation. For the eye on +y that is pi / 2 +
    // 0.3, applied after the object's own y and x rotations.
    D3DXMatrixRotationZ(&matZ, c.fTurn + 0.3f);
    D3DXMatrixTranslation(&matMove, 1, 2, 3);
    EXPECT_TRUE(Near(World(), matScale * matY * matX * matZ * matMove));
  }
}

TEST_F(C3DObjectTest, ARemovedPrimitiveLeavesItsSlotAndTheRestStillDraws) {
  AddTriangles(m_nObject, 3);
  AddTriangles(m_nObject, 6);
  ASSERT_EQ(m_body.RemovePrimitive(m_nObject, 0), TRUE);
  C3DObject* pObject = m_body.m_reg3DObjects.Get(m_nObject);
  // The slot is emptied, not closed up, so the second primitive keeps index 1 and indices held by
  // callers stay valid.
  EXPECT_EQ(pObject->GetPrimitive(0), nullptr);
  ASSERT_NE(pObject->GetPrimitive(1), nullptr);
  EXPECT_EQ(pObject->GetPrimitive(1)->GetVertexCount(), 6);
  EXPECT_EQ(pObject->GetPolygonCount(), 2);
  ASSERT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
  const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].primitiveCount, 2u);
  // The next primitive takes the empty slot.
  EXPECT_EQ(m_body.AddAPrimitive(m_nObject), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(C3DObjectTest, AFailingPartIsLoggedAndTheNextPartStillDraws) {
  // Setting type 5 succeeds; it is rejected only when the part is drawn. It sits in slot 0, so the
  // recorded draw has to come from the part after it.
  AddTriangles(m_nObject, 3, 5);
  AddTriangles(m_nObject, 3);
  // A part's failure does not reach the caller: the result is still TRUE and only the log tells.
  EXPECT_EQ(m_body.Draw3DObject(m_nObject), TRUE);
  EXPECT_EQ(Draws().size(), 1u);
  EXPECT_EQ(ErrorLog(), Error("CAPrimitive::Draw", "指定された描画タイプは不正です。\n") +
                            Error("C3DObject::Draw", "[0]番目のプリミティブの描画に失敗しました。\n") +
                            Error("C3DObject::Draw", "対応しようがないので、そのまま処理を続行します。\n"));
}

TEST_F(C3DObjectTest, EachDrawFormNamesAMissingObject) {
  const D3DXMATRIX matIdentity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  struct Case {
    const char* pszOperation;
    // Lambdas without captures convert to this pointer, which lets one loop run overloads with
    // different argument lists. Forms that take no matrix ignore the last parameter.
    BOOL (*pfnDraw)(CDGControlBody& body, int nIndex, const D3DXMATRIX* pMatrix);
  };
  const Case cases[] = {
      {"Draw3DObject", [](CDGControlBody& b, int i, const D3DXMATRIX* m) { return b.Draw3DObject(i, 255, m); }},
      {"Draw3DObject", [](CDGControlBody& b, int i, const D3DXMATRIX* m) { return b.Draw3DObject(i, 1, 2, 3, 255, m); }},
      {"Draw3DObject",
       [](CDGControlBody& b, int i, const D3DXMATRIX*) { return b.Draw3DObject(i, 1, 2, 3, 0, 0, 0, 255, 1, 1, 1, 1); }},
      {"Draw3DObject", [](CDGControlBody& b, int i, const D3DXMATRIX*) { return b.Draw3DObject(i); }},
      {"DrawBillBoard", [](CDGControlBody& b, int i, const D3DXMATRIX*) { return b.DrawBillBoard(i, 1, 2, 3, 255, 1, 1, 1, 1); }},
      {"DrawBillBoardAxisZ",
       [](CDGControlBody& b, int i, const D3DXMATRIX*) { return b.DrawBillBoardAxisZ(i, 1, 2, 3, 0, 0, 0, 255, 1, 1, 1, 1); }},
  };
  // Leaves an emptied slot at index 1, so 1 is in range but holds nothing, 2 is past the end and
  // -3 is negative. The empty slot logs only the draw's own message; the other two log the
  // lookup's reason before it.
  ASSERT_EQ(m_body.Add3DObject("removed"), 1);
  ASSERT_EQ(m_body.Remove3DObject(1), TRUE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszOperation);
    const std::string missing = Error((std::string("CDGControlBody::") + c.pszOperation).c_str(),
                                      "３Ｄオブジェクトを取得できませんでした。\n");
    MarkLogs();
    EXPECT_EQ(c.pfnDraw(m_body, 1, &matIdentity), FALSE);
    EXPECT_EQ(ErrorLog(), missing);
    MarkLogs();
    EXPECT_EQ(c.pfnDraw(m_body, 2, &matIdentity), FALSE);
    EXPECT_EQ(ErrorLog(), Error("CDGControlBody::Get3DObject", "指定インデックスが大きすぎます。\n") + missing);
    MarkLogs();
    EXPECT_EQ(c.pfnDraw(m_body, -3, &matIdentity), FALSE);
    EXPECT_EQ(ErrorLog(), Error("CDGControlBody::Get3DObject", "負のインデックス(-3)が指定されました。\n") + missing);
  }
}

TEST_F(C3DObjectTest, WithoutADeviceEveryFormFailsWithItsChain) {
  m_body.Release();
  // The object takes index 0 again, so the release also emptied the object table that the setup
  // had filled.
  ASSERT_EQ(m_body.Add3DObject("object"), 0);
  const std::string noDevice = Error("C3DObject::Draw", "IDirect3DDevice9 へのポインタが初期化前です。\n");
  const std::string failed = Error("C3DObject::Draw", "描画に失敗しました。\n");
  MarkLogs();
  EXPECT_EQ(m_body.Draw3DObject(0, 255, m_body.GetViewMatrix()), FALSE);
  EXPECT_EQ(ErrorLog(), noDevice + Error("CDGControlBody::Draw3DObject", "描画に失敗しました。\n"));
  MarkLogs();
  EXPECT_EQ(m_body.Draw3DObject(0), FALSE);
  // The form without a pose passes through two more C3DObject::Draw overloads than the matrix
  // form, and each adds its own line as the failure returns.
  EXPECT_EQ(ErrorLog(), noDevice + failed + failed + Error("CDGControlBody::Draw3DObject", "描画に失敗しました。\n"));
  MarkLogs();
  EXPECT_EQ(m_body.DrawBillBoard(0, 1, 2, 3, 255, 1, 1, 1, 1), FALSE);
  EXPECT_EQ(ErrorLog(), noDevice + Error("CDGControlBody::DrawBillBoard", "描画に失敗しました。\n"));
  // The object's billboard method reports to the debug log, which is why its line is absent from
  // the error chain above.
  EXPECT_EQ(DebugLog(), "C3DObject::DrawBillBoard : 描画に失敗しました。\n");

  C3DObject object;
  MarkLogs();
  // A null device argument is refused with a different message from the one logged when the body
  // has no device yet.
  EXPECT_EQ(object.Draw(nullptr, 255, m_body.GetViewMatrix()), FALSE);
  EXPECT_EQ(ErrorLog(), Error("C3DObject::Draw", "描画先デバイス情報にNULLが指定されました。\n"));
}

}  // namespace
