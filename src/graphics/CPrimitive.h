#pragma once
// A list of vertices, and optionally of vertex indexes, drawn as points, lines or triangles with
// one texture. CAPrimitive keeps its data in memory, CBPrimitive in Direct3D buffers; a 3D object
// holds any number of both, and every 2D quad is a CAPrimitive.

#include "foundation/CGObject.h"
#include "graphics/DGVertexDesc.h"
#include "graphics/DeviceInfo.h"

class CDGTexture;

class CPrimitive : public CGObject {
 public:
  // The primitive types, as Direct3D numbers them.
  enum { kPointList = 1, kLineList = 2, kLineStrip = 3, kTriangleList = 4 };

  CPrimitive();
  ~CPrimitive() override;

  // Writes the alpha into the top byte of the diffuse colour of every vertex of pVertices, laid
  // out as this primitive's vertices are.
  virtual BOOL SetAlpha(void* pVertices, int nAlpha);
  // The type is checked only when drawing.
  virtual BOOL SetPrimitiveType(int nType);
  virtual BOOL SetPointSize(float fSize);

  virtual BOOL Release() = 0;
  // The new vertex's number, or -1.
  virtual int AddVertex(const DGVertexDesc* pVertex) = 0;
  // The index's position, or -1.
  virtual int AddIndex(int nVertexIndex) = 0;
  virtual BOOL SetTexture(CDGTexture* pTexture) = 0;
  virtual int GetVertexSize() = 0;
  virtual DWORD GetFVF() = 0;
  virtual void* GetVertex(int i) = 0;
  virtual void* GetVertexArray() = 0;
  virtual void* GetIndexedVertex(int nValue) = 0;
  virtual int GetIndex(int i) = 0;
  virtual void* GetIndexArray() = 0;
  virtual int GetVertexCount() = 0;
  virtual int GetIndexCount() = 0;
  // A new primitive holding copies of this one's vertices and indexes; null on failure.
  virtual CPrimitive* Duplicate() = 0;
  // Ends the writing of vertices and indexes.
  virtual BOOL UnLock() = 0;
  // The caller has set the primitive's vertex format on the device. An alpha other than 255
  // replaces the vertices' own for the draw, and 255 is written back afterwards.
  virtual BOOL Draw(DeviceInfo* pDeviceInfo, int nAlpha) = 0;

  int GetPrimitiveType() const { return m_nType; }
  float GetPointSize() const { return m_fPointSize; }
  virtual CDGTexture* GetTexture() = 0;

 protected:
  // How a draw of n vertices (or indexes) goes to the device; false for a type that is none of
  // the four.
  bool GetDrawCall(int nCount, D3DPRIMITIVETYPE* pType, UINT* puPrimitives) const;
  // Binds the texture to stage 0 unless it is already the current one; false when the device
  // refuses it.
  static bool BindTexture(DeviceInfo* pDeviceInfo, CDGTexture* pTexture);
  // Textured point lists draw each point as a square of the point size.
  void BeginPointSprites(IDirect3DDevice9* pDevice) const;
  static void EndPointSprites(IDirect3DDevice9* pDevice);

 private:
  int m_nType;
  float m_fPointSize;
};
