#pragma once
// The scenery on the recording device: a stage with its categories, a main camera in category 4,
// a stand-in ship in category 1, flat plates as 3D objects, chip maps of those plates, the input
// device on the arrow keys, and frames run as the common stage runs them (script, move, count).

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../framework/drawers/DrawTestSupport.h"
#include "framework/components/CGCmpCamera.h"
#include "game/common/CGCmpStageBackBall.h"
#include "graphics/CGChipMap.h"
#include "media/DICONTROL.h"

class CSceneryStage : public CGStage {
 public:
  CSceneryStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
  }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  int Count(int n) const { return GetMoveCategory(n) ? GetMoveCategory(n)->GetCount() : -1; }
};

// A component that only stands somewhere: the player ship as the back balls see it.
class CStandIn : public CGComponent {
 public:
  int Draw(DWORD, float, int) override { return 1; }
  int DrawQueue() override { return 1; }
};

class CSceneryTest : public CDrawTest {
 protected:
  void SetUp() override {
    CDrawTest::SetUp();
    Start(true);
    m_pStage = std::make_unique<CSceneryStage>();
    m_pCamera = new CGCmpCamera();
    ASSERT_EQ(m_pCamera->Initialize(), 1);
    ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_CAMERA, m_pCamera), 1);
    const BYTE abyNone[DI_BUTTON_MAX] = {};
    g_DIControl.OpenJoystick(0);
    g_DIControl.SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, abyNone);
    g_DIControl.ClearState();
    Keys({});
  }
  void TearDown() override {
    g_DIControl.ClearState();
    m_pStage.reset();
    CDrawTest::TearDown();
  }

  // The stand-in ship at height y, in category 1.
  CGComponent* AddJiki(float fY) {
    CStandIn* pJiki = new CStandIn();
    pJiki->Initialize();
    pJiki->SetPos(0.0f, fY, 0.0f);
    EXPECT_EQ(m_pStage->Request(CGStage::CATEGORY_JIKI, pJiki), 1);
    return pJiki;
  }
  // The ball initialised on the stage, not in a category: the test moves it.
  template <class T>
  std::unique_ptr<T> MakeBall() {
    auto pBall = std::make_unique<T>();
    pBall->SetStage(m_pStage.get());
    EXPECT_EQ(pBall->Initialize(), 1);
    return pBall;
  }
  // A map of nLines lines of nChips chips of 64 x 64, nRing lines shown, every chip the object.
  void MakeMap(CGChipMap* pMap, int nObject, int nChips = 3, int nRing = 3, int nLines = 8) {
    ASSERT_EQ(pMap->SetDispSize(nChips, nRing), 1);
    pMap->SetChipSize(64.0f, 64.0f);
    for (int k = 0; k < nLines; k++) {
      ASSERT_EQ(pMap->AddLine(0), k);
      for (int c = 0; c < nChips; c++) pMap->SetData(k, c, nObject);
    }
    ASSERT_EQ(pMap->SetData(0), 1);
    for (int i = 1; i < nRing; i++) pMap->MoveCursor();
  }
  // One frame as the common stage runs it: the script, the ball's Move, the event frame's count.
  int Frame(CGComponent* pBall, const std::function<void()>& script = {}) {
    if (script) script();
    const int nResult = pBall->Move(16, 1.0f);
    m_pStage->CountEventFrame();
    return nResult;
  }
  // Frames until the predicate holds; the frames run, or -1 when it never did within nMax.
  int RunUntil(CGComponent* pBall, const std::function<bool()>& done, int nMax) {
    for (int n = 0; n < nMax; n++) {
      if (done()) return n;
      if (!Frame(pBall)) return -1;
    }
    return done() ? nMax : -1;
  }
  // The arrow keys held in the next input update.
  static void Keys(const std::vector<BYTE>& down) {
    for (BYTE vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) {
      const bool bDown = std::find(down.begin(), down.end(), vk) != down.end();
      Win32_Test_SetKeyState(vk, bDown, bDown);
    }
    g_DIControl.Update();
  }

  std::unique_ptr<CSceneryStage> m_pStage;
  CGCmpCamera* m_pCamera = nullptr;
};
