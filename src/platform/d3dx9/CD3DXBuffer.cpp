/*
 * Makes a zero-filled buffer of numBytes bytes for the caller.
 */
#include "platform/d3dx9/CD3DXBuffer.h"

HRESULT D3DXCreateBuffer(DWORD numBytes, ID3DXBuffer** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = new CD3DXBuffer(numBytes);
  return D3D_OK;
}
