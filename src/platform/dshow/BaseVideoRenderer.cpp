/*
 * Gives media types their own copy of the format block and a renderer its default answers. A
 * derived renderer has to supply CheckMediaType and DoRenderSample; by default SetMediaType agrees
 * to the type and the first sample is drawn like the later ones.
 */
#include "platform/dshow/BaseVideoRenderer.h"

#include <cstdlib>
#include <cstring>

#include "platform/dshow/Pin.h"
#include "platform/dshow/WideText.h"

// The null pbFormat matters: SetFormat and the destructor free that pointer.
CMediaType::CMediaType() {
  std::memset(static_cast<AM_MEDIA_TYPE*>(this), 0, sizeof(AM_MEDIA_TYPE));
}

CMediaType::CMediaType(const CMediaType& other) : CMediaType() { *this = other; }

// The struct copy would overwrite our block's pointer with the other's. Ours is put back first, so
// that SetFormat frees it and makes a separate copy.
CMediaType& CMediaType::operator=(const CMediaType& other) {
  if (this == &other) return *this;
  BYTE* keep = pbFormat;
  ULONG keepLength = cbFormat;
  *static_cast<AM_MEDIA_TYPE*>(this) = other;
  pbFormat = keep;
  cbFormat = keepLength;
  SetFormat(other.pbFormat, other.cbFormat);
  return *this;
}

CMediaType::~CMediaType() { std::free(pbFormat); }

// The old block is freed before the copy, so format must not point into it.
bool CMediaType::SetFormat(const void* format, ULONG length) {
  std::free(pbFormat);
  pbFormat = nullptr;
  cbFormat = 0;
  if (!format || length == 0) return true;
  pbFormat = static_cast<BYTE*>(std::malloc(length));
  if (!pbFormat) return false;
  std::memcpy(pbFormat, format, length);
  cbFormat = length;
  return true;
}

CBaseVideoRenderer::CBaseVideoRenderer(REFCLSID renderClass, const char*, LPUNKNOWN, HRESULT* phr)
    : m_clsid(renderClass) {
  if (phr) *phr = S_OK;
}

CBaseVideoRenderer::~CBaseVideoRenderer() = default;

HRESULT CBaseVideoRenderer::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IBaseFilter) {
    *ppv = static_cast<IBaseFilter*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT CBaseVideoRenderer::FindPin(LPCWSTR Id, IPin** ppPin) {
  if (!ppPin) return E_POINTER;
  *ppPin = nullptr;
  if (!Id || !WideEqualsAscii(Id, "In")) return VFW_E_NOT_FOUND;
  *ppPin = new Pin(this, -1);
  return S_OK;
}

HRESULT CBaseVideoRenderer::SetMediaType(const CMediaType*) { return S_OK; }

void CBaseVideoRenderer::OnReceiveFirstSample(IMediaSample* pMediaSample) {
  DoRenderSample(pMediaSample);
}
