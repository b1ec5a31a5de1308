/*
 * Declares the abstract COM interfaces through which a caller builds, runs, seeks and watches one
 * filter graph, with the structures that describe a video format. FilterGraph implements the
 * builder, control, event, seeking and window interfaces in one object, so a caller moves between
 * them with QueryInterface. A video type travels as an AM_MEDIA_TYPE whose format block is a
 * VIDEOINFOHEADER, from which MediaEngine::SetVideo reads picture size and row order.
 */
#pragma once
// The DirectShow interfaces, identifiers and constants the game calls. The objects behind them are
// our own FFmpeg-driven graph (FilterGraph) and the renderer base (CBaseVideoRenderer).

#include "platform/com/Com.h"
#include "platform/com/Unknown.h"
#include "platform/win32/Types.h"

typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
// Counted in units of 100 ns, so one second is 10000000.
typedef LONGLONG REFERENCE_TIME;
typedef INT_PTR LONG_PTR;
typedef LONG_PTR OAHWND;
typedef LONG OAEVENT;

enum FILTER_STATE { State_Stopped = 0, State_Paused = 1, State_Running = 2 };
typedef LONG OAFilterState;

#define INFINITE 0xFFFFFFFFu

#define E_ABORT ((HRESULT)0x80004004u)
#define VFW_E_NOT_CONNECTED ((HRESULT)0x80040209u)
#define VFW_E_NOT_FOUND ((HRESULT)0x80040216u)
#define VFW_E_CANNOT_RENDER ((HRESULT)0x80040218u)
#define VFW_E_TYPE_NOT_ACCEPTED ((HRESULT)0x8004022Au)
#define VFW_E_UNKNOWN_FILE_TYPE ((HRESULT)0x80040240u)
#define VFW_E_INVALID_FILE_FORMAT ((HRESULT)0x80040241u)
#define VFW_E_NOT_IN_GRAPH ((HRESULT)0x8004025Fu)
#define VFW_E_WRONG_STATE ((HRESULT)0x80040227u)

// MediaEngine pushes this at most once per start, when the file is read to its end, no frame is
// left waiting and the sound has drained.
#define EC_COMPLETE 0x01

#define AM_SEEKING_NoPositioning 0x0
#define AM_SEEKING_AbsolutePositioning 0x1

#define BI_RGB 0

extern const IID IID_IUnknown;
extern const CLSID CLSID_FilterGraph;
extern const IID IID_IFilterGraph;
extern const IID IID_IGraphBuilder;
extern const IID IID_IMediaControl;
extern const IID IID_IMediaEvent;
extern const IID IID_IMediaEventEx;
extern const IID IID_IMediaSeeking;
extern const IID IID_IVideoWindow;
extern const IID IID_IBaseFilter;
extern const IID IID_IPin;
extern const GUID MEDIATYPE_Video;
extern const GUID MEDIATYPE_Audio;
extern const GUID MEDIASUBTYPE_RGB24;
extern const GUID MEDIASUBTYPE_RGB32;
extern const GUID MEDIASUBTYPE_RGB565;
extern const GUID MEDIASUBTYPE_RGB555;
extern const GUID MEDIASUBTYPE_YV12;
extern const GUID MEDIASUBTYPE_IYUV;
extern const GUID FORMAT_VideoInfo;
extern const GUID GUID_NULL;

struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  // The sign gives the row order: positive puts the bottom row first in memory, negative the top
  // row. MediaEngine takes the absolute value as the row count, so -480 is 480 rows, top row
  // first.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  // Rows are padded to a multiple of 4 bytes, so at 24 bits a width of 5 takes 16 bytes a row, not
  // 15.
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};

struct VIDEOINFOHEADER {
  RECT rcSource;
  RECT rcTarget;
  DWORD dwBitRate;
  DWORD dwBitErrorRate;
  REFERENCE_TIME AvgTimePerFrame;
  BITMAPINFOHEADER bmiHeader;
};

struct AM_MEDIA_TYPE {
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  ULONG lSampleSize;
  GUID formattype;
  IUnknown* pUnk;
  // SetVideo refuses a block shorter than VIDEOINFOHEADER before it reads pbFormat as one.
  ULONG cbFormat;
  BYTE* pbFormat;
};

struct IPin : IUnknown {};

struct IBaseFilter : IUnknown {
  virtual HRESULT FindPin(LPCWSTR Id, IPin** ppPin) = 0;
};

struct IMediaSample : IUnknown {
  virtual HRESULT GetPointer(BYTE** ppBuffer) = 0;
  virtual LONG GetSize() = 0;
  virtual LONG GetActualDataLength() = 0;
};

struct IFilterGraph : IUnknown {
  virtual HRESULT AddFilter(IBaseFilter* pFilter, LPCWSTR pName) = 0;
  virtual HRESULT RemoveFilter(IBaseFilter* pFilter) = 0;
};

struct IGraphBuilder : IFilterGraph {
  virtual HRESULT RenderFile(LPCWSTR lpcwstrFile, LPCWSTR lpcwstrPlayList) = 0;
  virtual HRESULT AddSourceFilter(LPCWSTR lpcwstrFileName, LPCWSTR lpcwstrFilterName,
                                  IBaseFilter** ppFilter) = 0;
  virtual HRESULT Render(IPin* ppinOut) = 0;
};

// The interfaces derive from IUnknown non-virtually, so FilterGraph holds several IUnknown bases;
// COM identity requires it to answer IID_IUnknown with the same one each time.
struct IMediaControl : IUnknown {
  virtual HRESULT Run() = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT GetState(LONG msTimeout, OAFilterState* pfs) = 0;
};

struct IMediaEvent : IUnknown {
  virtual HRESULT GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) = 0;
  virtual HRESULT FreeEventParams(LONG lEvCode, LONG_PTR lParam1, LONG_PTR lParam2) = 0;
};

struct IMediaEventEx : IMediaEvent {
  virtual HRESULT SetNotifyWindow(OAHWND hwnd, LONG lMsg, LONG_PTR lInstanceData) = 0;
};

struct IMediaSeeking : IUnknown {
  virtual HRESULT GetAvailable(LONGLONG* pEarliest, LONGLONG* pLatest) = 0;
  virtual HRESULT GetCurrentPosition(LONGLONG* pCurrent) = 0;
  virtual HRESULT SetPositions(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop,
                               DWORD dwStopFlags) = 0;
};

struct IVideoWindow : IUnknown {
  virtual HRESULT put_Owner(OAHWND Owner) = 0;
  virtual HRESULT put_WindowStyle(LONG WindowStyle) = 0;
  virtual HRESULT SetWindowPosition(LONG Left, LONG Top, LONG Width, LONG Height) = 0;
};

// The video window's styles, as the window services number them.
#ifndef WS_CHILD
#define WS_CHILD 0x40000000u
#endif
#ifndef WS_CLIPSIBLINGS
// Both style bits lie below the sign bit, so together they make 0x44000000, still positive as the
// LONG that put_WindowStyle takes.
#define WS_CLIPSIBLINGS 0x04000000u
#endif
