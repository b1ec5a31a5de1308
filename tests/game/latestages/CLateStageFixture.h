#pragma once
// A late stage built on the real headless device from the game's own data, as the game builds it:
// the game settings at their built-in values (the test changes the ones it needs before the
// stage is made), the player status with the heroine, the media reporting to the window. The
// test drives the stage's script a step at a time and looks at its categories.

#include <memory>
#include <string>
#include <vector>

#include "../CGameScreenFixture.h"
#include "framework/core/CGComponent.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"

class CGComponent;

class CLateStageFixture : public CGameScreenFixture {
 protected:
  CLateStageFixture() : CGameScreenFixture("LateStageTest", "late stage") {
    m_pfnWindowProc = MediaWindowProc;
    m_bMediaWindow = true;
  }
  void SetUp() override;
  void TearDown() override;

  static LRESULT CALLBACK MediaWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // The stage's own Initialize on the test's stage object; 1 or 0.
  int Build(CGStage* pStage);
  // An enemy of the stage's property file requested into category 9 (10 for shots); null when
  // the property is missing.
  CGComponent* AddEnemy(CGStage* pStage, const char* pszProp, int nCategory = CGStage::CATEGORY_ENEMY);
  // The live components of a category whose class is T.
  template <class T>
  static std::vector<T*> Live(CGStage* pStage, int nCategory) {
    std::vector<T*> found;
    for (CGComponent* p = pStage->GetMoveCategory(nCategory)->GetHead(); p; p = p->GetNextInCategory())
      if (T* pT = dynamic_cast<T*>(p); pT && pT->IsExist() != 0) found.push_back(pT);
    return found;
  }
  static int LiveCount(CGStage* pStage, int nCategory);
  // The event frame counted up to n from the step's start.
  static void CountEventFrames(CGStage* pStage, int n);

  std::unique_ptr<CGStage> m_pStage;
};
