#pragma once
// The filter graph CoCreateInstance makes for CLSID_FilterGraph: one object answering the graph
// builder, media control, events, seeking and video window interfaces, around one MediaEngine.

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/dshow/EventQueue.h"
#include "platform/dshow/Interfaces.h"

class CBaseVideoRenderer;
class MediaEngine;
class MediaFile;
class VideoWindowRenderer;

class FilterGraph final : public IGraphBuilder,
                          public IMediaControl,
                          public IMediaEventEx,
                          public IMediaSeeking,
                          public IVideoWindow {
 public:
  FilterGraph();

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT AddFilter(IBaseFilter* pFilter, LPCWSTR pName) override;
  HRESULT RemoveFilter(IBaseFilter* pFilter) override;
  HRESULT RenderFile(LPCWSTR lpcwstrFile, LPCWSTR lpcwstrPlayList) override;
  HRESULT AddSourceFilter(LPCWSTR lpcwstrFileName, LPCWSTR lpcwstrFilterName, IBaseFilter** ppFilter) override;
  HRESULT Render(IPin* ppinOut) override;

  HRESULT Run() override;
  HRESULT Pause() override;
  HRESULT Stop() override;
  HRESULT GetState(LONG msTimeout, OAFilterState* pfs) override;

  HRESULT GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) override;
  HRESULT FreeEventParams(LONG lEvCode, LONG_PTR lParam1, LONG_PTR lParam2) override;
  HRESULT SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR lInstanceData) override;

  HRESULT GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest) override;
  HRESULT GetCurrentPosition(LONGLONG* pCurrent) override;
  HRESULT SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop, DWORD dwStopFlags) override;

  HRESULT put_Owner(OAHWND Owner) override;
  HRESULT put_WindowStyle(LONG WindowStyle) override;
  HRESULT SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height) override;

 private:
  ~FilterGraph() override;
  // Negotiates a video stream's type with a renderer and routes the stream to it.
  HRESULT ConnectVideo(int stream, CBaseVideoRenderer* renderer);
  HRESULT RenderDefaultVideo(int stream);
  bool UseFile(const std::shared_ptr<MediaFile>& file);

  struct Filter {
    IBaseFilter* filter;
    std::u16string name;
  };
  std::atomic<ULONG> m_refs{1};
  std::vector<Filter> m_filters;  // each held
  std::unique_ptr<MediaEngine> m_engine;
  VideoWindowRenderer* m_pWindow = nullptr;  // the default renderer, held through m_filters
  FILTER_STATE m_emptyState = State_Stopped;  // the state of a graph that renders nothing
  EventQueue m_events;
};

// CoCreateInstance's factory for CLSID_FilterGraph.
HRESULT FilterGraph_Create(REFIID riid, void** ppv);
