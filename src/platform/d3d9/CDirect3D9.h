/*
 * Declares the factory object from which a program lists display modes and obtains its device;
 * both mode queries go through the private ModesOf.
 */
#pragma once
// The Direct3D object: the one adapter (the SDL display) and its modes, and device creation.

#include <vector>

#include "platform/d3d9/Interfaces.h"

class CDirect3D9 : public CUnknownImpl<IDirect3D9> {
 public:
  CDirect3D9();

  UINT GetAdapterCount() override { return 1; }
  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
  UINT GetAdapterModeCount(UINT adapter, D3DFORMAT format) override;
  HRESULT EnumAdapterModes(UINT adapter, D3DFORMAT format, UINT index, D3DDISPLAYMODE* mode) override;
  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) override;

 protected:
  ~CDirect3D9() override;

 private:
  std::vector<D3DDISPLAYMODE> ModesOf(D3DFORMAT format) const;
  // True if the constructor started SDL's video subsystem; the destructor quits it only then.
  bool m_bVideo;
};
