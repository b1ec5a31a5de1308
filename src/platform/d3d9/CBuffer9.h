/*
 * Holds the bytes of a vertex or index buffer in one zero-filled block that Lock exposes for
 * writing and CDevice9 reads back through GetBytes when it draws. One template serves both
 * interfaces, with the format word and the description chosen by kind.
 */
#pragma once
// Vertex and index buffers: plain memory, drawn from directly. Locks never touch GL.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/d3d9/Interfaces.h"

template <class Interface>
class CBuffer9 : public CUnknownImpl<Interface> {
 public:
  static constexpr bool kVertex = std::is_same_v<Interface, IDirect3DVertexBuffer9>;

  // formatOrFVF: the FVF of a vertex buffer, the D3DFMT_INDEX16/32 of an index buffer.
  CBuffer9(UINT length, DWORD usage, DWORD formatOrFVF, D3DPOOL pool)
      : m_aryBytes(length, 0), m_dwUsage(usage), m_dwFormat(formatOrFVF), m_pool(pool) {}

  // The size is compared with what is left after the offset, because offset + size could wrap. In
  // a 100-byte buffer, offset 80 with size 20 passes and with size 21 fails. The block is never
  // resized, so the pointer stays good while the buffer lives.
  HRESULT Lock(UINT offset, UINT size, void** data, DWORD) override {
    if (!data) return D3DERR_INVALIDCALL;
    *data = nullptr;
    if (offset > m_aryBytes.size() || size > m_aryBytes.size() - offset) return D3DERR_INVALIDCALL;
    *data = m_aryBytes.data() + offset;
    return D3D_OK;
  }
  HRESULT Unlock() override { return D3D_OK; }

  HRESULT GetDesc(std::conditional_t<kVertex, D3DVERTEXBUFFER_DESC, D3DINDEXBUFFER_DESC>* desc) override {
    if (!desc) return D3DERR_INVALIDCALL;
    if constexpr (kVertex)
      *desc = D3DVERTEXBUFFER_DESC{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, m_dwUsage, m_pool,
                                   GetSize(), m_dwFormat};
    else
      *desc = D3DINDEXBUFFER_DESC{static_cast<D3DFORMAT>(m_dwFormat), D3DRTYPE_INDEXBUFFER, m_dwUsage, m_pool,
                                  GetSize()};
    return D3D_OK;
  }

  const uint8_t* GetBytes() const { return m_aryBytes.data(); }
  UINT GetSize() const { return static_cast<UINT>(m_aryBytes.size()); }
  DWORD GetFormat() const { return m_dwFormat; }

 protected:
  ~CBuffer9() override = default;

 private:
  std::vector<uint8_t> m_aryBytes;
  DWORD m_dwUsage;
  DWORD m_dwFormat;
  D3DPOOL m_pool;
};

typedef CBuffer9<IDirect3DVertexBuffer9> CVertexBuffer9;
typedef CBuffer9<IDirect3DIndexBuffer9> CIndexBuffer9;
