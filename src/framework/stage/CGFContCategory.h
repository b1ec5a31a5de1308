#pragma once

#include "foundation/CGObject.h"

class CGComponent;

// One move category: a doubly linked list through links kept in the components. It never owns
// or deletes its components; the stage does.
class CGFContCategory : public CGObject {
 public:
  CGFContCategory();
  CGFContCategory(const CGFContCategory&) = delete;
  CGFContCategory& operator=(const CGFContCategory&) = delete;
  ~CGFContCategory() override;

  int Append(CGComponent* pComponent);
  int Remove(CGComponent* pComponent);
  // The n-th component from the head, null when the list is shorter (or n is negative).
  CGComponent* GetNth(int n) const;
  int IsEmpty() const { return m_pHead == nullptr ? 1 : 0; }
  CGComponent* GetHead() const { return m_pHead; }
  CGComponent* GetTail() const { return m_pTail; }
  int GetCount() const { return m_nCount; }

 private:
  CGComponent* m_pHead;
  CGComponent* m_pTail;
  int m_nCount;
};
