// The fourteen talk scenes: their scripts checked step by step, each one run through a stage with
// the input device, the stage going on when a scene cannot be made, and a page with its face as
// drawn on the real device against a reference image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../../framework/StageTestSupport.h"
#include "../../platform/d3dx9/ReferenceCompare.h"
#include "../overlays/COverlayFixture.h"
#include "framework/stage/CGFContCategory.h"
#include "game/common/CGCmpTalkScene.h"
#include "game/common/CGCommonResource.h"
#include "game/stage1/CGCmpSt1Conversation1.h"
#include "game/stage1/CGCmpSt1Conversation2.h"
#include "game/stage1/CGCmpSt1Conversation3.h"
#include "game/stage2/CGCmpSt2Conversation1.h"
#include "game/stage2/CGCmpSt2Conversation2.h"
#include "game/stage3/CGCmpSt3Conversation1.h"
#include "game/stage4/CGCmpSt4Conversation1.h"
#include "game/stage4/CGCmpSt4Conversation2.h"
#include "game/stage5/CGCmpSt5Conversation1.h"
#include "game/stage5/CGCmpSt5Conversation2.h"
#include "game/stage5/CGCmpSt5Conversation3.h"
#include "game/stage5/CGCmpSt5Conversation4.h"
#include "game/stage6/CGCmpSt6Conversation1.h"
#include "game/stage6/CGCmpSt6Conversation2.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"
#include "media/DICONTROL.h"
#include "platform/D3DX9.h"

namespace {

using T = CGCmpTalkScene;

// The keys of logical buttons 0 to 4.
const BYTE kButtonKeys[] = {'Z', 'X', 'C', 'B', 'V'};
constexpr BYTE kDecide = 'Z';
constexpr BYTE kSkip = 'V';
// The step at which the stage holds for its scene.
constexpr int kHoldStep = 7;
constexpr int kViewWidth = 800;

struct CSceneCase {
  const char* pszName;
  int (*pfnStart)(CGStage*);
  // Balloons opened in slots A, B and C; page waits; lines written; faces shown.
  int anOpenings[T::BALLOON_SLOTS];
  int nPages;
  int nLines;
  int nFaces;
};

template <class TScene>
const T::CScript* ScriptOf() {
  const TScene scene;
  return scene.GetScript();
}

struct CSceneRow {
  CSceneCase c;
  const T::CScript* (*pfnScript)();
};

#define SCENE(cls) #cls, &cls::Start
#define SCRIPT(cls) &ScriptOf<cls>

const CSceneRow kScenes[] = {
    {{SCENE(CGCmpSt1Conversation1), {3, 0, 3}, 7, 13, 1}, SCRIPT(CGCmpSt1Conversation1)},
    {{SCENE(CGCmpSt1Conversation2), {4, 4, 0}, 13, 36, 2}, SCRIPT(CGCmpSt1Conversation2)},
    {{SCENE(CGCmpSt1Conversation3), {2, 3, 0}, 11, 29, 2}, SCRIPT(CGCmpSt1Conversation3)},
    {{SCENE(CGCmpSt2Conversation1), {4, 0, 2}, 10, 21, 1}, SCRIPT(CGCmpSt2Conversation1)},
    {{SCENE(CGCmpSt2Conversation2), {5, 3, 3}, 12, 27, 2}, SCRIPT(CGCmpSt2Conversation2)},
    {{SCENE(CGCmpSt3Conversation1), {5, 0, 4}, 14, 24, 1}, SCRIPT(CGCmpSt3Conversation1)},
    {{SCENE(CGCmpSt4Conversation1), {4, 4, 0}, 13, 42, 2}, SCRIPT(CGCmpSt4Conversation1)},
    {{SCENE(CGCmpSt4Conversation2), {4, 2, 2}, 7, 14, 2}, SCRIPT(CGCmpSt4Conversation2)},
    {{SCENE(CGCmpSt5Conversation1), {3, 0, 3}, 9, 24, 1}, SCRIPT(CGCmpSt5Conversation1)},
    {{SCENE(CGCmpSt5Conversation2), {1, 0, 1}, 3, 6, 1}, SCRIPT(CGCmpSt5Conversation2)},
    {{SCENE(CGCmpSt5Conversation3), {1, 0, 0}, 2, 3, 1}, SCRIPT(CGCmpSt5Conversation3)},
    {{SCENE(CGCmpSt5Conversation4), {2, 0, 2}, 4, 9, 1}, SCRIPT(CGCmpSt5Conversation4)},
    {{SCENE(CGCmpSt6Conversation1), {3, 0, 2}, 7, 18, 1}, SCRIPT(CGCmpSt6Conversation1)},
    {{SCENE(CGCmpSt6Conversation2), {4, 3, 0}, 11, 26, 2}, SCRIPT(CGCmpSt6Conversation2)},
};

#undef SCENE
#undef SCRIPT

// The scene in the stage's category 12, or null.
T* FindScene(CTestStage* pStage) {
  for (CGComponent* p = pStage->GetMoveCategory(T::CATEGORY)->GetHead(); p; p = p->GetNextInCategory())
    if (T* pScene = dynamic_cast<T*>(p)) return pScene;
  return nullptr;
}

// The slot whose kind opens at the balloon's place, or -1.
int SlotAt(const T::CScript* pScript, const CGCmpBalloon* pBalloon) {
  for (int i = 0; i < T::BALLOON_SLOTS; i++) {
    const T::CBalloonKind* pKind = pScript->apKinds[i];
    if (!pKind) continue;
    const int nX = pKind->bXFromEdge ? kViewWidth - pKind->nX : pKind->nX;
    if (pBalloon->GetPos(0) == static_cast<float>(nX) && pBalloon->GetPos(1) == static_cast<float>(pKind->nY)) return i;
  }
  return -1;
}

// What a run of a scene saw.
struct CRun {
  int nFrames = -1;  // frames until the scene ended, -1 when it did not
  int nAdvances = 0;
  int anOpenings[T::BALLOON_SLOTS] = {};
  int nFaces = 0;
  bool bExistClearedAtEnd = false;
  bool bTalkingUntilEnd = true;
  bool bCategoryEmptied = false;
};

class TalkSceneTest : public COverlayFixture {
 protected:
  void SetUp() override {
    COverlayFixture::SetUp();
    if (HasFatalFailure()) return;
    DISemantics semantics;
    for (DITrigger& trigger : semantics.aTrigger) trigger = {-1, 0};
    for (int i = 0; i < 5; i++) semantics.aTrigger[i] = {i, kButtonKeys[i]};
    g_DIControl.SetSemantics(semantics);
    g_DIControl.ClearState();
    Keys({});
    T::ResetFaceSprites();
    LoadCommonLists();
  }
  void TearDown() override {
    T::ResetFaceSprites();
    CGCommonResource::Clear();
    COverlayFixture::TearDown();
  }

  // The common graphics list read afresh, its indexes kept as the common stage keeps them.
  void LoadCommonLists() {
    m_pDG->ReleaseAllObjects();
    CGDGConfig graphics;
    graphics.SetGraphics(static_cast<CDGControlBody*>(m_pDG));
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile("Resource/Common/StageCommon.cfg"), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
    CGAVConfig media;
    ASSERT_EQ(media.Initialize(), 1);
    ASSERT_EQ(CGCommonResource::Fill(CGCommonResource::LIST_STAGE_COMMON, &graphics, &media), 1);
  }

  static void Keys(const std::vector<BYTE>& down) {
    for (BYTE vk : kButtonKeys) {
      const bool bDown = std::find(down.begin(), down.end(), vk) != down.end();
      Win32_Test_SetKeyState(vk, bDown, bDown);
    }
    g_DIControl.Update();
  }
  // One frame of the stage with the keys down: moves and sweeps.
  static void Frame(CTestStage* pStage, const std::vector<BYTE>& down) {
    Keys(down);
    ASSERT_EQ(pStage->Move(16), 1);
    ASSERT_EQ(pStage->RemoveDeadComponents(), 1);
  }

  // Starts the scene and runs it, the keys of each frame given by its number, until it ends and
  // what it left behind has gone, or nLimit frames.
  static CRun Run(const CSceneRow& row, const std::function<std::vector<BYTE>(int)>& keys, int nLimit) {
    CRun run;
    CTestStage stage;
    stage.SetEventStep(kHoldStep);
    EXPECT_EQ(row.c.pfnStart(&stage), 1);
    EXPECT_EQ(T::IsTalking(&stage), 1);
    const T::CScript* pScript = row.pfnScript();
    int nPrevStep = stage.GetEventStep();
    for (int nFrame = 0; nFrame < nLimit; nFrame++) {
      Keys(keys(nFrame));
      if (stage.Move(16) != 1) break;
      for (CGComponent* p = stage.GetMoveCategory(T::CATEGORY)->GetHead(); p; p = p->GetNextInCategory()) {
        if (p->GetFrameCount() != 1) continue;
        if (auto* pBalloon = dynamic_cast<CGCmpBalloon*>(p); pBalloon && pBalloon->GetMode() == 0) {
          const int nSlot = SlotAt(pScript, pBalloon);
          if (nSlot >= 0) run.anOpenings[nSlot]++;
        }
        if (auto* pFace = dynamic_cast<CGCmpFace*>(p); pFace && pFace->GetMode() == 0) run.nFaces++;
      }
      run.nAdvances += stage.GetEventStep() - nPrevStep;
      nPrevStep = stage.GetEventStep();
      T* pScene = FindScene(&stage);
      if (run.nFrames < 0) {
        if (pScene && pScene->IsEnded()) {
          run.nFrames = nFrame + 1;
          run.bExistClearedAtEnd = pScene->IsExist() == 0;
          EXPECT_EQ(T::IsTalking(&stage), 0);
        } else if (T::IsTalking(&stage) != 1) {
          run.bTalkingUntilEnd = false;
        }
      }
      EXPECT_EQ(stage.RemoveDeadComponents(), 1);
      if (run.nFrames >= 0 && stage.Count(T::CATEGORY) == 0) {
        run.bCategoryEmptied = true;
        break;
      }
    }
    // Nothing advances the stage any more.
    for (int i = 0; i < 5; i++) {
      Keys({kDecide});
      stage.Move(16);
      Keys({});
      stage.Move(16);
    }
    run.nAdvances += stage.GetEventStep() - nPrevStep;
    return run;
  }
};

// Each script in order: it starts, shows its faces, opens and waits for balloons, writes pages
// of one to four lines that fit a balloon into open balloons only, turns every page before it
// is replaced, touches no face after it has left, and ends with the faces leaving.
TEST_F(TalkSceneTest, ScriptsMatchTheirCountsAndTouchOnlyWhatIsOpen) {
  for (const CSceneRow& row : kScenes) {
    SCOPED_TRACE(row.c.pszName);
    const T::CScript* pScript = row.pfnScript();
    ASSERT_NE(pScript, nullptr);
    ASSERT_GE(pScript->nSteps, 3);
    EXPECT_EQ(pScript->pSteps[0].eOp, T::OP_START);
    EXPECT_EQ(pScript->pSteps[pScript->nSteps - 2].eOp, T::OP_LEAVE);
    EXPECT_EQ(pScript->pSteps[pScript->nSteps - 1].eOp, T::OP_END);
    enum { NONE, OPEN, GONE };
    int anBalloon[T::BALLOON_SLOTS] = {NONE, NONE, NONE};
    bool abUnturned[T::BALLOON_SLOTS] = {};
    int anFace[T::FACE_SLOTS] = {NONE, NONE};
    int anOpenings[T::BALLOON_SLOTS] = {};
    int nPages = 0, nLines = 0, nFaces = 0;
    for (int i = 0; i < pScript->nSteps; i++) {
      SCOPED_TRACE(i);
      const T::CStep& step = pScript->pSteps[i];
      const int nSlot = step.nSlot;
      switch (step.eOp) {
        case T::OP_ENTER_FACE:
          ASSERT_TRUE(nSlot >= 0 && nSlot < T::FACE_SLOTS);
          EXPECT_EQ(anFace[nSlot], NONE);
          anFace[nSlot] = OPEN;
          nFaces++;
          break;
        case T::OP_WAIT_FACE:
        case T::OP_SET_FACE_PATTERN:
        case T::OP_SET_FACE_SCALE:
        case T::OP_LEAVE_FACE:
          ASSERT_TRUE(nSlot >= 0 && nSlot < T::FACE_SLOTS);
          EXPECT_EQ(anFace[nSlot], OPEN);
          if (step.eOp == T::OP_LEAVE_FACE) anFace[nSlot] = GONE;
          break;
        case T::OP_OPEN_BALLOON:
          ASSERT_TRUE(nSlot >= 0 && nSlot < T::BALLOON_SLOTS);
          EXPECT_NE(pScript->apKinds[nSlot], nullptr);
          EXPECT_NE(anBalloon[nSlot], OPEN);
          anBalloon[nSlot] = OPEN;
          anOpenings[nSlot]++;
          break;
        case T::OP_WAIT_BALLOON:
        case T::OP_SET_BALLOON_PATTERN:
          ASSERT_TRUE(nSlot >= 0 && nSlot < T::BALLOON_SLOTS);
          EXPECT_EQ(anBalloon[nSlot], OPEN);
          break;
        case T::OP_PAGE: {
          ASSERT_TRUE(nSlot >= 0 && nSlot < T::BALLOON_SLOTS);
          EXPECT_EQ(anBalloon[nSlot], OPEN);
          EXPECT_FALSE(abUnturned[nSlot]) << "a page replaced before it was turned";
          abUnturned[nSlot] = true;
          int nPageLines = 0;
          for (const char* pszLine : step.apszLines) {
            if (!pszLine) continue;
            nPageLines++;
            // Twenty full-width letters fill the balloon's width.
            EXPECT_LE(std::strlen(pszLine), 40u) << pszLine;
            EXPECT_GT(std::strlen(pszLine), 0u);
          }
          EXPECT_GE(nPageLines, 1);
          nLines += nPageLines;
          break;
        }
        case T::OP_BUTTON:
          nPages++;
          for (int b = 0; b < T::BALLOON_SLOTS; b++) {
            abUnturned[b] = false;
            if (step.nValue & (1 << b)) {
              EXPECT_EQ(anBalloon[b], OPEN);
              anBalloon[b] = GONE;
            }
          }
          break;
        case T::OP_LEAVE:
          for (bool bUnturned : abUnturned) EXPECT_FALSE(bUnturned);
          break;
        default:
          break;
      }
    }
    for (int b = 0; b < T::BALLOON_SLOTS; b++) EXPECT_EQ(anOpenings[b], row.c.anOpenings[b]) << "slot " << b;
    EXPECT_EQ(nPages, row.c.nPages);
    EXPECT_EQ(nLines, row.c.nLines);
    EXPECT_EQ(nFaces, row.c.nFaces);
  }
}

// Button 4 held: each scene turns a page per frame, waits only for its faces and balloons, calls
// NextEventStep once as it clears its exist flag, and its faces and balloons then fade out and
// remove themselves.
TEST_F(TalkSceneTest, EachSceneRunWithButtonFourHeldEndsAndAdvancesTheStageOnce) {
  for (const CSceneRow& row : kScenes) {
    SCOPED_TRACE(row.c.pszName);
    const CRun run = Run(
        row, [](int) { return std::vector<BYTE>{kSkip}; }, 3000);
    ASSERT_GT(run.nFrames, 0);
    EXPECT_EQ(run.nAdvances, 1);
    EXPECT_TRUE(run.bExistClearedAtEnd);
    EXPECT_TRUE(run.bTalkingUntilEnd);
    EXPECT_TRUE(run.bCategoryEmptied);
    for (int b = 0; b < T::BALLOON_SLOTS; b++) EXPECT_EQ(run.anOpenings[b], row.c.anOpenings[b]) << "slot " << b;
    EXPECT_EQ(run.nFaces, row.c.nFaces);
    // The faces' 31 frames, 11 per balloon wait, and one frame per step otherwise.
    const int nOpenings = row.c.anOpenings[0] + row.c.anOpenings[1] + row.c.anOpenings[2];
    EXPECT_LE(run.nFrames, row.pfnScript()->nSteps + 32 + 11 * nOpenings);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Turning a page only now and then: every balloon has closed and removed itself, and the face of
// the last scene has left and been deleted, long before the scene's next step; a scene that
// touched them would be caught by the sanitizers.
TEST_F(TalkSceneTest, SlowTurnsOutliveClosedBalloonsAndDepartedFaces) {
  for (const CSceneRow& row : kScenes) {
    SCOPED_TRACE(row.c.pszName);
    const CRun run = Run(
        row, [](int nFrame) { return nFrame % 70 == 69 ? std::vector<BYTE>{kDecide} : std::vector<BYTE>{}; }, 70 * 20);
    ASSERT_GT(run.nFrames, 0);
    EXPECT_EQ(run.nAdvances, 1);
    EXPECT_TRUE(run.bExistClearedAtEnd);
    EXPECT_TRUE(run.bCategoryEmptied);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// A press of button 0 in any frame before the page's wait is reached turns nothing; the wait
// then holds until a press of its own, and one press turns one page.
TEST_F(TalkSceneTest, ButtonZeroBeforeAPageWaitTurnsNothing) {
  const T::CScript* pScript = kScenes[0].pfnScript();
  int nWait = -1;
  for (int i = 0; i < pScript->nSteps && nWait < 0; i++)
    if (pScript->pSteps[i].eOp == T::OP_BUTTON) nWait = i;
  ASSERT_GT(nWait, 0);
  int nNextWait = -1;
  for (int i = nWait + 1; i < pScript->nSteps && nNextWait < 0; i++)
    if (pScript->pSteps[i].eOp == T::OP_BUTTON) nNextWait = i;
  ASSERT_GT(nNextWait, nWait);
  // Frames before the scene reaches its first page wait: in the balloon's opening, on the page
  // step, and in the frame before.
  for (int nEarly : {1, 2, 5, 9}) {
    SCOPED_TRACE(nEarly);
    CTestStage stage;
    stage.SetEventStep(kHoldStep);
    ASSERT_EQ(CGCmpSt1Conversation1::Start(&stage), 1);
    T* pScene = FindScene(&stage);
    ASSERT_NE(pScene, nullptr);
    int nFrames = 0;
    while (pScene->GetFrameCount() < nWait && nFrames < 200) {
      Frame(&stage, {});
      nFrames++;
    }
    ASSERT_EQ(pScene->GetFrameCount(), nWait);
    // Again, pressing nEarly frames before the wait is reached.
    CTestStage again;
    again.SetEventStep(kHoldStep);
    ASSERT_EQ(CGCmpSt1Conversation1::Start(&again), 1);
    T* pAgain = FindScene(&again);
    for (int i = 0; i < nFrames; i++) {
      const bool bPress = i == nFrames - nEarly;
      if (bPress) {
        EXPECT_LT(pAgain->GetFrameCount(), nWait);
      }
      Frame(&again, bPress ? std::vector<BYTE>{kDecide} : std::vector<BYTE>{});
    }
    ASSERT_EQ(pAgain->GetFrameCount(), nWait);
    for (int i = 0; i < 100; i++) Frame(&again, {});
    EXPECT_EQ(pAgain->GetFrameCount(), nWait);
    // Held down from here on, the press turns this page and no other: the scene opens the next
    // balloon and stops at the next wait.
    for (int i = 0; i < 60; i++) Frame(&again, {kDecide});
    EXPECT_EQ(pAgain->GetFrameCount(), nNextWait);
    EXPECT_EQ(again.GetEventStep(), kHoldStep);
  }
}

// A scene that cannot be made writes its line and lets the stage go on: Start answers 0, the
// stage holds for no scene, and nothing is left in the stage.
TEST_F(TalkSceneTest, ASceneThatCannotBeMadeLetsTheStageGoOn) {
  // A stage whose categories end before the scenes' one.
  class CShortStage : public CGStage {
   public:
    CShortStage() {
      AddMoveCategory(T::CATEGORY);
      AddDrawCategory(DRAW_LAYER_COUNT);
    }
    CGComponent* BuildEmbeddedComponent(CGProp*) override { return nullptr; }
  };
  CShortStage shortStage;
  const struct {
    const char* pszName;
    CGStage* pStage;
  } kCases[] = {{"no stage", nullptr}, {"no category 12", &shortStage}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pszName);
    const size_t nMark = ErrorLog().size();
    EXPECT_EQ(CGCmpSt2Conversation2::Start(c.pStage), 0);
    EXPECT_EQ(T::IsTalking(c.pStage), 0);
    EXPECT_EQ(ErrorLog().substr(nMark), "[error] CGCmpSt2Conversation2::Start : 会話シーンを開始できませんでした。\n");
  }
  for (int n = 0; n < shortStage.GetMoveCategoryCount(); n++) EXPECT_EQ(shortStage.IsMoveCategoryEmpty(n), 1);
}

// Each balloon picture keeps to its sprite's cell: the cell's outermost rows and columns are
// clear, so that no picture is clipped by its own sprite or shows at the edge of its neighbour.
TEST_F(TalkSceneTest, BalloonPicturesStayInsideTheirCells) {
  IDirect3DTexture9* pTexture = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileExA(m_pDG->GetDeviceInfo()->m_pD3DDevice, "Resource/Common/Balloon.png",
                                         D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                         D3DX_FILTER_NONE, D3DX_FILTER_NONE, 0, nullptr, nullptr, &pTexture),
            D3D_OK);
  const std::vector<DWORD> texels = ReadTexels(pTexture);
  pTexture->Release();
  ASSERT_EQ(texels.size(), 512u * 512u);
  auto Alpha = [&](int x, int y) { return texels[static_cast<size_t>(y) * 512 + x] >> 24; };
  for (int nCell = 0; nCell < 4; nCell++) {
    SCOPED_TRACE(nCell);
    const int nTop = 112 * nCell, nBottom = nTop + 111;
    int nInk = 0;
    for (int x = 0; x < 368; x++) nInk += Alpha(x, nTop) != 0 || Alpha(x, nBottom) != 0;
    for (int y = nTop; y <= nBottom; y++) nInk += Alpha(0, y) != 0 || Alpha(367, y) != 0;
    EXPECT_EQ(nInk, 0);
  }
}

// A stage that takes the scenes but no faces or balloons: each scene still runs to its end on
// button 4, its waits passing for what could not be made, and advances the stage once.
TEST_F(TalkSceneTest, ASceneWhoseFacesAndBalloonsCannotBeMadeStillEnds) {
  class CNoPartsStage : public CTestStage {
   public:
    using CGStage::Request;
    int Request(int nCategory, CGComponent* pComponent) override {
      if (dynamic_cast<CGCmpFace*>(pComponent) || dynamic_cast<CGCmpBalloon*>(pComponent)) return 0;
      return CTestStage::Request(nCategory, pComponent);
    }
  };
  for (const CSceneRow& row : kScenes) {
    SCOPED_TRACE(row.c.pszName);
    CNoPartsStage stage;
    stage.SetEventStep(kHoldStep);
    ASSERT_EQ(row.c.pfnStart(&stage), 1);
    for (int i = 0; i < 200 && T::IsTalking(&stage); i++) Frame(&stage, {kSkip});
    EXPECT_EQ(T::IsTalking(&stage), 0);
    EXPECT_EQ(stage.GetEventStep(), kHoldStep + 1);
    EXPECT_EQ(stage.Count(T::CATEGORY), 0);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// A stage script written the way the stages hold for their scenes: step 6 starts the scene when
// conversations are on, step 7 holds while IsTalking. A scene that cannot be made then passes
// the script in the same frames as conversations off; a scene that runs holds it until its end.
TEST_F(TalkSceneTest, AStageHoldingOnIsTalkingGoesOnAsWithoutConversations) {
  class CScriptStage : public CTestStage {
   public:
    int m_bConversation = 1;
    int m_bRefuseScenes = 0;
    using CGStage::Request;
    int Request(int nCategory, CGComponent* pComponent) override {
      if (m_bRefuseScenes && dynamic_cast<T*>(pComponent)) return 0;
      return CTestStage::Request(nCategory, pComponent);
    }
    int Move(DWORD dwElapsed) override {
      if (GetEventStep() == 6) {
        if (m_bConversation) CGCmpSt5Conversation3::Start(this);
        NextEventStep();
      } else if (GetEventStep() == 7 && (!m_bConversation || !T::IsTalking(this))) {
        NextEventStep();
      }
      return CTestStage::Move(dwElapsed);
    }
  };
  // The frame in which the script reaches step 8.
  auto Reach = [&](int bConversation, int bRefuse) {
    CScriptStage stage;
    stage.m_bConversation = bConversation;
    stage.m_bRefuseScenes = bRefuse;
    stage.SetEventStep(6);
    for (int nFrame = 0; nFrame < 500; nFrame++) {
      Frame(&stage, {kSkip});
      if (stage.GetEventStep() == 8) return nFrame;
    }
    return -1;
  };
  const int nOff = Reach(0, 0);
  EXPECT_EQ(nOff, 1);
  EXPECT_EQ(Reach(1, 1), nOff);
  EXPECT_GT(Reach(1, 0), nOff + 30);
  EXPECT_EQ(ErrorLog(), "[error] CGCmpSt5Conversation3::Start : 会話シーンを開始できませんでした。\n");
}

struct CKindRow {
  const char* pszSlot;
  int nScene;
  int nSlot;
  const char* pszPattern;
  float fX, fY;
};

// Each kind of balloon opens with its picture at its place (W = 800), and each face comes to rest
// where its scene puts it, mirrored where it should be.
TEST_F(TalkSceneTest, BalloonsAndFacesTakeTheirPlaces) {
  const CKindRow kKinds[] = {
      {"upper", 0, T::BALLOON_A, "BaloonNNormal", 350, 130},
      {"radio", 0, T::BALLOON_C, "BaloonBNormal", 430, 340},
      {"right far", 1, T::BALLOON_B, "BaloonNNormal", 800 - 360, 350},
      {"upper right", 2, T::BALLOON_A, "BaloonNNormal", 800 - 360, 130},
      {"lower left", 2, T::BALLOON_B, "BaloonNNormal", 400, 350},
      {"right near", 4, T::BALLOON_B, "BaloonNNormal", 280, 350},
  };
  for (const CKindRow& k : kKinds) {
    SCOPED_TRACE(k.pszSlot);
    // The last stage's release emptied the graphics object.
    LoadCommonLists();
    ASSERT_GE(m_pDG->GetSpriteIndex(k.pszPattern), 0);
    CTestStage stage;
    ASSERT_EQ(kScenes[k.nScene].c.pfnStart(&stage), 1);
    T* pScene = FindScene(&stage);
    CGCmpBalloon* pBalloon = nullptr;
    for (int i = 0; i < 400 && !pBalloon; i++) {
      Frame(&stage, {kSkip});
      pBalloon = pScene->GetBalloon(k.nSlot);
    }
    ASSERT_NE(pBalloon, nullptr);
    EXPECT_EQ(pBalloon->GetPattern(), m_pDG->GetSpriteIndex(k.pszPattern));
    EXPECT_EQ(pBalloon->GetPos(0), k.fX);
    EXPECT_EQ(pBalloon->GetPos(1), k.fY);
  }

  const struct {
    const char* pszName;
    int nScene;
    int nSlot;
    const char* pszSprite;
    float fX, fY, fScaleX;
  } kFaces[] = {
      {"heroine", 0, T::FACE_A, "FaceKorune", 0, 128, 1},
      {"rival", 1, T::FACE_B, "FaceTeliraR", 800 - 255, 93, 1},
      {"rival, swapped", 2, T::FACE_B, "FaceTelira", 238, 93, -1},
      {"heroine, swapped", 2, T::FACE_A, "FaceKorune", 800, 128, -1},
      {"commander", 4, T::FACE_B, "FaceOtoko", 800 - 130, 91, -1},
  };
  for (const auto& f : kFaces) {
    SCOPED_TRACE(f.pszName);
    LoadCommonLists();
    ASSERT_GE(m_pDG->GetSpriteIndex(f.pszSprite), 0);
    CTestStage stage;
    ASSERT_EQ(kScenes[f.nScene].c.pfnStart(&stage), 1);
    T* pScene = FindScene(&stage);
    for (int i = 0; i < 33; i++) Frame(&stage, {});
    CGCmpFace* pFace = pScene->GetFace(f.nSlot);
    ASSERT_NE(pFace, nullptr);
    EXPECT_EQ(pFace->GetMode(), CGCmpFace::MODE_SHOWN);
    EXPECT_EQ(pFace->GetPattern(), m_pDG->GetSpriteIndex(f.pszSprite));
    EXPECT_NEAR(pFace->GetPos(0), f.fX, 0.01f);
    EXPECT_NEAR(pFace->GetPos(1), f.fY, 0.01f);
    EXPECT_EQ(pFace->GetScaleX(), f.fScaleX);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The sprites a stage stores for the faces are the ones shown; unstored, the names are looked up.
TEST_F(TalkSceneTest, StoredFaceSpritesAreShown) {
  const int nOther = m_pDG->GetSpriteIndex("BlackMask");
  ASSERT_GE(nOther, 0);
  ASSERT_EQ(T::SetFaceSprite(T::FACE_KORUNE, nOther), 1);
  EXPECT_EQ(T::SetFaceSprite(T::FACE_COUNT, nOther), 0);
  CTestStage stage;
  ASSERT_EQ(CGCmpSt1Conversation2::Start(&stage), 1);
  T* pScene = FindScene(&stage);
  for (int i = 0; i < 4; i++) Frame(&stage, {});
  ASSERT_NE(pScene->GetFace(T::FACE_A), nullptr);
  EXPECT_EQ(pScene->GetFace(T::FACE_A)->GetPattern(), nOther);
  EXPECT_EQ(pScene->GetFace(T::FACE_B)->GetPattern(), m_pDG->GetSpriteIndex("FaceTeliraR"));
}

// A radio page of three lines over the heroine's face at rest, as the real device draws them
// with the game's pictures and balloon font: the lines 17 pixels apart (14-pixel font), their
// block centred on the balloon.
TEST_F(TalkSceneTest, APageOfThreeLinesAndAFaceAtRestMatchTheirReference) {
  CTestStage stage;
  ASSERT_EQ(CGCmpSt5Conversation1::Start(&stage), 1);
  T* pScene = FindScene(&stage);
  const T::CScript* pScript = pScene->GetScript();
  int nWait = -1;
  for (int i = 0; i < pScript->nSteps && nWait < 0; i++)
    if (pScript->pSteps[i].eOp == T::OP_BUTTON) nWait = i;
  for (int i = 0; i < 200 && pScene->GetFrameCount() < nWait; i++) Frame(&stage, {});
  ASSERT_EQ(pScene->GetFrameCount(), nWait);
  CGCmpFace* pFace = pScene->GetFace(T::FACE_A);
  CGCmpBalloon* pBalloon = pScene->GetBalloon(T::BALLOON_C);
  ASSERT_NE(pFace, nullptr);
  ASSERT_NE(pBalloon, nullptr);
  EXPECT_EQ(pFace->GetMode(), CGCmpFace::MODE_SHOWN);
  EXPECT_EQ(pBalloon->GetMode(), CGCmpBalloon::MODE_SHOWN);
  EXPECT_EQ(pBalloon->GetLineCount(), 3);

  EXPECT_EQ(m_pDG->StartToDraw(), TRUE);
  EXPECT_EQ(m_pDG->Clear(), TRUE);
  EXPECT_EQ(pFace->Draw(0, 1.0f, CGCmpFace::LAYER), 1);
  EXPECT_EQ(pBalloon->Draw(0, 1.0f, CGCmpBalloon::LAYER), 1);
  EXPECT_EQ(m_pDG->EndToDraw(), TRUE);
  EXPECT_EQ(m_pDG->Flip(), TRUE);
  D3D9Testing::CImage screen;
  ASSERT_TRUE(D3D9Testing::GetPresentedImage(&screen));
  // The view from its top-left corner to below the balloon.
  D3D9Testing::CImage image;
  image.width = 640;
  image.height = 420;
  for (UINT y = 0; y < image.height; ++y)
    for (UINT x = 0; x < image.width; ++x) image.pixels.push_back(screen.At(x, 60 + y) | 0xFF000000);

  // Rows holding the radio's green letters, in runs; inside the balloon's frame, left of its
  // channel mark.
  std::vector<std::pair<int, int>> runs;
  for (UINT y = 292; y < 390; ++y) {
    bool bText = false;
    for (UINT x = 272; x < 540 && !bText; ++x) {
      const DWORD p = image.At(x, y);
      bText = ((p >> 8) & 0xFF) > 150 && ((p >> 16) & 0xFF) < 90 && (p & 0xFF) < 90;
    }
    if (!bText) continue;
    const int nY = static_cast<int>(y);
    if (!runs.empty() && runs.back().second >= nY - 2) {
      runs.back().second = nY;
    } else {
      runs.emplace_back(nY, nY);
    }
  }
  ASSERT_EQ(runs.size(), 3u);
  // The block of 3 x 14 + 2 x 3 = 48 rows from 340 - 24; ink sits inside each line's cell.
  EXPECT_GE(runs[0].first, 340 - 24);
  EXPECT_LE(runs[2].second, 340 + 24);
  EXPECT_NEAR(runs[1].first - runs[0].first, 17, 2);
  EXPECT_NEAR(runs[2].first - runs[1].first, 17, 2);
  // The face stands at the left edge from y 128.
  EXPECT_NE(image.At(64, 200) & 0xFFFFFF, 0u);
  ExpectMatchesReferenceFile(m_pDG->GetDeviceInfo()->m_pD3DDevice, image,
                             std::string(VORLET_FIXTURES_DIR) + "/game/conversations/radio_page_and_face.png", 3);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
