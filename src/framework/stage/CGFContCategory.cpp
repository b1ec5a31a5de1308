/*
 * Keeps components in the order they were appended, using link fields inside the components so
 * that no list nodes are allocated. Head, tail and count change together in Append and Remove.
 */
#include "framework/stage/CGFContCategory.h"

#include "framework/core/CGComponent.h"

CGFContCategory::CGFContCategory() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0) {}

CGFContCategory::~CGFContCategory() = default;

// The component must not be in a list already, because its links are overwritten without being
// read.
int CGFContCategory::Append(CGComponent* pComponent) {
  if (!pComponent) return 0;
  pComponent->SetNextInCategory(nullptr);
  pComponent->SetPrevInCategory(m_pTail);
  if (m_pTail) {
    m_pTail->SetNextInCategory(pComponent);
  } else {
    m_pHead = pComponent;
  }
  m_pTail = pComponent;
  m_nCount++;
  return 1;
}

// A component with a previous link is taken to be a member of this list, so call it on the list
// that holds the component.
int CGFContCategory::Remove(CGComponent* pComponent) {
  if (!pComponent) return 0;
  CGComponent* pPrev = pComponent->GetPrevInCategory();
  CGComponent* pNext = pComponent->GetNextInCategory();
  // A component that is not linked here (no links and not the head) is left alone.
  if (!pPrev && m_pHead != pComponent) return 0;
  if (pPrev) {
    pPrev->SetNextInCategory(pNext);
  } else {
    m_pHead = pNext;
  }
  if (pNext) {
    pNext->SetPrevInCategory(pPrev);
  } else {
    m_pTail = pPrev;
  }
  // With its links cleared, a second Remove of the same component is turned away by the test
  // above.
  pComponent->SetNextInCategory(nullptr);
  pComponent->SetPrevInCategory(nullptr);
  m_nCount--;
  return 1;
}

// Walks from the head, so the cost grows with n.
CGComponent* CGFContCategory::GetNth(int n) const {
  if (n < 0) return nullptr;
  CGComponent* pComponent = m_pHead;
  for (int i = 0; i < n && pComponent; i++) pComponent = pComponent->GetNextInCategory();
  return pComponent;
}
