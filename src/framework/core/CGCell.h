#pragma once

#include "foundation/CGObject.h"
#include "foundation/CGStringList.h"
#include "foundation/DPtrArray.h"

// A named cell with links to other cells by name. Links are resolved by nothing in this system;
// command records derive from it without using its name or links.
class CGCell : public CGObject {
 public:
  CGCell();
  CGCell(const CGCell&) = delete;
  ~CGCell() override;

  virtual int SetName(const char* pszName);
  virtual const char* GetName() const;
  virtual int AddLinkName(const char* pszName);
  virtual int GetLink(int nIndex) const;
  virtual int ClearLinks();
  virtual int GetLinkCount() const;
  virtual int NameResolve();
  virtual CGCell& operator=(const CGCell& other);

 private:
  char* m_pszName;
  CGStringList m_LinkNames;
  DPtrArray<int> m_aLinks;
};
