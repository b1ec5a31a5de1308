/*
 * Keeps a copy of the latest RGB32 frame of a movie and hands it to the present overlays when its
 * owner window is drawn. The media type sizes the buffer, each sample refills it and gets a new
 * serial, and DrawOverlay passes it on. One mutex guards pixels, size, placement and serial, since
 * samples and drawing may come from different threads.
 */
#include "platform/dshow/VideoWindowRenderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/d3d9/CPresentOverlays.h"

namespace {

// {70E102B0-5556-11CE-97C0-00AA0055595A}, the class of DirectShow's own video renderer.
constexpr CLSID kVideoRendererClass = {0x70E102B0, 0x5556, 0x11CE, {0x97, 0xC0, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};

// Frame serials are unique in the process, so a movie made where a gone one lived never passes
// for it.
std::atomic<unsigned> g_serials{0};

}  // namespace

VideoWindowRenderer::VideoWindowRenderer() : CBaseVideoRenderer(kVideoRendererClass, "Video Renderer", nullptr, nullptr) {
  CPresentOverlays::GetInstance().Add(this);
}

// Removal comes first, while the mutex and pixels that DrawOverlay uses still exist.
VideoWindowRenderer::~VideoWindowRenderer() { CPresentOverlays::GetInstance().Remove(this); }

HRESULT VideoWindowRenderer::CheckMediaType(const CMediaType* pmt) {
  if (!pmt) return E_POINTER;
  // The format type and length must be verified before the block is read as a VIDEOINFOHEADER.
  if (*pmt->FormatType() != FORMAT_VideoInfo || pmt->FormatLength() < sizeof(VIDEOINFOHEADER)) return E_INVALIDARG;
  if (*pmt->Type() != MEDIATYPE_Video || *pmt->Subtype() != MEDIASUBTYPE_RGB32) return E_FAIL;
  const BITMAPINFOHEADER& bmi = reinterpret_cast<const VIDEOINFOHEADER*>(pmt->Format())->bmiHeader;
  // Rows are kept bottom-up, as GL wants them.
  return bmi.biHeight > 0 ? S_OK : E_FAIL;
}

HRESULT VideoWindowRenderer::SetMediaType(const CMediaType* pmt) {
  const BITMAPINFOHEADER& bmi = reinterpret_cast<const VIDEOINFOHEADER*>(pmt->Format())->bmiHeader;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_width = bmi.biWidth;
  m_height = bmi.biHeight;
  // Four bytes per pixel: 640 by 480 takes 1228800 bytes. The cast widens the product before it
  // can overflow an int.
  m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
  // Hides the movie until a frame of the new size arrives.
  m_serial = 0;
  return S_OK;
}

HRESULT VideoWindowRenderer::DoRenderSample(IMediaSample* pMediaSample) {
  if (!pMediaSample) return E_POINTER;
  BYTE* data = nullptr;
  if (FAILED(pMediaSample->GetPointer(&data))) return E_FAIL;
  std::lock_guard<std::mutex> lock(m_mutex);
  // The smaller size bounds the copy; a short sample leaves the remaining rows as they were.
  size_t size = std::min(m_pixels.size(), static_cast<size_t>(pMediaSample->GetActualDataLength()));
  std::memcpy(m_pixels.data(), data, size);
  m_serial = ++g_serials;
  // Zero means no frame, so it is skipped when the counter wraps after 4294967295.
  if (m_serial == 0) m_serial = ++g_serials;
  return S_OK;
}

void VideoWindowRenderer::SetOwner(HWND owner) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_owner = owner;
}

void VideoWindowRenderer::SetStyle(LONG style) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_style = style;
}

void VideoWindowRenderer::SetPosition(const RECT& position) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_position = position;
}

void VideoWindowRenderer::DrawOverlay(HWND owner, void (*draw)(const CPresentOverlayFrame& frame, void* user),
                                      void* user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!owner || m_owner != owner || m_serial == 0) return;
  // The callback runs under the lock, so the pixels hold still; it must not call back into this
  // renderer's locking methods, as the mutex is not recursive.
  draw({this, m_pixels.data(), m_width, m_height, m_position, m_serial}, user);
}
