#pragma once
// One DoGA scene made drawable: a named list of placed parts, in the order they were added.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.
// Copies are deep.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DPtrArray.h"
#include "graphics/CGMapElement.h"

class CGMapData : public CGObject {
 public:
  CGMapData();
  CGMapData(const CGMapData& other);
  ~CGMapData() override;
  CGMapData& operator=(const CGMapData& other);

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  // An empty name and no elements.
  int Initialize();
  // No elements; the name stays.
  int ClearMapElements();
  int Release();
  // Appends a copy; 0 with nothing stored when it cannot be made.
  int AddMapElement(const CGMapElement& element);
  // Null outside 0 to count - 1.
  CGMapElement* GetMapElement(int i) const;
  int GetMapElementCount() const { return m_aMapElement.GetCount(); }
  // Every element with the matrix and alpha, in order; one that fails is logged by its index and
  // the rest still draw. Always 1.
  int Draw(const D3DXMATRIX& matrix, int nAlpha) const;

 private:
  CGString m_strName;
  DPtrArray<CGMapElement> m_aMapElement;
};
