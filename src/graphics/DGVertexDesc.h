#pragma once
// One vertex handed to the primitive operations: its size, its flexible vertex format and its bytes.

#include "platform/win32/Types.h"

struct DGVertexDesc {
  int m_nVertexSize;
  DWORD m_dwFVF;
  const void* m_pData;
};
