#pragma once
// Reads a DoGA scene (L2P) file into a map: every obj command places its part with the pose its
// block has built so far. A nested block starts with a fresh pose of its own.

#include "foundation/CGStringHash.h"
#include "graphics/CGDoGAReader.h"
#include "graphics/CGL2PElement.h"
#include "graphics/CGMapData.h"
#include "graphics/CGPartsAttribute.h"

class CGL2PParser : public CGDoGAReader {
 public:
  // Deeper blocks fail the file instead of exhausting the stack.
  static constexpr int kMaxBlockDepth = 256;

  CGL2PParser();
  ~CGL2PParser() override;

  int Initialize();
  int Release();
  // The tables and the target stay the caller's.
  int SetPartsAttributeTable(CGStringHash<CGPartsAttribute>* pTable);
  int SetTarget(CGMapData* pTarget);
  // Multiplies every mov value.
  int SetScale(float fScale);
  int Set3DObjectTable(CGStringHash<int>* pTable);
  int Exec() override;

  // i is the first token inside the block; the index after its "}", or -1.
  int OnFram(int i);
  // Each takes the index of its keyword and returns the index after the command, or -1.
  int OnFramLight(int i, CGL2PElement& element);
  int OnFramMov(int i, CGL2PElement& element);
  int OnFramEye(int i, CGL2PElement& element);
  int OnFramRotX(int i, CGL2PElement& element);
  int OnFramRotY(int i, CGL2PElement& element);
  int OnFramRotZ(int i, CGL2PElement& element);
  int OnFramScal(int i, CGL2PElement& element);
  int OnFramObj(int i, CGL2PElement& element);

 private:
  void ResetMembers();
  int OnFram(int i, int depth);
  // "(" angle ")" in degrees, stored in radians; reader names the caller in its lines.
  int ReadRotation(int i, float& radians, const char* reader) const;
  // The token after i that no comment hides, read as a number: its index, or -1.
  int ReadNumber(int i, float& value) const;

  CGStringHash<CGPartsAttribute>* m_pPartsAttributeTable;
  CGMapData* m_pTarget;
  float m_fScale;
  CGStringHash<int>* m_p3DObjectTable;
};
