/*
 * Draws one triangle through the graphics object and reads its vertices back from the recording
 * device. The same triangle is drawn first without a device, which must fail and log, and then
 * after Initialize and StartToDraw, which must succeed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "CGraphicsFixture.h"
#include "graphics/CGParaPoly.h"

namespace {

class CGParaPolyDrawTest : public CGraphicsFixture {
 protected:
  void TearDown() override {
    CDGControl::DeleteInstance();
    CGraphicsFixture::TearDown();
  }
};

TEST_F(CGParaPolyDrawTest, DrawsItsTriangleRedGreenBlue) {
  CGParaPoly poly;
  poly.SetVertex(0, 1, 2, 3);
  poly.SetVertex(1, 4, 5, 6);
  poly.SetVertex(2, 7, 8, 9);
  CDGControl* graphics = CDGControl::GetInstance();
  ASSERT_NE(graphics, nullptr);
  // Without a device the draw fails, and says so.
  EXPECT_EQ(poly.Draw(), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CDGControlBody::DrawTriangle : 描画に失敗しました。\n"
            "[error] CGParaPoly::Draw : 描画に失敗しました。\n");
  // Drops the two expected failure lines, so the empty log checked at the end covers the
  // successful draw.
  MarkLogs();

  D3D9Testing::UseRecordingDevice(true);
  ASSERT_EQ(graphics->Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr), TRUE);
  ASSERT_EQ(graphics->StartToDraw(), TRUE);
  ASSERT_EQ(poly.Draw(), 1) << ErrorLog();
  ASSERT_EQ(graphics->EndToDraw(), TRUE);
  const auto* draws = D3D9Testing::GetRecordedDraws(graphics->GetDeviceInfo()->m_pD3DDevice);
  ASSERT_NE(draws, nullptr);
  ASSERT_EQ(draws->size(), 1u);
  struct Vertex {
    float x, y, z;
    D3DCOLOR diffuse, specular;
  } vertices[3];
  // Three vertices of 20 bytes make 60; checking this first keeps the copy below within both
  // buffers.
  ASSERT_EQ(draws->at(0).vertices.size(), sizeof vertices);
  std::memcpy(vertices, draws->at(0).vertices.data(), sizeof vertices);
  const D3DCOLOR colors[3] = {0xffff0000, 0xff00ff00, 0xff0000ff};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Vertex i was set to (1 + 3i, 2 + 3i, 3 + 3i), so x runs 1, 4, 7 and z runs 3, 6, 9.
    EXPECT_EQ(vertices[i].x, 1.0f + 3 * i);
    EXPECT_EQ(vertices[i].z, 3.0f + 3 * i);
    EXPECT_EQ(vertices[i].diffuse, colors[i]);
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
