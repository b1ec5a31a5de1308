// The framework's test stage run frame by frame through the game loop, on the recording device and
// on the real one, traced as gamerun traces a run: sheets built at their frames, blocks taking
// over, pause, Request's immediate moves, the sweep after drawing, hit exchanges through the
// grids, stage changes by code, and one enemy's whole road.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CStageTracer.h"
#include "StageTestSupport.h"
#include "TestPlayStage.h"
#include "foundation/CGScreenMode.h"
#include "foundation/Random.h"
#include "framework/components/CGCmpScript.h"
#include "graphics/CDGControl.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

LRESULT CALLBACK TestWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

CStageTracer* s_pTracer = nullptr;
void OnFrameSwept(CGGame* pGame) { s_pTracer->OnFrameSwept(pGame); }

struct CRun {
  std::vector<CFrameTrace::CFrame> frames;  // frames[i] is pass i + 1
  std::string strTrace;
  int bQuit = 0;
};

// What a frame holds of one property in one category.
std::vector<CFrameTrace::CComponent> Of(const CFrameTrace::CFrame& frame, int nCategory, const char* pszProp) {
  std::vector<CFrameTrace::CComponent> found;
  for (const CFrameTrace::CComponent& c : frame.aCategories[nCategory])
    if (c.strProp == pszProp) found.push_back(c);
  return found;
}

class StageRunTest : public CStageTest {
 protected:
  void SetUp() override {
    CStageTest::SetUp();
    m_debug.SetLevel(3);
    Win32_Test_Reset();
    D3D9Testing::Reset();
    WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, TestWindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                            nullptr, nullptr, "StageRunTest", nullptr};
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    m_hWnd = CreateWindowExA(0, "StageRunTest", "stage run test", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_hWnd, nullptr);
  }
  void TearDown() override {
    CGGame::SetFrameSweptHook(nullptr);
    CDGControl::DeleteInstance();
    CGScreenMode::ReleaseInstance();
    D3D9Testing::Reset();
    WinMM_Test_Reset();
    Win32_Test_Reset();
    CStageTest::TearDown();
  }

  // Up to nPasses passes of the shell's loop (present, frame), traced; each new stage is handed to
  // onStage before its first frame. Every run starts from the same clock and random state.
  CRun Run(int nPasses, const std::function<void(CTestPlayStage*)>& onStage, bool bRecording = true) {
    CRun run;
    SRand(1);
    uint64_t llNow = 1000;
    WinMM_Test_SetClock([&llNow] { return llNow += 16; });
    CGGame::ResetFrameClock();
    D3D9Testing::UseRecordingDevice(bRecording);
    CDGControl* pDG = CDGControl::GetInstance();
    EXPECT_EQ(pDG->Initialize(m_hWnd, FALSE, 64, 48, 60, 0, FALSE, FALSE, FALSE, nullptr), TRUE) << ErrorLog();
    const int nFirstCode = 1;
    CStageTracer tracer(&nFirstCode);
    s_pTracer = &tracer;
    CGGame::SetFrameSweptHook(OnFrameSwept);
    {
      CTestPlayGame game;
      game.m_onStage = onStage;
      EXPECT_EQ(game.Initialize(m_hWnd), 1) << ErrorLog();
      for (int nPass = 1; nPass <= nPasses && game.IsQuit() != 1; nPass++) {
        const bool bRan = game.Present() && game.OnOneFrame(0);
        run.frames.push_back(tracer.OnPassEnd(&game, nPass));
        run.strTrace += CFrameTrace::FormatLine(run.frames.back());
        if (!bRan) break;
      }
      run.bQuit = game.IsQuit();
      game.Release();
    }
    CGGame::SetFrameSweptHook(nullptr);
    s_pTracer = nullptr;
    return run;
  }

  HWND m_hWnd = nullptr;
};

// Fires a needle at the first drone at progress frames 10 and 20, and notes the first drone's
// place every frame.
struct CRoadScript {
  std::vector<float> x;
  CGComponent* pFirst = nullptr;
  bool bFirstQueuedWhileDead = false;
  bool bFirstLinkedWhileDead = false;

  void Attach(CTestPlayStage* pStage) {
    pStage->m_onFrame = [this](CTestPlayStage* p) {
      CGComponent* pHead = p->GetMoveCategory(CGStage::CATEGORY_ENEMY)->GetHead();
      if (!pFirst && pHead) pFirst = pHead;
      if (pFirst && pFirst == pHead) x.push_back(pFirst->GetPos(0));
      const int nProgress = p->GetProgressFrame();
      if ((nProgress == 10 || nProgress == 20) && pFirst == pHead && pHead) {
        if (!p->Fire("Needle", CGStage::CATEGORY_JIKISHOT, pHead->GetPos(0), pHead->GetPos(1))) return 0;
      }
      return 1;
    };
    pStage->m_onDraw = [this](CTestPlayStage* p) {
      if (!pFirst || p->GetMoveCategory(CGStage::CATEGORY_ENEMY)->GetHead() != pFirst || pFirst->IsExist()) return;
      bFirstLinkedWhileDead = true;
      for (int n = 0; n < CGStage::DRAW_LAYER_COUNT; n++) {
        const std::vector<CGComponent*>* pQueue = p->GetDrawQueue(n);
        if (std::find(pQueue->begin(), pQueue->end(), pFirst) != pQueue->end()) bFirstQueuedWhileDead = true;
      }
    };
  }
};

// From its enemy-map sheet to its deletion after drawing, checked against the trace and the logs.
TEST_F(StageRunTest, TheRoadOfOneEnemy) {
  CRoadScript script;
  const CRun run = Run(40, [&script](CTestPlayStage* p) { script.Attach(p); });
  ASSERT_EQ(run.frames.size(), 40u);
  // Its sheet is at frame 2 of the block starting at 0: built in the frame of progress 2, the
  // third, after which the trace reads progress 3.
  EXPECT_EQ(run.frames[1].aCategories[9].size(), 0u);
  ASSERT_EQ(Of(run.frames[2], 9, "Drone").size(), 1u);
  EXPECT_EQ(run.frames[2].nProgressFrame, 3);
  EXPECT_NE(DebugLog().find("CGEneDispatcher::RequestEnemy : Frame=2 , Code=0 , (200.000000,0.000000,0.000000 , "
                            "0.000000,0.000000,0.000000)\n"),
            std::string::npos);
  // Its chart moves it one to the left a frame, from the frame it was built in.
  ASSERT_GE(script.x.size(), 18u);
  EXPECT_EQ(script.x[0], 200.0f);
  for (size_t i = 1; i < script.x.size(); i++) EXPECT_EQ(script.x[i], script.x[i - 1] - 1.0f) << i;
  // Its chart fires one shot at its frame 5, requested into category 10 and moved at once.
  EXPECT_EQ(run.frames[6].aCategories[10].size(), 0u);
  const std::vector<CFrameTrace::CComponent> shots = Of(run.frames[7], 10, "Bullet");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_GT(shots[0].fX, Of(run.frames[7], 9, "Drone")[0].fX);
  // A needle in the frame of progress 10 takes one shield and dies of the drone's answer.
  EXPECT_EQ(Of(run.frames[9], 9, "Drone")[0].nShield, 2);
  EXPECT_EQ(Of(run.frames[10], 9, "Drone")[0].nShield, 1);
  EXPECT_EQ(run.frames[10].aCategories[6].size(), 0u);
  // The second kills it: it is linked but neither queued nor drawn in that frame, and the trace,
  // read after the sweep, no longer holds it; its flash stands where it died.
  const CFrameTrace::CComponent first = Of(run.frames[19], 9, "Drone")[0];
  EXPECT_TRUE(script.bFirstLinkedWhileDead);
  EXPECT_FALSE(script.bFirstQueuedWhileDead);
  for (const CFrameTrace::CComponent& c : Of(run.frames[20], 9, "Drone")) EXPECT_NE(c.fY, first.fY);
  const std::vector<CFrameTrace::CComponent> flash = Of(run.frames[20], 9, "Flash");
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_EQ(flash[0].fY, first.fY);
  // The flash's sprite ends it after six draws; the sweep after that draw deletes it.
  EXPECT_EQ(Of(run.frames[25], 9, "Flash").size(), 1u);
  EXPECT_EQ(Of(run.frames[26], 9, "Flash").size(), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

// Sheets at their frames (the second block's sheet naming no property is skipped with its line
// and the drone beside it still built); the second block takes over at 60, so the first block's sheet at 70 is
// never built; a sheet naming no property is skipped with its line.
TEST_F(StageRunTest, SheetsAreBuiltAtTheirFramesAndASecondBlockDropsTheFirstsRest) {
  const CRun run = Run(80, [](CTestPlayStage*) {});
  std::vector<int> built;
  for (size_t i = 1; i < run.frames.size(); i++) {
    const size_t nBefore = Of(run.frames[i - 1], 9, "Drone").size();
    for (size_t n = nBefore; n < Of(run.frames[i], 9, "Drone").size(); n++)
      built.push_back(run.frames[i].nProgressFrame - 1);
  }
  EXPECT_EQ(built, (std::vector<int>{2, 10, 20, 60, 65}));
  EXPECT_EQ(Of(run.frames[2], 9, "Drone").size(), 1u);
  EXPECT_EQ(ErrorLog(), "[error] CGStage::BuildEnemy : Prop を取得できませんでした。\n");
  EXPECT_EQ(DebugLog().find("Frame=70 "), std::string::npos);
}

TEST_F(StageRunTest, AJumpOverTheSecondBlocksStartLeavesItUnbuilt) {
  const CRun run = Run(80, [](CTestPlayStage* pStage) {
    pStage->m_onFrame = [](CTestPlayStage* p) {
      if (p->GetProgressFrame() == 50) p->SetProgressFrame(62);
      return 1;
    };
  });
  for (const CFrameTrace::CFrame& frame : run.frames)
    for (const CFrameTrace::CComponent& c : Of(frame, 9, "Drone")) EXPECT_NE(c.fY, 150.0f) << frame.nFrame;
  // Set during the frame of progress 50, counted to 63 by its end.
  EXPECT_NE(DebugLog().find("CGEneDispatcher::RequestEnemy : ステージカウント[63] でセッションブロック[1]の開始フレーム[60]"
                            "を過ぎました。このブロックと以降のブロックは構築されません。\n"),
            std::string::npos);
  // The first block runs on by its own frame count: its late sheet at 70 is built.
  EXPECT_NE(DebugLog().find("Frame=82 , Code=0 , (300.000000,-100.000000"), std::string::npos) << DebugLog();
  EXPECT_EQ(ErrorLog(), "");
}

// Paused for ten frames: only the camera and frame-control categories move; the progress frame
// stands and every component is still drawn.
TEST_F(StageRunTest, PauseMovesOnlyCategories4And15) {
  CallLog log;
  int nPass = 0;
  const CRun run = Run(40, [&](CTestPlayStage* pStage) {
    for (int n : {0, 4, 9, 12, 15}) pStage->Request(n, new CProbe(std::to_string(n).c_str(), &log));
    pStage->m_onFrame = [&nPass](CTestPlayStage* p) {
      ++nPass;
      if (nPass == 25) p->SetPause(1);
      if (nPass == 35) p->SetPause(0);
      return 1;
    };
  });
  // A frame's hash without categories 4 and 15.
  auto still = [](CFrameTrace::CFrame frame) {
    frame.aCategories[4].clear();
    frame.aCategories[15].clear();
    frame.nFrame = 0;
    return CFrameTrace::Hash(frame);
  };
  for (int i = 25; i < 34; i++) {  // passes 26 to 34 against pass 25
    EXPECT_EQ(run.frames[i].nProgressFrame, run.frames[24].nProgressFrame) << i;
    EXPECT_EQ(still(run.frames[i]), still(run.frames[24])) << i;
  }
  // The frames of passes 25 to 34 are paused; the 35th counts again.
  EXPECT_EQ(run.frames[24].nProgressFrame, 24);
  EXPECT_EQ(run.frames[34].nProgressFrame, 25);
  EXPECT_EQ(std::count(log.begin(), log.end(), "4"), 40);
  EXPECT_EQ(std::count(log.begin(), log.end(), "15"), 40);
  for (const char* pszFrozen : {"0", "9", "12"}) EXPECT_EQ(std::count(log.begin(), log.end(), pszFrozen), 30) << pszFrozen;
}

// A spawner in category 11 requests four probes during its own move.
TEST_F(StageRunTest, RequestsMoveAtOnceOnlyIntoAnEarlierCategoryOrWhenForced) {
  CallLog log;
  const CRun run = Run(3, [&log](CTestPlayStage* pStage) {
    auto* pSpawner = new CProbe("spawner", &log);
    pSpawner->m_onMove = [&log, pStage](CProbe* pSelf) {
      if (pSelf->GetMoveCount() != 0) return 1;
      log.push_back("|");
      pStage->Request(9, new CProbe("into9from11", &log), 11, 0, 0);
      pStage->Request(12, new CProbe("into12from11", &log), 11, 0, 0);
      pStage->Request(11, new CProbe("into11from11", &log), 11, 0, 0);
      pStage->Request(5, new CProbe("into5", &log), -1, 0, 0);
      pStage->Request(13, new CProbe("forced", &log), -1, 0, 1);
      log.push_back("|");
      return 1;
    };
    pStage->Request(11, pSpawner);
  });
  ASSERT_EQ(run.frames.size(), 3u);
  const CallLog want = {
      "spawner", "|", "into9from11", "forced", "|", "into11from11", "into12from11", "forced",
      "into5", "into9from11", "spawner", "into11from11", "into12from11", "forced",
      "into5", "into9from11", "spawner", "into11from11", "into12from11", "forced"};
  EXPECT_EQ(log, want);
}

// Through the enemy grid: a needle covering two of a drone's cells lists it twice, but its own
// death in the first exchange voids the second; a lance that survives hits it twice in one frame.
TEST_F(StageRunTest, HitExchangesThroughTheGrid) {
  struct Case {
    const char* pszShot;
    int nShieldAfter;
  };
  for (const Case& c : {Case{"Needle", 1}, Case{"Lance", 0}}) {
    SCOPED_TRACE(c.pszShot);
    const CRun run = Run(6, [&c](CTestPlayStage* pStage) {
      pStage->m_onFrame = [&c](CTestPlayStage* p) {
        CGComponent* pDrone = p->GetMoveCategory(9)->GetHead();
        if (p->GetProgressFrame() == 4 && pDrone)
          return p->Fire(c.pszShot, 6, pDrone->GetPos(0) - 1.0f, pDrone->GetPos(1)) ? 1 : 0;
        return 1;
      };
    });
    ASSERT_EQ(run.frames.size(), 6u);
    EXPECT_EQ(Of(run.frames[3], 9, "Drone")[0].nShield, 2);
    EXPECT_EQ(Of(run.frames[4], 9, "Drone").size(), c.nShieldAfter > 0 ? 1u : 0u);
    if (c.nShieldAfter > 0) {
      EXPECT_EQ(Of(run.frames[4], 9, "Drone")[0].nShield, c.nShieldAfter);
    }
    EXPECT_EQ(run.frames[4].aCategories[6].size(), c.nShieldAfter > 0 ? 0u : 1u);
  }
}

// A component that empties every category during its move, in the middle of the fight: the frame
// goes on, the sweep after drawing deletes everyone, and the stage runs on empty until the map
// brings more.
TEST_F(StageRunTest, EveryCategoryDestroyedDuringAFrame) {
  const CRun run = Run(30, [](CTestPlayStage* pStage) {
    auto* pWiper = new CProbe("wiper", nullptr);
    pWiper->m_onMove = [pStage](CProbe* /*pSelf*/) {
      return pStage->GetProgressFrame() == 25 ? pStage->DestroyMoveCategory(-1) : 1;
    };
    pStage->Request(12, pWiper);
    pStage->m_onFrame = [](CTestPlayStage* p) {
      if (p->GetProgressFrame() == 24) p->Fire("Needle", 6, 0, 0);
      return 1;
    };
  });
  ASSERT_EQ(run.frames.size(), 30u);
  EXPECT_GT(run.frames[24].aCategories[9].size(), 0u);
  EXPECT_GT(run.frames[24].aCategories[10].size(), 0u);
  for (const std::vector<CFrameTrace::CComponent>& category : run.frames[25].aCategories)
    EXPECT_EQ(category.size(), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

// A frame that fails before its sweep ends the loop; its record shows the stage as it stands.
TEST_F(StageRunTest, AFailedFrameIsTracedAsTheStageStands) {
  const CRun run = Run(30, [](CTestPlayStage* pStage) {
    pStage->m_onFrame = [](CTestPlayStage* p) { return p->GetProgressFrame() == 5 ? 0 : 1; };
  });
  ASSERT_EQ(run.frames.size(), 6u);
  EXPECT_EQ(run.frames[4].nProgressFrame, 5);
  EXPECT_EQ(run.frames[5].nStageCode, 1);
  EXPECT_EQ(run.frames[5].nProgressFrame, 5);
  EXPECT_EQ(run.frames[5].aCategories[9].size(), 1u);
}

// The game loop changes stages by the code a stage stores: stage 1 asks for 2 in its frame of
// progress 30, stage 2 for 0 in its frame of progress 3, which ends the game.
TEST_F(StageRunTest, TheGameLoopChangesStagesByCodeAndCodeZeroEndsTheGame) {
  const CRun run = Run(100, [](CTestPlayStage* pStage) {
    pStage->m_onFrame = [](CTestPlayStage* p) {
      if (p->m_nCode == 1 && p->GetProgressFrame() == 30) p->SetNextStage(2);
      if (p->m_nCode == 2 && p->GetProgressFrame() == 3) p->SetNextStage(0);
      return 1;
    };
  });
  ASSERT_EQ(run.frames.size(), 35u);
  EXPECT_EQ(run.bQuit, 1);
  // The finishing frame is still the old stage's; the next starts from progress 0.
  EXPECT_EQ(run.frames[30].nStageCode, 1);
  EXPECT_EQ(run.frames[30].nProgressFrame, 31);
  EXPECT_EQ(run.frames[31].nStageCode, 2);
  EXPECT_EQ(run.frames[31].nProgressFrame, 1);
  EXPECT_EQ(run.frames[31].aCategories[9].size(), 0u);
  EXPECT_EQ(run.frames[34].nStageCode, 2);
  EXPECT_EQ(run.frames[34].nProgressFrame, 4);
  // The new stage dispatches its own map from the start.
  EXPECT_EQ(Of(run.frames[33], 9, "Drone").size(), 1u);
  EXPECT_EQ(ErrorLog(), "");
}

// The whole scripted run twice in one process, and once more on the real device: the same trace.
TEST_F(StageRunTest, TheSameRunGivesTheSameTraceTwiceAndOnTheRealDevice) {
  std::vector<std::unique_ptr<CRoadScript>> scripts;
  auto script = [&scripts](CTestPlayStage* pStage) {
    scripts.push_back(std::make_unique<CRoadScript>());
    scripts.back()->Attach(pStage);
    auto onFrame = pStage->m_onFrame;
    pStage->m_onFrame = [onFrame](CTestPlayStage* p) {
      if (p->m_nCode == 1 && p->GetProgressFrame() == 70) p->SetNextStage(2);
      return onFrame(p);
    };
  };
  const CRun first = Run(90, script);
  const CRun second = Run(90, script);
  ASSERT_EQ(first.frames.size(), 90u);
  EXPECT_EQ(first.strTrace, second.strTrace);
  const CRun real = Run(90, script, false);
  EXPECT_EQ(first.strTrace, real.strTrace);
  EXPECT_EQ(first.frames[89].nStageCode, 2);
}

}  // namespace
