// The data of stages 1 to 3 read the way a play stage reads it: the common lists first, then
// the stage's own resource list and its heroine-side list (each as a graphics list and as an
// audio list), its property file with the real property reader into the property manager, its
// enemy map with the real enemy-map reader and its chip map with the real chip-map reader.
// Every name the stage, its back ball, its caption and its conversations look up must resolve,
// every property an enemy map or a replicator names must exist, the scripts' design
// constraints must hold in the data, and nothing may be logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "CGameScreenFixture.h"
#include "PngFile.h"
#include "framework/components/CGCmpEnemy.h"
#include "framework/core/CGComSet.h"
#include "framework/core/CGComponent.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/core/CGGraphicsNameLookup.h"
#include "framework/core/CGWaveManagerLookup.h"
#include "framework/data/CGEneMapReader.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"
#include "graphics/C3DObject.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CDGMesh.h"
#include "graphics/CDGTexture.h"
#include "graphics/CGChipMap.h"
#include "graphics/CGChipMapReader.h"
#include "graphics/CGDGConfig.h"
#include "graphics/CGMapData.h"
#include "graphics/CGParaWorld.h"
#include "graphics/CSprite.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

class CDataBody : public CDGControlBody {
 public:
  using CDGControlBody::m_reg3DObjects;
  using CDGControlBody::m_regSprites;
  using CDGControlBody::m_regTextures;
};

// Drawer descriptions find their 3D objects and sprites in the test's graphics object.
class CBodyLookup : public CGGraphicsNameLookup {
 public:
  explicit CBodyLookup(CDGControlBody* pBody) : m_pBody(pBody) {}
  int Get3DObjectIndex(const char* pszName) override { return m_pBody->Get3DObjectIndex(pszName); }
  int GetSpriteIndex(const char* pszName) override { return m_pBody->GetSpriteIndex(pszName); }

 private:
  CDGControlBody* m_pBody;
};

// Where the script builds an appear enemy, and which property it builds there; at once: the
// script may replace it in its first frames (no conversation in between), else only after it
// has come to rest.
struct SBuild {
  const char* prop;
  float x, y;
  bool bAtOnce;
};

struct SStage {
  int number;
  std::string folder;
  std::string propFile;
  // 3D objects the stage and its back ball look up, sprites its caption and scenes look up.
  std::vector<std::string> objects;
  std::vector<std::string> sprites;
  // The appear forms and the forms the script replaces them by.
  std::vector<SBuild> appears;
  std::vector<std::string> mains;
  // The ground chips its chip map lays out.
  std::vector<std::string> chips;
  // Its landmark's DoGA scene and the solid built from it.
  std::string scene;
  int sceneParts;
};

const SStage kStages[] = {
    {1, "Resource/Stage1", "Resource/Stage1/St1Prop.cfg", {"MBoss", "Boss", "FieldSchool", "BackBall"},
     {"stage_logo", "chara_desc", "story_summ", "FaceKorune", "FaceTelira", "FaceTeliraR"},
     {{"MBoss_Appear", 550, 0, false}, {"Boss_Appear", -550, 180, true}}, {"MBoss", "Boss1"},
     {"Meadow", "Crops", "Lane", "FieldSchool"}, "St1SchoolGrounds", 5},
    {2, "Resource/Stage2", "Resource/Stage2/Stage2Prop.cfg", {"MBoss", "Boss", "BackBall"},
     {"stage_logo", "chara_desc", "story_summ", "FaceKorune", "FaceTelira", "FaceOtoko"},
     {{"MBoss_Appear", 500, 0, false}, {"Boss_Appear", 500, 0, false}}, {"MBoss", "Boss1"},
     {"Sea", "Swell", "Reef", "Lighthouse"}, "St2Lighthouse", 4},
    {3, "Resource/Stage3", "Resource/Stage3/Stage3Prop.cfg", {"MBoss", "Boss", "BackBall"},
     {"stage_logo", "chara_desc", "story_summ", "FaceKorune", "FaceTelira"},
     {{"MBoss_Appear", 600, 0, false}, {"Boss_Appear", 500, 0, false}}, {"MBoss3", "BossA2Boss1"},
     {"Street", "Block", "Tower", "Plaza"}, "St3Downtown", 5},
};

void PrintTo(const SStage& stage, std::ostream* os) { *os << "stage " << stage.number; }

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The chart of a property's first time-chart mover, or null.
const CGMTCData* ChartOf(const CGProp* pProp) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  for (int i = 0; pProp != nullptr && i < pProp->GetMoverDescCount(); ++i) {
    const CGMoverDesc* pDesc = pManager->GetMoverDescByIndex(pProp->GetMoverDescIndex(i));
    if (pDesc != nullptr && pDesc->GetTimeChartIndex() >= 0) return pManager->GetMTCDataByIndex(pDesc->GetTimeChartIndex());
  }
  return nullptr;
}

bool InClip(const CGMTCData* pChart, float x, float y);

// Every shot or escort the chart's replicators build starts inside the clip box of its own
// chart, taking the owner where its flight has brought it when the replicator first fires.
void ExpectFiringInside(const CGMTCData* pChart, const std::vector<float>& x, const std::vector<float>& y) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  for (int k = 0; k < pChart->GetComSetCount(); ++k) {
    const CGComSet* pRecord = pChart->GetComSet(k);
    if (pRecord->GetKind() != 15 && pRecord->GetKind() != 16) continue;
    const size_t f = static_cast<size_t>(pChart->GetStartFrame(k));
    if (f >= x.size()) continue;
    const CGProp* pBuilt = pManager->GetPropByIndex(pRecord->GetIntParam(4)->GetValue());
    const CGMTCData* pBuiltChart = ChartOf(pBuilt);
    ASSERT_NE(pBuiltChart, nullptr);
    const float bx = x[f] + pRecord->GetFloatParam(0)->GetValue(), by = y[f] + pRecord->GetFloatParam(1)->GetValue();
    EXPECT_TRUE(InClip(pBuiltChart, bx, by))
        << pChart->GetName().GetString() << " fires " << pBuilt->GetName().GetString() << " at frame " << f
        << " from " << bx << ", " << by;
  }
}

bool InClip(const CGMTCData* pChart, float x, float y) {
  float area[6];
  pChart->GetClipArea(area);
  return x > area[0] && x < area[3] && y > area[1] && y < area[4];
}

// The last frame of a chart at which any timed record is due (open ends count as their start).
int LastTimedFrame(const CGMTCData* pChart) {
  int last = 0;
  for (int i = 0; i < pChart->GetComSetCount(); ++i) last = std::max(last, pChart->GetStartFrame(i));
  return last;
}

// A component's flight under its chart alone, as the mover steps a NORMAL coordinate: the
// records due in a frame first, then velocity += acceleration and position += velocity. Only
// the motion records the stages' charts use are followed. The track ends in the frame the
// component leaves its clip box (left is that frame) or after nFrames (left is -1).
struct STrack {
  std::vector<float> x, y;
  int left = -1;
};

STrack Fly(const CGMTCData* pChart, float fX, float fY, int nFrames) {
  float p[6] = {fX, fY, 0, 0, 0, 0}, v[6] = {}, a[6] = {}, area[6];
  pChart->GetClipArea(area);
  STrack track;
  for (int f = 0; f < nFrames; ++f) {
    for (int i = 0; i < pChart->GetComSetCount(); ++i) {
      const int start = pChart->GetStartFrame(i), end = pChart->GetEndFrame(i), spec = pChart->GetEndFrameSpec(i);
      if (spec == 0 ? f != start : spec == 1 ? f < start : (f < start || f > end)) continue;
      const CGComSet* pRecord = pChart->GetComSet(i);
      const int axis = pRecord->GetIntParamCount() > 0 ? pRecord->GetIntParam(0)->GetValue() : -1;
      if (axis < 0 || axis > 5) continue;
      const float value = pRecord->GetFloatParam(0)->GetValue();
      switch (pRecord->GetKind()) {
        case 2: p[axis] = value; break;
        case 4: p[axis] += value; break;
        case 6: v[axis] = value; break;
        case 7: v[axis] += value; break;
        case 9: a[axis] = value; break;
        case 11: a[axis] += value; break;
        case 17: {
          const float step = std::fabs(pRecord->GetFloatParam(1)->GetValue());
          p[axis] = std::fabs(value - p[axis]) > step ? p[axis] + (p[axis] < value ? step : -step) : value;
          break;
        }
        default: break;
      }
    }
    for (int k = 0; k < 6; ++k) v[k] += a[k], p[k] += v[k];
    track.x.push_back(p[0]);
    track.y.push_back(p[1]);
    if (p[0] < area[0] || p[0] > area[3] || p[1] < area[1] || p[1] > area[4]) {
      track.left = f;
      break;
    }
  }
  return track;
}

// The framework's stage with its categories and layers and no screen: its builders, drawers,
// movers and replicators run the stage's data as a play stage would, without a ship.
class CBareStage : public CGStage {
 public:
  CBareStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
  }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  int Count(int n) const { return GetMoveCategory(n)->GetCount(); }
  // Frames until the enemies and their shots are all gone, at most nFrames (then nFrames);
  // the most enemy shots seen at once go to nShots.
  int RunUntilClear(int nFrames, int& nShots) {
    nShots = 0;
    for (int f = 0; f < nFrames; ++f) {
      if (!MoveComponents(16) || !EvaluateMoveResults() || !RemoveDeadComponents()) return -1;
      nShots = std::max(nShots, Count(10));
      if (Count(9) == 0 && Count(10) == 0) return f;
    }
    return nFrames;
  }
};

class StageDataTest : public CGameScreenFixture, public ::testing::WithParamInterface<SStage> {
 protected:
  // Looping music needs the window its graphs report to, as the game's own window.
  StageDataTest() : CGameScreenFixture("StageDataTest", "stage data") { m_bMediaWindow = true; }
  CDGControl* OwnGraphics() override { return &m_body; }
  void SetUp() override {
    CGameScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    CGPropManager::GetInstance()->SetGraphicsLookup(&m_lookup);
    CGPropManager::GetInstance()->SetSoundLookup(&m_sounds);
  }
  void TearDown() override {
    CGPropManager::DeleteInstance();
    CGameScreenFixture::TearDown();
  }

  // Reads one list as graphics and as audio; the readers are kept for their name tables.
  void ReadList(const std::string& path, CGDGConfig& graphics, CGAVConfig& media) {
    SCOPED_TRACE(path);
    graphics.SetGraphics(&m_body);
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(path.c_str()), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
    ASSERT_EQ(media.Initialize(), 1);
    ASSERT_EQ(media.ReadFile(path.c_str()), 1);
    ASSERT_EQ(media.Exec(), 1) << ErrorLog();
  }

  CDataBody m_body;
  CBodyLookup m_lookup{&m_body};
  CGWaveManagerLookup m_sounds;
};

TEST_P(StageDataTest, EveryNameTheStageLooksUpResolvesAndItsDataKeepsTheScriptsGoing) {
  const SStage& stage = GetParam();
  const std::string n = std::to_string(stage.number);
  CGDGConfig commonGraphics, joinGraphics, stageGraphics, koruneGraphics;
  CGAVConfig commonMedia, joinMedia, stageMedia, koruneMedia;
  ReadList("Resource/Common/StageCommon.cfg", commonGraphics, commonMedia);
  ReadList("Resource/Common/KoruneCommon.cfg", joinGraphics, joinMedia);
  ReadList(stage.folder + "/Stage" + n + ".cfg", stageGraphics, stageMedia);
  ReadList(stage.folder + "/Stage" + n + "Korune.cfg", koruneGraphics, koruneMedia);
  if (HasFatalFailure()) return;

  // The stage's music, its 3D objects, and the heroine-side sprites, each in its own list.
  EXPECT_EQ(stageMedia.GetAudioMap().IsExist("BGM"), 1);
  EXPECT_EQ(stageMedia.GetAudioMap().IsExist("BOSS"), 1);
  EXPECT_NE(stageMedia.GetAudioMap().Get("BGM"), stageMedia.GetAudioMap().Get("BOSS"));
  for (const std::string& name : stage.objects) {
    ASSERT_EQ(stageGraphics.Get3DObjectTable().IsExist(name.c_str()), 1) << name;
    C3DObject* pObject = m_body.m_reg3DObjects.Get(stageGraphics.Get3DObjectTable().Get(name.c_str()));
    ASSERT_NE(pObject, nullptr) << name;
    EXPECT_GT(pObject->GetPolygonCount(), 0) << name;
  }
  for (const std::string& name : stage.sprites) {
    ASSERT_EQ(koruneGraphics.GetSpriteTable().IsExist(name.c_str()), 1) << name;
    CSprite* pSprite = m_body.m_regSprites.Get(koruneGraphics.GetSpriteTable().Get(name.c_str()));
    ASSERT_NE(pSprite, nullptr) << name;
    const CDGTexture* pTexture = pSprite->GetTexture();
    ASSERT_NE(pTexture, nullptr) << name;
    const RECT& rc = pSprite->GetRect();
    EXPECT_TRUE(rc.right < pTexture->GetWidth() && rc.bottom < pTexture->GetHeight()) << name;
  }
  // The landmark's scene places the stage's own chips, none of them falling back to object 0,
  // and its solid holds the landmark's blocks.
  CGMapData* pScene = m_body.GetMapData(m_body.GetMapDataIndex(stage.scene.c_str()));
  ASSERT_NE(pScene, nullptr);
  EXPECT_EQ(pScene->GetMapElementCount(), stage.sceneParts);
  CGParaWorld* pSolid = m_body.GetParaWorld(m_body.GetParaWorldIndex(stage.scene.c_str()));
  ASSERT_NE(pSolid, nullptr);
  EXPECT_GE(pSolid->GetParaPolyCount(), 10);

  // Every mesh of the stage found its textures; every picture has power-of-two sides.
  for (int i = 0; i < m_body.m_reg3DObjects.GetCount(); ++i) {
    C3DObject* pObject = m_body.m_reg3DObjects.Get(i);
    if (pObject == nullptr || pObject->GetMeshCount() != 1) continue;
    CDGMesh* pMesh = pObject->GetMesh(0);
    for (int k = 0; k < static_cast<int>(pMesh->GetMaterialCount()); ++k)
      if (pMesh->GetTextureFilename(k) != nullptr) {
        EXPECT_NE(pMesh->GetTexture(k), nullptr) << pMesh->GetTextureFilename(k);
      }
  }
  for (int i = 0; i < m_body.m_regTextures.GetCount(); ++i) {
    const CDGTexture* pTexture = m_body.m_regTextures.Get(i);
    if (pTexture == nullptr || pTexture->GetKind() != 0) continue;
    EXPECT_TRUE(IsPowerOfTwo(pTexture->GetWidth()) && IsPowerOfTwo(pTexture->GetHeight())) << pTexture->GetFileName();
  }

  // The property file, read into the manager as the stage reads it.
  CGPropManager* pManager = CGPropManager::GetInstance();
  ASSERT_EQ(pManager->Initialize(), 1);
  {
    CGPropReader reader;
    ASSERT_EQ(reader.Initialize(), 1);
    ASSERT_EQ(reader.ReadFile(stage.propFile.c_str()), 1);
    ASSERT_EQ(reader.Exec(), 1) << ErrorLog();
  }
  // Every mover and drawer a property names exists, and every replicator builds a property.
  for (int i = 0; i < pManager->GetPropCount(); ++i) {
    const CGProp* pProp = pManager->GetPropByIndex(i);
    SCOPED_TRACE(pProp->GetName().GetString());
    for (int k = 0; k < pProp->GetMoverDescCount(); ++k) EXPECT_GE(pProp->GetMoverDescIndex(k), 0);
    for (int k = 0; k < pProp->GetDrawerDescCount(); ++k) EXPECT_GE(pProp->GetDrawerDescIndex(k), 0);
    if (pProp->GetType() == CGProp::SCRIPT) {
      EXPECT_NE(ChartOf(pProp), nullptr);
    }
  }
  for (int i = 0; i < pManager->GetMTCDataCount(); ++i) {
    const CGMTCData* pChart = pManager->GetMTCDataByIndex(i);
    for (int k = 0; k < pChart->GetComSetCount(); ++k) {
      const CGComSet* pRecord = pChart->GetComSet(k);
      if (pRecord->GetKind() != 15 && pRecord->GetKind() != 16) continue;
      EXPECT_GE(pRecord->GetIntParam(4)->GetValue(), 0)
          << pChart->GetName().GetString() << " builds " << pRecord->GetNameParam(0).GetString();
    }
  }

  // The appear forms: built where the script builds them, inside their clip boxes, unhurt by
  // shots, with a shield to spare, and with nothing in their charts that ends them.
  for (const SBuild& build : stage.appears) {
    SCOPED_TRACE(build.prop);
    const CGProp* pProp = pManager->GetProp(build.prop);
    ASSERT_NE(pProp, nullptr);
    EXPECT_EQ(pProp->GetEnableDamaging(), 0);
    EXPECT_GT(pProp->GetShield(), 0);
    const CGMTCData* pChart = ChartOf(pProp);
    ASSERT_NE(pChart, nullptr);
    EXPECT_TRUE(InClip(pChart, build.x, build.y));
    for (int k = 0; k < pChart->GetComSetCount(); ++k) {
      const int kind = pChart->GetComSet(k)->GetKind();
      EXPECT_TRUE(kind == 17 || kind == 18) << "record of kind " << kind;
    }
  }
  // The forms that replace them fight in the heroine's line (their box spans y = 0 at rest)
  // and leave by themselves: the last thing their charts do is to speed them off.
  for (const std::string& name : stage.mains) {
    SCOPED_TRACE(name);
    const CGProp* pProp = pManager->GetProp(name.c_str());
    ASSERT_NE(pProp, nullptr);
    EXPECT_EQ(pProp->GetEnableDamaging(), 1);
    EXPECT_GE(pProp->GetShield(), 8000);
    ASSERT_EQ(pProp->GetHitAreaModelCount(), 1);
    const CGMTCData* pChart = ChartOf(pProp);
    ASSERT_NE(pChart, nullptr);
    const int last = LastTimedFrame(pChart);
    bool bLeaves = false;
    for (int k = 0; k < pChart->GetComSetCount(); ++k)
      if (pChart->GetStartFrame(k) == last && pChart->GetComSet(k)->GetKind() == 9 &&
          pChart->GetComSet(k)->GetFloatParam(0)->GetValue() != 0.0f)
        bLeaves = true;
    EXPECT_TRUE(bLeaves);
    // Replaced where its appear form has come to rest, or at once where the script allows it,
    // it flies where the heroine's held fire from (-120, 0) hits it (two shots of SHOT_POWER
    // 100 every five frames at y -8 and 8, on screen) for long enough to be shot down, and
    // then leaves.
    const SBuild& appear = stage.appears[&name - &stage.mains[0]];
    const STrack rest = Fly(ChartOf(pManager->GetProp(appear.prop)), appear.x, appear.y, 600);
    EXPECT_EQ(rest.left, -1);
    const float* pBox = pProp->GetHitAreaModel(0)->GetBoundaryBox();
    std::vector<std::pair<float, float>> starts{{rest.x.back(), rest.y.back()}};
    if (appear.bAtOnce) starts.push_back({appear.x, appear.y});
    for (const auto& [x, y] : starts) {
      const STrack track = Fly(pChart, x, y, 6000);
      EXPECT_GE(track.left, 0) << "never leaves from " << x << ", " << y;
      ExpectFiringInside(pChart, track.x, track.y);
      int nInLine = 0;
      for (size_t f = 0; f < track.x.size(); ++f)
        if (track.y[f] + pBox[1] < -8 && track.y[f] + pBox[4] > 8 && track.x[f] + pBox[0] > -100 &&
            track.x[f] + pBox[0] < 380)
          ++nInLine;
      EXPECT_GT(nInLine * 40, pProp->GetShield() * 3 / 2) << "from " << x << ", " << y;
    }
  }

  // The enemy map: every enemy and item is a property, and every enemy starts inside the clip
  // box of its own chart, which it must leave to be gone.
  CGEneMapReader map;
  ASSERT_EQ(map.Initialize(), 1);
  ASSERT_EQ(map.ReadFile((stage.folder + "/EneMap.cfg").c_str()), 1);
  ASSERT_EQ(map.Exec(), 1) << ErrorLog();
  ASSERT_GT(map.GetBlockCount(), 10);
  std::set<std::string> sessions;
  for (int b = 0; b < map.GetBlockCount(); ++b) {
    const CGEneMapSession* pSession = map.GetBlock(b)->GetSession();
    EXPECT_GT(pSession->GetSheetCount(), 0) << "block " << b << " names no session that holds enemies";
    sessions.insert(pSession->GetName().GetString());
    for (int s = 0; s < pSession->GetSheetCount(); ++s) {
      const CGEneSheet& sheet = pSession->GetSheet(s);
      SCOPED_TRACE(sheet.m_szPropName);
      ASSERT_GE(sheet.m_nPropCode, 0);
      // A sheet left out of its line's item list carries no item name.
      if (sheet.m_szItemName[0] != '\0') {
        EXPECT_GE(sheet.m_nItemCode, 0) << sheet.m_szItemName;
      }
      const CGMTCData* pChart = ChartOf(pManager->GetPropByIndex(sheet.m_nPropCode));
      ASSERT_NE(pChart, nullptr);
      EXPECT_TRUE(InClip(pChart, sheet.m_fX, sheet.m_fY));
      EXPECT_GE(sheet.m_fX, 440.0f) << "starts on screen";
      const STrack track = Fly(pChart, sheet.m_fX, sheet.m_fY, 2000);
      EXPECT_GE(track.left, 0) << "stays on the field from y " << sheet.m_fY;
      ExpectFiringInside(pChart, track.x, track.y);
    }
  }

  // The chip map: every chip is one of the stage's 3D objects; loaded as the stage loads it,
  // and run the way the stage runs it (its loops left where the script leaves them), the
  // ground never runs past its last line.
  CGChipMap chips;
  CGChipMapReader chipReader;
  ASSERT_EQ(chipReader.Initialize(), 1);
  ASSERT_EQ(chipReader.ReadFile((stage.folder + "/ChipMap.cfg").c_str()), 1);
  ASSERT_EQ(chipReader.SetChipMap(&chips), 1);
  ASSERT_EQ(chipReader.SetGraphics(&m_body), 1);
  ASSERT_EQ(chipReader.Exec(), 1) << ErrorLog();
  EXPECT_EQ(chips.GetChipWidth(), 256.0f);
  EXPECT_EQ(chips.GetLineChipCount() % 2, 1);
  EXPECT_EQ(chips.GetDispLineCount() % 2, 1);
  for (int line = 0; line < chips.GetLineCount(); ++line)
    for (int k = 0; k < chips.GetLineChipCount(); ++k) EXPECT_GE(chips.GetData(line, k), 0) << line << " " << k;
  ASSERT_EQ(chips.SetData(0), 1);
  for (int i = 0; i < chips.GetDispLineCount(); ++i) ASSERT_EQ(chips.MoveCursor(), 1);
  const int school = stageGraphics.Get3DObjectTable().IsExist("FieldSchool")
                         ? stageGraphics.Get3DObjectTable().Get("FieldSchool")
                         : -2;
  // Stages 1 and 3 leave their first loop at the mid-boss; stage 1 its second after the boss.
  const int exits = stage.number == 1 ? 2 : stage.number == 3 ? 1 : 0;
  bool bSchoolSeen = false;
  for (int phase = 0; phase <= exits; ++phase) {
    for (int move = 0; move < 200; ++move) {
      ASSERT_EQ(chips.MoveCursor(), 1);
      for (int k = 0; k < chips.GetLineChipCount(); ++k)
        ASSERT_GE(chips.GetDispData(chips.GetDispLineCount() - 1, k), 0) << "phase " << phase << " move " << move;
      if (chips.FindDispData(chips.GetDispLineCount() - 1, school)) {
        EXPECT_EQ(phase, 1) << "the school shows only after the first loop";
        bSchoolSeen = true;
      }
    }
    if (phase < exits) {
      ASSERT_EQ(chips.ExitLoop(1), 1);
    }
  }
  EXPECT_EQ(bSchoolSeen, stage.number == 1);
  EXPECT_EQ(ErrorLog(), "");
}

// Every enemy, shot and boss shows as a player sees it: through the stage's character camera
// (at (0, 15, 640), looking at the field's origin), with culling on and the stage's lights,
// turned as it flies (nose to the left). The sky ball shows from inside, and a ground chip
// from above. With STAGE_DATA_SHOTS set to a folder, the pictures are written there as one
// contact sheet per stage, for a person to look at.
TEST_P(StageDataTest, EveryModelShowsThroughTheStageCameras) {
  const SStage& stage = GetParam();
  const std::string n = std::to_string(stage.number);
  CGDGConfig commonGraphics, joinGraphics, stageGraphics;
  CGAVConfig commonMedia, joinMedia, stageMedia;
  ReadList("Resource/Common/StageCommon.cfg", commonGraphics, commonMedia);
  ReadList("Resource/Common/KoruneCommon.cfg", joinGraphics, joinMedia);
  ReadList(stage.folder + "/Stage" + n + ".cfg", stageGraphics, stageMedia);
  if (HasFatalFailure()) return;
  D3D9Testing::CapturePresents(true);
  ASSERT_EQ(m_body.SetPers(45.0f, 800.0f / 480.0f, 1.0f, 10000.0f), TRUE);
  ASSERT_EQ(m_body.SetCullMode(1), TRUE);
  struct SView {
    std::string name;
    float eye[3], at[3];
  };
  std::vector<SView> views;
  // Every 3D object of the stage's own list, in the order the list registered them.
  CGStringHash<int>& objects = stageGraphics.Get3DObjectTable();
  for (int i = 0; i < m_body.m_reg3DObjects.GetCount(); ++i) {
    C3DObject* pObject = m_body.m_reg3DObjects.Get(i);
    if (pObject == nullptr) continue;
    const std::string name = pObject->GetName().GetString();
    if (!objects.IsExist(name.c_str()) || objects.Get(name.c_str()) != i) continue;
    if (name == "BackBall")
      views.push_back({name, {0, 30, 0}, {0, 30, -200}});
    else if (std::find(stage.chips.begin(), stage.chips.end(), name) != stage.chips.end())
      views.push_back({name, {0, 260, 330}, {0, 0, 0}});
    else
      views.push_back({name, {0, 15, 640}, {0, 0, 0}});
  }
  ASSERT_GE(views.size(), 12u);
  const int cell = 200, columns = 5, rows = static_cast<int>((views.size() + columns - 1) / columns);
  std::vector<uint32_t> sheet(static_cast<size_t>(cell) * columns * cell * rows, 0xFF202020);
  for (size_t v = 0; v < views.size(); ++v) {
    const SView& view = views[v];
    SCOPED_TRACE(view.name);
    ASSERT_EQ(m_body.SetView(view.eye[0], view.eye[1], view.eye[2], view.at[0], view.at[1], view.at[2], 0, 1, 0), TRUE);
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    ASSERT_EQ(m_body.Draw3DObject(m_body.Get3DObjectIndex(view.name.c_str()), 0, 0, 0, 0, 0, 0, 255, 1, 1, 1, 1), TRUE);
    ASSERT_EQ(m_body.EndToDraw(), TRUE);
    ASSERT_EQ(m_body.Flip(), TRUE);
    D3D9Testing::CImage image;
    ASSERT_TRUE(D3D9Testing::GetPresentedImage(&image));
    int nLit = 0;
    for (DWORD pixel : image.pixels) {
      const DWORD r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      if (std::max(r, std::max(g, b)) > 40) ++nLit;
    }
    EXPECT_GT(nLit, 60);
    // Scenery scaled down to the sheet's cell, the characters' middle at their own size.
    const int step = view.eye[2] == 640 ? 1 : 2;
    const int x0 = 400 - cell * step / 2, y0 = 300 - cell * step / 2;
    const int sx = static_cast<int>(v % columns) * cell, sy = static_cast<int>(v / columns) * cell;
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x)
        sheet[static_cast<size_t>(sy + y) * cell * columns + sx + x] = image.At(x0 + step * x, y0 + step * y);
  }
  if (const char* pszFolder = std::getenv("STAGE_DATA_SHOTS")) {
    EXPECT_TRUE(WritePngFile((std::string(pszFolder) + "/Stage" + n + "Models.png").c_str(), cell * columns,
                             cell * rows, sheet.data()));
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The stage's waves and boss forms run by the framework itself: every enemy of the map, and
// every mid-boss and boss form from where its appear form comes to rest, leaves the field by
// its own chart with all its shots and escorts, so the stage's waits for an empty category 9
// end even when nothing is shot down.
TEST_P(StageDataTest, EveryWaveAndBossFormLeavesTheFieldOfARealStage) {
  const SStage& stage = GetParam();
  const std::string n = std::to_string(stage.number);
  CGDGConfig commonGraphics, joinGraphics, stageGraphics;
  CGAVConfig commonMedia, joinMedia, stageMedia;
  ReadList("Resource/Common/StageCommon.cfg", commonGraphics, commonMedia);
  ReadList("Resource/Common/KoruneCommon.cfg", joinGraphics, joinMedia);
  ReadList(stage.folder + "/Stage" + n + ".cfg", stageGraphics, stageMedia);
  if (HasFatalFailure()) return;
  CBareStage bare;
  ASSERT_EQ(bare.ReadPropData(stage.propFile.c_str()), 1) << ErrorLog();
  CGEneMapReader map;
  ASSERT_EQ(map.Initialize(), 1);
  ASSERT_EQ(map.ReadFile((stage.folder + "/EneMap.cfg").c_str()), 1);
  ASSERT_EQ(map.Exec(), 1);
  std::set<std::pair<std::string, int>> flown;
  for (int b = 0; b < map.GetBlockCount(); ++b) {
    const CGEneMapSession* pSession = map.GetBlock(b)->GetSession();
    for (int s = 0; s < pSession->GetSheetCount(); ++s) {
      CGEneSheet sheet = pSession->GetSheet(s);
      if (!flown.insert({sheet.m_szPropName, static_cast<int>(sheet.m_fY)}).second) continue;
      SCOPED_TRACE(std::string(sheet.m_szPropName) + " from y " + std::to_string(sheet.m_fY));
      CGComponent* pEnemy = bare.BuildEnemy(&sheet, 0);
      ASSERT_NE(pEnemy, nullptr) << ErrorLog();
      ASSERT_EQ(bare.Request(9, pEnemy), 1);
      int nShots = 0;
      EXPECT_LT(bare.RunUntilClear(2000, nShots), 2000);
    }
  }
  for (size_t i = 0; i < stage.mains.size(); ++i) {
    SCOPED_TRACE(stage.mains[i]);
    const SBuild& appear = stage.appears[i];
    CGComponent* pAppear = bare.ConfigureEnemy(CGPropManager::GetInstance()->GetProp(appear.prop), 0);
    ASSERT_NE(pAppear, nullptr);
    ASSERT_EQ(pAppear->SetPos(appear.x, appear.y, 0, 0, 0, 0), 1);
    ASSERT_EQ(bare.Request(9, pAppear), 1);
    int nShots = 0;
    EXPECT_EQ(bare.RunUntilClear(400, nShots), 400) << "the appear form must stay";
    float pos[6];
    for (int k = 0; k < 6; ++k) pos[k] = pAppear->GetPos(k);
    pAppear->SetExist(0);
    CGComponent* pMain = bare.ConfigureEnemy(CGPropManager::GetInstance()->GetProp(stage.mains[i].c_str()), 0);
    ASSERT_NE(pMain, nullptr);
    ASSERT_EQ(pMain->SetPos(pos[0], pos[1], pos[2], pos[3], pos[4], pos[5]), 1);
    ASSERT_EQ(bare.Request(9, pMain), 1);
    EXPECT_LT(bare.RunUntilClear(6000, nShots), 6000);
    // A person at 800 x 480 can still find a way through.
    EXPECT_LT(nShots, 160);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Every generated file in a stage's folder, and every DoGA file of the stage, is one its lists
// name; the three stages together stay well under 10 MB.
TEST(FirstStagesDataFiles, EveryFileIsNamedByAListAndTheStagesStaySmall) {
  const std::filesystem::path data(VORLET_DATA_DIR);
  uintmax_t total = 0;
  for (const SStage& stage : kStages) {
    SCOPED_TRACE(stage.folder);
    const std::string n = std::to_string(stage.number);
    const std::string lists = CTestFolder::Read((data / stage.folder / ("Stage" + n + ".cfg")).string()) +
                              CTestFolder::Read((data / stage.folder / ("Stage" + n + "Korune.cfg")).string());
    for (const auto& entry : std::filesystem::directory_iterator(data / stage.folder)) {
      total += entry.file_size();
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".cfg") continue;
      EXPECT_NE(lists.find("'" + stage.folder + "/" + name + "'"), std::string::npos) << name;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "Resource" / "DoGA")) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.rfind("St" + n, 0) != 0) continue;
      total += entry.file_size();
      EXPECT_NE(lists.find("'" + name + "'"), std::string::npos) << name;
    }
  }
  EXPECT_LT(total, 10u * 1024 * 1024);
}

INSTANTIATE_TEST_SUITE_P(FirstStages, StageDataTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<SStage>& info) {
                           return "Stage" + std::to_string(info.param.number);
                         });

}  // namespace
