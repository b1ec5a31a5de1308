/*
 * Builds playback around one media file and passes transport and seeking on to a MediaEngine.
 * UseFile creates the engine, then ConnectVideo agrees a type with a renderer and hands it the
 * stream; RenderFile also adds the audio. While m_engine is null the graph is empty: Run, Pause
 * and Stop just record a state, and seeking is refused. m_filters holds one reference per filter,
 * and a connected renderer must outlive the engine that feeds it.
 */
#include "platform/dshow/FilterGraph.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <sys/stat.h>

#include <algorithm>

#include "platform/dshow/BaseVideoRenderer.h"
#include "platform/dshow/MediaEngine.h"
#include "platform/dshow/MediaFile.h"
#include "platform/dshow/Pin.h"
#include "platform/dshow/SourceFilter.h"
#include "platform/dshow/VideoWindowRenderer.h"
#include "platform/dshow/WideText.h"

namespace {

constexpr HRESULT kFileNotFound = static_cast<HRESULT>(0x80070002u);
// The high bit is clear, so SUCCEEDED holds when one of two streams could be rendered.
constexpr HRESULT kPartialRender = 0x00040242;

// The code becomes Data1 in front of the fixed tail that media subtypes share; VideoType reads it
// back from there as biCompression.
GUID FourccSubtype(DWORD fourcc) {
  return {fourcc, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
}

// The stream's own type as its decoder gives it, before any colour conversion.
GUID NativeSubtype(const AVCodecContext* decoder) {
  // FFmpeg names a format by its byte order in memory, so its BGR24 is DirectShow's RGB24. Formats
  // not listed go by the codec tag, or GUID_NULL when that is 0.
  switch (decoder->pix_fmt) {
    case AV_PIX_FMT_BGR24: return MEDIASUBTYPE_RGB24;
    case AV_PIX_FMT_BGRA:
    case AV_PIX_FMT_BGR0: return MEDIASUBTYPE_RGB32;
    case AV_PIX_FMT_RGB565LE: return MEDIASUBTYPE_RGB565;
    case AV_PIX_FMT_RGB555LE: return MEDIASUBTYPE_RGB555;
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P: return MEDIASUBTYPE_IYUV;
    default: return decoder->codec_tag ? FourccSubtype(decoder->codec_tag) : GUID_NULL;
  }
}

// 12 is planar 4:2:0: 8 bits of luma and 2 from each quarter-size chroma plane. Subtypes not named
// above get it too.
WORD BitCount(const GUID& subtype) {
  if (subtype == MEDIASUBTYPE_RGB24) return 24;
  if (subtype == MEDIASUBTYPE_RGB32) return 32;
  if (subtype == MEDIASUBTYPE_RGB565 || subtype == MEDIASUBTYPE_RGB555) return 16;
  return 12;
}

CMediaType VideoType(const GUID& subtype, int width, int height, LONGLONG period) {
  VIDEOINFOHEADER info{};
  info.AvgTimePerFrame = period;
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = BitCount(subtype);
  bool rgb = subtype == MEDIASUBTYPE_RGB24 || subtype == MEDIASUBTYPE_RGB32;
  info.bmiHeader.biCompression = rgb ? BI_RGB : subtype.Data1;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so 16
  // bytes instead of 15.
  int pitch = ((width * info.bmiHeader.biBitCount + 31) / 32) * 4;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(pitch * height);
  CMediaType type;
  type.majortype = MEDIATYPE_Video;
  type.subtype = subtype;
  type.formattype = FORMAT_VideoInfo;
  type.bFixedSizeSamples = TRUE;
  type.lSampleSize = info.bmiHeader.biSizeImage;
  type.SetFormat(&info, sizeof(info));
  return type;
}

// Limits which accepted types ConnectVideo may settle on.
bool Producible(const GUID& subtype) { return subtype == MEDIASUBTYPE_RGB24 || subtype == MEDIASUBTYPE_RGB32; }

}  // namespace

// Releasing the creation's reference leaves the caller's from QueryInterface; when the query
// failed, it destroys the graph.
HRESULT FilterGraph_Create(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  FilterGraph* graph = new FilterGraph();
  HRESULT hr = graph->QueryInterface(riid, ppv);
  graph->Release();
  return hr;
}

FilterGraph::FilterGraph() = default;

// The engine goes first, since it feeds a renderer that the loop may destroy.
FilterGraph::~FilterGraph() {
  m_engine.reset();
  for (Filter& f : m_filters) f.filter->Release();
}

HRESULT FilterGraph::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  // IUnknown is answered with the same base pointer each time, because COM compares objects by it.
  if (riid == IID_IUnknown || riid == IID_IFilterGraph || riid == IID_IGraphBuilder)
    *ppv = static_cast<IGraphBuilder*>(this);
  else if (riid == IID_IMediaControl)
    *ppv = static_cast<IMediaControl*>(this);
  else if (riid == IID_IMediaEvent || riid == IID_IMediaEventEx)
    *ppv = static_cast<IMediaEventEx*>(this);
  else if (riid == IID_IMediaSeeking)
    *ppv = static_cast<IMediaSeeking*>(this);
  else if (riid == IID_IVideoWindow)
    *ppv = static_cast<IVideoWindow*>(this);
  else {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG FilterGraph::AddRef() { return ++m_refs; }

// The count is kept in a local, as the member is gone after the delete.
ULONG FilterGraph::Release() {
  ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

// The graph takes its own reference; the caller keeps the one it had. Adding a filter twice is
// refused, so RemoveFilter has one entry to find.
HRESULT FilterGraph::AddFilter(IBaseFilter* pFilter, LPCWSTR pName) {
  if (!pFilter) return E_POINTER;
  for (const Filter& f : m_filters)
    if (f.filter == pFilter) return VFW_E_WRONG_STATE;
  pFilter->AddRef();
  m_filters.push_back({pFilter, pName ? std::u16string(pName) : std::u16string()});
  return S_OK;
}

HRESULT FilterGraph::RemoveFilter(IBaseFilter* pFilter) {
  auto it = std::find_if(m_filters.begin(), m_filters.end(), [pFilter](const Filter& f) { return f.filter == pFilter; });
  if (it == m_filters.end()) return VFW_E_NOT_IN_GRAPH;
  auto* renderer = dynamic_cast<CBaseVideoRenderer*>(pFilter);
  // A renderer leaves only after the streaming thread that feeds it has ended.
  if (renderer && renderer->m_connected) m_engine.reset();
  // Done before the Release below, which may drop the last reference; m_pWindow holds none of its
  // own.
  if (renderer) {
    renderer->m_connected = false;
    if (renderer == m_pWindow) m_pWindow = nullptr;
  }
  m_filters.erase(it);
  pFilter->Release();
  return S_OK;
}

// The first file fixes the engine; afterwards this is true for that same MediaFile object. Opening
// the same path again gives another object, which does not match.
bool FilterGraph::UseFile(const std::shared_ptr<MediaFile>& file) {
  if (!m_engine) m_engine = std::make_unique<MediaEngine>(file, &m_events);
  return m_engine->File() == file;
}

// Needs a graph without an engine. A negative stream number counts as absent, so with video and
// audio present wanted is 2, and one of them failing gives kPartialRender.
HRESULT FilterGraph::RenderFile(LPCWSTR lpcwstrFile, LPCWSTR) {
  if (!lpcwstrFile) return E_POINTER;
  if (m_engine) return VFW_E_WRONG_STATE;
  std::string path = WidePathToUtf8(lpcwstrFile);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return kFileNotFound;
  std::shared_ptr<MediaFile> file = MediaFile::Open(path);
  if (!file) return VFW_E_UNKNOWN_FILE_TYPE;
  UseFile(file);
  int video = file->BestStream(MediaFile::Kind::Video);
  int audio = file->BestStream(MediaFile::Kind::Audio);
  int wanted = (video >= 0) + (audio >= 0);
  int rendered = 0;
  if (video >= 0 && SUCCEEDED(RenderDefaultVideo(video))) ++rendered;
  if (audio >= 0 && m_engine->SetAudio(audio)) ++rendered;
  if (rendered == 0) {
    if (m_pWindow) RemoveFilter(m_pWindow);
    // Without an engine the graph is empty again, and another file can be tried.
    m_engine.reset();
    return VFW_E_CANNOT_RENDER;
  }
  return rendered < wanted ? kPartialRender : S_OK;
}

// Opens the file but creates no engine; that waits until Render is given one of the source's pins.
HRESULT FilterGraph::AddSourceFilter(LPCWSTR lpcwstrFileName, LPCWSTR lpcwstrFilterName, IBaseFilter** ppFilter) {
  if (!lpcwstrFileName || !ppFilter) return E_POINTER;
  *ppFilter = nullptr;
  std::string path = WidePathToUtf8(lpcwstrFileName);
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return kFileNotFound;
  std::shared_ptr<MediaFile> file = MediaFile::Open(path);
  if (!file) return VFW_E_UNKNOWN_FILE_TYPE;
  auto* source = new SourceFilter(std::move(file));
  // On success the source has two references, the graph's and the caller's; on failure the Release
  // destroys it.
  HRESULT hr = AddFilter(source, lpcwstrFilterName);
  if (FAILED(hr)) {
    source->Release();
    return hr;
  }
  *ppFilter = source;  // the creation's reference goes to the caller
  return S_OK;
}

// The pin must belong to a source filter in this graph, and the engine takes one video stream.
// Unconnected renderers are tried in the order they were added, and the first to connect wins.
HRESULT FilterGraph::Render(IPin* ppinOut) {
  auto* pin = dynamic_cast<Pin*>(ppinOut);
  if (!pin) return E_POINTER;
  auto* source = dynamic_cast<SourceFilter*>(pin->Owner());
  bool inGraph = std::any_of(m_filters.begin(), m_filters.end(),
                             [&](const Filter& f) { return f.filter == pin->Owner(); });
  if (!source || !inGraph || !source->File()) return VFW_E_NOT_IN_GRAPH;
  if (!UseFile(source->File()) || m_engine->HasVideo()) return VFW_E_CANNOT_RENDER;
  HRESULT hr = VFW_E_CANNOT_RENDER;
  bool tried = false;
  for (const Filter& f : m_filters) {
    auto* renderer = dynamic_cast<CBaseVideoRenderer*>(f.filter);
    if (!renderer || renderer->m_connected) continue;
    tried = true;
    hr = ConnectVideo(pin->Stream(), renderer);
    if (SUCCEEDED(hr)) break;
  }
  // The default window is for a graph with no free renderer; when one was tried and refused, its
  // error is returned instead.
  if (!tried) hr = RenderDefaultVideo(pin->Stream());
  // An engine that got no stream would tie the graph to this file, so it is dropped; one that
  // already has audio stays.
  if (FAILED(hr) && !m_engine->HasVideo() && !m_engine->HasAudio()) m_engine.reset();
  return hr;
}

HRESULT FilterGraph::RenderDefaultVideo(int stream) {
  auto* window = new VideoWindowRenderer();
  AddFilter(window, u"Video Renderer");
  // The graph's reference now keeps the window alive, so the pointer stays valid until
  // RemoveFilter.
  window->Release();
  HRESULT hr = ConnectVideo(stream, window);
  if (FAILED(hr)) {
    RemoveFilter(window);
    return hr;
  }
  // Set after the connection succeeds, so the IVideoWindow calls answer E_NOINTERFACE until there
  // is a window showing video.
  m_pWindow = window;
  return S_OK;
}

// Tries up to three types in turn. A failed SetMediaType is remembered and the next type tried; if
// none works, the last such error is returned, or VFW_E_TYPE_NOT_ACCEPTED if there was none.
HRESULT FilterGraph::ConnectVideo(int stream, CBaseVideoRenderer* renderer) {
  MediaFile* file = m_engine->File().get();
  if (!file->OpenDecoder(stream)) return VFW_E_CANNOT_RENDER;
  const AVCodecContext* decoder = file->Decoder(stream);
  if (decoder->width <= 0 || decoder->height <= 0) return VFW_E_CANNOT_RENDER;
  LONGLONG period = file->FramePeriod(stream);
  // The stream's own type first; then the colour converter's RGB types.
  GUID offers[] = {NativeSubtype(decoder), MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24};
  HRESULT refusal = VFW_E_TYPE_NOT_ACCEPTED;
  for (size_t i = 0; i < 3; ++i) {
    // A native RGB32 or RGB24 stream has had this offer already.
    if (i > 0 && offers[i] == offers[0]) continue;
    CMediaType type = VideoType(offers[i], decoder->width, decoder->height, period);
    // The renderer is asked even about a type that cannot be produced, but its yes does not count
    // then: a YUV420P stream is offered as IYUV first and connects as RGB32 or RGB24.
    if (FAILED(renderer->CheckMediaType(&type)) || !Producible(offers[i])) continue;
    HRESULT hr = renderer->SetMediaType(&type);
    if (FAILED(hr)) {
      refusal = hr;
      continue;
    }
    if (!m_engine->SetVideo(stream, renderer, type)) return VFW_E_CANNOT_RENDER;
    // Marked after the engine has taken the renderer; RemoveFilter relies on the flag to know when
    // the engine must end first.
    renderer->m_connected = true;
    return S_OK;
  }
  return refusal;
}

HRESULT FilterGraph::Run() {
  if (!m_engine) {
    m_emptyState = State_Running;
    return S_OK;
  }
  return m_engine->Run();
}

HRESULT FilterGraph::Pause() {
  if (!m_engine) {
    m_emptyState = State_Paused;
    return S_OK;
  }
  return m_engine->Pause();
}

HRESULT FilterGraph::Stop() {
  if (!m_engine) {
    m_emptyState = State_Stopped;
    return S_OK;
  }
  return m_engine->Stop();
}

// The time-out is ignored: the state at the moment of the call is returned.
HRESULT FilterGraph::GetState(LONG, OAFilterState* pfs) {
  if (!pfs) return E_POINTER;
  *pfs = m_engine ? m_engine->State() : m_emptyState;
  return S_OK;
}

HRESULT FilterGraph::GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) {
  return m_events.Get(lEventCode, lParam1, lParam2, msTimeout);
}

HRESULT FilterGraph::FreeEventParams(LONG, LONG_PTR, LONG_PTR) { return S_OK; }

HRESULT FilterGraph::SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR lInstanceData) {
  m_events.SetNotifyWindow(reinterpret_cast<HWND>(hwnd), static_cast<UINT>(lMsg), lInstanceData);
  return S_OK;
}

// Either pointer may be null, to ask for one end of the range.
HRESULT FilterGraph::GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest) {
  if (!m_engine) return E_NOTIMPL;
  if (pEarliest) *pEarliest = 0;
  if (pLatest) *pLatest = m_engine->File()->Duration();
  return S_OK;
}

HRESULT FilterGraph::GetCurrentPosition(LONGLONG* pCurrent) {
  if (!pCurrent) return E_POINTER;
  if (!m_engine) return E_NOTIMPL;
  *pCurrent = m_engine->Position();
  return S_OK;
}

// The low two bits choose how the position is read; both set is refused. The stop position and its
// flags are not used.
HRESULT FilterGraph::SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG*, DWORD) {
  if (!m_engine) return E_NOTIMPL;
  switch (dwCurrentFlags & 0x3) {
    case AM_SEEKING_NoPositioning: return S_OK;
    case AM_SEEKING_AbsolutePositioning:
      if (!pCurrent) return E_POINTER;
      m_engine->SetPosition(*pCurrent);
      return S_OK;
    case 0x2:  // relative to the current position
      if (!pCurrent) return E_POINTER;
      m_engine->SetPosition(m_engine->Position() + *pCurrent);
      return S_OK;
    default: return E_INVALIDARG;
  }
}

// Like the two calls below, this acts on the default window alone; a renderer the caller added is
// not reached.
HRESULT FilterGraph::put_Owner(OAHWND Owner) {
  if (!m_pWindow) return E_NOINTERFACE;
  m_pWindow->SetOwner(reinterpret_cast<HWND>(Owner));
  return S_OK;
}

HRESULT FilterGraph::put_WindowStyle(LONG WindowStyle) {
  if (!m_pWindow) return E_NOINTERFACE;
  m_pWindow->SetStyle(WindowStyle);
  return S_OK;
}

HRESULT FilterGraph::SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height) {
  if (!m_pWindow) return E_NOINTERFACE;
  if (Width < 0 || Height < 0) return E_INVALIDARG;
  // Size becomes edges: Left 10 and Width 320 give a right edge of 330.
  m_pWindow->SetPosition({Left, Top, Left + Width, Top + Height});
  return S_OK;
}
