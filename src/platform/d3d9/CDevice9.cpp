/*
 * Keeps the Direct3D 9 device state and checks the calls that change or use it, leaving the real
 * work to hooks such as OnClear, OnDraw, OnPresent and OnReset. A setter of batched state
 * validates, returns early when nothing changes where it can compare, calls OnStateChange while
 * the old value is still stored, and then stores the new one. Draw calls are checked against the
 * vertex and index memory they may read, packed into a CDrawCall and passed through Draw, which
 * demands an open scene. Surfaces, textures and buffers that are bound are held by reference
 * count.
 */
#include "platform/d3d9/CDevice9.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/d3d9/CD3D9Seams.h"
#include "platform/d3d9/Formats.h"

namespace {

// Float render states travel as raw bits in a DWORD, so 1.0f is stored as 0x3F800000 and not as
// the integer 1.
DWORD FloatBits(float f) {
  DWORD bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

D3DMATRIX IdentityMatrix() {
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

void AppendArgument(std::string& out, unsigned long long value) { out += std::to_string(value); }
void AppendArgument(std::string& out, long long value) { out += std::to_string(value); }
void AppendArgument(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  out += text;
}
// Pointers are written as a word and not as an address, so the recorded text is the same from run
// to run.
void AppendArgument(std::string& out, const void* value) {
  out += value ? "ptr" : "null";
}

// Widens each argument to exactly one AppendArgument overload. Passing an int or a DWORD straight
// on would be ambiguous between the integer and floating-point versions.
template <class T>
void AppendAny(std::string& out, T value) {
  if constexpr (std::is_pointer_v<T>)
    AppendArgument(out, static_cast<const void*>(value));
  else if constexpr (std::is_floating_point_v<T>)
    AppendArgument(out, static_cast<double>(value));
  else if constexpr (std::is_signed_v<T>)
    AppendArgument(out, static_cast<long long>(value));
  else
    AppendArgument(out, static_cast<unsigned long long>(value));
}

// A bitwise comparison: 0.0f and -0.0f count as different, which costs no more than a needless
// state change, and a NaN equals the same NaN.
bool SameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace

// m_params has to be set before ResetState, which reads the depth setting from it. The back buffer
// comes later through AttachBackBuffer.
CDevice9::CDevice9(const D3DPRESENT_PARAMETERS& params, DWORD behaviorFlags)
    : m_params(params), m_dwBehavior(behaviorFlags) {
  ResetState();
}

// The render target and the back buffer each own a reference, so both are released even when they
// are the same surface.
CDevice9::~CDevice9() {
  ReleaseBindings();
  if (m_pRenderTarget) m_pRenderTarget->Release();
  if (m_pBackBuffer) m_pBackBuffer->Release();
}

// Takes over the caller's reference for the back buffer and adds a second one for the render
// target, which starts as the same surface. The surface must not be null, and the viewport is
// widened to cover all of it.
void CDevice9::AttachBackBuffer(CSurface9* backBuffer) {
  if (m_pBackBuffer) m_pBackBuffer->Release();
  m_pBackBuffer = backBuffer;
  if (m_pRenderTarget) m_pRenderTarget->Release();
  m_pRenderTarget = backBuffer;
  m_pRenderTarget->AddRef();
  m_viewport = D3DVIEWPORT9{0, 0, backBuffer->GetWidth(), backBuffer->GetHeight(), 0.0f, 1.0f};
}

// Each pointer is cleared after its release, so this may run again, as it does when the destructor
// follows a ResetState.
void CDevice9::ReleaseBindings() {
  for (IDirect3DBaseTexture9*& texture : m_apTextures) {
    if (texture) texture->Release();
    texture = nullptr;
  }
  if (m_pStream) m_pStream->Release();
  m_pStream = nullptr;
  if (m_pIndices) m_pIndices->Release();
  m_pIndices = nullptr;
}

// Direct3D's documented defaults, which differ from OpenGL's in many places.
void CDevice9::ResetState() {
  // Runs at construction and after a successful Reset. It does not call OnStateChange, so Reset
  // announces the change itself beforehand.
  ReleaseBindings();
  // Every state not listed below stays 0, which for the switches means off.
  std::memset(m_adwRenderStates, 0, sizeof m_adwRenderStates);
  DWORD* rs = m_adwRenderStates;
  // The depth test starts on only if the device was created or reset with a depth buffer, so
  // m_params must already hold the new values.
  rs[D3DRS_ZENABLE] = m_params.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
  rs[D3DRS_ZWRITEENABLE] = TRUE;
  rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  rs[D3DRS_CULLMODE] = D3DCULL_CCW;
  rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  rs[D3DRS_FOGSTART] = FloatBits(0.0f);
  rs[D3DRS_FOGEND] = FloatBits(1.0f);
  rs[D3DRS_FOGDENSITY] = FloatBits(1.0f);
  rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
  rs[D3DRS_LIGHTING] = TRUE;
  rs[D3DRS_COLORVERTEX] = TRUE;
  rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
  rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
  rs[D3DRS_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
  rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
  rs[D3DRS_POINTSIZE_MIN] = FloatBits(1.0f);
  rs[D3DRS_POINTSIZE_MAX] = FloatBits(64.0f);
  rs[D3DRS_POINTSCALE_A] = FloatBits(1.0f);
  rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;

  std::memset(m_adwStageStates, 0, sizeof m_adwStageStates);
  std::memset(m_adwSamplerStates, 0, sizeof m_adwSamplerStates);
  // Only stage 0 is active at first; the others are disabled until a colour operation is set. Each
  // stage starts with the texture coordinate set of its own number, so stage 1 reads set 1.
  for (DWORD s = 0; s < kStages; ++s) {
    DWORD* ts = m_adwStageStates[s];
    ts[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    ts[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    ts[D3DTSS_TEXCOORDINDEX] = s;
    DWORD* ss = m_adwSamplerStates[s];
    ss[D3DSAMP_ADDRESSU] = ss[D3DSAMP_ADDRESSV] = ss[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
    ss[D3DSAMP_MAGFILTER] = ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
    ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
  }
  m_world = m_view = m_projection = IdentityMatrix();
  m_dwFVF = 0;
  m_layout = CVertexLayout();
  m_material = D3DMATERIAL9{};
  m_mapLights.clear();
  // During construction there is no target yet, and AttachBackBuffer sets the viewport then.
  if (m_pRenderTarget)
    m_viewport = D3DVIEWPORT9{0, 0, m_pRenderTarget->GetWidth(), m_pRenderTarget->GetHeight(), 0.0f, 1.0f};
  m_bInScene = false;
}

// The base class drops the recorded text; a derived class overrides this to keep it.
void CDevice9::OnCall(const char*, const std::string&) {}

template <class... Args>
void CDevice9::Record(const char* method, Args... args) {
  // Leaves before any text is built, so calls cost little while recording is off. Callers invoke
  // this before their checks, so refused calls are recorded too.
  if (!m_bRecordCalls) return;
  std::string text;
  // The fold below handles the arguments from left to right and puts a comma before all but the
  // first, so the values 0, 1 and 0.5 become "0, 1, 0.5".
  bool first = true;
  ((text += first ? "" : ", ", AppendAny(text, args), first = false), ...);
  OnCall(method, text);
}

HRESULT CDevice9::BeginScene() {
  Record("BeginScene");
  // Scenes do not nest: a second BeginScene fails and leaves the first one open.
  if (m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = true;
  return D3D_OK;
}

HRESULT CDevice9::EndScene() {
  Record("EndScene");
  if (!m_bInScene) return D3DERR_INVALIDCALL;
  m_bInScene = false;
  return D3D_OK;
}

HRESULT CDevice9::Clear(DWORD rectCount, const RECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
  Record("Clear", rectCount, flags, color, z, stencil);
  // A count and a rectangle array must come together or both be absent; a count of zero with an
  // array is refused, as is a count without one.
  if ((rectCount != 0) != (rects != nullptr)) return D3DERR_INVALIDCALL;
  if (!(flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL))) return D3DERR_INVALIDCALL;
  // Clearing depth needs the automatic depth buffer, the only one that m_params knows of.
  if ((flags & D3DCLEAR_ZBUFFER) && !m_params.EnableAutoDepthStencil) return D3DERR_INVALIDCALL;
  // Only the viewport is cleared, and within it only the rectangles given.
  const RECT viewport{static_cast<LONG>(m_viewport.X), static_cast<LONG>(m_viewport.Y),
                      static_cast<LONG>(m_viewport.X + m_viewport.Width),
                      static_cast<LONG>(m_viewport.Y + m_viewport.Height)};
  if (rectCount == 0) return OnClear(viewport, flags, color, z, stencil);
  for (DWORD i = 0; i < rectCount; ++i) {
    // Cuts the rectangle to the viewport. With a viewport from 0 to 640, a rectangle from -10 to
    // 50 becomes 0 to 50, while one from 700 to 800 becomes 700 to 640, which is empty and skipped
    // below.
    RECT r{std::max(rects[i].left, viewport.left), std::max(rects[i].top, viewport.top),
           std::min(rects[i].right, viewport.right), std::min(rects[i].bottom, viewport.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) continue;
    HRESULT hr = OnClear(r, flags, color, z, stencil);
    if (FAILED(hr)) return hr;
  }
  return D3D_OK;
}

HRESULT CDevice9::Present(const RECT*, const RECT*, HWND, const void*) {
  Record("Present");
  // A frame can be shown only after EndScene. This test precedes the simulated failures, so a call
  // inside a scene does not use one up.
  if (m_bInScene) return D3DERR_INVALIDCALL;
  CD3D9Seams& seams = CD3D9Seams::GetInstance();
  if (seams.m_nFailedPresents > 0) {
    // Each simulated failure is spent by one call: with a count of 2, two presents return the
    // chosen error and the third reaches OnPresent.
    --seams.m_nFailedPresents;
    return seams.m_hrPresentFailure;
  }
  return OnPresent();
}

HRESULT CDevice9::Reset(D3DPRESENT_PARAMETERS* params) {
  Record("Reset");
  if (!params || params->BackBufferWidth == 0 || params->BackBufferHeight == 0) return D3DERR_INVALIDCALL;
  // Announced first, while the old state, bindings and parameters are intact, because everything
  // is about to be replaced.
  OnStateChange(kDirtyAll);
  D3DPRESENT_PARAMETERS next = *params;
  // An unknown format means keeping the current one. The substitution is made in a copy, so the
  // caller's structure is not changed.
  if (next.BackBufferFormat == D3DFMT_UNKNOWN) next.BackBufferFormat = m_params.BackBufferFormat;
  // If the hook refuses, m_params and the states here keep their old values. On success the
  // parameters are stored before ResetState, which depends on them, and an open scene is ended.
  if (!OnReset(next)) return D3DERR_INVALIDCALL;
  m_params = next;
  ResetState();
  return D3D_OK;
}

HRESULT CDevice9::SetViewport(const D3DVIEWPORT9* viewport) {
  Record("SetViewport", viewport ? viewport->X : 0, viewport ? viewport->Y : 0, viewport ? viewport->Width : 0,
         viewport ? viewport->Height : 0);
  // The viewport must be non-empty and lie inside the current render target, not the back buffer.
  // On a target 640 wide, X 600 with Width 40 fits and Width 41 is refused. Depth bounds must be
  // ordered and within 0 to 1.
  if (!viewport || viewport->Width == 0 || viewport->Height == 0 ||
      viewport->X + viewport->Width > m_pRenderTarget->GetWidth() ||
      viewport->Y + viewport->Height > m_pRenderTarget->GetHeight() || viewport->MinZ < 0.0f ||
      viewport->MaxZ > 1.0f || viewport->MinZ > viewport->MaxZ)
    return D3DERR_INVALIDCALL;
  if (SameBytes(viewport, &m_viewport, sizeof m_viewport)) return D3D_OK;
  OnStateChange(kDirtyViewport);
  m_viewport = *viewport;
  return D3D_OK;
}

HRESULT CDevice9::GetViewport(D3DVIEWPORT9* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = m_viewport;
  return D3D_OK;
}

HRESULT CDevice9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  Record("SetRenderState", static_cast<DWORD>(state), value);
  if (state >= VORLET_D3DRS_COUNT) return D3DERR_INVALIDCALL;
  // An unchanged value returns before OnStateChange, so setting the same state again and again
  // does not disturb a batch. The stage, sampler, transform and material setters follow the same
  // pattern.
  if (m_adwRenderStates[state] == value) return D3D_OK;
  OnStateChange(kDirtyRender);
  m_adwRenderStates[state] = value;
  return D3D_OK;
}

HRESULT CDevice9::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (state >= VORLET_D3DRS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = m_adwRenderStates[state];
  return D3D_OK;
}

HRESULT CDevice9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  Record("SetTextureStageState", stage, static_cast<DWORD>(type), value);
  if (stage >= kStages || type >= VORLET_D3DTSS_COUNT) return D3DERR_INVALIDCALL;
  if (m_adwStageStates[stage][type] == value) return D3D_OK;
  OnStateChange(kDirtyStages);
  m_adwStageStates[stage][type] = value;
  return D3D_OK;
}

HRESULT CDevice9::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (stage >= kStages || type >= VORLET_D3DTSS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = m_adwStageStates[stage][type];
  return D3D_OK;
}

HRESULT CDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
  Record("SetSamplerState", sampler, static_cast<DWORD>(type), value);
  if (sampler >= kStages || type >= VORLET_D3DSAMP_COUNT) return D3DERR_INVALIDCALL;
  if (m_adwSamplerStates[sampler][type] == value) return D3D_OK;
  OnStateChange(kDirtySamplers);
  m_adwSamplerStates[sampler][type] = value;
  return D3D_OK;
}

HRESULT CDevice9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
  if (sampler >= kStages || type >= VORLET_D3DSAMP_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = m_adwSamplerStates[sampler][type];
  return D3D_OK;
}

HRESULT CDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  Record("SetTransform", static_cast<DWORD>(state));
  if (!matrix) return D3DERR_INVALIDCALL;
  // The switch picks the matrix and its own dirty flag together, so a changed view does not mark
  // the world or projection. Other transform kinds are refused.
  D3DMATRIX* target;
  DWORD dirty;
  switch (state) {
    case D3DTS_WORLD:
      target = &m_world, dirty = kDirtyWorld;
      break;
    case D3DTS_VIEW:
      target = &m_view, dirty = kDirtyView;
      break;
    case D3DTS_PROJECTION:
      target = &m_projection, dirty = kDirtyProjection;
      break;
    default:
      return D3DERR_INVALIDCALL;
  }
  if (SameBytes(target, matrix, sizeof *matrix)) return D3D_OK;
  // The hook runs before the copy, so whatever it still has to finish sees the old matrix.
  OnStateChange(dirty);
  *target = *matrix;
  return D3D_OK;
}

HRESULT CDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  if (!matrix) return D3DERR_INVALIDCALL;
  switch (state) {
    case D3DTS_WORLD:
      *matrix = m_world;
      return D3D_OK;
    case D3DTS_VIEW:
      *matrix = m_view;
      return D3D_OK;
    case D3DTS_PROJECTION:
      *matrix = m_projection;
      return D3D_OK;
    default:
      return D3DERR_INVALIDCALL;
  }
}

HRESULT CDevice9::SetFVF(DWORD fvf) {
  Record("SetFVF", fvf);
  if (fvf == m_dwFVF) return D3D_OK;
  // The layout is decoded into a local first, so a refused format leaves both the old FVF and the
  // old layout in force. The two members must change together.
  CVertexLayout layout(fvf);
  if (!layout.IsValid()) return D3DERR_INVALIDCALL;
  // The vertex format is part of each draw call, not of the batched state.
  m_dwFVF = fvf;
  m_layout = layout;
  return D3D_OK;
}

HRESULT CDevice9::GetFVF(DWORD* fvf) {
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = m_dwFVF;
  return D3D_OK;
}

HRESULT CDevice9::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
  Record("SetTexture", stage, texture);
  if (stage >= kStages) return D3DERR_INVALIDCALL;
  if (m_apTextures[stage] == texture) return D3D_OK;
  OnStateChange(kDirtyTextures);
  // The device holds what is bound, so a bound texture's address is never reused.
  if (texture) texture->AddRef();
  // The new texture already has its reference at this point, and null simply empties the stage.
  if (m_apTextures[stage]) m_apTextures[stage]->Release();
  m_apTextures[stage] = texture;
  return D3D_OK;
}

HRESULT CDevice9::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
  if (stage >= kStages || !texture) return D3DERR_INVALIDCALL;
  *texture = m_apTextures[stage];
  // The caller gets a reference of its own and must release it. An empty stage gives null with
  // success.
  if (*texture) (*texture)->AddRef();
  return D3D_OK;
}

HRESULT CDevice9::SetMaterial(const D3DMATERIAL9* material) {
  Record("SetMaterial");
  if (!material) return D3DERR_INVALIDCALL;
  if (SameBytes(material, &m_material, sizeof m_material)) return D3D_OK;
  OnStateChange(kDirtyMaterial);
  m_material = *material;
  return D3D_OK;
}

HRESULT CDevice9::GetMaterial(D3DMATERIAL9* material) {
  if (!material) return D3DERR_INVALIDCALL;
  *material = m_material;
  return D3D_OK;
}

HRESULT CDevice9::SetLight(DWORD index, const D3DLIGHT9* light) {
  Record("SetLight", index);
  if (!light || light->Type < D3DLIGHT_POINT || light->Type > D3DLIGHT_DIRECTIONAL) return D3DERR_INVALIDCALL;
  // There is no comparison here, so setting an identical light still counts as a change.
  OnStateChange(kDirtyLights);
  auto it = m_mapLights.find(index);
  // A new light starts disabled; replacing a known one keeps its enabled flag.
  if (it == m_mapLights.end())
    m_mapLights.emplace(index, CLightSlot{*light, FALSE});
  else
    it->second.light = *light;
  return D3D_OK;
}

HRESULT CDevice9::GetLight(DWORD index, D3DLIGHT9* light) {
  auto it = m_mapLights.find(index);
  if (!light || it == m_mapLights.end()) return D3DERR_INVALIDCALL;
  *light = it->second.light;
  return D3D_OK;
}

HRESULT CDevice9::LightEnable(DWORD index, BOOL enable) {
  Record("LightEnable", index, enable);
  auto it = m_mapLights.find(index);
  if (it == m_mapLights.end()) {
    // Direct3D enables a light never set as a white directional light along +z.
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
    // The slot is added disabled, so the test below sees a real change when it is being enabled.
    // Disabling an unknown light also creates the slot, but without a state change, and GetLight
    // then finds it.
    it = m_mapLights.emplace(index, CLightSlot{light, FALSE}).first;
  }
  // Reduced to TRUE or FALSE so that any non-zero value compares equal to an enabled light.
  BOOL on = enable ? TRUE : FALSE;
  if (it->second.enabled == on) return D3D_OK;
  OnStateChange(kDirtyLights);
  it->second.enabled = on;
  return D3D_OK;
}

HRESULT CDevice9::GetLightEnable(DWORD index, BOOL* enable) {
  auto it = m_mapLights.find(index);
  if (!enable || it == m_mapLights.end()) return D3DERR_INVALIDCALL;
  *enable = it->second.enabled;
  return D3D_OK;
}

// Lists use separate vertices for each primitive, while strips and fans share them: two triangles
// take 6 vertices as a list and 4 as a strip. An unknown type gives 0, which the draw methods
// refuse when primitives were asked for.
UINT CDevice9::VertexCountOf(D3DPRIMITIVETYPE type, UINT primitiveCount) {
  switch (type) {
    case D3DPT_POINTLIST:
      return primitiveCount;
    case D3DPT_LINELIST:
      return primitiveCount * 2;
    case D3DPT_LINESTRIP:
      return primitiveCount + 1;
    case D3DPT_TRIANGLELIST:
      return primitiveCount * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
      return primitiveCount + 2;
    default:
      return 0;
  }
}

HRESULT CDevice9::ResolveLayout(UINT stride, const CVertexLayout** layout) {
  // A stride larger than the layout is allowed, leaving unread bytes between vertices; a smaller
  // one would make vertices overlap. The pointer handed out refers to m_layout itself, so its
  // contents change with the next successful SetFVF or ResetState.
  if (!m_layout.IsValid() || stride < m_layout.GetStride()) return D3DERR_INVALIDCALL;
  *layout = &m_layout;
  return D3D_OK;
}

HRESULT CDevice9::Draw(const CDrawCall& call) {
  // The scene test comes before the empty case, so even a draw of nothing fails outside a scene.
  // Inside one it succeeds without reaching OnDraw.
  if (!m_bInScene) return D3DERR_INVALIDCALL;
  if (call.primitiveCount == 0) return D3D_OK;
  return OnDraw(call);
}

namespace {

// The highest index of a draw; false when an index leaves the vertices that may be read.
bool IndexesWithin(const void* indices, D3DFORMAT format, UINT count, UINT limit) {
  // The limit is exclusive: with a limit of 4, index 3 passes and 4 fails. Anything other than
  // INDEX16 is read as 32-bit, so callers must have settled the format, and zero indices pass.
  if (format == D3DFMT_INDEX16) {
    const uint16_t* p = static_cast<const uint16_t*>(indices);
    for (UINT i = 0; i < count; ++i)
      if (p[i] >= limit) return false;
  } else {
    const uint32_t* p = static_cast<const uint32_t*>(indices);
    for (UINT i = 0; i < count; ++i)
      if (p[i] >= limit) return false;
  }
  return true;
}

}  // namespace

HRESULT CDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
  Record("DrawPrimitiveUP", static_cast<DWORD>(type), primitiveCount, stride);
  // The caller's array has no known size, so the vertex count derived from the primitives is taken
  // as the readable range.
  UINT count = VertexCountOf(type, primitiveCount);
  const CVertexLayout* layout;
  if (!vertices || (primitiveCount && count == 0) || FAILED(ResolveLayout(stride, &layout))) return D3DERR_INVALIDCALL;
  return Draw(CDrawCall{type, primitiveCount, count, static_cast<const uint8_t*>(vertices), stride, count, nullptr,
                        D3DFMT_UNKNOWN, layout});
}

HRESULT CDevice9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minVertexIndex, UINT vertexCount,
                                         UINT primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                         const void* vertices, UINT stride) {
  Record("DrawIndexedPrimitiveUP", static_cast<DWORD>(type), minVertexIndex, vertexCount, primitiveCount,
         static_cast<DWORD>(indexFormat), stride);
  UINT count = VertexCountOf(type, primitiveCount);
  const CVertexLayout* layout;
  if (!vertices || !indices || (primitiveCount && count == 0) ||
      (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32) || FAILED(ResolveLayout(stride, &layout)))
    return D3DERR_INVALIDCALL;
  // Indices count from the start of the vertex array, not from minVertexIndex. With minVertexIndex
  // 10 and vertexCount 4 the limit is 14, so index 13 passes and 14 does not.
  UINT range = minVertexIndex + vertexCount;
  if (!IndexesWithin(indices, indexFormat, count, range)) return D3DERR_INVALIDCALL;
  return Draw(CDrawCall{type, primitiveCount, count, static_cast<const uint8_t*>(vertices), stride, range, indices,
                        indexFormat, layout});
}

HRESULT CDevice9::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer9** buffer, HANDLE*) {
  Record("CreateVertexBuffer", length, usage, fvf, static_cast<DWORD>(pool));
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  // An FVF of 0 is accepted, for a buffer that declares no format; any other must decode to a
  // valid layout.
  if (length == 0 || (fvf && !CVertexLayout(fvf).IsValid())) return D3DERR_INVALIDCALL;
  *buffer = new CVertexBuffer9(length, usage, fvf, pool);
  return D3D_OK;
}

HRESULT CDevice9::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer, HANDLE*) {
  Record("CreateIndexBuffer", length, usage, static_cast<DWORD>(format), static_cast<DWORD>(pool));
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)) return D3DERR_INVALIDCALL;
  *buffer = new CIndexBuffer9(length, usage, format, pool);
  return D3D_OK;
}

HRESULT CDevice9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
  Record("SetStreamSource", stream, buffer, offset, stride);
  if (stream != 0) return D3DERR_INVALIDCALL;
  // The downcast relies on the buffer having come from CreateVertexBuffer, which makes this class.
  CVertexBuffer9* next = static_cast<CVertexBuffer9*>(buffer);
  // The new buffer is referenced before the old one is released, so binding the same buffer again
  // cannot destroy it. No state change is announced, since each draw call carries its own vertex
  // pointer and stride.
  if (next) next->AddRef();
  if (m_pStream) m_pStream->Release();
  m_pStream = next;
  m_uStreamOffset = offset;
  m_uStreamStride = stride;
  return D3D_OK;
}

HRESULT CDevice9::SetIndices(IDirect3DIndexBuffer9* buffer) {
  Record("SetIndices", buffer);
  CIndexBuffer9* next = static_cast<CIndexBuffer9*>(buffer);
  if (next) next->AddRef();
  if (m_pIndices) m_pIndices->Release();
  m_pIndices = next;
  return D3D_OK;
}

HRESULT CDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  Record("DrawPrimitive", static_cast<DWORD>(type), startVertex, primitiveCount);
  UINT count = VertexCountOf(type, primitiveCount);
  const CVertexLayout* layout;
  if (!m_pStream || (primitiveCount && count == 0) || FAILED(ResolveLayout(m_uStreamStride, &layout)))
    return D3DERR_INVALIDCALL;
  // Widened to 64 bits so that a large start vertex or count cannot wrap and slip past the size
  // test.
  uint64_t first = m_uStreamOffset + static_cast<uint64_t>(startVertex) * m_uStreamStride;
  uint64_t end = first + static_cast<uint64_t>(count) * m_uStreamStride;
  // The last vertex needs only the bytes of its layout, not a full stride. Four vertices of stride
  // 32 and layout 24 from offset 0 end at 128, but 128 - 32 + 24 = 120 bytes are enough. A count
  // of 0 skips the test, where the subtraction could wrap.
  if (count && end - m_uStreamStride + layout->GetStride() > m_pStream->GetSize()) return D3DERR_INVALIDCALL;
  return Draw(CDrawCall{type, primitiveCount, count, m_pStream->GetBytes() + first, m_uStreamStride, count, nullptr,
                        D3DFMT_UNKNOWN, layout});
}

HRESULT CDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertexIndex, UINT minVertexIndex,
                                       UINT vertexCount, UINT startIndex, UINT primitiveCount) {
  Record("DrawIndexedPrimitive", static_cast<DWORD>(type), baseVertexIndex, minVertexIndex, vertexCount, startIndex,
         primitiveCount);
  UINT count = VertexCountOf(type, primitiveCount);
  const CVertexLayout* layout;
  if (!m_pStream || !m_pIndices || (primitiveCount && count == 0) ||
      FAILED(ResolveLayout(m_uStreamStride, &layout)) || baseVertexIndex < 0)
    return D3DERR_INVALIDCALL;
  UINT indexSize = m_pIndices->GetFormat() == D3DFMT_INDEX16 ? 2 : 4;
  // Checks the index range in bytes before any index is read, since IndexesWithin below walks that
  // memory.
  if ((static_cast<uint64_t>(startIndex) + count) * indexSize > m_pIndices->GetSize()) return D3DERR_INVALIDCALL;
  uint64_t first = m_uStreamOffset + static_cast<uint64_t>(baseVertexIndex) * m_uStreamStride;
  // At least one whole vertex must fit after the base vertex; this also keeps the subtraction in
  // the next step from wrapping.
  if (first >= m_pStream->GetSize() || m_pStream->GetSize() - first < layout->GetStride()) return D3DERR_INVALIDCALL;
  // Counts the vertices that fit from the base onwards. With 120 bytes, layout 24, stride 32 and
  // base vertex 1, first is 32 and (120 - 32 - 24) / 32 + 1 = 3, so indices 0 to 2 are allowed.
  // The limit comes from the buffer, not from minVertexIndex and vertexCount.
  UINT available = static_cast<UINT>((m_pStream->GetSize() - first - layout->GetStride()) / m_uStreamStride + 1);
  const uint8_t* indices = m_pIndices->GetBytes() + static_cast<size_t>(startIndex) * indexSize;
  D3DFORMAT format = static_cast<D3DFORMAT>(m_pIndices->GetFormat());
  if (!IndexesWithin(indices, format, count, available)) return D3DERR_INVALIDCALL;
  return Draw(CDrawCall{type, primitiveCount, count, m_pStream->GetBytes() + first, m_uStreamStride, available,
                        indices, format, layout});
}

HRESULT CDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                IDirect3DTexture9** texture, HANDLE*) {
  Record("CreateTexture", width, height, levels, usage, static_cast<DWORD>(format), static_cast<DWORD>(pool));
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (width == 0 || height == 0 || width > kMaxSurfaceExtent || height > kMaxSurfaceExtent ||
      D3D9_BytesPerPixel(format) == 0)
    return D3DERR_INVALIDCALL;
  bool renderTarget = (usage & D3DUSAGE_RENDERTARGET) != 0;
  // Render target textures must be in the default pool, as Direct3D requires.
  if (renderTarget && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  // One level only: the game's textures are drawn with point sampling at their own size.
  CTexture9* created = new CTexture9(width, height, usage, format, pool);
  // Only a render target needs the hook. If it fails, the new texture is released and the caller
  // keeps the null stored above.
  if (renderTarget && !OnCreateTarget(created->GetSurface())) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *texture = created;
  return D3D_OK;
}

HRESULT CDevice9::CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE, DWORD,
                                     BOOL lockable, IDirect3DSurface9** surface, HANDLE*) {
  Record("CreateRenderTarget", width, height, static_cast<DWORD>(format));
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (width == 0 || height == 0 || width > kMaxSurfaceExtent || height > kMaxSurfaceExtent ||
      D3D9_BytesPerPixel(format) == 0)
    return D3DERR_INVALIDCALL;
  CSurface9* created = CSurface9::CreateRenderTarget(width, height, format, lockable != FALSE);
  // The output is filled in only after the hook accepts the surface, so a failure leaves the
  // caller with null.
  if (!OnCreateTarget(created)) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *surface = created;
  return D3D_OK;
}

HRESULT CDevice9::SetRenderTarget(DWORD index, IDirect3DSurface9* surface) {
  Record("SetRenderTarget", index, surface);
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  CSurface9* target = static_cast<CSurface9*>(surface);
  // A surface that belongs to a texture qualifies only if that texture was created as a render
  // target; one without a container is accepted.
  if (target->GetContainer() && !target->GetContainer()->IsRenderTarget()) return D3DERR_INVALIDCALL;
  OnStateChange(kDirtyTarget | kDirtyViewport);
  // Referenced before the old target is released, so selecting the current target again is
  // harmless. m_pRenderTarget must already be set, which AttachBackBuffer sees to.
  target->AddRef();
  m_pRenderTarget->Release();
  m_pRenderTarget = target;
  // Direct3D resets the viewport to the whole new target.
  m_viewport = D3DVIEWPORT9{0, 0, target->GetWidth(), target->GetHeight(), 0.0f, 1.0f};
  return D3D_OK;
}

HRESULT CDevice9::GetRenderTarget(DWORD index, IDirect3DSurface9** surface) {
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  *surface = m_pRenderTarget;
  // The caller receives a reference and must release it; GetBackBuffer works the same way.
  m_pRenderTarget->AddRef();
  return D3D_OK;
}

HRESULT CDevice9::GetBackBuffer(UINT swapChain, UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface9** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  // There is one swap chain with one back buffer, so any other index is refused and leaves null.
  if (swapChain != 0 || index != 0 || type != D3DBACKBUFFER_TYPE_MONO) return D3DERR_INVALIDCALL;
  *surface = m_pBackBuffer;
  m_pBackBuffer->AddRef();
  return D3D_OK;
}
