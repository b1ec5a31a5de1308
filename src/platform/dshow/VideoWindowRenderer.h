#pragma once
// The renderer a graph makes for a movie shown in a window (RenderFile, or Render without a
// renderer of the caller's). It keeps the latest frame and is a present overlay of the device,
// whose Present draws the frame over its owner window's client area.

#include <mutex>
#include <vector>

#include "platform/d3d9/IPresentOverlay.h"
#include "platform/dshow/BaseVideoRenderer.h"

class VideoWindowRenderer : public CBaseVideoRenderer, public IPresentOverlay {
 public:
  VideoWindowRenderer();

  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT SetMediaType(const CMediaType* pmt) override;
  HRESULT DoRenderSample(IMediaSample* pMediaSample) override;

  void SetOwner(HWND owner);
  void SetStyle(LONG style);
  void SetPosition(const RECT& position);

  void DrawOverlay(HWND owner, void (*draw)(const CPresentOverlayFrame& frame, void* user), void* user) override;

 protected:
  ~VideoWindowRenderer() override;

 private:
  std::mutex m_mutex;
  HWND m_owner = nullptr;
  LONG m_style = 0;
  RECT m_position{};
  int m_width = 0;
  int m_height = 0;
  std::vector<BYTE> m_pixels;  // bottom-up 32-bit BGRX rows
  unsigned m_serial = 0;       // 0 until the first frame
};
