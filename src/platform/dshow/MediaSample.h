#pragma once
// The sample a renderer receives: one converted frame in a buffer the graph reuses.

#include <vector>

#include "platform/dshow/Interfaces.h"

class MediaSample : public CUnknownImpl<IMediaSample> {
 public:
  explicit MediaSample(size_t size) : m_buffer(size) {}

  HRESULT GetPointer(BYTE** ppBuffer) override {
    if (!ppBuffer) return E_POINTER;
    *ppBuffer = m_buffer.data();
    return S_OK;
  }
  LONG GetSize() override { return static_cast<LONG>(m_buffer.size()); }
  LONG GetActualDataLength() override { return static_cast<LONG>(m_buffer.size()); }

  BYTE* Data() { return m_buffer.data(); }

 protected:
  ~MediaSample() override = default;

 private:
  std::vector<BYTE> m_buffer;
};
