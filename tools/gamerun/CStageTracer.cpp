/*
 * Takes a snapshot of the stage at the sweep and hands it out when the pass ends. OnFrameSwept
 * fills m_Swept and sets m_bSwept; OnPassEnd consumes both, or reads the stage directly if no
 * sweep came. The tracer also follows the stage code from one stage to the next, since it is
 * passed into Read rather than asked of the stage.
 */
#include "CStageTracer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "framework/components/CGCmpScript.h"
#include "framework/data/CGProp.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGGame.h"
#include "framework/stage/CGStage.h"

CStageTracer::CStageTracer(const int* pnFirstStageCode)
    : m_pnFirstStageCode(pnFirstStageCode), m_nStageCode(-1), m_bSwept(false) {}

int CStageTracer::StageCode() const {
  if (m_nStageCode != -1) return m_nStageCode;
  return m_pnFirstStageCode ? *m_pnFirstStageCode : 0;
}

void CStageTracer::OnFrameSwept(CGGame* pGame) {
  CGStage* pStage = pGame ? pGame->GetStage() : nullptr;
  // Read appends components and returns early on a null stage, so the record must start empty.
  m_Swept = CFrameTrace::CFrame();
  Read(pStage, StageCode(), m_Swept);
  m_bSwept = true;
  // Must follow Read: this frame still belongs to the finished stage, and the new code applies
  // from the next reading.
  if (pStage && pStage->IsFinished() == 1) m_nStageCode = pStage->GetNextStage();
}

CFrameTrace::CFrame CStageTracer::OnPassEnd(CGGame* pGame, int nFrame) {
  CFrameTrace::CFrame frame;
  if (m_bSwept) {
    frame = m_Swept;
  } else {
    Read(pGame ? pGame->GetStage() : nullptr, StageCode(), frame);
  }
  frame.nFrame = nFrame;
  m_Swept = CFrameTrace::CFrame();
  // Without this reset, a later pass that ends before its sweep would repeat the old snapshot.
  m_bSwept = false;
  return frame;
}

std::string CStageTracer::ClassName(const CGComponent* pComponent) {
  const char* pszMangled = typeid(*pComponent).name();
  int nStatus = 0;
  char* pszName = abi::__cxa_demangle(pszMangled, nullptr, nullptr, &nStatus);
  std::string strName = nStatus == 0 && pszName ? pszName : pszMangled;
  // __cxa_demangle allocates the name with malloc, so it is released here after the copy; free
  // accepts null when demangling failed.
  free(pszName);
  return strName;
}

void CStageTracer::Read(CGStage* pStage, int nStageCode, CFrameTrace::CFrame& frame) {
  if (!pStage) return;
  frame.nStageCode = nStageCode;
  frame.nProgressFrame = pStage->GetProgressFrame();
  frame.nEventStep = pStage->GetEventStep();
  for (int n = 0; n < CFrameTrace::CATEGORY_COUNT; n++) {
    const CGFContCategory* pCategory = pStage->GetMoveCategory(n);
    if (!pCategory) continue;
    for (CGComponent* p = pCategory->GetHead(); p; p = p->GetNextInCategory()) {
      if (p->IsExist() == 0) continue;
      CFrameTrace::CComponent component;
      component.strClass = ClassName(p);
      // Other components keep an empty property name and a shield of 0.
      if (CGCmpScript* pScript = dynamic_cast<CGCmpScript*>(p)) {
        const CGProp* pProp = pScript->GetProp();
        if (pProp && pProp->GetName().GetString()) component.strProp = pProp->GetName().GetString();
        component.nShield = pScript->GetShield();
      }
      component.fX = p->GetPos(0);
      component.fY = p->GetPos(1);
      component.fZ = p->GetPos(2);
      component.fAlpha = p->GetAlpha();
      component.bExist = p->IsExist();
      frame.aCategories[n].push_back(component);
    }
  }
}
