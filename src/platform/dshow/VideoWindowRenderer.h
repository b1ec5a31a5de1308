#pragma once
// The renderer a graph makes for a movie shown in a window (RenderFile, or Render without a
// renderer of the caller's). It keeps the latest frame; the device's Present draws it over its
// owner window's client area (VideoWindowInternal.h).

#include <mutex>
#include <vector>

#include "platform/dshow/BaseVideoRenderer.h"

class VideoWindowRenderer : public CBaseVideoRenderer {
 public:
  VideoWindowRenderer();

  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT SetMediaType(const CMediaType* pmt) override;
  HRESULT DoRenderSample(IMediaSample* pMediaSample) override;

  void SetOwner(HWND owner);
  void SetStyle(LONG style);
  void SetPosition(const RECT& position);

 protected:
  ~VideoWindowRenderer() override;

 private:
  friend void VideoWindow_Draw(HWND, void (*)(const struct VideoWindowFrame&, void*), void*);
  std::mutex m_mutex;
  HWND m_owner = nullptr;
  LONG m_style = 0;
  RECT m_position{};
  int m_width = 0;
  int m_height = 0;
  std::vector<BYTE> m_pixels;  // bottom-up 32-bit BGRX rows
  unsigned m_serial = 0;       // 0 until the first frame
};
