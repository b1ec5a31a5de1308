// The stage's draw pass and Initialize on the recording device of the process's graphics object.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StageTestSupport.h"
#include "foundation/CGScreenMode.h"
#include "framework/components/CGCmpScript.h"
#include "framework/core/CGComSet.h"
#include "framework/drawers/CGDrawer.h"
#include "graphics/CDGControl.h"
#include "platform/Win32.h"
#include "platform/testing.h"

namespace {

LRESULT CALLBACK TestWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Each test gets a small popup window and the process-wide CDGControl initialised over a recording
// device. m_pDG is only borrowed: TearDown frees it through DeleteInstance, so a test must not
// delete it.
class StageDrawTest : public CStageTest {
 protected:
  void SetUp() override {
    CStageTest::SetUp();
    // Every test registers the same class name, and RegisterClassExA returns 0 for a name that is
    // still registered, so the window state is reset before the registration below.
    Win32_Test_Reset();
    D3D9Testing::Reset();
    WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, TestWindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                            nullptr, nullptr, "StageDrawTest", nullptr};
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    m_hWnd = CreateWindowExA(0, "StageDrawTest", "stage draw test", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    // Switched on before Initialize, so that the device the graphics object ends up with is one
    // whose calls can be read back in Calls.
    D3D9Testing::UseRecordingDevice(true);
    m_pDG = CDGControl::GetInstance();
    ASSERT_EQ(m_pDG->Initialize(m_hWnd, FALSE, 64, 48, 60, 0, FALSE, FALSE, FALSE, nullptr), TRUE) << ErrorLog();
  }
  void TearDown() override {
    // The graphics object goes first, while the window and device layer it was set up on still
    // stand; the resets and the base fixture follow.
    CDGControl::DeleteInstance();
    CGScreenMode::ReleaseInstance();
    D3D9Testing::Reset();
    Win32_Test_Reset();
    CStageTest::TearDown();
  }
  // The device calls since the last look, of the named methods only.
  std::vector<std::string> Calls(const std::vector<std::string>& methods) {
    IDirect3DDevice9* pDevice = m_pDG->GetDeviceInfo()->m_pD3DDevice;
    std::vector<std::string> calls;
    for (const std::string& call : *D3D9Testing::GetRecordedCalls(pDevice)) {
      // Cuts the record at its first parenthesis, so arguments play no part in the comparison. A
      // record without one is kept whole.
      const std::string method = call.substr(0, call.find('('));
      if (std::find(methods.begin(), methods.end(), method) != methods.end()) calls.push_back(method);
    }
    // Drops the whole recording, including calls the caller did not name, so a second look starts
    // from here.
    D3D9Testing::ClearRecording(pDevice);
    return calls;
  }

  HWND m_hWnd = nullptr;
  CDGControl* m_pDG = nullptr;
};

TEST_F(StageDrawTest, LayersDrawInOrderSkippingTheDeadAndSortingLayer17) {
  CTestStage stage;
  CallLog log;
  struct Placed {
    const char* name;
    std::vector<int> layers;
    float fKey;
  };
  // Layer 17 is drawn by falling sort key, so 5, 2, 1 gives high, mid, low although low was
  // requested first. The dead one has the highest key and would lead layer 17 if it were not
  // skipped.
  const std::vector<Placed> placed = {
      {"ui", {28}, 0}, {"low", {17}, 1}, {"high", {17, 3}, 5}, {"mid", {17}, 2}, {"dead", {3, 17}, 9}};
  for (const Placed& p : placed) {
    auto* pProbe = new CProbe(p.name, &log);
    pProbe->m_Layers = p.layers;
    pProbe->SetSortKey(p.fKey);
    stage.Request(12, pProbe);
  }
  ASSERT_EQ(stage.DrawQueue(), 1);
  // Killed after queueing: the draw passes over it.
  stage.GetMoveCategory(12)->GetNth(4)->SetExist(0);
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  ASSERT_EQ(stage.Draw(16), 1);
  EXPECT_EQ(log, (CallLog{"high@3", "high@17", "mid@17", "low@17", "ui@28"}));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageDrawTest, EveryLayerSetsTheViewportAndClearsZWhereItsTableSays) {
  CTestStage stage;
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  // Naming no method returns nothing but still empties the recording. What StartToDraw recorded is
  // gone, so the first Clear expected below has to come from Draw itself.
  Calls({});
  ASSERT_EQ(stage.Draw(16), 1);
  const std::vector<std::string> calls = Calls({"SetViewport", "Clear"});
  // The frame's clear, then per layer its viewport and, on the Z-clear layers, the Z clear.
  std::vector<std::string> want = {"Clear"};
  // The stage holds no components, so this sequence is owed even by empty layers. Layer 0, for
  // example, adds SetViewport and Clear, layer 1 only SetViewport.
  for (int n = 0; n < CGStage::DRAW_LAYER_COUNT; n++) {
    want.push_back("SetViewport");
    if (CGStage::IsClearZLayer(n)) want.push_back("Clear");
  }
  EXPECT_EQ(calls, want);
}

// Notes the render settings each layer draws under.
class CStateProbe : public CProbe {
 public:
  explicit CStateProbe(std::string* pText) : CProbe("state", nullptr), m_pText(pText) {
    // Joins every layer, so one probe samples the settings of the whole pass in layer order.
    for (int n = 0; n < CGStage::DRAW_LAYER_COUNT; n++) m_Layers.push_back(n);
  }
  // Appends three digits and a space per layer, which puts the entry of layer n at character 4 *
  // n. The text belongs to the test and must outlive the last draw.
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) override {
    CDGControl* pDG = CDGControl::GetInstance();
    *m_pText += std::to_string(pDG->GetZBufferMode()) + std::to_string(pDG->GetCullMode()) +
                std::to_string(pDG->GetLightingState()) + " ";
    return 1;
  }
  std::string* m_pText;
};

TEST_F(StageDrawTest, EachLayerDrawsUnderTheSettingsOfItsTable) {
  CTestStage stage;
  std::string text;
  stage.Request(12, new CStateProbe(&text));
  ASSERT_EQ(stage.DrawQueue(), 1);
  // Lighting starts on, so a 0 in the third digit can only come from the layer's own setting.
  m_pDG->SetLightingState(TRUE);
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  ASSERT_EQ(stage.Draw(16), 1);
  // Z test, culling and lighting per layer, 0 to 29.
  std::string want;
  for (int n = 0; n < CGStage::DRAW_LAYER_COUNT; n++) {
    want += std::string(CGStage::IsNoZBufferLayer(n) ? "0" : "1") + (CGStage::IsNoCullLayer(n) ? "0" : "1") +
            (CGStage::IsUnlitLayer(n) ? "0" : "1") + " ";
  }
  EXPECT_EQ(text, want);
  // The loop takes its expectation from the stage's own tables; this literal pins three layers
  // independently. Layer 16 has only lighting on, 17 has Z test and culling, 18 has none of the
  // three.
  EXPECT_EQ(text.substr(16 * 4, 12), "001 110 000 ");  // layers 16, 17 and 18
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageDrawTest, UnlitLayersGiveTheLightingBack) {
  CTestStage stage;
  auto* pProbe = new CProbe("p", nullptr);
  // Both layers are in the unlit table, so Draw has to turn lighting off for them and still leave
  // the caller's TRUE behind.
  pProbe->m_Layers = {4, 14};
  stage.Request(12, pProbe);
  stage.DrawQueue();
  m_pDG->SetLightingState(TRUE);
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  ASSERT_EQ(stage.Draw(16), 1);
  EXPECT_EQ(m_pDG->GetLightingState(), TRUE);
}

// Notes the lighting state it draws under.
class CLightingDrawer : public CGDrawer {
 public:
  explicit CLightingDrawer(std::vector<int>* pStates) : m_pStates(pStates) {}
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) override {
    m_pStates->push_back(CDGControl::GetInstance()->GetLightingState());
    return 1;
  }
  std::vector<int>* m_pStates;
};

// Hit in the frame's checks, the component draws unlit in that frame and lit again after the next
// Move.
TEST_F(StageDrawTest, AHitComponentDrawsUnlitInTheFrameOfTheHit) {
  CTestStage stage;
  std::vector<int> states;
  auto* pEnemy = new CGCmpScript();
  pEnemy->SetShield(10);
  // Layer 13 is a lit layer, so a FALSE noted there comes from the hit and not from the layer. The
  // shield of 10 outlasts the damage of 1, so the enemy is still alive to be drawn.
  pEnemy->AddDrawLayer(13);
  pEnemy->AddDrawer(new CLightingDrawer(&states));
  stage.Request(9, pEnemy);
  m_pDG->SetLightingState(TRUE);
  // Runs the steps in frame order, with the hit between Move and DrawQueue. An ASSERT in here
  // leaves only the lambda, so the second frame runs even when the first has failed.
  auto frame = [&](bool bHit) {
    ASSERT_EQ(stage.Move(16), 1);
    if (bHit) {
      CGComSetList list(10);
      list.AddOwned(CreateComSet_Damage(1));
      ASSERT_EQ(pEnemy->DoEffect(&list), 1);
    }
    ASSERT_EQ(stage.DrawQueue(), 1);
    ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
    ASSERT_EQ(stage.Draw(16), 1);
    ASSERT_EQ(m_pDG->EndToDraw(), TRUE);
    ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  };
  frame(true);
  frame(false);
  EXPECT_EQ(states, (std::vector<int>{FALSE, TRUE}));
  EXPECT_EQ(m_pDG->GetLightingState(), TRUE);
}

TEST_F(StageDrawTest, InitializeAddsCategoriesLayersAndTheDebugFont) {
  CTestStage stage;
  // A CTestStage already has its categories and layers when constructed. Releasing them first
  // makes the counts below the work of Initialize alone.
  stage.Release();
  ASSERT_EQ(stage.Initialize(), 1) << ErrorLog() << DebugLog();
  EXPECT_EQ(stage.GetMoveCategoryCount(), 16);
  EXPECT_EQ(stage.GetDrawLayerCount(), 30);
  EXPECT_GE(stage.GetDebugFont(), 0);
  EXPECT_EQ(stage.GetProgressFrame(), 0);
  EXPECT_EQ(stage.DrawFrameCount(), 1);
  // A component shows its debug lines with the stage's font.
  auto* pProbe = new CProbe("p", nullptr);
  // Set before Request, because a component takes over the stage's debug setting as it enters.
  stage.SetDebugInfo(1);
  stage.Request(9, pProbe);
  EXPECT_EQ(pProbe->DrawDebugInfo(4, 4), 1);
}

TEST_F(StageDrawTest, InitializeRegistersItsGridsOverTheViewAndDestructionUnregistersThem) {
  // On the heap, so that the test decides when the destructor runs and can look at the grid
  // registry afterwards.
  auto* pStage = new CTestStage();
  pStage->Release();
  ASSERT_EQ(pStage->Initialize(), 1);
  EXPECT_EQ(CGBGMesh::GetRegistered(9), pStage->GetEnemyGrid());
  EXPECT_EQ(CGBGMesh::GetRegistered(10), pStage->GetEneShotGrid());
  // 20 columns of 32 cover the width of 640, and 20 rows of 24 the height of 480.
  EXPECT_EQ(pStage->GetEnemyGrid()->GetColumnCount(), 20);
  EXPECT_EQ(pStage->GetEnemyGrid()->GetRowCount(), 20);
  // The default view of 640 x 480: cells of 32 x 24 from (-320, -240).
  EXPECT_EQ(pStage->GetEnemyGrid()->GetCellWidth(), 32.0f);
  EXPECT_EQ(pStage->GetEneShotGrid()->GetCellHeight(), 24.0f);
  // Again, after a Release: the grids start over.
  ASSERT_EQ(pStage->Release(), 1);
  ASSERT_EQ(pStage->Initialize(), 1);
  // Still 20 columns and 16 categories: a second Initialize builds anew instead of adding to what
  // the first one made.
  EXPECT_EQ(pStage->GetEnemyGrid()->GetColumnCount(), 20);
  EXPECT_EQ(pStage->GetMoveCategoryCount(), 16);
  delete pStage;
  EXPECT_EQ(CGBGMesh::GetRegistered(9), nullptr);
  EXPECT_EQ(CGBGMesh::GetRegistered(10), nullptr);
}

}  // namespace
