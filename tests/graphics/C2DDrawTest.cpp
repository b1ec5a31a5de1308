// The 2D draws as the recording device received them: the six vertices of each quad, the tiles
// of the graphics, the digits of the numbers; and the flat quads of the primitives.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "TestVertices.h"
#include "graphics/CPrimitive.h"

namespace {

// A corner of a drawn quad, its texture coordinates in texels.
struct CCorner {
  // The positions are screen pixels as sent to the device, with the viewport's origin already
  // added.
  float x, y, u, v;
};
// Top-left, top-right, bottom-left, bottom-right.
struct CQuad {
  CCorner corners[4];
  // One colour and one depth are enough for a quad, because Quads checks that its six vertices
  // agree on both.
  D3DCOLOR color;
  float z;
};

// Builds one line of the error log. Tests join several of these and compare the whole log, so the
// order of the lines counts as well as their text.
std::string Error(const char* pszWhere, const char* pszText) {
  return std::string("[error] ") + pszWhere + " : " + pszText;
}

constexpr float kPi = 3.14159265f;
constexpr int kSheet = 256;          // the sprite sheet's side
// The four channels all differ, so a draw that swapped two of them would not match.
constexpr D3DCOLOR kTint = 0x80FF4020;
// A quarter is exact in binary, which lets the depth be compared with plain equality.
constexpr float kDepth = 0.25f;

// Draws go to a recording device through a viewport that starts at row 20, so a sprite drawn at y
// = 50 lands 20 rows lower on the screen. The sheet is registered and drawing is started before
// each test.
class TwoDTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    UseScreenMode();
    const RECT viewport{0, 20, kWidth, kHeight};
    Start(true, &viewport);
    m_nSheet = m_body.AddTextureForMovie("sheet", kSheet, kSheet);
    ASSERT_GE(m_nSheet, 0);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    // Marks the logs last, so that what a test reads back starts after the set-up.
    MarkLogs();
  }
  // Registers a sprite and returns its index among all sprites. The rectangle includes its right
  // and bottom texels, so 16 to 31 is 16 wide, and the centre is the point of the sprite that
  // lands on the position drawn at. The checks are not fatal, so a failed step still returns an
  // index.
  int Sprite(int nTexture, RECT rc, int nCenterX, int nCenterY) {
    const int nIndex = m_body.AddSprite(nullptr, nTexture, nullptr);
    EXPECT_GE(nIndex, 0);
    EXPECT_EQ(m_body.SetSpriteRect(nIndex, &rc), TRUE);
    EXPECT_EQ(m_body.SetSpriteCenter(nIndex, nCenterX, nCenterY), TRUE);
    return nIndex;
  }

  // The quads drawn since the last call, texture coordinates scaled to texels of a texture of
  // the given size.
  std::vector<CQuad> Quads(int nTexWidth = kSheet, int nTexHeight = kSheet) {
    std::vector<CQuad> quads;
    // Each quad is expected as a draw of its own: a list of two triangles without shared vertices.
    for (const D3D9Testing::CRecordedDraw& draw : *D3D9Testing::GetRecordedDraws(Device())) {
      EXPECT_EQ(draw.type, D3DPT_TRIANGLELIST);
      EXPECT_EQ(draw.primitiveCount, 2u);
      EXPECT_EQ(draw.fvf, kScreenFVF);
      EXPECT_EQ(draw.stride, sizeof(CScreenVertex));
      CScreenVertex v[6];
      EXPECT_EQ(draw.vertices.size(), sizeof v);
      // The size check above does not stop the test, so the copy is limited to the smaller size
      // and a short record cannot be read past its end.
      std::memcpy(v, draw.vertices.data(), std::min(sizeof v, draw.vertices.size()));
      // Top-left, top-right, bottom-left, then bottom-left, top-right, bottom-right.
      EXPECT_EQ(std::memcmp(&v[2], &v[3], sizeof v[2]), 0);
      // The two triangles meet along the diagonal from top-right to bottom-left. Both shared
      // corners must match byte for byte, or a gap or seam could open there.
      EXPECT_EQ(std::memcmp(&v[1], &v[4], sizeof v[1]), 0);
      CQuad quad{};
      // Vertices 3 and 4 repeat 2 and 1, so these four indices pick each corner once, in the order
      // of CQuad.
      const int order[4] = {0, 1, 2, 5};
      for (int i = 0; i < 4; ++i) {
        const CScreenVertex& s = v[order[i]];
        // Device coordinates run from 0 to 1 across the texture. On the 256-texel sheet 0.0625
        // becomes texel 16, which makes the expected tables readable.
        quad.corners[i] = CCorner{s.x, s.y, s.u * nTexWidth, s.v * nTexHeight};
        EXPECT_EQ(s.rhw, 1.0f);
        EXPECT_EQ(s.z, v[0].z);
        EXPECT_EQ(s.color, v[0].color);
      }
      quad.color = v[0].color;
      quad.z = v[0].z;
      quads.push_back(quad);
    }
    // Clearing the record makes each call return only the draws made since the last one, so cases
    // in a loop don't see each other's quads.
    D3D9Testing::ClearRecording(Device());
    return quads;
  }

  int m_nSheet = -1;
};

::testing::AssertionResult SameCorners(const CQuad& quad, const CCorner (&expected)[4]) {
  const char* names[4] = {"top-left", "top-right", "bottom-left", "bottom-right"};
  for (int i = 0; i < 4; ++i) {
    const CCorner& a = quad.corners[i];
    const CCorner& e = expected[i];
    // The tolerance is a tenth of the 0.01 pixel that the draws add at the far edges, so a missing
    // or doubled 0.01 still fails.
    if (std::fabs(a.x - e.x) > 1e-3f || std::fabs(a.y - e.y) > 1e-3f || std::fabs(a.u - e.u) > 1e-3f ||
        std::fabs(a.v - e.v) > 1e-3f)
      return ::testing::AssertionFailure() << names[i] << " is (" << a.x << ", " << a.y << "; " << a.u << ", " << a.v
                                           << "), not (" << e.x << ", " << e.y << "; " << e.u << ", " << e.v << ")";
  }
  return ::testing::AssertionSuccess();
}

// A 16 x 16 sprite at texels (16, 32)-(31, 47) with its centre at (8, 8), in a viewport whose
// origin is (0, 20).
TEST_F(TwoDTest, EachDrawPlacesItsCornersAndTexels) {
  const int nSprite = Sprite(m_nSheet, RECT{16, 32, 31, 47}, 8, 8);
  // The order of registration matters: this is the sheet's sprite 1 and the one above its sprite
  // 0, the ordinals the cases below use when they draw by texture.
  const int nCornered = Sprite(m_nSheet, RECT{0, 0, 15, 15}, 0, 0);
  // Gets neither a rectangle nor a centre, to show what a sprite draws with its initial values.
  const int nUnset = m_body.AddSprite("unset", m_nSheet, nullptr);
  struct Case {
    const char* pszName;
    // Every case is a call to a different overload wrapped to one signature, so one loop can check
    // them all.
    std::function<BOOL(CDGControl&)> draw;
    CCorner expected[4];
  };
  // For the plain draw the left is 100 - 8 = 92 and the top 50 - 8 + 20 = 62; the far edges get
  // 16.01 more, 108.01 and 78.01. The 0.01 is scaled with the sprite, so at twice the width the
  // right edge is 84 + 2 * 16.01 = 116.02. Cutting happens at screen 0, not at the viewport's row
  // 20, and moves the texel with the corner: at x = 4 the left would be -4, so it becomes 0 and
  // its texel 16 + 4 = 20. At twice the width 12 pixels are lost, which is 6 texels, so the texel
  // is 22.
  const Case cases[] = {
      {"plain", [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, 50, kTint, kDepth); },
       {{92, 62, 16, 32}, {108.01f, 62, 32, 32}, {92, 78.01f, 16, 48}, {108.01f, 78.01f, 32, 48}}},
      {"plain by texture and ordinal", [&](CDGControl& g) { return g.DrawSprite(m_nSheet, 0, 100, 50, kTint, kDepth); },
       {{92, 62, 16, 32}, {108.01f, 62, 32, 32}, {92, 78.01f, 16, 48}, {108.01f, 78.01f, 32, 48}}},
      {"unrotated and unscaled",
       [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, 50, 0.0f, 1.0f, 1.0f, kTint, kDepth); },
       {{92, 62, 16, 32}, {108.01f, 62, 32, 32}, {92, 78.01f, 16, 48}, {108.01f, 78.01f, 32, 48}}},
      {"a quarter turn about the centre",
       [&](CDGControl& g) { return g.DrawSprite(m_nSheet, 0, 100, 50, kPi / 2, 1.0f, 1.0f, kTint, kDepth); },
       {{108, 62, 16, 32}, {108, 78.01f, 32, 32}, {91.99f, 62, 16, 48}, {91.99f, 78.01f, 32, 48}}},
      {"twice as wide", [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, 50, 0.0f, 2.0f, 1.0f, kTint, kDepth); },
       {{84, 62, 16, 32}, {116.02f, 62, 32, 32}, {84, 78.01f, 16, 48}, {116.02f, 78.01f, 32, 48}}},
      {"turned, then scaled along the screen axes",
       [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, 50, kPi / 2, 2.0f, 1.0f, kTint, kDepth); },
       {{116, 62, 16, 32}, {116, 78.01f, 32, 32}, {83.98f, 62, 16, 48}, {83.98f, 78.01f, 32, 48}}},
      {"mirrored", [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, 50, 0.0f, -1.0f, 1.0f, kTint, kDepth); },
       {{108, 62, 16, 32}, {91.99f, 62, 32, 32}, {108, 78.01f, 16, 48}, {91.99f, 78.01f, 32, 48}}},
      {"cut at the left edge", [&](CDGControl& g) { return g.DrawSprite(nSprite, 4, 50, 0.0f, 1.0f, 1.0f, kTint, kDepth); },
       {{0, 62, 20, 32}, {12.01f, 62, 32, 32}, {0, 78.01f, 20, 48}, {12.01f, 78.01f, 32, 48}}},
      {"twice as wide, cut at the left edge",
       [&](CDGControl& g) { return g.DrawSprite(nSprite, 4, 50, 0.0f, 2.0f, 1.0f, kTint, kDepth); },
       {{0, 62, 22, 32}, {20.02f, 62, 32, 32}, {0, 78.01f, 22, 48}, {20.02f, 78.01f, 32, 48}}},
      {"mirrored, cut at the left edge on its right-hand corners",
       [&](CDGControl& g) { return g.DrawSprite(nSprite, 4, 50, 0.0f, -1.0f, 1.0f, kTint, kDepth); },
       {{12, 62, 16, 32}, {0, 62, 27.99f, 32}, {12, 78.01f, 16, 48}, {0, 78.01f, 27.99f, 48}}},
      {"cut at the top edge", [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, -15, 0.0f, 1.0f, 1.0f, kTint, kDepth); },
       {{92, 0, 16, 35}, {108.01f, 0, 32, 35}, {92, 13.01f, 16, 48}, {108.01f, 13.01f, 32, 48}}},
      {"mirrored vertically, cut at the top edge on its bottom corners",
       [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, -15, 0.0f, 1.0f, -1.0f, kTint, kDepth); },
       {{92, 13, 16, 32}, {108.01f, 13, 32, 32}, {92, 0, 16, 44.99f}, {108.01f, 0, 32, 44.99f}}},
      {"a window of the rectangle",
       [&](CDGControl& g) { return g.DrawSprite(nSprite, 100, 50, 4, 6, 0.0f, 1.0f, 1.0f, kTint, kDepth); },
       {{92, 62, 16, 32}, {96.01f, 62, 20, 32}, {92, 68.01f, 16, 38}, {96.01f, 68.01f, 20, 38}}},
      {"a window is never cut",
       [&](CDGControl& g) { return g.DrawSprite(nSprite, 4, 50, 4, 6, 0.0f, 1.0f, 1.0f, kTint, kDepth); },
       {{-4, 62, 16, 32}, {0.01f, 62, 20, 32}, {-4, 68.01f, 16, 38}, {0.01f, 68.01f, 20, 38}}},
      {"stretched over a rectangle",
       [&](CDGControl& g) { return g.DrawStretchSprite(nCornered, 10, 20, 41, 35, 0.0f, kTint, kDepth); },
       {{10, 40, 0, 0}, {42.02f, 40, 16, 0}, {10, 56.01f, 0, 16}, {42.02f, 56.01f, 16, 16}}},
      {"stretched by texture and ordinal",
       [&](CDGControl& g) { return g.DrawStretchSprite(m_nSheet, 1, 10, 20, 17, 27, 0.0f, kTint, kDepth); },
       {{10, 40, 0, 0}, {18.005f, 40, 16, 0}, {10, 48.005f, 0, 16}, {18.005f, 48.005f, 16, 16}}},
      {"a rectangle never set is one texel",
       [&](CDGControl& g) { return g.DrawSprite(nUnset, 30, 10, kTint, kDepth); },
       {{30, 30, 0, 0}, {31.01f, 30, 1, 0}, {30, 31.01f, 0, 1}, {31.01f, 31.01f, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A failed draw ends the test here, before the quad count could report the same failure less
    // clearly.
    ASSERT_EQ(c.draw(m_body), TRUE);
    const std::vector<CQuad> quads = Quads();
    // Every case must give exactly one quad, also when a part of it is cut away at an edge.
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(SameCorners(quads[0], c.expected));
    EXPECT_EQ(quads[0].color, kTint);
    EXPECT_EQ(quads[0].z, kDepth);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// A scale of zero on either axis counts as success: the call returns TRUE, records no quad and
// logs nothing.
TEST_F(TwoDTest, AZeroScaleDrawsNothing) {
  const int nSprite = Sprite(m_nSheet, RECT{0, 0, 7, 7}, 4, 4);
  EXPECT_EQ(m_body.DrawSprite(nSprite, 20, 20, 0.5f, 0.0f, 1.0f, kTint, kDepth), TRUE);
  EXPECT_EQ(m_body.DrawSprite(nSprite, 20, 20, 0.5f, 1.0f, 0.0f, kTint, kDepth), TRUE);
  // Both ends of the target are included, so 20 to 19 is 19 - 20 + 1 = 0 pixels wide and leads to
  // a horizontal scale of zero.
  EXPECT_EQ(m_body.DrawStretchSprite(nSprite, 20, 20, 19, 30, 0.0f, kTint, kDepth), TRUE);
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(ErrorLog(), "");
}

// No sprite is registered in this test, so each lookup fails in its own way: an index that is too
// large, an ordinal the texture doesn't have, and a negative index. The log runs from the
// innermost call outwards for each failed draw.
TEST_F(TwoDTest, MissingSpritesFailWithTheirLines) {
  EXPECT_EQ(m_body.DrawSprite(3, 0, 0, kTint, kDepth), FALSE);
  EXPECT_EQ(m_body.DrawSprite(m_nSheet, 0, 0, 0, kTint, kDepth), FALSE);
  EXPECT_EQ(m_body.DrawStretchSprite(-1, 0, 0, 5, 5, 0.0f, kTint, kDepth), FALSE);
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(ErrorLog(), Error("CDGControlBody::GetSprite", "指定されたインデックス番号が大きすぎます。\n") +
                            Error("CDGControlBody::DrawSprite", "スプライトオブジェクトを取得できませんでした。\n") +
                            Error("CDGTexture::GetSpriteIndex", "インデックス番号が大きすぎます。\n") +
                            Error("CDGControlBody::GetSprite", "スプライトのインデックス番号を取得できませんでした。\n") +
                            Error("CDGControlBody::DrawSprite", "スプライトを取得できませんでした。\n") +
                            Error("CDGControlBody::GetSprite", "負のインデックスが指定されました。\n") +
                            Error("CDGControlBody::DrawStretchSprite", "スプライトオブジェクトを取得できませんでした。\n"));
}

// Digit d is the sprite whose rectangle is texel column d of a 16-texel sheet.
TEST_F(TwoDTest, NumbersDrawTheirDigitsFromTheMostSignificant) {
  // The small sheet gives every digit a column one texel wide, so the left texel of a drawn quad
  // is the digit itself.
  const int nDigits = m_body.AddTextureForMovie("digits", 16, 16);
  int nBase = -1;
  for (int d = 0; d < 10; ++d) {
    const int nIndex = Sprite(nDigits, RECT{d, 0, d, 0}, 0, 0);
    if (d == 0) nBase = nIndex;
    // The number draw finds a digit's sprite by adding the digit to the base index, so the ten
    // sprites must have consecutive indices.
    ASSERT_EQ(nIndex, nBase + d);
  }
  struct Case {
    int64_t n64Value;
    // The number of places, not of digits in the value. Shorter values are set to the right and
    // longer ones lose their leading digits: 987 in 2 places draws 8 and 7.
    int nDigits;
    BOOL bZeroFill;
    std::vector<std::pair<int, int>> drawn;  // position, digit
    BOOL bResult;
  };
  // Without zero fill the places before the first digit stay empty but keep their width, so 123 in
  // 5 places starts at place 2. Zeros inside or at the end of a number are drawn, and the value 0
  // still draws one zero. No places at all is a failure without a log line. INT64_MAX has 19
  // digits, so in 21 places two filled zeros come first.
  const Case cases[] = {
      {123, 5, FALSE, {{2, 1}, {3, 2}, {4, 3}}, TRUE},
      {123, 5, TRUE, {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}}, TRUE},
      {0, 3, FALSE, {{2, 0}}, TRUE},
      {987, 2, FALSE, {{0, 8}, {1, 7}}, TRUE},
      {100200, 6, FALSE, {{0, 1}, {1, 0}, {2, 0}, {3, 2}, {4, 0}, {5, 0}}, TRUE},
      {5, 0, FALSE, {}, FALSE},
      // Only the ten digit sprites are ever drawn.
      {-45, 3, FALSE, {{2, 0}}, TRUE},
      {INT64_MAX, 21, TRUE, {{0, 0}, {1, 0}, {2, 9}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 7}, {8, 2}, {9, 0}, {10, 3},
                             {11, 6}, {12, 8}, {13, 5}, {14, 4}, {15, 7}, {16, 7}, {17, 5}, {18, 8}, {19, 0}, {20, 7}},
       TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n64Value << " in " << c.nDigits << " digits" << (c.bZeroFill ? ", zero fill" : ""));
    EXPECT_EQ(m_body.DrawSpriteNumber(nBase, 40, 0, 12, c.n64Value, c.nDigits, c.bZeroFill, kTint, kDepth), c.bResult);
    // The quads are scaled by the size of the digit sheet instead of the default 256, otherwise
    // the texels would not equal the digits.
    const std::vector<CQuad> quads = Quads(16, 16);
    ASSERT_EQ(quads.size(), c.drawn.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      // Places are 12 pixels apart from x = 40, so place 2 starts at 40 + 2 * 12 = 64.
      EXPECT_EQ(quads[i].corners[0].x, static_cast<float>(40 + 12 * c.drawn[i].first)) << "digit " << i;
      EXPECT_EQ(quads[i].corners[0].y, 20.0f);
      EXPECT_EQ(quads[i].corners[0].u, static_cast<float>(c.drawn[i].second)) << "digit " << i;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
  // A base whose digits run past the registered sprites.
  EXPECT_EQ(m_body.DrawSpriteNumber(nBase + 5, 0, 0, 8, 57, 2, FALSE, kTint, kDepth), FALSE);
  // The leading 5 already asks for sprite nBase + 10, one past the last, and the call gives up
  // there: nothing is drawn and the log names only place 0.
  EXPECT_EQ(Quads(16, 16).size(), 0u);
  EXPECT_EQ(ErrorLog(), Error("CDGControlBody::GetSprite", "指定されたインデックス番号が大きすぎます。\n") +
                            Error("CDGControlBody::DrawSprite", "スプライトオブジェクトを取得できませんでした。\n") +
                            Error("CDGControlBody::DrawSpriteNumber", "'0'桁目、'5'の描画に失敗しました。\n"));
}

// A tile: the texels it shows and where its top-left corner lands.
struct CTile {
  // Right and bottom are included, as in the rectangles of sprites and graphics.
  RECT texels;
  // Screen pixels, so the viewport's 20 rows are part of nY.
  int nX, nY;
};

TEST_F(TwoDTest, GraphicsTileTheirTextureAcrossTheirRectangle) {
  const int nStrip = m_body.AddTextureForMovie("strip", 256, 16);
  struct Case {
    const char* pszName;
    RECT rc;
    // With wrapping the texture repeats along that axis; without it the graphic shows the texture
    // once and leaves the rest of its rectangle empty.
    BOOL bWrapX, bWrapY;
    // The texel that falls on the rectangle's top-left corner. A negative value without wrapping
    // leaves a gap first: -10 puts the tile 10 pixels further right.
    int nScrollX, nScrollY;
    std::vector<CTile> tiles;
  };
  // The first rectangle is 320 pixels wide. Scrolled to 300, it starts at texel 300 - 256 = 44,
  // shows the 212 texels up to 255 and has 108 left, texels 0 to 107, starting at x = 10 + 212 =
  // 222. The wrapped rows work alike: 40 rows from row 10 of a 16-row texture split into 6, 16, 16
  // and 2.
  const Case cases[] = {
      {"wrapping from texel 300", {10, 5, 329, 20}, TRUE, TRUE, 300, 0,
       {{{44, 0, 255, 15}, 10, 25}, {{0, 0, 107, 15}, 222, 25}}},
      {"wrapping from texel -10", {10, 5, 329, 20}, TRUE, TRUE, -10, 0,
       {{{246, 0, 255, 15}, 10, 25}, {{0, 0, 255, 15}, 20, 25}, {{0, 0, 53, 15}, 276, 25}}},
      {"one tile from texel -10", {10, 5, 329, 20}, FALSE, FALSE, -10, 0, {{{0, 0, 255, 15}, 20, 25}}},
      {"one tile cut at the right edge", {10, 5, 109, 20}, FALSE, FALSE, 20, 0, {{{20, 0, 119, 15}, 10, 25}}},
      {"nothing right of the texture", {10, 5, 329, 20}, FALSE, FALSE, 256, 0, {}},
      {"nothing once the offset passes the rectangle", {10, 5, 109, 20}, FALSE, FALSE, -100, 0, {}},
      {"rows wrapping down from row 10", {0, 0, 99, 39}, FALSE, TRUE, 5, 10,
       {{{5, 10, 104, 15}, 0, 20}, {{5, 0, 104, 15}, 0, 26}, {{5, 0, 104, 15}, 0, 42}, {{5, 0, 104, 1}, 0, 58}}},
      {"one row from row -4", {0, 0, 99, 39}, FALSE, FALSE, 0, -4, {{{0, 0, 99, 15}, 0, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // A new graphic for each case, removed at the end of the loop, so no rectangle or wrap setting
    // is carried over.
    const int nGraphic = m_body.AddGraphic(nullptr, nStrip, nullptr);
    ASSERT_GE(nGraphic, 0);
    ASSERT_EQ(m_body.SetGraphicRect(nGraphic, &c.rc), TRUE);
    ASSERT_EQ(m_body.SetGraphicWrap(nGraphic, c.bWrapX, c.bWrapY), TRUE);
    ASSERT_EQ(m_body.DrawGraphic(nGraphic, c.nScrollX, c.nScrollY, kTint, kDepth), TRUE);
    const std::vector<CQuad> quads = Quads(256, 16);
    // The count must match before the tiles are compared, because the loop indexes the expected
    // list by quad. Tiles are compared in drawing order: left to right, then top to bottom.
    ASSERT_EQ(quads.size(), c.tiles.size());
    for (size_t i = 0; i < quads.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "tile " << i);
      const CTile& t = c.tiles[i];
      // The far edge is one past the last included pixel, plus the same 0.01 the sprites have: 10
      // + 255 - 44 + 1 gives 222.01 for the first tile.
      const float fRight = static_cast<float>(t.nX + t.texels.right - t.texels.left + 1) + 0.01f;
      const float fBottom = static_cast<float>(t.nY + t.texels.bottom - t.texels.top + 1) + 0.01f;
      // Texture edges also lie one past the last texel but without the 0.01, so a tile that ends
      // at texel 255 has its edge at 256.
      const float fU1 = static_cast<float>(t.texels.left), fU2 = static_cast<float>(t.texels.right + 1);
      const float fV1 = static_cast<float>(t.texels.top), fV2 = static_cast<float>(t.texels.bottom + 1);
      const CCorner expected[4] = {{static_cast<float>(t.nX), static_cast<float>(t.nY), fU1, fV1},
                                   {fRight, static_cast<float>(t.nY), fU2, fV1},
                                   {static_cast<float>(t.nX), fBottom, fU1, fV2},
                                   {fRight, fBottom, fU2, fV2}};
      EXPECT_TRUE(SameCorners(quads[i], expected));
    }
    ASSERT_EQ(m_body.RemoveGraphic(nGraphic), TRUE);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TwoDTest, MagnifiedGraphicsScaleTheirTexelsAndStopAtTheirEdges) {
  const int nSmall = m_body.AddTextureForMovie("small", 8, 8);
  const int nGraphic = m_body.AddGraphic("magnified", nSmall, nullptr);
  const RECT rc{0, 0, 19, 9};
  ASSERT_EQ(m_body.SetGraphicRect(nGraphic, &rc), TRUE);
  ASSERT_EQ(m_body.SetGraphicWrap(nGraphic, TRUE, FALSE), TRUE);
  // Only the horizontal scale is below 1 here, and that is enough: the call succeeds and draws
  // nothing.
  for (float fScale : {0.5f, 0.99f}) EXPECT_EQ(m_body.DrawGraphicStretch(nGraphic, 0, 0, fScale, 2.0f, kTint, kDepth), TRUE);
  EXPECT_TRUE(Quads(8, 8).empty());

  // The offsets are in texels, not in scaled pixels: the graphic starts at texel 4 of row 6
  // whatever the scale.
  ASSERT_EQ(m_body.DrawGraphicStretch(nGraphic, 4, 6, 3.0f, 2.0f, kTint, kDepth), TRUE);
  const std::vector<CQuad> quads = Quads(8, 8);
  ASSERT_EQ(quads.size(), 2u);
  // Texels 4 to 7 over 12 pixels, then texels 0 to 2.67 up to the right edge; rows 6 and 7 over
  // 4 pixels and no further row.
  const CCorner first[4] = {{0, 20, 4, 6}, {12, 20, 8, 6}, {0, 24, 4, 8}, {12, 24, 8, 8}};
  // The second tile begins exactly where the first ends, since this draw adds no 0.01. The
  // rectangle leaves it 20 - 12 = 8 pixels, which at three pixels a texel is 8 / 3 texels.
  const CCorner second[4] = {{12, 20, 0, 6}, {20, 20, 8.0f / 3, 6}, {12, 24, 0, 8}, {20, 24, 8.0f / 3, 8}};
  EXPECT_TRUE(SameCorners(quads[0], first));
  EXPECT_TRUE(SameCorners(quads[1], second));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TwoDTest, GraphicsWhoseTextureWasRemovedDrawNothing) {
  const int nTexture = m_body.AddTextureForMovie("gone", 16, 16);
  const int nGraphic = m_body.AddGraphic(nullptr, nTexture, nullptr);
  const int nSprite = Sprite(nTexture, RECT{0, 0, 3, 3}, 0, 0);
  const RECT rc{0, 0, 31, 31};
  ASSERT_EQ(m_body.SetGraphicRect(nGraphic, &rc), TRUE);
  // The sprite and the graphic stay registered when their texture goes, so the draws below still
  // find their objects and only the texture is missing.
  ASSERT_EQ(m_body.RemoveTexture(nTexture), TRUE);
  // The two kinds differ here: a graphic without a texture counts as drawn, while a sprite in the
  // same state returns FALSE.
  EXPECT_EQ(m_body.DrawGraphic(nGraphic, 0, 0, kTint, kDepth), TRUE);
  EXPECT_EQ(m_body.DrawSprite(nSprite, 0, 0, kTint, kDepth), FALSE);
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(ErrorLog(), Error("C2DObject::Draw", "テクスチャが設定されていません。\n") +
                            Error("CSprite::Draw", "描画に失敗しました。\n"));
}

TEST_F(TwoDTest, FlatQuadsWindForTheCoordinateMode) {
  // A (left, top), B (left, bottom), C (right, top), D (right, bottom).
  const CFlatVertex a{-1, 2, 0, 0xFFFFFFFF, 0.25f, 0.5f}, b{-1, -3, 0, 0xFFFFFFFF, 0.25f, 1};
  // The corners have distinct positions and texture coordinates, so any wrong order shows in the
  // byte comparison.
  const CFlatVertex c{4, 2, 0, 0xFFFFFFFF, 0.75f, 0.5f}, d{4, -3, 0, 0xFFFFFFFF, 0.75f, 1};
  struct Case {
    int nCoordMode;
    bool bBuffers;
    std::vector<CFlatVertex> order;
  };
  // With y pointing up, mode 0 runs clockwise (A, C, B) and mode 1 the other way round (A, B, C).
  // Whether the primitive keeps its vertices in memory or in buffers must not change the order.
  const Case cases[] = {{0, false, {a, c, b, c, d, b}}, {1, false, {a, b, c, c, b, d}},
                        {0, true, {a, c, b, c, d, b}}, {1, true, {a, b, c, c, b, d}}};
  const int nObject = m_body.Add3DObject("plate");
  ASSERT_GE(nObject, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.nCoordMode << (k.bBuffers ? " in buffers" : " in memory"));
    // The mode is set before the vertices are added, because it decides the order in which they
    // are stored.
    ASSERT_EQ(m_body.SetCoordMode(k.nCoordMode), TRUE);
    // The buffered kind is told its room in advance, here the six vertices of one quad; the other
    // kind takes no size.
    const int nPrimitive = k.bBuffers ? m_body.AddBPrimitive(nObject, 6) : m_body.AddAPrimitive(nObject);
    ASSERT_GE(nPrimitive, 0);
    ASSERT_EQ(m_body.AddNLImageVertex(nObject, nPrimitive, -1, 2, 4, -3, 0.25f, 0.5f, 0.75f, 1), TRUE);
    // Borrowed from the object's registry and not used after the primitive is removed at the end
    // of the loop.
    CPrimitive* pPrimitive = m_body.m_reg3DObjects.Get(nObject)->GetPrimitive(nPrimitive);
    ASSERT_EQ(pPrimitive->GetVertexCount(), 6);
    // Three floats of position, a 4-byte colour and two floats of texture coordinates make 24
    // bytes. There is no padding, so comparing whole vertices by their bytes is exact.
    EXPECT_EQ(pPrimitive->GetVertexSize(), 24);
    EXPECT_EQ(pPrimitive->GetFVF(), kFlatFVF);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(std::memcmp(pPrimitive->GetVertex(i), &k.order[i], sizeof(CFlatVertex)), 0) << "vertex " << i;
    ASSERT_EQ(m_body.RemovePrimitive(nObject, nPrimitive), TRUE);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Covers a missing object, primitive and texture in turn. Calls that return an index or a count
// report failure as -1 and the others as FALSE, and each failure logs two lines, the lookup's and
// then the caller's.
TEST_F(TwoDTest, PrimitiveOperationsNameWhatIsMissing) {
  const int nObject = m_body.Add3DObject("object");
  EXPECT_EQ(m_body.AddAPrimitive(nObject + 1), -1);
  // The object exists but has no primitive yet, so it is the primitive's lookup that fails and the
  // vertex data is never stored.
  EXPECT_EQ(m_body.AddVertex(nObject, 0, 4, D3DFVF_XYZ, "abcd"), -1);
  const int nPrimitive = m_body.AddAPrimitive(nObject);
  EXPECT_EQ(m_body.SetTexture(nObject, nPrimitive, m_nSheet + 1), FALSE);
  // A texture index of -1 means no texture and is accepted, unlike the index just past the sheet
  // above.
  EXPECT_EQ(m_body.SetTexture(nObject, nPrimitive, -1), TRUE);
  EXPECT_EQ(m_body.UnLockPrimitive(nObject, 5), -1);
  EXPECT_EQ(m_body.RemovePrimitive(-1, 0), FALSE);
  EXPECT_EQ(m_body.SetPrimitiveType(nObject, nPrimitive, 2), TRUE);
  // The first index added gets position 0. This call and the two others that succeed must leave no
  // line in the log checked below.
  EXPECT_EQ(m_body.AddIndex(nObject, nPrimitive, 7), 0);
  EXPECT_EQ(ErrorLog(),
            Error("CDGControlBody::Get3DObject", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::AddAPrimitive", "３Ｄオブジェクトを取得できませんでした。\n") +
                Error("C3DObject::GetPrimitive", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::AddVertex", "プリミティブを取得できませんでした。\n") +
                Error("CDGControlBody::GetTexture", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::SetTexture", "テクスチャを取得できませんでした。\n") +
                Error("C3DObject::GetPrimitive", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::UnLockPrimitive", "プリミティブを取得できませんでした。\n") +
                Error("CDGControlBody::Get3DObject", "負のインデックス(-1)が指定されました。\n") +
                Error("CDGControlBody::RemovePrimitive", "３Ｄオブジェクトの取得に失敗しました。\n"));
}

}  // namespace
