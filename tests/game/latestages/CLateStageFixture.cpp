/*
 * Prepares the global state a late stage needs, builds the stage and gives the tests small tools
 * to add enemies, count live components and advance the event frame. The settings, player status
 * and resources are process-wide, so SetUp and TearDown both reset some of them to keep one test's
 * changes out of the next. m_pStage owns the stage from Build until TearDown or an earlier reset.
 */
#include "CLateStageFixture.h"

#include <time.h>

#include <cstdio>
#include <typeinfo>

#include "foundation/CGSystemConfig.h"
#include "framework/components/CGCmpEnemy.h"
#include "framework/core/CGComponent.h"
#include "framework/data/CGPropManager.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/common/CGCmpTalkScene.h"
#include "media/CDShowControl.h"

LRESULT CALLBACK CLateStageFixture::MediaWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_APP + 1) {
    CDShowControl::OnNotifyWindow(wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

void CLateStageFixture::SetUp() {
  CGameScreenFixture::SetUp();
  // The DoGA folder that Vorlet.cfg names, as the shell reads it at start.
  ASSERT_EQ(CGSystemConfig::GetInstance()->SetPath("Resource/DoGA"), 1);
  CGVorletConfig::ResetSettings();
  // Releasing first makes GetInstance create a new status instead of handing back one left from
  // before.
  CGPlayerStatus::ReleaseInstance();
  ASSERT_NE(CGPlayerStatus::GetInstance(), nullptr);
  CGPlayerStatus::GetInstance()->SetCharacterCode(1);
}

void CLateStageFixture::TearDown() {
  // The stage goes first, while the properties, shared resources and screen it was built on still
  // exist.
  m_pStage.reset();
  CGPropManager::DeleteInstance();
  CGCommonResource::Clear();
  CGCmpTalkScene::ResetFaceSprites();
  CGPlayerStatus::ReleaseInstance();
  CGVorletConfig::ResetSettings();
  CGSystemConfig::ReleaseInstance();
  CGameScreenFixture::TearDown();
}

int CLateStageFixture::Build(CGStage* pStage) {
  // Ownership is taken before Initialize, so a stage that fails to build is still deleted. The
  // caller's new stage is constructed before the old one goes; tests that build twice reset
  // m_pStage first.
  m_pStage.reset(pStage);
  timespec start{}, end{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
  const int nResult = pStage->Initialize();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
  // The main thread's own work of building the stage, without its sleeps on media.
  std::printf("[ figures ] %s built in %.1f ms of main-thread CPU\n", typeid(*pStage).name(),
              (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6);
  return nResult;
}

CGComponent* CLateStageFixture::AddEnemy(CGStage* pStage, const char* pszProp, int nCategory) {
  CGProp* pProp = CGPropManager::GetInstance()->GetProp(pszProp);
  if (!pProp) return nullptr;
  CGComponent* pEnemy = pStage->ConfigureEnemy(pProp, 0);
  if (!pEnemy) return nullptr;
  // A refused request leaves the enemy with this function, which must delete it.
  if (!pStage->Request(nCategory, pEnemy)) {
    delete pEnemy;
    return nullptr;
  }
  return pEnemy;
}

int CLateStageFixture::LiveCount(CGStage* pStage, int nCategory) {
  int n = 0;
  for (CGComponent* p = pStage->GetMoveCategory(nCategory)->GetHead(); p; p = p->GetNextInCategory())
    n += p->IsExist() != 0 ? 1 : 0;
  return n;
}

// n is a target, not an amount: after 120, a call with 121 counts one frame, and a target already
// reached counts none.
void CLateStageFixture::CountEventFrames(CGStage* pStage, int n) {
  while (pStage->GetEventFrame() < n) pStage->CountEventFrame();
}
