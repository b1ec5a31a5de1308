#include "platform/dshow/VideoWindowRenderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/dshow/VideoWindowInternal.h"

namespace {

// {70E102B0-5556-11CE-97C0-00AA0055595A}, the class of DirectShow's own video renderer.
constexpr CLSID kVideoRendererClass = {0x70E102B0, 0x5556, 0x11CE, {0x97, 0xC0, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};

std::mutex g_windowsMutex;
std::vector<VideoWindowRenderer*> g_windows;
// Frame serials are unique in the process, so a movie made where a gone one lived never passes
// for it.
std::atomic<unsigned> g_serials{0};

}  // namespace

VideoWindowRenderer::VideoWindowRenderer() : CBaseVideoRenderer(kVideoRendererClass, "Video Renderer", nullptr, nullptr) {
  std::lock_guard<std::mutex> lock(g_windowsMutex);
  g_windows.push_back(this);
}

VideoWindowRenderer::~VideoWindowRenderer() {
  std::lock_guard<std::mutex> lock(g_windowsMutex);
  g_windows.erase(std::remove(g_windows.begin(), g_windows.end(), this), g_windows.end());
}

HRESULT VideoWindowRenderer::CheckMediaType(const CMediaType* pmt) {
  if (!pmt) return E_POINTER;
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
  m_pixels.assign(static_cast<size_t>(m_width) * m_height * 4, 0);
  m_serial = 0;
  return S_OK;
}

HRESULT VideoWindowRenderer::DoRenderSample(IMediaSample* pMediaSample) {
  if (!pMediaSample) return E_POINTER;
  BYTE* data = nullptr;
  if (FAILED(pMediaSample->GetPointer(&data))) return E_FAIL;
  std::lock_guard<std::mutex> lock(m_mutex);
  size_t size = std::min(m_pixels.size(), static_cast<size_t>(pMediaSample->GetActualDataLength()));
  std::memcpy(m_pixels.data(), data, size);
  m_serial = ++g_serials;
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

void VideoWindow_Draw(HWND owner, void (*draw)(const VideoWindowFrame& frame, void* user), void* user) {
  std::lock_guard<std::mutex> windows(g_windowsMutex);
  for (VideoWindowRenderer* window : g_windows) {
    std::lock_guard<std::mutex> lock(window->m_mutex);
    if (!owner || window->m_owner != owner || window->m_serial == 0) continue;
    draw({window, window->m_pixels.data(), window->m_width, window->m_height, window->m_position, window->m_serial},
         user);
  }
}
