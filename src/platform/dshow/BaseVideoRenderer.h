#pragma once
// The video renderer base the game derives its texture renderer from. The graph offers a video
// stream in its native type first, then in the RGB types its colour converter makes; the first
// type CheckMediaType accepts is set with SetMediaType, and every decoded frame then arrives in
// DoRenderSample on the graph's streaming thread.

#include "platform/dshow/Interfaces.h"

class FilterGraph;

// An AM_MEDIA_TYPE owning its format block.
class CMediaType : public AM_MEDIA_TYPE {
 public:
  CMediaType();
  CMediaType(const CMediaType& other);
  CMediaType& operator=(const CMediaType& other);
  ~CMediaType();

  const GUID* Type() const { return &majortype; }
  const GUID* Subtype() const { return &subtype; }
  const GUID* FormatType() const { return &formattype; }
  BYTE* Format() const { return pbFormat; }
  ULONG FormatLength() const { return cbFormat; }
  // Copies the block; false when it cannot be allocated.
  bool SetFormat(const void* format, ULONG length);
};

class CBaseVideoRenderer : public CUnknownImpl<IBaseFilter> {
 public:
  // name and outer object are accepted as DirectShow's base takes them; neither is used.
  CBaseVideoRenderer(REFCLSID renderClass, const char* name, LPUNKNOWN outer, HRESULT* phr);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // The renderer's one input pin is "In".
  HRESULT FindPin(LPCWSTR Id, IPin** ppPin) override;

  virtual HRESULT CheckMediaType(const CMediaType* pmt) = 0;
  virtual HRESULT SetMediaType(const CMediaType* pmt);
  virtual HRESULT DoRenderSample(IMediaSample* pMediaSample) = 0;
  // The sample that completes a pause; shown at once, before the clock runs.
  virtual void OnReceiveFirstSample(IMediaSample* pMediaSample);

  const CLSID& GetRendererClass() const { return m_clsid; }

 protected:
  ~CBaseVideoRenderer() override;

 private:
  friend class FilterGraph;
  CLSID m_clsid;
  bool m_connected = false;
};
