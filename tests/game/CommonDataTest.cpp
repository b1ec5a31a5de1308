// The common data every screen reads first, read the way the common stage reads it: each file as
// a graphics list and then as an audio list, by the real readers on the drawing device in the
// game's folder. Every name the common stage and its components look up must resolve, every
// run of consecutive entries must stay consecutive, and nothing may be logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CGameScreenFixture.h"
#include "game/common/CGCommonResource.h"
#include "graphics/C3DObject.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CDGMesh.h"
#include "graphics/CDGTexture.h"
#include "graphics/CGDGConfig.h"
#include "graphics/CSprite.h"
#include "media/CGAVConfig.h"
#include "platform/testing.h"

namespace {

// The graphics object with its registries open, to look at what the lists made.
class CDataBody : public CDGControlBody {
 public:
  using CDGControlBody::m_reg3DObjects;
  using CDGControlBody::m_regSprites;
  using CDGControlBody::m_regTextures;
};

enum ETable { WAV, RENDER_TARGET, SPRITE, OBJECT_3D, TEXT_WINDOW };

struct SLookup {
  ETable table;
  std::vector<std::string> names;
};

// A run: a first name whose index the code takes, and the names after it, whose indexes it
// reaches by adding 1, 2, ...
struct SRun {
  ETable table;
  std::vector<std::string> names;
};

std::vector<std::string> Numbered(const char* pszFormat, int nCount) {
  std::vector<std::string> names;
  for (int i = 0; i < nCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, pszFormat, i);
    names.push_back(name);
  }
  return names;
}

struct SFile {
  const char* path;
  std::vector<SLookup> lookups;
  std::vector<SRun> runs;
};

const SFile kFiles[] = {
    {"Resource/Common/StageCommon.cfg",
     {{WAV, {"ItemGet", "Bomb", "MBomb", "FlowStock", "JikiAppear", "Cursor", "CursorDecide"}},
      {RENDER_TARGET, {"BlurBuffer1", "BlurBuffer2"}},
      {SPRITE, {"ExplodeS00", "ExplodeM00", "Muzzle00", "Pulse", "BaloonNNormal", "BaloonNFlash", "BaloonBNormal",
                "BaloonBFlash", "F_LEFT", "F_LEFT_OBJECT", "F_SCORE", "SCORE_0", "BlackMask", "MaskLogo",
                "MaskCharacter", "MaskCharacterZ", "MaskMessage", "GameOver", "GO_Yes", "GO_No", "StageClear",
                "Clear_0", "ClickToNext", "Pause", "RetToGame", "GiveUpGame", "ESPSCORE_0", "SmokeM0",
                "FlowBreakReady", "PowerUp", "MaxPower"}},
      {OBJECT_3D, {"MiddlePulse", "ItemFlow", "ItemPowerUp", "InvincibleField", "Piece0", "Piece1", "Piece2",
                   "Piece3", "Boost00", "JikiTail"}},
      {TEXT_WINDOW, {"StandardFont", "BaloonFont"}},
      // The conversation scenes' faces, which every stage's scenes share.
      {SPRITE, {"FaceKorune", "FaceTelira", "FaceTeliraR", "FaceOtoko"}}},
     {{SPRITE, Numbered("ExplodeM%02d", 16)},
      {SPRITE, Numbered("ExplodeS%02d", 16)},
      {SPRITE, Numbered("Muzzle%02d", 4)},
      {SPRITE, Numbered("SmokeM%d", 8)},
      {SPRITE, Numbered("SCORE_%d", 10)},
      {SPRITE, Numbered("Clear_%d", 10)},
      {SPRITE, Numbered("ESPSCORE_%d", 10)},
      {OBJECT_3D, Numbered("Boost%02d", 3)}}},
    {"Resource/Common/KoruneCommon.cfg",
     {{WAV, {"Shot", "Blade", "KoruneBomb", "KoruneSwing", "KoruneDown"}},
      {OBJECT_3D, {"Jiki_Korune", "Missile", "Blade0", "Laser", "Shot"}},
      {SPRITE, {"TTBack_korune", "KoruneBombCut", "FS_FIconMain", "FS_FIconSub", "FS_ImaginFlow", "FS_Power",
                "FS_FBStock", "FS_FBStockObj", "FS_PowerGauge", "FS_FlowGauge", "FS_FlowGaugeObj", "FS_Blade",
                "FS_BladeGauge"}}},
     {{OBJECT_3D, Numbered("Blade%d", 6)}, {OBJECT_3D, {"Shot", "Shot1", "Shot2"}}}},
};

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

class CommonDataTest : public CGameScreenFixture {
 protected:
  CommonDataTest() : CGameScreenFixture("CommonDataTest", "common data") {}
  CDGControl* OwnGraphics() override { return &m_body; }

  CDataBody m_body;
};

TEST_F(CommonDataTest, EveryNameTheCommonStageLooksUpResolvesWithoutALoggedLine) {
  for (const SFile& file : kFiles) {
    SCOPED_TRACE(file.path);
    CGDGConfig graphics;
    graphics.SetGraphics(&m_body);
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(file.path), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
    CGAVConfig media;
    ASSERT_EQ(media.Initialize(), 1);
    ASSERT_EQ(media.ReadFile(file.path), 1);
    ASSERT_EQ(media.Exec(), 1) << ErrorLog();

    auto table = [&](ETable eTable) -> CGStringHash<int>& {
      switch (eTable) {
        case WAV: return media.GetWavMap();
        case RENDER_TARGET: return graphics.GetRenderTargetTable();
        case SPRITE: return graphics.GetSpriteTable();
        case OBJECT_3D: return graphics.Get3DObjectTable();
        case TEXT_WINDOW: break;
      }
      return graphics.GetTWTable();
    };
    for (const SLookup& lookup : file.lookups)
      for (const std::string& name : lookup.names) EXPECT_EQ(table(lookup.table).IsExist(name.c_str()), 1) << name;
    // The names as the common stage's own table spells them, each in the list it reads it from.
    const CGCommonResource::EList list = &file == &kFiles[0] ? CGCommonResource::LIST_STAGE_COMMON
                                                              : CGCommonResource::LIST_JIKI;
    for (int n = 0; n < CGCommonResource::INDEX_COUNT; n++) {
      const CGCommonResource::SEntry* pEntry = CGCommonResource::GetEntry(n);
      ASSERT_TRUE(pEntry && pEntry->pszName) << n;
      if (pEntry->list != list) continue;
      static const ETable kTables[] = {WAV, RENDER_TARGET, SPRITE, OBJECT_3D, TEXT_WINDOW};
      EXPECT_EQ(table(kTables[pEntry->kind]).IsExist(pEntry->pszName), 1) << pEntry->pszName;
    }
    for (const SRun& run : file.runs) {
      const int first = table(run.table).Get(run.names[0].c_str());
      for (size_t k = 0; k < run.names.size(); ++k) {
        EXPECT_EQ(table(run.table).IsExist(run.names[k].c_str()), 1) << run.names[k];
        EXPECT_EQ(table(run.table).Get(run.names[k].c_str()), first + static_cast<int>(k)) << run.names[k];
      }
    }

    // What the names stand for was really made: meshes with faces and their textures found,
    // sprites inside power-of-two sheets.
    CGStringHash<int>& objects = graphics.Get3DObjectTable();
    for (const SLookup& lookup : file.lookups) {
      if (lookup.table != OBJECT_3D) continue;
      for (const std::string& name : lookup.names) {
        C3DObject* pObject = m_body.m_reg3DObjects.Get(objects.Get(name.c_str()));
        ASSERT_NE(pObject, nullptr) << name;
        EXPECT_GT(pObject->GetPolygonCount(), 0) << name;
        ASSERT_EQ(pObject->GetMeshCount(), 1) << name;
        CDGMesh* pMesh = pObject->GetMesh(0);
        for (int i = 0; i < static_cast<int>(pMesh->GetMaterialCount()); ++i) {
          if (pMesh->GetTextureFilename(i) == nullptr) continue;
          EXPECT_NE(pMesh->GetTexture(i), nullptr) << name << " " << pMesh->GetTextureFilename(i);
        }
      }
    }
    CGStringHash<int>& sprites = graphics.GetSpriteTable();
    for (const SLookup& lookup : file.lookups) {
      if (lookup.table != SPRITE) continue;
      for (const std::string& name : lookup.names) {
        CSprite* pSprite = m_body.m_regSprites.Get(sprites.Get(name.c_str()));
        ASSERT_NE(pSprite, nullptr) << name;
        const CDGTexture* pTexture = pSprite->GetTexture();
        ASSERT_NE(pTexture, nullptr) << name;
        EXPECT_TRUE(IsPowerOfTwo(pTexture->GetWidth()) && IsPowerOfTwo(pTexture->GetHeight())) << name;
        const RECT& rc = pSprite->GetRect();
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right < pTexture->GetWidth() && rc.bottom < pTexture->GetHeight())
            << name;
      }
    }
  }
  // Every picture the lists load, sheets and mesh textures alike, has power-of-two sides.
  for (int i = 0; i < m_body.m_regTextures.GetCount(); ++i) {
    const CDGTexture* pTexture = m_body.m_regTextures.Get(i);
    if (pTexture == nullptr || pTexture->GetKind() != 0) continue;
    EXPECT_TRUE(IsPowerOfTwo(pTexture->GetWidth()) && IsPowerOfTwo(pTexture->GetHeight())) << pTexture->GetFileName();
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The frame of play is laid out for the game's 800 x 480 view: the veil sprite is 8 x 8 and
// black, and the bars of the status panel are 5 pixels wide, so that their scales come out in
// pixels (a full flow gauge is 316, the blade's 139).
TEST_F(CommonDataTest, TheFrameOfPlayHasTheSizesItsDrawingAssumes) {
  for (const SFile& file : kFiles) {
    CGDGConfig graphics;
    graphics.SetGraphics(&m_body);
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.ReadFile(file.path), 1);
    ASSERT_EQ(graphics.Exec(), 1);
  }
  struct SSize {
    const char* name;
    int width, height;
  } sizes[] = {{"BlackMask", 8, 8}, {"FS_FlowGaugeObj", 5, 6}, {"FS_FlowGauge", 320, 10}, {"FS_BladeGauge", 143, 10}};
  for (const SSize& size : sizes) {
    SCOPED_TRACE(size.name);
    CSprite* pSprite = m_body.m_regSprites.Get(m_body.GetSpriteIndex(size.name));
    ASSERT_NE(pSprite, nullptr);
    const RECT& rc = pSprite->GetRect();
    EXPECT_EQ(rc.right - rc.left + 1, size.width);
    EXPECT_EQ(rc.bottom - rc.top + 1, size.height);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Every 3D object shows when drawn as the game draws it: through the stage's camera, with
// culling on, its material lit or glowing, so that no face is turned away and no surface comes
// out black.
TEST_F(CommonDataTest, EveryCommonModelShowsThroughTheStageCamera) {
  for (const SFile& file : kFiles) {
    CGDGConfig graphics;
    graphics.SetGraphics(&m_body);
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.ReadFile(file.path), 1);
    ASSERT_EQ(graphics.Exec(), 1);
  }
  D3D9Testing::CapturePresents(true);
  // The common stage's camera: 45 degrees over the 800 x 480 view, the field's z = 0 plane one
  // unit to a pixel.
  ASSERT_EQ(m_body.SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f), TRUE);
  ASSERT_EQ(m_body.SetView(0, 0, 579.4f, 0, 0, 0, 0, 1, 0), TRUE);
  ASSERT_EQ(m_body.SetCullMode(1), TRUE);
  for (const SFile& file : kFiles)
    for (const SLookup& lookup : file.lookups) {
      if (lookup.table != OBJECT_3D) continue;
      for (const std::string& name : lookup.names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(m_body.Clear(), TRUE);
        ASSERT_EQ(m_body.StartToDraw(), TRUE);
        // The ship rests rolled by -1.2 about x, as it flies.
        const float fRoll = name == "Jiki_Korune" ? -1.2f : 0.0f;
        ASSERT_EQ(m_body.Draw3DObject(m_body.Get3DObjectIndex(name.c_str()), 0, 0, 0, fRoll, 0, 0, 255, 1, 1, 1, 2),
                  TRUE);
        ASSERT_EQ(m_body.EndToDraw(), TRUE);
        ASSERT_EQ(m_body.Flip(), TRUE);
        D3D9Testing::CImage image;
        ASSERT_TRUE(D3D9Testing::GetPresentedImage(&image));
        int nLit = 0;
        for (DWORD pixel : image.pixels) {
          const DWORD r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
          if (std::max(r, std::max(g, b)) > 48) ++nLit;
        }
        EXPECT_GT(nLit, 60);
      }
    }
  EXPECT_EQ(ErrorLog(), "");
}

// Every picture, mesh and effect in the common folder is one the lists name: nothing generated
// is left over when an entry goes.
TEST(CommonDataFiles, EveryCommonFileIsNamedByAList) {
  const std::filesystem::path folder = std::filesystem::path(VORLET_DATA_DIR) / "Resource" / "Common";
  std::string lists;
  for (const SFile& file : kFiles)
    lists += CTestFolder::Read((std::filesystem::path(VORLET_DATA_DIR) / file.path).string());
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".cfg") continue;
    EXPECT_NE(lists.find("'Resource/Common/" + name + "'"), std::string::npos) << name;
  }
}

// The data folder stays small: the whole of it well under its 40 MB, the common part a few.
TEST(CommonDataSize, TheDataFolderStaysSmall) {
  uintmax_t total = 0, common = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(VORLET_DATA_DIR)) {
    if (!entry.is_regular_file()) continue;
    total += entry.file_size();
    if (entry.path().parent_path().filename() == "Common") common += entry.file_size();
  }
  EXPECT_LT(total, 40u * 1024 * 1024);
  EXPECT_LT(common, 4u * 1024 * 1024);
}

}  // namespace
