// The title's data read the way the title reads it: the common list, then "Resource/Title/
// Title.cfg", by the real readers on the drawing device in the game's folder. Every name the
// title and its three components look up must resolve, its music must pre-roll, the scene it
// draws must show, and nothing may be logged.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "PngFile.h"
#include "ScreenDataTest.h"
#include "graphics/C3DObject.h"
#include "graphics/CDGMesh.h"
#include "graphics/CDGTexture.h"
#include "graphics/CSprite.h"
#include "platform/D3DX9.h"

namespace {

const char* const kTitleSprites[] = {"Pallidorne", "Quassivers", "Wendle", "Korune", "PORVA", "START", "CONFIG",
                                     "REPLAY",     "QUIT",       "Cursor", "BarLeft", "Bar"};
const char* const kTitleObjects[] = {"BackBall", "Ground"};

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

class TitleDataTest : public CScreenDataTest {};

TEST_F(TitleDataTest, EveryNameTheTitleLooksUpResolvesAndItsMusicPreRolls) {
  SScreenLists common, title;
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/StageCommon.cfg", common));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Title/Title.cfg", title));
  // The menu's cursor sound is the common one.
  EXPECT_EQ(common.media.GetWavMap().IsExist("Cursor"), 1);
  EXPECT_EQ(title.media.GetWavMap().IsExist("Decide"), 1);
  ASSERT_EQ(title.media.GetAudioMap().IsExist("BGM"), 1);
  for (const char* pszName : kTitleObjects) {
    SCOPED_TRACE(pszName);
    ASSERT_EQ(title.graphics.Get3DObjectTable().IsExist(pszName), 1);
    C3DObject* pObject = m_body.m_reg3DObjects.Get(title.graphics.Get3DObjectTable().Get(pszName));
    ASSERT_NE(pObject, nullptr);
    EXPECT_GT(pObject->GetPolygonCount(), 0);
    ASSERT_EQ(pObject->GetMeshCount(), 1);
    CDGMesh* pMesh = pObject->GetMesh(0);
    for (int i = 0; i < static_cast<int>(pMesh->GetMaterialCount()); ++i) {
      ASSERT_NE(pMesh->GetTextureFilename(i), nullptr);
      EXPECT_NE(pMesh->GetTexture(i), nullptr) << pMesh->GetTextureFilename(i);
    }
  }
  for (const char* pszName : kTitleSprites) {
    SCOPED_TRACE(pszName);
    ASSERT_EQ(title.graphics.GetSpriteTable().IsExist(pszName), 1);
    CSprite* pSprite = m_body.m_regSprites.Get(title.graphics.GetSpriteTable().Get(pszName));
    ASSERT_NE(pSprite, nullptr);
    const CDGTexture* pTexture = pSprite->GetTexture();
    ASSERT_NE(pTexture, nullptr);
    EXPECT_TRUE(IsPowerOfTwo(pTexture->GetWidth()) && IsPowerOfTwo(pTexture->GetHeight()));
    const RECT& rc = pSprite->GetRect();
    EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right < pTexture->GetWidth() && rc.bottom < pTexture->GetHeight());
  }
  // The bar's pieces are 8 rows high and drawn from their top left, since the menu puts them 4
  // rows above the cursor's line; one column of the bar is one pixel, since its length is its
  // scale.
  const CSprite* pBar = m_body.m_regSprites.Get(title.graphics.GetSpriteTable().Get("Bar"));
  EXPECT_EQ(pBar->GetRect().right - pBar->GetRect().left + 1, 1);
  EXPECT_EQ(pBar->GetRect().bottom - pBar->GetRect().top + 1, 8);
  ASSERT_NO_FATAL_FAILURE(PreRoll(title.media.GetAudioMap().Get("BGM")));
  EXPECT_EQ(ErrorLog(), "");
}

// The title as it draws itself in its first frame: the turning ball, the 5 x 5 ground tiles
// under white fog from 0 to 500, the logo and the menu with the cursor on START. The sky is
// blue above, the fog white at the horizon, the meadow shows near the camera, and the words
// stand out from what is behind them.
TEST_F(TitleDataTest, TheTitleSceneShowsSkyGroundLogoAndMenu) {
  SScreenLists common, title;
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/StageCommon.cfg", common));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Title/Title.cfg", title));
  auto Sprite = [&](const char* pszName) { return title.graphics.GetSpriteTable().Get(pszName); };
  D3D9Testing::CapturePresents(true);
  ASSERT_EQ(m_body.SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f), TRUE);
  ASSERT_EQ(m_body.SetView(0, 30, 0, 0, 30, -200, 0, 1, 0), TRUE);
  ASSERT_EQ(m_body.Clear(), TRUE);
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  const float fRy = 0.3f, fPhase = -100.0f;
  D3DXMATRIX lay, turn, world;
  D3DXMatrixRotationX(&lay, -static_cast<float>(M_PI) / 2);
  D3DXMatrixRotationY(&turn, fRy);
  D3DXMatrixMultiply(&world, &lay, &turn);
  ASSERT_EQ(m_body.Draw3DObject(title.graphics.Get3DObjectTable().Get("BackBall"), 255, &world), TRUE);
  ASSERT_EQ(m_body.StartFogLiner(0.0f, 500.0f, 0xFFFFFFFF), TRUE);
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) {
      D3DXMATRIX move, tile;
      D3DXMatrixTranslation(&move, 256.0f * i + fPhase, 0, 256.0f * j);
      D3DXMatrixMultiply(&tile, &lay, &move);
      ASSERT_EQ(m_body.Draw3DObject(title.graphics.Get3DObjectTable().Get("Ground"), 255, &tile), TRUE);
    }
  ASSERT_EQ(m_body.StopFog(), TRUE);
  const int X = 400, W = 800;
  struct SAt {
    const char* name;
    int x, y;
  } logo[] = {{"Quassivers", X + 6, 184}, {"Pallidorne", X - 70, 100}, {"Wendle", X - 60, 210},
              {"Korune", X + 199, 72},    {"PORVA", 15, 450},          {"START", W - 240, 270},
              {"CONFIG", W - 210, 320},   {"REPLAY", W - 180, 370},    {"QUIT", W - 150, 420}};
  for (const SAt& at : logo)
    ASSERT_EQ(m_body.DrawSprite(Sprite(at.name), at.x, at.y, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f), TRUE) << at.name;
  const int cx = W - 265, cy = 310, nBar = 300;
  ASSERT_EQ(m_body.DrawSprite(Sprite("BarLeft"), cx - 3, cy - 4, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f), TRUE);
  ASSERT_EQ(m_body.DrawSprite(Sprite("Bar"), cx, cy - 4, 0.0f, static_cast<float>(nBar), 1.0f, 0xFFFFFFFF, 0.0f),
            TRUE);
  ASSERT_EQ(m_body.DrawSprite(Sprite("BarLeft"), cx + nBar + 4, cy - 4, 0.0f, -1.0f, 1.0f, 0xFFFFFFFF, 0.0f), TRUE);
  ASSERT_EQ(m_body.DrawSprite(Sprite("Cursor"), cx, cy, 0.0f, 1.0f, 0.6f, 0xFFFFFFFF, 0.0f), TRUE);
  ASSERT_EQ(m_body.EndToDraw(), TRUE);
  ASSERT_EQ(m_body.Flip(), TRUE);
  D3D9Testing::CImage image;
  ASSERT_TRUE(D3D9Testing::GetPresentedImage(&image));
  ASSERT_EQ(image.width, 800u);
  ASSERT_EQ(image.height, 600u);
  if (const char* pszDir = std::getenv("VORLET_DATA_PREVIEW"))
    WritePngFile((std::string(pszDir) + "/title.png").c_str(), image.width, image.height, image.pixels.data());

  // Channels of a pixel of the view (view y 0 is screen row 60).
  auto Rgb = [&](int x, int y) {
    const DWORD p = image.At(x, y + 60);
    return std::vector<int>{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                            static_cast<int>(p & 0xFF)};
  };
  const std::vector<int> zenith = Rgb(20, 8), horizon = Rgb(40, 241), ground = Rgb(40, 470);
  EXPECT_GT(zenith[2], zenith[0] + 60) << "the sky is blue above";
  EXPECT_GT(horizon[0] + horizon[1] + horizon[2], 3 * 225) << "the fog is white at the horizon";
  EXPECT_GT(ground[1], ground[2] + 20) << "the meadow shows near the camera";
  // A word is drawn where it stands: its strokes are far from the sky or the ground behind it.
  auto Differs = [&](int x0, int y0, int w, int h, const std::vector<int>& behind) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const std::vector<int> c = Rgb(x, y);
        if (std::abs(c[0] - behind[0]) + std::abs(c[1] - behind[1]) + std::abs(c[2] - behind[2]) > 150) ++n;
      }
    return n;
  };
  EXPECT_GT(Differs(80, 40, 380, 70, Rgb(20, 40)), 2000) << "Pallidorne";
  EXPECT_GT(Differs(W - 240, 270, 100, 30, Rgb(790, 300)), 300) << "START";
  EXPECT_GT(Differs(W - 150, 420, 70, 30, Rgb(790, 430)), 200) << "QUIT";
  EXPECT_EQ(ErrorLog(), "");
}

// Every picture, mesh and sound in the title's folder is one its list names.
TEST(TitleDataFiles, EveryTitleFileIsNamedByTheList) {
  const std::filesystem::path folder = std::filesystem::path(VORLET_DATA_DIR) / "Resource" / "Title";
  const std::string list = CTestFolder::Read((folder / "Title.cfg").string());
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".cfg") continue;
    EXPECT_NE(list.find("'Resource/Title/" + name + "'"), std::string::npos) << name;
  }
}

}  // namespace
