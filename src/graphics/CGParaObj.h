#pragma once
// The triangles of one DoGA parts file, in reading order. Copies are deep.

#include "foundation/CGObject.h"
#include "foundation/DPtrArray.h"
#include "graphics/CGParaPoly.h"
#include "platform/D3DX9.h"

class CGParaObj : public CGObject {
 public:
  CGParaObj();
  CGParaObj(const CGParaObj& other);
  ~CGParaObj() override;
  CGParaObj& operator=(const CGParaObj& other);

  int Initialize();
  // Takes ownership; -1 with nothing stored (the caller keeps the triangle) when the array is full.
  int PushParaPoly(CGParaPoly* pPoly);
  int GetParaPolyCount() const { return m_aParaPoly.GetCount(); }
  CGParaPoly* GetParaPoly(int i) const;
  int CopyMembers(const CGParaObj& other);
  int Scaling(float factor);
  // Each vertex v becomes v times the transpose of the upper 3 x 3 block, plus the translation row.
  // Boxes and normals are left as they were.
  int Transform(const D3DXMATRIX& m);

 private:
  DPtrArray<CGParaPoly> m_aParaPoly;
};
