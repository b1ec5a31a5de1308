/*
 * Holds its bytes in a vector that keeps one size from construction on, so the pointer handed out
 * stays valid until the buffer is destroyed.
 */
#pragma once
// A D3DX buffer: bytes in memory, zero-filled when made.

#include <cstdint>
#include <vector>

#include "platform/d3dx9/Mesh.h"

class CD3DXBuffer : public CUnknownImpl<ID3DXBuffer> {
 public:
  explicit CD3DXBuffer(DWORD size) : m_aryBytes(size, 0) {}

  LPVOID GetBufferPointer() override { return m_aryBytes.data(); }
  DWORD GetBufferSize() override { return static_cast<DWORD>(m_aryBytes.size()); }

 protected:
  ~CD3DXBuffer() override = default;

 private:
  std::vector<uint8_t> m_aryBytes;
};
