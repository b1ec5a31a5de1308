#pragma once
// A primitive in a managed Direct3D vertex buffer and index buffer of a fixed capacity, both made
// at the first vertex: capacity vertices, and eight 32-bit indexes per vertex of capacity. A
// buffer stays locked between the additions and UnLock, and is locked for reading by the reads.

#include "graphics/CPrimitive.h"

class CBPrimitive : public CPrimitive {
 public:
  enum { kUnlocked = 0, kReadLocked = 1, kWriteLocked = 2 };
  static constexpr int kIndexesPerVertex = 8;

  CBPrimitive(DeviceInfo* pDeviceInfo, int nCapacity);
  ~CBPrimitive() override;
  CBPrimitive(const CBPrimitive&) = delete;
  CBPrimitive& operator=(const CBPrimitive&) = delete;

  BOOL Release() override;
  int AddVertex(const DGVertexDesc* pVertex) override;
  int AddIndex(int nVertexIndex) override;
  BOOL SetTexture(CDGTexture* pTexture) override;
  int GetVertexSize() override { return m_nVertexSize; }
  DWORD GetFVF() override { return m_dwFVF; }
  void* GetVertex(int i) override;
  void* GetVertexArray() override;
  void* GetIndexedVertex(int nValue) override;
  int GetIndex(int i) override;
  void* GetIndexArray() override;
  int GetVertexCount() override { return m_nVertexCount; }
  int GetIndexCount() override { return m_nIndexCount; }
  CPrimitive* Duplicate() override;
  BOOL UnLock() override;
  BOOL Draw(DeviceInfo* pDeviceInfo, int nAlpha) override;
  CDGTexture* GetTexture() override { return m_pTexture; }

  virtual BOOL SetDevice(IDirect3DDevice9* pDevice);
  virtual BOOL ReleaseVertexBuffer();
  virtual BOOL ReleaseIndexBuffer();
  virtual BOOL ReadLockVertex();
  virtual BOOL WriteLockVertex();
  virtual BOOL ReadLockIndex();
  virtual BOOL WriteLockIndex();
  virtual BOOL UnLockVertex();
  virtual BOOL UnLockIndex();
  virtual int GetVertexLockState() { return m_nVertexLockState; }
  virtual int GetIndexLockState() { return m_nIndexLockState; }
  // Releases both buffers and keeps the size and format for the next ones.
  virtual BOOL SetVertexFormat(int nVertexSize, DWORD dwFVF);
  virtual BOOL CreateVertexBuffer();
  virtual BOOL CreateIndexBuffer();

 private:
  // Bytes of each buffer; 0 when the capacity or size makes none.
  UINT VertexBufferBytes() const;
  UINT IndexBufferBytes() const;
  BOOL CopyFrom(CBPrimitive& other);

  IDirect3DDevice9* m_pDevice;
  int m_nVertexSize;
  DWORD m_dwFVF;
  int m_nCapacity;
  IDirect3DVertexBuffer9* m_pVertexBuffer;
  void* m_pLockedVertices;
  int m_nVertexLockState;
  int m_nVertexCount;
  IDirect3DIndexBuffer9* m_pIndexBuffer;
  void* m_pLockedIndexes;
  int m_nIndexLockState;
  int m_nIndexCount;
  CDGTexture* m_pTexture;
};
