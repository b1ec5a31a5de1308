#pragma once
// A primitive in ordinary memory, drawn with the user-pointer draw calls. The vertices lie back
// to back in one byte block; all of them share the size and format of the first.

#include <cstdint>

#include "foundation/DArray.h"
#include "graphics/CPrimitive.h"

class CAPrimitive : public CPrimitive {
 public:
  CAPrimitive();
  ~CAPrimitive() override;
  CAPrimitive(const CAPrimitive&) = delete;
  CAPrimitive& operator=(const CAPrimitive&) = delete;

  BOOL Release() override;
  int AddVertex(const DGVertexDesc* pVertex) override;
  int AddIndex(int nVertexIndex) override;
  BOOL SetTexture(CDGTexture* pTexture) override;
  int GetVertexSize() override { return m_nVertexSize; }
  DWORD GetFVF() override { return m_dwFVF; }
  void* GetVertex(int i) override;
  void* GetVertexArray() override { return m_pbyVertices; }
  void* GetIndexedVertex(int nValue) override;
  int GetIndex(int i) override;
  void* GetIndexArray() override;
  int GetVertexCount() override { return m_nVertexCount; }
  int GetIndexCount() override { return m_aryIndexes.GetCount(); }
  CPrimitive* Duplicate() override;
  BOOL UnLock() override { return TRUE; }
  BOOL Draw(DeviceInfo* pDeviceInfo, int nAlpha) override;
  CDGTexture* GetTexture() override { return m_pTexture; }

  // Replaces vertex i; the 2D quads rewrite their six vertices this way on every draw.
  virtual BOOL SetVertex(int i, const DGVertexDesc* pVertex);

 private:
  // 0 with its line when the vertex does not fit the ones already held.
  BOOL CheckVertex(const char* pszOperation, const DGVertexDesc* pVertex) const;
  // Appends the bytes, growing the block by whole steps; false when memory runs out.
  bool AppendBytes(const void* pData, int nSize);
  BOOL CopyFrom(const CAPrimitive& other);

  int m_nVertexSize;
  DWORD m_dwFVF;
  uint8_t* m_pbyVertices;
  int m_nByteCount;
  int m_nByteCapacity;
  DArray<int> m_aryIndexes;
  int m_nVertexCount;
  CDGTexture* m_pTexture;
};
