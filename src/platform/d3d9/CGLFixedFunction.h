#pragma once
// Direct3D's fixed-function state expressed in OpenGL's: render states, texture stages and
// samplers, material, lights, transforms and viewport. Only what changed since the last draw is
// issued again. Render targets and the back buffer are drawn with row 0 at the top, so
// projections flip y once and the front face is GL's counter-clockwise.

#include <cstdint>
#include <map>

#include "platform/d3d9/CDevice9.h"

class CGLFixedFunction {
 public:
  // The device state, read at each draw.
  struct CState {
    const DWORD* renderStates;
    const DWORD (*stageStates)[VORLET_D3DTSS_COUNT];
    const DWORD (*samplerStates)[VORLET_D3DSAMP_COUNT];
    const D3DMATRIX* world;
    const D3DMATRIX* view;
    const D3DMATRIX* projection;
    const D3DMATERIAL9* material;
    const std::map<DWORD, CDevice9::CLightSlot>* lights;
    const D3DVIEWPORT9* viewport;
    IDirect3DBaseTexture9* const* textures;
  };

  // Sets GL's own defaults to Direct3D's; the context is current.
  void Initialize(uint64_t generation);
  void Invalidate(DWORD dirty) { m_dwDirty |= dirty; }
  bool IsDirty() const { return m_dwDirty != 0; }

  // Brings GL to the state for a draw of this vertex layout, with changed texels uploaded. Every
  // primitive is drawn half a pixel further right and down: Direct3D's pixel centres lie on
  // integer coordinates, GL's half-way between. Which pixels a triangle covers and where its
  // texels are sampled both follow from the centres.
  void Apply(const CState& state, const CVertexLayout& layout);
  // The GL texture of a texture, created and filled when missing or changed; leaves it bound to
  // the active unit.
  bool PrepareTexture(CTexture9* texture);

  int GetUnitCount() const { return m_nUnits; }
  // The vertex texture-coordinate set unit u reads, -1 when the unit is off.
  int GetUnitTexCoordSet(int u) const { return m_anUnitSet[u]; }

 private:
  void ApplyRenderStates(const CState& state);
  void ApplyMaterial(const CState& state);
  void ApplyColorMaterial(const CState& state);
  void ApplyStages(const CState& state);
  void ApplyLights(const CState& state);
  void ApplyTransforms(const CState& state);
  void ApplyFogDistances(const CState& state);
  void ApplyViewport(const CState& state);
  void RefreshTexels();

  uint64_t m_u64Generation = 0;
  int m_nUnits = 1;
  DWORD m_dwDirty = CDevice9::kDirtyAll;
  bool m_bPretransformed = false;
  bool m_bVertexDiffuse = false;
  bool m_bVertexSpecular = false;
  bool m_bLit = false;
  bool m_bFog = false;
  bool m_bLightsPending = true;
  int m_anUnitSet[CDevice9::kStages] = {};
  CTexture9* m_apUnitTexture[CDevice9::kStages] = {};
};
