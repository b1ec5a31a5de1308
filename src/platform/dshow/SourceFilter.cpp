/*
 * Exposes the video streams of an opened file as pins that a graph looks up by name.
 */
#include "platform/dshow/SourceFilter.h"

#include <cstdio>

#include "platform/dshow/Pin.h"
#include "platform/dshow/WideText.h"

HRESULT SourceFilter::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IBaseFilter) {
    *ppv = static_cast<IBaseFilter*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// The number in the name counts video streams, not file streams: with audio at 0 and video at 1,
// "Raw Video 0" yields a pin carrying stream 1. The pin holds a reference to this filter.
HRESULT SourceFilter::FindPin(LPCWSTR Id, IPin** ppPin) {
  if (!ppPin) return E_POINTER;
  *ppPin = nullptr;
  if (!Id || !m_file) return VFW_E_NOT_FOUND;
  std::vector<int> video = m_file->Streams(MediaFile::Kind::Video);
  for (size_t i = 0; i < video.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof(name), "Raw Video %zu", i);
    if (WideEqualsAscii(Id, name)) {
      *ppPin = new Pin(this, video[i]);
      return S_OK;
    }
  }
  return VFW_E_NOT_FOUND;
}
