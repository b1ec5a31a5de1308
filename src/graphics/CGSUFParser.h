#pragma once
// Reads a DoGA parts (SUF) file into triangles: every polygon of every object becomes a fan of
// CGParaPoly in one target CGParaObj.

#include "foundation/CGString.h"
#include "foundation/DArray.h"
#include "graphics/CGDoGAReader.h"
#include "graphics/CGParaObj.h"
#include "platform/D3DX9.h"

class CGSUFParser : public CGDoGAReader {
 public:
  CGSUFParser();
  ~CGSUFParser() override;

  int Initialize();
  int Release();
  int SetTarget(CGParaObj* pTarget);
  int Exec() override;

  int OnObjSuf(int i);
  int OnObjSufAtr(int i);
  int OnObjSufPrim(int i);
  int OnObjSufPrimPoly(int i);
  int OnObjSufPrimUVPoly(int i);
  int OnObjSufPrimUVShade(int i);
  int AddParaPolyToParaObj(const CGString& attribute, const DArray<D3DXVECTOR3>& vertices);

 private:
  void ResetMembers();
  // A token that no comment hides and whose text is not empty, its index in at; or null.
  const CGParseToken* ReadToken(int i, int& at) const;
  // "(" then vertices of numbersPerVertex numbers up to ")"; reader names the caller in its lines.
  int ReadPolygon(int i, int numbersPerVertex, const char* reader);

  CGParaObj* m_pTarget;
  CGString m_strAttribute;
};
