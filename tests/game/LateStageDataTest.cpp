// The data of stages 4 to 6, read the way a play stage reads it: the common lists first, then the
// stage's own resource and caption lists (each as a graphics and as an audio list), then its
// property file, its enemy map and its chip maps, all by the real readers in the game's folder.
// Every name the stage scripts, back balls and backdrops look up must resolve in the list that is
// searched for it, every property a map or a replicator builds must exist, every enemy must be
// able to leave by its own chart, and nothing may be logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "CGameScreenFixture.h"
#include "framework/core/CGComSet.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGEneMapReader.h"
#include "framework/data/CGEneMapSession.h"
#include "framework/data/CGEneMapSessionBlock.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"
#include "graphics/CDGControl.h"
#include "graphics/CGChipMap.h"
#include "graphics/CGChipMapReader.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

enum ETable { AUDIO, MOVIE, WAV, SPRITE, GRAPHIC, OBJECT_3D };

// Names one list must hold: the list by its place in the stage's files, the table, the names.
struct SLookup {
  int file;
  ETable table;
  std::vector<std::string> names;
};

struct SChipMap {
  const char* path;
  bool moves;  // the stage moves its cursor as the ground scrolls
};

struct SStage {
  const char* name;
  std::vector<std::string> files;  // the stage's resource list, then its caption list
  const char* props;
  const char* eneMap;
  std::vector<SChipMap> chipMaps;
  bool leavesFirstLoop;  // the script lets the grounds out of their first loop at once
  std::vector<SLookup> lookups;
  std::vector<std::string> built;  // properties the script builds or watches by name
};

std::vector<std::string> Numbered(const char* pszFormat, int nFirst, int nCount) {
  std::vector<std::string> names;
  for (int i = nFirst; i < nFirst + nCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, pszFormat, i);
    names.push_back(name);
  }
  return names;
}

const std::vector<std::string> kCaption = {"stage_logo", "chara_desc", "story_summ"};

std::vector<SLookup> Stage6Lookups() {
  return {{0, AUDIO, {"BGM", "BOSS"}},
          {0, MOVIE, Numbered("Movie%d", 1, 5)},
          // the movie plates the back ball throws
          {0, OBJECT_3D, Numbered("Movie%d", 1, 5)},
          {1, SPRITE, kCaption},
          {1, SPRITE, {"FaceKorune", "FaceTelira", "FaceOtoko"}}};
}

const std::vector<std::string> kStage6Built = {"MBoss_Appear", "MBoss6", "Boss_Appear", "Boss", "Volmar_Apper",
                                               "Volmar_Finish"};

const SStage kStages[] = {
    {"Stage4",
     {"Resource/Stage4/Stage4.cfg", "Resource/Stage4/Stage4Korune.cfg"},
     "Resource/Stage4/Stage4Prop.cfg",
     "Resource/Stage4/EneMap.cfg",
     {{"Resource/Stage4/ChipMap.cfg", true},
      {"Resource/Stage4/ChipMap_twilight.cfg", true},
      {"Resource/Stage4/ChipMap_night.cfg", true}},
     true,
     {{0, AUDIO, {"BGM", "BOSS"}},
      {0, OBJECT_3D, {"BackBall", "BackBallTwilight", "BackBallNight"}},
      {1, SPRITE, kCaption},
      {1, SPRITE, {"FaceKorune", "FaceTelira", "FaceTeliraR", "FaceOtoko"}}},
     {"Boss_Appear", "Boss", "Volmar2_Appear", "MBossVolmar", "Boss2_Appear", "Boss2", "Volmar_Appear", "Volmar",
      "Volmar1To2", "Volmar2", "Volmar2To3", "Bo1Volmar3", "MBossVolmarDown"}},
    {"Stage5",
     {"Resource/Stage5/Stage5.cfg", "Resource/Stage5/Stage5Korune.cfg"},
     "Resource/Stage5/Stage5Prop.cfg",
     "Resource/Stage5/EneMap.cfg",
     {{"Resource/Stage5/ChipMap.cfg", true},
      {"Resource/Stage5/ChipMap_road.cfg", true},
      {"Resource/Stage5/ChipMap_castle.cfg", false}},
     false,
     {{0, AUDIO, {"BGM", "BOSS"}},
      {0, WAV, {"Noise"}},
      {0, OBJECT_3D, {"BackBall", "BackBallRoad", "BackBallCastle"}},
      // Each backdrop name under the kind its backdrop draws it as.
      {0, GRAPHIC, {"Background", "Star2"}},
      {0, OBJECT_3D, {"BluePlanet", "air"}},
      {0, SPRITE, {"noise1", "noise2", "noise3", "noise4"}},
      {1, SPRITE, kCaption},
      {1, SPRITE, {"FaceKorune", "FaceTelira"}}},
     {"Boss1_Appear", "Boss1_Appear2", "Boss2_Appear", "Boss2", "Boss3_Appear", "Boss3"}},
    {"Stage6",
     {"Resource/Stage6/Stage6.cfg", "Resource/Stage6/Stage6Korune.cfg"},
     "Resource/Stage6/Stage6Prop.cfg",
     "Resource/Stage6/EneMap.cfg",
     {{"Resource/Stage6/ChipMap.cfg", true}},
     false,
     Stage6Lookups(),
     kStage6Built},
    // Without movie textures stage 6 reads its other list, which has the same names.
    {"Stage6_OffMovieTexture",
     {"Resource/Stage6/Stage6_OffMovieTexture.cfg", "Resource/Stage6/Stage6Korune.cfg"},
     "Resource/Stage6/Stage6Prop.cfg",
     "Resource/Stage6/EneMap.cfg",
     {{"Resource/Stage6/ChipMap.cfg", true}},
     false,
     Stage6Lookups(),
     kStage6Built},
};

void PrintTo(const SStage& stage, std::ostream* os) { *os << stage.name; }

LRESULT CALLBACK LateStageWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP + 1) {
    CDShowControl::OnNotifyWindow(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// One resource file read both ways, its tables kept for the lookups.
struct SLists {
  CGDGConfig graphics;
  CGAVConfig media;
};

class LateStageData : public CGameScreenFixture, public ::testing::WithParamInterface<SStage> {
 protected:
  LateStageData() : CGameScreenFixture("LateStageData", "late stages") {
    m_pfnWindowProc = LateStageWindowProc;
    m_bMediaWindow = true;
  }
  void TearDown() override {
    CGPropManager::DeleteInstance();
    CGameScreenFixture::TearDown();
  }

  // Reads a list as the stages do: graphics with the DoGA folder as base, then audio and video.
  int Read(const std::string& path, SLists& lists) {
    return lists.graphics.Initialize() && lists.graphics.SetBaseDirectory(CGString("Resource/DoGA")) &&
           lists.graphics.ReadFile(path.c_str()) && lists.graphics.Exec() && lists.media.Initialize() &&
           lists.media.ReadFile(path.c_str()) && lists.media.Exec();
  }

  // The common lists, then the stage's; the stage's are kept.
  void ReadStageLists(const SStage& stage, std::vector<std::unique_ptr<SLists>>& lists) {
    for (const char* common : {"Resource/Common/StageCommon.cfg", "Resource/Common/KoruneCommon.cfg"}) {
      SLists read;
      ASSERT_EQ(Read(common, read), 1) << common << "\n" << ErrorLog();
    }
    for (const std::string& file : stage.files) {
      lists.push_back(std::make_unique<SLists>());
      ASSERT_EQ(Read(file, *lists.back()), 1) << file << "\n" << ErrorLog();
    }
  }

  void ReadProps(const SStage& stage) {
    CGPropManager::DeleteInstance();
    CGPropReader reader;
    ASSERT_EQ(reader.Initialize(), 1);
    ASSERT_EQ(reader.ReadFile(stage.props), 1) << ErrorLog();
    ASSERT_EQ(reader.Exec(), 1) << ErrorLog();
  }

};

CGStringHash<int>& Table(SLists& lists, ETable table) {
  switch (table) {
    case AUDIO: return lists.media.GetAudioMap();
    case MOVIE: return lists.media.GetMovieMap();
    case WAV: return lists.media.GetWavMap();
    case SPRITE: return lists.graphics.GetSpriteTable();
    case GRAPHIC: return lists.graphics.GetGraphicTable();
    case OBJECT_3D: break;
  }
  return lists.graphics.Get3DObjectTable();
}

// The charts a property runs, through its movers.
std::vector<const CGMTCData*> Charts(const CGProp* pProp) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  std::vector<const CGMTCData*> charts;
  for (int k = 0; k < pProp->GetMoverDescCount(); ++k) {
    const CGMoverDesc* pMover = pManager->GetMoverDescByIndex(pProp->GetMoverDescIndex(k));
    if (pMover == nullptr) continue;
    if (const CGMTCData* pChart = pManager->GetMTCDataByIndex(pMover->GetTimeChartIndex())) charts.push_back(pChart);
  }
  return charts;
}

TEST_P(LateStageData, EveryNameTheStageLooksUpResolvesInItsLists) {
  const SStage& stage = GetParam();
  std::vector<std::unique_ptr<SLists>> lists;
  ASSERT_NO_FATAL_FAILURE(ReadStageLists(stage, lists));
  for (const SLookup& lookup : stage.lookups)
    for (const std::string& name : lookup.names)
      EXPECT_EQ(Table(*lists[lookup.file], lookup.table).IsExist(name.c_str()), 1)
          << stage.files[lookup.file] << ": " << name;
  // Every picture the lists load, sheets and mesh textures alike, has power-of-two sides.
  CDGControl* pGraphics = CDGControl::GetInstance();
  for (auto& read : lists) {
    const CGStringHash<int>& textures = read->graphics.GetTextureTable();
    for (int b = 0; b < textures.GetBucketCount(); ++b)
      for (int i = 0; i < textures.GetBucket(b)->GetCount(); ++i) {
        const auto* pEntry = textures.GetBucket(b)->GetAt(i);
        const int w = pGraphics->GetTextureWidth(pEntry->GetValue()), h = pGraphics->GetTextureHeight(pEntry->GetValue());
        EXPECT_TRUE(w > 0 && (w & (w - 1)) == 0 && h > 0 && (h & (h - 1)) == 0) << pEntry->GetKey().GetString();
      }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(LateStageData, ThePropertiesResolveAndEveryBuiltNameExists) {
  const SStage& stage = GetParam();
  std::vector<std::unique_ptr<SLists>> lists;
  ASSERT_NO_FATAL_FAILURE(ReadStageLists(stage, lists));
  ASSERT_NO_FATAL_FAILURE(ReadProps(stage));
  CGPropManager* pManager = CGPropManager::GetInstance();
  for (const std::string& name : stage.built) EXPECT_GE(pManager->GetPropIndex(name.c_str()), 0) << name;

  // Every unit a replicator builds is a property of the file, whatever list the record is in.
  std::set<std::string> replicated;
  for (int c = 0; c < pManager->GetMTCDataCount(); ++c) {
    const CGMTCData* pChart = pManager->GetMTCDataByIndex(c);
    std::vector<const CGComSet*> records;
    for (int i = 0; i < pChart->GetComSetCount(); ++i) records.push_back(pChart->GetComSet(i));
    for (int e = 0; e < 3; ++e)
      for (int i = 0; i < pChart->GetEventComSetCount(e); ++i) records.push_back(pChart->GetEventComSet(e, i));
    for (const CGComSet* pRecord : records) {
      if (pRecord->GetKind() != 15 && pRecord->GetKind() != 16) continue;
      const CGString name = pRecord->GetNameParam(0);
      const std::string unit = name.GetString() ? name.GetString() : "";
      EXPECT_GE(pManager->GetPropIndex(unit.c_str()), 0) << pChart->GetName().GetString() << " builds " << unit;
      if (pRecord->GetKind() == 15) replicated.insert(unit);
    }
  }

  // The enemy map: every sheet builds a property of the file and drops a registered item or none, and
  // every block places a session that exists.
  CGEneMapReader map;
  ASSERT_EQ(map.Initialize(), 1);
  ASSERT_EQ(map.ReadFile(stage.eneMap), 1) << ErrorLog();
  ASSERT_EQ(map.Exec(), 1) << ErrorLog();
  ASSERT_GT(map.GetBlockCount(), 0);
  std::set<std::string> enemies(stage.built.begin(), stage.built.end());
  enemies.insert(replicated.begin(), replicated.end());
  for (int b = 0; b < map.GetBlockCount(); ++b) {
    const CGEneMapSession* pSession = map.GetBlock(b)->GetSession();
    EXPECT_GT(pSession->GetSheetCount(), 0) << "block " << b << " places " << pSession->GetName().GetString();
    for (int s = 0; s < pSession->GetSheetCount(); ++s) {
      const CGEneSheet& sheet = pSession->GetSheet(s);
      EXPECT_GE(sheet.m_nPropCode, 0) << sheet.m_szPropName;
      // Repeats left out of an item's list carry none; a named item must exist.
      if (sheet.m_szItemName[0] != '\0') {
        EXPECT_GE(sheet.m_nItemCode, 0) << sheet.m_szItemName;
      }
      enemies.insert(sheet.m_szPropName);
    }
  }

  // Whatever stands in the enemies' category leaves it by its own chart in the end: at least
  // one of its charts clears its exist flag at a frame.
  for (const std::string& name : enemies) {
    const CGProp* pProp = pManager->GetProp(name.c_str());
    ASSERT_NE(pProp, nullptr) << name;
    bool leaves = false;
    for (const CGMTCData* pChart : Charts(pProp))
      for (int i = 0; i < pChart->GetComSetCount(); ++i)
        leaves = leaves || pChart->GetComSet(i)->GetKind() == 0;
    EXPECT_TRUE(leaves) << name << " never leaves by itself";
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(LateStageData, TheChipMapsNameTheirChipsAndNeverRunOut) {
  const SStage& stage = GetParam();
  std::vector<std::unique_ptr<SLists>> lists;
  ASSERT_NO_FATAL_FAILURE(ReadStageLists(stage, lists));
  for (const SChipMap& file : stage.chipMaps) {
    SCOPED_TRACE(file.path);
    CGChipMap chipMap;
    ASSERT_EQ(chipMap.Reset(), 1);
    CGChipMapReader reader;
    ASSERT_EQ(reader.Initialize(), 1);
    ASSERT_EQ(reader.ReadFile(file.path), 1) << ErrorLog();
    ASSERT_EQ(reader.SetChipMap(&chipMap), 1);
    ASSERT_EQ(reader.Exec(), 1) << ErrorLog();
    // Odd counts, so that the ground is drawn round its middle line and row.
    EXPECT_EQ(chipMap.GetLineChipCount() % 2, 1);
    EXPECT_EQ(chipMap.GetDispLineCount() % 2, 1);
    for (int line = 0; line < chipMap.GetLineCount(); ++line)
      for (int chip = 0; chip < chipMap.GetLineChipCount(); ++chip)
        ASSERT_GE(chipMap.GetData(line, chip), 0) << "line " << line << " chip " << chip;
    // Loading as the stage loads it, then a long flight: the ring never shows a line past the end.
    ASSERT_EQ(chipMap.SetData(0), 1);
    for (int i = 0; i < chipMap.GetDispLineCount(); ++i) ASSERT_EQ(chipMap.MoveCursor(), 1);
    if (stage.leavesFirstLoop) {
      ASSERT_EQ(chipMap.ExitLoop(1), 1);
    }
    for (int step = 0; step <= (file.moves ? 3000 : 0); ++step) {
      for (int d = 0; d < chipMap.GetDispLineCount(); ++d) ASSERT_GE(chipMap.GetDispData(d, 0), 0) << step;
      ASSERT_EQ(chipMap.MoveCursor(), 1);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Every model the stage's drawers draw shows when drawn as the game draws it: through the play
// camera, culling on, lit or glowing, so that no hull is turned inside out or comes out black.
TEST_P(LateStageData, EveryDrawnModelShowsThroughThePlayCamera) {
  const SStage& stage = GetParam();
  std::vector<std::unique_ptr<SLists>> lists;
  ASSERT_NO_FATAL_FAILURE(ReadStageLists(stage, lists));
  ASSERT_NO_FATAL_FAILURE(ReadProps(stage));
  CDGControl* pGraphics = CDGControl::GetInstance();
  D3D9Testing::CapturePresents(true);
  ASSERT_EQ(pGraphics->SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f), TRUE);
  ASSERT_EQ(pGraphics->SetView(0, 0, 579.4f, 0, 0, 0, 0, 1, 0), TRUE);
  ASSERT_EQ(pGraphics->SetCullMode(1), TRUE);
  CGPropManager* pManager = CGPropManager::GetInstance();
  ASSERT_GT(pManager->GetDrawerDescCount(), 0);
  for (int i = 0; i < pManager->GetDrawerDescCount(); ++i) {
    const CGDrawerDesc* pDrawer = pManager->GetDrawerDescByIndex(i);
    SCOPED_TRACE(pDrawer->GetPatternName().GetString());
    ASSERT_EQ(pGraphics->Clear(), TRUE);
    ASSERT_EQ(pGraphics->StartToDraw(), TRUE);
    ASSERT_EQ(pGraphics->Draw3DObject(pDrawer->GetPatternCode(), 0, 0, 0, 0, 0, 0, 255, 1, 1, 1, 2), TRUE);
    ASSERT_EQ(pGraphics->EndToDraw(), TRUE);
    ASSERT_EQ(pGraphics->Flip(), TRUE);
    D3D9Testing::CImage image;
    ASSERT_TRUE(D3D9Testing::GetPresentedImage(&image));
    int nLit = 0;
    for (DWORD pixel : image.pixels) {
      const DWORD r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      if (std::max(r, std::max(g, b)) > 48) ++nLit;
    }
    EXPECT_GT(nLit, 40);
  }
  // The sky balls are seen from inside: from their centre they fill the view.
  ASSERT_EQ(pGraphics->SetView(0, 0, 0, 0, 0, -200, 0, 1, 0), TRUE);
  for (const SLookup& lookup : stage.lookups) {
    if (lookup.table != OBJECT_3D) continue;
    for (const std::string& name : lookup.names) {
      if (name.rfind("BackBall", 0) != 0) continue;
      SCOPED_TRACE(name);
      ASSERT_EQ(pGraphics->Clear(), TRUE);
      ASSERT_EQ(pGraphics->StartToDraw(), TRUE);
      ASSERT_EQ(pGraphics->Draw3DObject(pGraphics->Get3DObjectIndex(name.c_str()), 0, 0, 0, -1.5708f, 0, 0, 255, 1, 1,
                                        1, 2),
                TRUE);
      ASSERT_EQ(pGraphics->EndToDraw(), TRUE);
      ASSERT_EQ(pGraphics->Flip(), TRUE);
      D3D9Testing::CImage image;
      ASSERT_TRUE(D3D9Testing::GetPresentedImage(&image));
      size_t nSky = 0;
      for (DWORD pixel : image.pixels) nSky += (pixel & 0xFFFFFF) != 0 ? 1 : 0;
      EXPECT_GT(nSky, 800u * 480u * 9 / 10);  // the view is 800 x 480 of the 800 x 600 screen
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Stage 6's movies play into their textures through the engine's movie player: shortly after
// the starts the first plate's texture holds the first movie's pictures, not black.
class LateStageMovies : public LateStageData {};

TEST_F(LateStageMovies, TheStage6MoviesPlayIntoTheirTextures) {
  std::vector<std::unique_ptr<SLists>> lists;
  ASSERT_NO_FATAL_FAILURE(ReadStageLists(kStages[2], lists));
  CGStringHash<int>& movies = lists[0]->media.GetMovieMap();
  CGStringHash<int>& textures = lists[0]->graphics.GetTextureTable();
  CDGControl* pGraphics = CDGControl::GetInstance();
  for (int m = 1; m <= 5; ++m) {
    SCOPED_TRACE(m);
    const std::string movie = "Movie" + std::to_string(m), texture = "St6MovieTexture" + std::to_string(m);
    ASSERT_EQ(movies.IsExist(movie.c_str()), 1);
    ASSERT_EQ(CDShowControl::GetInstance()->Play(movies.Get(movie.c_str())), 1);
    const int nTexture = textures.Get(texture.c_str());
    ASSERT_EQ(pGraphics->GetTextureWidth(nTexture), 256);
    int nLit = 0;
    for (int waited = 0; waited < 3000 && nLit == 0; waited += 20) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(20);
      D3DLOCKED_RECT locked;
      ASSERT_EQ(pGraphics->LockTextureRect(nTexture, &locked, nullptr, D3DLOCK_READONLY), TRUE);
      for (int y = 0; y < 256; y += 4) {
        const DWORD* row = reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        for (int x = 0; x < 256; x += 4) nLit += (row[x] & 0xFFFFFF) > 0x101010 ? 1 : 0;
      }
      ASSERT_EQ(pGraphics->UnlockTextureRect(nTexture), TRUE);
    }
    EXPECT_GT(nLit, 100);
  }
  EXPECT_EQ(CDShowControl::GetInstance()->StopAll(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Stages, LateStageData, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<SStage>& info) { return std::string(info.param.name); });

// Every generated file in a stage's folder is one its lists name: nothing is left over when an
// entry goes.
TEST(LateStageDataFiles, EveryFileIsNamedByTheStagesLists) {
  for (const char* stage : {"Stage4", "Stage5", "Stage6"}) {
    const std::filesystem::path folder = std::filesystem::path(VORLET_DATA_DIR) / "Resource" / stage;
    std::string lists;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".cfg") lists += CTestFolder::Read(entry.path().string());
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".cfg") continue;
      EXPECT_NE(lists.find(std::string("'Resource/") + stage + "/" + name + "'"), std::string::npos) << name;
    }
  }
}

// The three stages together stay within their share of the data folder, movies included.
TEST(LateStageDataFiles, TheThreeStagesStayUnderFourteenMegabytes) {
  uintmax_t total = 0;
  for (const char* stage : {"Stage4", "Stage5", "Stage6"})
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(VORLET_DATA_DIR) / "Resource" / stage))
      if (entry.is_regular_file()) total += entry.file_size();
  EXPECT_LT(total, 14u * 1024 * 1024);
}

}  // namespace
