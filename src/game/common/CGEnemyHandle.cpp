/*
 * Holds an enemy by address and category number without owning it, and searches the category's
 * links for that address before calling anything on the enemy.
 */
#include "game/common/CGEnemyHandle.h"

#include "framework/core/CGComponent.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"

CGEnemyHandle::CGEnemyHandle() : m_pComponent(nullptr), m_nCategory(-1) {}

void CGEnemyHandle::Set(CGComponent* pComponent, int nCategory) {
  m_pComponent = pComponent;
  m_nCategory = pComponent ? nCategory : -1;
}

void CGEnemyHandle::Reset() { Set(nullptr, -1); }

CGComponent* CGEnemyHandle::Get(CGStage* pStage) const {
  // The link test must come first, because IsExist reads the object and a deleted enemy's address
  // may no longer be read.
  if (!m_pComponent || !IsLinked(pStage)) return nullptr;
  return m_pComponent->IsExist() == 1 ? m_pComponent : nullptr;
}

void CGEnemyHandle::Sweep(CGStage* pStage) {
  if (m_pComponent && !IsLinked(pStage)) Reset();
}

int CGEnemyHandle::IsLinked(CGStage* pStage) const {
  CGFContCategory* pCategory = pStage ? pStage->GetMoveCategory(m_nCategory) : nullptr;
  if (!pCategory) return 0;
  for (CGComponent* p = pCategory->GetHead(); p; p = p->GetNextInCategory())
    if (p == m_pComponent) return 1;
  return 0;
}
