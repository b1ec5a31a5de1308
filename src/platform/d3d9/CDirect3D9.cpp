/*
 * Reports the display modes of one adapter and turns a request for a device into a checked,
 * completed set of present parameters. CD3D9Seams is consulted before SDL, so its values can
 * replace the desktop mode and the mode list or make calls fail. ModesOf builds the list that both
 * the count and the enumeration read. CreateDevice fills in what the caller left open, then hands
 * the result to a recording device or to CGLDevice9::Create.
 */
#include "platform/d3d9/CDirect3D9.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/d3d9/CD3D9Seams.h"
#include "platform/d3d9/CGLDevice9.h"
#include "platform/d3d9/CRecordingDevice9.h"
#include "platform/win32/WindowInternal.h"

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  return new CDirect3D9();
}

// A failed SDL start is not reported here; it leaves m_bVideo false, and mode queries that reach
// SDL then answer D3DERR_NOTAVAILABLE or an empty list. SDL counts subsystem starts, so the
// destructor may quit only what was started here.
CDirect3D9::CDirect3D9() : m_bVideo(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}

CDirect3D9::~CDirect3D9() {
  if (m_bVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

HRESULT CDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
  if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
  const CD3D9Seams& seams = CD3D9Seams::GetInstance();
  if (seams.m_desktopMode) {
    *mode = *seams.m_desktopMode;
    return D3D_OK;
  }
  SDL_DisplayMode desktop;
  if (!m_bVideo || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return D3DERR_NOTAVAILABLE;
  *mode = D3DDISPLAYMODE{static_cast<UINT>(desktop.w), static_cast<UINT>(desktop.h),
                         static_cast<UINT>(desktop.refresh_rate), D3DFMT_X8R8G8B8};
  return D3D_OK;
}

// SDL's modes, offered in the two formats a desktop of today can be driven in.
std::vector<D3DDISPLAYMODE> CDirect3D9::ModesOf(D3DFORMAT format) const {
  const CD3D9Seams& seams = CD3D9Seams::GetInstance();
  if (seams.m_adapterModes) {
    auto it = seams.m_adapterModes->find(format);
    return it == seams.m_adapterModes->end() ? std::vector<D3DDISPLAYMODE>() : it->second;
  }
  std::vector<D3DDISPLAYMODE> modes;
  if (!m_bVideo || (format != D3DFMT_X8R8G8B8 && format != D3DFMT_R5G6B5)) return modes;
  int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
    D3DDISPLAYMODE mode{static_cast<UINT>(m.w), static_cast<UINT>(m.h), static_cast<UINT>(m.refresh_rate), format};
    // SDL can list one size and rate once per pixel format. That format is dropped here, so
    // 1920x1080 at 60 Hz in two formats would appear twice; the same size at 59 Hz stays a
    // separate mode.
    bool seen = std::any_of(modes.begin(), modes.end(), [&](const D3DDISPLAYMODE& o) {
      return o.Width == mode.Width && o.Height == mode.Height && o.RefreshRate == mode.RefreshRate;
    });
    if (!seen) modes.push_back(mode);
  }
  SDL_DisplayMode desktop;
  if (modes.empty() && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0)
    modes.push_back(D3DDISPLAYMODE{static_cast<UINT>(desktop.w), static_cast<UINT>(desktop.h),
                                   static_cast<UINT>(desktop.refresh_rate), format});
  return modes;
}

UINT CDirect3D9::GetAdapterModeCount(UINT adapter, D3DFORMAT format) {
  if (adapter != D3DADAPTER_DEFAULT) return 0;
  return static_cast<UINT>(ModesOf(format).size());
}

// The list is rebuilt on each call, so an index taken from GetAdapterModeCount holds only while
// the display's modes stay the same.
HRESULT CDirect3D9::EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT index, D3DDISPLAYMODE* mode) {
  if (adapter != D3DADAPTER_DEFAULT || !mode || CD3D9Seams::GetInstance().m_bFailEnumeration)
    return D3DERR_INVALIDCALL;
  std::vector<D3DDISPLAYMODE> modes = ModesOf(format);
  if (index >= modes.size()) return D3DERR_INVALIDCALL;
  *mode = modes[index];
  return D3D_OK;
}

HRESULT CDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                                 D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) {
  CD3D9Seams& seams = CD3D9Seams::GetInstance();
  // Noted before any check, so refused attempts are listed too.
  seams.m_aryTrials.emplace_back(type, behaviorFlags);
  if (!device) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (adapter != D3DADAPTER_DEFAULT || !params || type < D3DDEVTYPE_HAL || type > D3DDEVTYPE_SW)
    return D3DERR_INVALIDCALL;
  const DWORD processing = behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                            D3DCREATE_MIXED_VERTEXPROCESSING);
  // Exactly one processing flag must be set: no flag, or software and hardware together, equals
  // none of the three values.
  if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
      processing != D3DCREATE_MIXED_VERTEXPROCESSING)
    return D3DERR_INVALIDCALL;
  // With m_nRefusals at 2, two calls that pass the checks above fail and the third goes on.
  if (seams.m_nRefusals > 0) {
    --seams.m_nRefusals;
    return D3DERR_NOTAVAILABLE;
  }

  // Defaults go into a copy; the caller's structure is written only on success, at the end.
  D3DPRESENT_PARAMETERS chosen = *params;
  HWND window = chosen.hDeviceWindow ? chosen.hDeviceWindow : focusWindow;
  SDL_Window* sdlWindow = window ? Win32_GetSdlWindow(window) : nullptr;
  if (chosen.BackBufferFormat == D3DFMT_UNKNOWN) {
    if (!chosen.Windowed) return D3DERR_INVALIDCALL;
    chosen.BackBufferFormat = D3DFMT_X8R8G8B8;
  }
  if (chosen.BackBufferWidth == 0 || chosen.BackBufferHeight == 0) {
    // A windowed device takes the window's client size, as Direct3D does.
    if (!chosen.Windowed || !sdlWindow) return D3DERR_INVALIDCALL;
    int w = 0, h = 0;
    SDL_GetWindowSize(sdlWindow, &w, &h);
    // Only a side given as 0 is filled in: 0x480 on an 800x600 window becomes 800x480. The lower
    // bound of 1 keeps an empty window from giving a size of 0.
    if (chosen.BackBufferWidth == 0) chosen.BackBufferWidth = static_cast<UINT>(std::max(w, 1));
    if (chosen.BackBufferHeight == 0) chosen.BackBufferHeight = static_cast<UINT>(std::max(h, 1));
  }
  // Mesa's software renderer crashes on a back buffer of hundreds of megapixels instead of refusing it.
  if (chosen.BackBufferWidth > CDevice9::kMaxSurfaceExtent || chosen.BackBufferHeight > CDevice9::kMaxSurfaceExtent)
    return D3DERR_INVALIDCALL;
  if (chosen.BackBufferCount == 0) chosen.BackBufferCount = 1;

  HRESULT hr;
  if (seams.m_bRecording) {
    *device = new CRecordingDevice9(chosen, behaviorFlags);
    hr = D3D_OK;
  } else {
    if (!sdlWindow) return D3DERR_INVALIDCALL;
    hr = CGLDevice9::Create(window, sdlWindow, chosen, behaviorFlags, device);
  }
  if (SUCCEEDED(hr)) *params = chosen;
  return hr;
}
