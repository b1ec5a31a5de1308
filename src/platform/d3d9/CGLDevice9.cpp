/*
 * Carries out Direct3D drawing through an OpenGL context that the device owns. Create prepares
 * window and context; the constructor then builds the back buffer as a texture in a framebuffer
 * object. OnDraw gathers consecutive list draws with equal layout and state into one array, which
 * FlushBatch submits. GL still holds that batch's state, so code about to change it must flush
 * first. Surfaces with newer shadow pixels wait in m_aryShadowWrites until WriteShadows uploads
 * them ahead of a draw, clear or present. m_bTargetDirty and m_fixedFunction record what the next
 * draw must set again.
 */
#include "platform/d3d9/CGLDevice9.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/d3d9/CD3D9Seams.h"
#include "platform/d3d9/CPresentOverlays.h"
#include "platform/d3d9/Formats.h"

namespace {

GLenum ModeOf(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST:
      return GL_POINTS;
    case D3DPT_LINELIST:
      return GL_LINES;
    case D3DPT_LINESTRIP:
      return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
      return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
      return GL_TRIANGLE_FAN;
    default:
      return GL_TRIANGLES;
  }
}

// Lists can be joined because each primitive has its own vertices. A strip or fan appended to
// another would gain primitives that link the two.
bool IsBatchable(D3DPRIMITIVETYPE type) {
  return type == D3DPT_TRIANGLELIST || type == D3DPT_LINELIST || type == D3DPT_POINTLIST;
}

// current mirrors GL's own switch, so these arrays may be switched only through here; after a
// direct GL call the early return could skip a needed change.
void SetClientState(GLenum array, bool on, bool* current) {
  if (on == *current) return;
  if (on)
    glEnableClientState(array);
  else
    glDisableClientState(array);
  *current = on;
}

// The current context offers the version (major x 10 + minor) or one of the extensions, as far
// as the test seams let the device see them.
bool HasGL(int version, std::initializer_list<const char*> extensions) {
  // With a cap of 21 on a 4.6 context, actual is min(46, 21) = 21, so a test for 30 fails and one
  // of the named extensions must be present and not hidden.
  const CD3D9Seams& seams = CD3D9Seams::GetInstance();
  int actual = epoxy_gl_version();
  if (seams.m_nGLVersionCap > 0) actual = std::min(actual, seams.m_nGLVersionCap);
  if (actual >= version) return true;
  return std::any_of(extensions.begin(), extensions.end(), [&](const char* name) {
    return seams.m_setHiddenGLExtensions.count(name) == 0 && epoxy_has_gl_extension(name);
  });
}

bool ReadPixels(GLint x, GLint y, UINT width, UINT height, bool bottomUp, D3D9Testing::CImage* image) {
  image->width = width;
  image->height = height;
  image->pixels.assign(static_cast<size_t>(width) * height, 0);
  glReadPixels(x, y, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
               image->pixels.data());
  // Rows change places from the outside in: of 5 rows, 0 swaps with 4 and 1 with 3, while row 2
  // stays.
  if (bottomUp)
    for (UINT row = 0; row < height / 2; ++row)
      std::swap_ranges(image->pixels.begin() + row * width, image->pixels.begin() + (row + 1) * width,
                       image->pixels.begin() + (height - 1 - row) * width);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace

HRESULT CGLDevice9::Create(HWND hWnd, SDL_Window* window, const D3DPRESENT_PARAMETERS& params, DWORD behaviorFlags,
                           IDirect3DDevice9** device) {
  CGLResidency& residency = CGLResidency::GetInstance();
  if (residency.GetGeneration() != 0) return D3DERR_NOTAVAILABLE;  // one GL device at a time
  if (!params.Windowed) {
    SDL_DisplayMode wanted{SDL_PIXELFORMAT_RGB888, static_cast<int>(params.BackBufferWidth),
                           static_cast<int>(params.BackBufferHeight), static_cast<int>(params.FullScreen_RefreshRateInHz),
                           nullptr};
    SDL_DisplayMode closest;
    // The window goes full screen before the context exists, so each later failure has to take it
    // back out. SDL finds no closest mode when every mode is too small.
    if (!SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &wanted, &closest) ||
        SDL_SetWindowDisplayMode(window, &closest) != 0 || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0)
      return D3DERR_NOTAVAILABLE;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    std::fprintf(stderr, "IDirect3D9::CreateDevice: no OpenGL 2.1 context: %s\n", SDL_GetError());
    if (!params.Windowed) SDL_SetWindowFullscreen(window, 0);
    return D3DERR_NOTAVAILABLE;
  }
  SDL_GL_MakeCurrent(window, context);
  // Render targets are framebuffer objects; vertex colours are BGRA vertex arrays.
  const char* missing = nullptr;
  // Asked only now, because GL answers for the current context alone.
  if (!HasGL(30, {"GL_ARB_framebuffer_object"}))
    missing = "framebuffer objects (OpenGL 3.0 or GL_ARB_framebuffer_object)";
  else if (!HasGL(32, {"GL_ARB_vertex_array_bgra", "GL_EXT_vertex_array_bgra"}))
    missing = "BGRA vertex arrays (OpenGL 3.2, GL_ARB_vertex_array_bgra or GL_EXT_vertex_array_bgra)";
  if (missing) {
    std::fprintf(stderr, "IDirect3D9::CreateDevice: OpenGL lacks %s\n", missing);
    SDL_GL_DeleteContext(context);
    if (!params.Windowed) SDL_SetWindowFullscreen(window, 0);
    return D3DERR_NOTAVAILABLE;
  }
  // Only the immediate interval turns off waiting for the display; every other value, the default
  // included, waits for one refresh.
  SDL_GL_SetSwapInterval(params.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
  CGLDevice9* created = new CGLDevice9(hWnd, window, context, params, behaviorFlags);
  // A constructor returns no error, so a missing back buffer is the sign of failure. Releasing the
  // device runs the destructor, which deletes the context and leaves full screen.
  if (!created->m_pBackBuffer) {
    created->Release();
    return D3DERR_OUTOFVIDEOMEMORY;
  }
  *device = created;
  return D3D_OK;
}

CGLDevice9::CGLDevice9(HWND hWnd, SDL_Window* window, void* context, const D3DPRESENT_PARAMETERS& params,
                       DWORD behaviorFlags)
    : CDevice9(params, behaviorFlags), m_hWnd(hWnd), m_pWindow(window), m_pContext(context) {
  // The generation is needed before CreateBackBuffer runs, because OnCreateTarget stamps it on the
  // new target.
  m_u64Generation = CGLResidency::GetInstance().Attach(this);
  m_fixedFunction.Initialize(m_u64Generation);
  // Every draw has positions, so this array is switched on once and SetClientArrays only sets its
  // pointer.
  glEnableClientState(GL_VERTEX_ARRAY);
  CreateBackBuffer(params);
}

// The GL deletions need the context, so it goes after them. Queued shadow writes are dropped
// without an upload; only the references taken by DeferWrite are given back.
CGLDevice9::~CGLDevice9() {
  FlushBatch();
  for (CSurface9* surface : m_aryShadowWrites) surface->Release();
  for (const COverlayTexture& overlay : m_aryOverlays) DeleteOverlayTexture(overlay);
  if (m_uDepth) glDeleteRenderbuffers(1, &m_uDepth);
  CGLResidency::GetInstance().Detach(this);
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_pContext));
  if (!m_params.Windowed) SDL_SetWindowFullscreen(m_pWindow, 0);
}

// Serves both the constructor and OnReset. The depth buffer is made first, because OnCreateTarget
// attaches m_uDepth to the framebuffer it builds. If that fails, the new surface is released and
// AttachBackBuffer is not called.
bool CGLDevice9::CreateBackBuffer(const D3DPRESENT_PARAMETERS& params) {
  if (m_uDepth) glDeleteRenderbuffers(1, &m_uDepth);
  m_uDepth = 0;
  m_bDepthStencil = false;
  if (params.EnableAutoDepthStencil) {
    // Formats other than D16 and D24S8 get 24 depth bits and no stencil. m_bDepthStencil later
    // picks the attachment point and decides whether OnClear touches stencil.
    GLenum format = GL_DEPTH_COMPONENT24;
    if (params.AutoDepthStencilFormat == D3DFMT_D16) format = GL_DEPTH_COMPONENT16;
    if (params.AutoDepthStencilFormat == D3DFMT_D24S8) format = GL_DEPTH24_STENCIL8, m_bDepthStencil = true;
    glGenRenderbuffers(1, &m_uDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_uDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, format, static_cast<GLsizei>(params.BackBufferWidth),
                          static_cast<GLsizei>(params.BackBufferHeight));
  }
  CSurface9* backBuffer =
      CSurface9::CreateRenderTarget(params.BackBufferWidth, params.BackBufferHeight, params.BackBufferFormat,
                                    (params.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
  if (!OnCreateTarget(backBuffer)) {
    backBuffer->Release();
    return false;
  }
  AttachBackBuffer(backBuffer);
  m_bTargetDirty = true;
  m_fixedFunction.Invalidate(kDirtyAll);
  return true;
}

// Gives the surface a texture for its colours and a framebuffer that draws into it. If the surface
// belongs to a CTexture9, that texture gets the same GL name, so sampling it reads what was drawn.
bool CGLDevice9::OnCreateTarget(CSurface9* surface) {
  CGLPixelTransfer transfer;
  if (!D3D9_GLPixelTransfer(surface->GetFormat(), &transfer)) return false;
  FlushBatch();  // the new objects are bound below, in place of what the batch draws with
  CGLTarget& target = surface->GetGLTarget();
  target.generation = m_u64Generation;
  GLuint color;
  glGenTextures(1, &color);
  if (CTexture9* texture = surface->GetContainer())
    texture->GetGLState() = CGLTextureState{color, m_u64Generation};
  target.color = color;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color);
  // Only level 0 is allocated. With GL's default maximum level the texture would be incomplete
  // under mipmap filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(transfer.internalFormat), static_cast<GLsizei>(surface->GetWidth()),
               static_cast<GLsizei>(surface->GetHeight()), 0, transfer.format, transfer.type, nullptr);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  // Direct3D keeps one depth buffer while render targets change.
  if (m_uDepth)
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, m_bDepthStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, m_uDepth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // glTexImage2D without data leaves the pixels undefined, so they are cleared to zero. glClear
    // obeys the scissor and the colour mask, so both are opened first.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  m_bTargetDirty = true;
  m_fixedFunction.Invalidate(kDirtyTextures);
  return complete;
}

// The flag spares a bind per draw. Code that binds another framebuffer must set it, or later
// drawing goes there instead.
void CGLDevice9::BindTarget() {
  if (!m_bTargetDirty) return;
  glBindFramebuffer(GL_FRAMEBUFFER, m_pRenderTarget->GetGLTarget().framebuffer);
  m_bTargetDirty = false;
}

CGLFixedFunction::CState CGLDevice9::StateView() const {
  return CGLFixedFunction::CState{m_adwRenderStates, m_adwStageStates, m_adwSamplerStates, &m_world, &m_view,
                                  &m_projection,     &m_material,      &m_mapLights,        &m_viewport, m_apTextures};
}

// Runs before CDevice9 writes the new value, so nothing can be applied yet: the batch is drawn
// under the old state, and the next Prepare picks up the new one through StateView.
void CGLDevice9::OnStateChange(DWORD dirty) {
  FlushBatch();
  if (dirty & kDirtyTarget) m_bTargetDirty = true;
  m_fixedFunction.Invalidate(dirty);
}

// Does not flush: an open batch would be drawn with whatever textures are bound by then, so flush
// it before changing bindings.
void CGLDevice9::ForgetBindings() { m_fixedFunction.Invalidate(kDirtyTextures); }

// pixels must already have room for the whole surface in its own format, since glReadPixels writes
// through data() and the vector is not resized here.
bool CGLDevice9::ReadSurface(CSurface9* surface, std::vector<uint8_t>* pixels) {
  CGLPixelTransfer transfer;
  if (!D3D9_GLPixelTransfer(surface->GetFormat(), &transfer)) return false;
  FlushBatch();
  ++CD3D9Seams::GetInstance().m_nTargetReads;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->GetGLTarget().framebuffer);
  glReadPixels(0, 0, static_cast<GLsizei>(surface->GetWidth()), static_cast<GLsizei>(surface->GetHeight()),
               transfer.format, transfer.type, pixels->data());
  m_bTargetDirty = true;
  return glGetError() == GL_NO_ERROR;
}

// Replaces the whole surface through its colour texture, not its framebuffer, so the target
// binding stays valid and only the texture bindings are marked stale.
bool CGLDevice9::WriteSurface(CSurface9* surface, const std::vector<uint8_t>& pixels) {
  CGLPixelTransfer transfer;
  if (!D3D9_GLPixelTransfer(surface->GetFormat(), &transfer)) return false;
  FlushBatch();
  ++CD3D9Seams::GetInstance().m_nTargetWrites;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, surface->GetGLTarget().color);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(surface->GetWidth()),
                  static_cast<GLsizei>(surface->GetHeight()), transfer.format, transfer.type, pixels.data());
  m_fixedFunction.Invalidate(kDirtyTextures);
  return glGetError() == GL_NO_ERROR;
}

// The added reference keeps the surface alive until WriteShadows; each queue entry holds its own,
// even if a surface is queued twice.
void CGLDevice9::DeferWrite(CSurface9* surface) {
  surface->AddRef();
  m_aryShadowWrites.push_back(surface);
}

void CGLDevice9::WriteShadows() {
  if (m_aryShadowWrites.empty()) return;
  // The list is moved aside first, so a surface queued during the loop would land in the emptied
  // member and not disturb the iteration.
  std::vector<CSurface9*> writes;
  writes.swap(m_aryShadowWrites);
  for (CSurface9* surface : writes) {
    // A surface that is not ahead, or whose target is of another generation, is not uploaded, but
    // its reference is still dropped.
    if (surface->IsShadowAhead() && surface->GetGLTarget().generation == m_u64Generation) {
      WriteSurface(surface, surface->GetShadow());
      surface->MarkShadowWritten();
    }
    surface->Release();
  }
}

// The flush comes first because the upload works on unit 0, which the open batch may be drawing
// with.
void CGLDevice9::UploadTexture(CTexture9* texture) {
  FlushBatch();
  glActiveTexture(GL_TEXTURE0);
  m_fixedFunction.PrepareTexture(texture);
  m_fixedFunction.Invalidate(kDirtyTextures);
}

// Must run before SetClientArrays, which asks m_fixedFunction which texture coordinate set each
// unit uses.
void CGLDevice9::Prepare(const CVertexLayout& layout) {
  BindTarget();
  m_fixedFunction.Apply(StateView(), layout);
}

// Points GL at interleaved vertices in client memory. They are read only when Submit draws, so
// they must stay valid until then, and no buffer object may be bound to GL_ARRAY_BUFFER, which
// would turn the pointers into offsets. An attribute the layout lacks gets a constant, set on each
// call because a draw with that array enabled can leave GL's current value undefined.
void CGLDevice9::SetClientArrays(const uint8_t* vertices, const CVertexLayout& layout, UINT stride) {
  const GLsizei s = static_cast<GLsizei>(stride);
  glVertexPointer(layout.GetPositionSize(), GL_FLOAT, s, vertices);
  bool normal = layout.GetNormalOffset() != CVertexLayout::kNone;
  SetClientState(GL_NORMAL_ARRAY, normal, &m_bNormalArray);
  if (normal)
    glNormalPointer(GL_FLOAT, s, vertices + layout.GetNormalOffset());
  else
    glNormal3f(0, 0, 0);  // unlit but for ambient, as Direct3D lights vertices without normals
  bool diffuse = layout.GetDiffuseOffset() != CVertexLayout::kNone;
  SetClientState(GL_COLOR_ARRAY, diffuse, &m_bColorArray);
  if (diffuse)
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, s, vertices + layout.GetDiffuseOffset());
  else
    glColor4f(1, 1, 1, 1);
  bool specular = layout.GetSpecularOffset() != CVertexLayout::kNone;
  SetClientState(GL_SECONDARY_COLOR_ARRAY, specular, &m_bSecondaryArray);
  if (specular)
    glSecondaryColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, s, vertices + layout.GetSpecularOffset());
  else
    glSecondaryColor3f(0, 0, 0);
  for (int u = 0; u < m_fixedFunction.GetUnitCount(); ++u) {
    int set = m_fixedFunction.GetUnitTexCoordSet(u);
    // A unit may ask for a set the layout lacks: with one set in the layout, set 0 is used, while
    // a unit asking for set 1 has its array switched off. Switch and pointer belong to the unit
    // chosen by glClientActiveTexture, so that call comes first.
    bool on = set >= 0 && set < layout.GetTexCoordCount();
    if (!on && !m_abTexCoordArray[u]) continue;
    glClientActiveTexture(GL_TEXTURE0 + u);
    SetClientState(GL_TEXTURE_COORD_ARRAY, on, &m_abTexCoordArray[u]);
    if (on) glTexCoordPointer(layout.GetTexCoordSize(set), GL_FLOAT, s, vertices + layout.GetTexCoordOffset(set));
  }
}

void CGLDevice9::Submit(D3DPRIMITIVETYPE type, UINT vertexCount, const void* indices, D3DFORMAT indexFormat) {
  if (indices)
    glDrawElements(ModeOf(type), static_cast<GLsizei>(vertexCount),
                   indexFormat == D3DFMT_INDEX16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, indices);
  else
    glDrawArrays(ModeOf(type), 0, static_cast<GLsizei>(vertexCount));
}

// Draws with the GL state that Prepare set when the batch was opened. Closing the batch first
// makes a nested call return at once. The vertices are cleared only after the draw, as the array
// pointers lead into them.
void CGLDevice9::FlushBatch() {
  if (!m_bBatchOpen) return;
  m_bBatchOpen = false;
  SetClientArrays(m_aryBatch.data(), m_batchLayout, m_uBatchStride);
  Submit(m_batchType, m_uBatchVertices, nullptr, D3DFMT_UNKNOWN);
  m_aryBatch.clear();
}

HRESULT CGLDevice9::OnDraw(const CDrawCall& call) {
  // Pending uploads go first, so that this draw lands on top of them and is not overwritten by
  // them later.
  WriteShadows();
  m_pRenderTarget->InvalidateShadow();
  // Indexes count from their own call's vertex 0 and would need shifting to join a batch. Such
  // draws, like strips and fans, go straight to GL, after the open batch so that the order of
  // draws is kept.
  if (call.indices || !IsBatchable(call.type)) {
    FlushBatch();
    Prepare(*call.layout);
    SetClientArrays(call.vertices, *call.layout, call.stride);
    Submit(call.type, call.vertexCount, call.indices, call.indexFormat);
    return D3D_OK;
  }
  // Two triangle lists of 3 vertices with the same FVF and stride, and no state change between
  // them, become one draw of 6. One stride serves the whole array, so it has to match; dirty state
  // or a dirty target needs a new Prepare before more vertices.
  bool joins = m_bBatchOpen && m_batchType == call.type && m_dwBatchFVF == call.layout->GetFVF() &&
               m_uBatchStride == call.stride && !m_fixedFunction.IsDirty() && !m_bTargetDirty;
  if (!joins) {
    FlushBatch();
    Prepare(*call.layout);
    m_bBatchOpen = true;
    m_batchType = call.type;
    m_dwBatchFVF = call.layout->GetFVF();
    m_uBatchStride = call.stride;
    m_uBatchVertices = 0;
    m_batchLayout = *call.layout;
  }
  // The last vertex may end before its stride does; only what the layout reads is copied.
  size_t start = m_aryBatch.size();
  // For 3 vertices of stride 32 whose layout reads 24 bytes, 2 x 32 + 24 = 88 bytes are copied,
  // while the array grows by 96 so that the next draw starts on a full stride. vertexCount must be
  // at least 1, as the subtraction is unsigned.
  size_t used = static_cast<size_t>(call.vertexCount - 1) * call.stride + call.layout->GetStride();
  m_aryBatch.resize(start + static_cast<size_t>(call.vertexCount) * call.stride);
  std::memcpy(m_aryBatch.data() + start, call.vertices, used);
  m_uBatchVertices += call.vertexCount;
  return D3D_OK;
}

HRESULT CGLDevice9::OnClear(const RECT& area, DWORD flags, D3DCOLOR color, float z, DWORD stencil) {
  WriteShadows();
  FlushBatch();
  if (flags & D3DCLEAR_TARGET) m_pRenderTarget->InvalidateShadow();
  BindTarget();
  glEnable(GL_SCISSOR_TEST);
  // No flip is needed, because targets keep their top row as GL's row 0. An area from (10, 20) to
  // (110, 70) gives glScissor(10, 20, 100, 50).
  glScissor(area.left, area.top, area.right - area.left, area.bottom - area.top);
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A D3DCOLOR holds alpha, red, green and blue from the top byte down: 0x80FF0000 clears to red
    // 1.0 with alpha 128 / 255, about 0.5.
    glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                 ((color >> 24) & 0xFF) / 255.0f);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (flags & D3DCLEAR_ZBUFFER) {
    glDepthMask(GL_TRUE);
    glClearDepth(z);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if ((flags & D3DCLEAR_STENCIL) && m_bDepthStencil) {
    glClearStencil(static_cast<GLint>(stencil));
    mask |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(mask);
  glDisable(GL_SCISSOR_TEST);
  // glClear writes depth only while the depth mask is open, so it was opened above. It is put back
  // here because m_fixedFunction was not told of the change.
  glDepthMask(m_adwRenderStates[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  return D3D_OK;
}

HRESULT CGLDevice9::OnPresent() {
  WriteShadows();
  FlushBatch();
  CGLResidency::GetInstance().DeleteReleasedNames();
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(m_pWindow, &width, &height);
  const GLint bw = static_cast<GLint>(m_pBackBuffer->GetWidth()), bh = static_cast<GLint>(m_pBackBuffer->GetHeight());
  // The destination's y range runs from height down to 0, which turns the picture over on its way
  // to the window. Filtering is used only when the sizes differ.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_pBackBuffer->GetGLTarget().framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Row 0 of the back buffer is the top row of the window.
  glBlitFramebuffer(0, 0, bw, bh, 0, height, width, 0, GL_COLOR_BUFFER_BIT,
                    width == bw && height == bh ? GL_NEAREST : GL_LINEAR);
  DrawOverlays(width, height);
  CD3D9Seams& seams = CD3D9Seams::GetInstance();
  // Captured before the swap, after which the contents of the window's back buffer are undefined.
  if (seams.m_bCapturePresents) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    D3D9Testing::CImage image;
    if (ReadPixels(0, 0, static_cast<UINT>(width), static_cast<UINT>(height), true, &image)) seams.m_presented = image;
  }
  SDL_GL_SwapWindow(m_pWindow);
  m_bTargetDirty = true;
  return D3D_OK;
}

// Every overlay starts as not shown, DrawOverlay marks those whose key arrives in this present,
// and the textures of the rest are deleted.
void CGLDevice9::DrawOverlays(int drawableWidth, int drawableHeight) {
  for (COverlayTexture& overlay : m_aryOverlays) overlay.shown = false;
  // The callback is passed without captures, so the device and the drawable size travel through
  // the user pointer.
  struct CPass {
    CGLDevice9* device;
    int width, height;
  } pass{this, drawableWidth, drawableHeight};
  CPresentOverlays::GetInstance().Draw(
      m_hWnd,
      [](const CPresentOverlayFrame& frame, void* user) {
        auto* p = static_cast<CPass*>(user);
        p->device->DrawOverlay(frame, p->width, p->height);
      },
      &pass);
  auto gone = std::stable_partition(m_aryOverlays.begin(), m_aryOverlays.end(),
                                    [](const COverlayTexture& overlay) { return overlay.shown; });
  std::for_each(gone, m_aryOverlays.end(), DeleteOverlayTexture);
  m_aryOverlays.erase(gone, m_aryOverlays.end());
}

void CGLDevice9::DrawOverlay(const CPresentOverlayFrame& frame, int drawableWidth, int drawableHeight) {
  if (frame.width <= 0 || frame.height <= 0) return;
  auto it = std::find_if(m_aryOverlays.begin(), m_aryOverlays.end(),
                         [&](const COverlayTexture& overlay) { return overlay.key == frame.key; });
  if (it == m_aryOverlays.end()) {
    // Size and serial start at 0, so a first frame with a nonzero serial differs in size and takes
    // the allocating path below.
    COverlayTexture overlay{frame.key, 0, 0, 0, 0, 0, false};
    glGenTextures(1, &overlay.texture);
    glGenFramebuffers(1, &overlay.framebuffer);
    it = m_aryOverlays.insert(m_aryOverlays.end(), overlay);
  }
  // Marked before the returns further down, so an overlay that cannot be placed just now keeps its
  // texture.
  it->shown = true;
  // An unchanged serial skips the upload. A new serial at the same size reuses the storage and the
  // framebuffer attachment; only a new size allocates again.
  if (it->serial != frame.serial) {
    // The frame's rows are bottom-up, as GL counts them.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it->texture);
    if (it->width != frame.width || it->height != frame.height) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      // No alpha: the window shows the overlay opaque.
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, frame.width, frame.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, frame.pixels);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, it->framebuffer);
      glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, it->texture, 0);
      it->width = frame.width;
      it->height = frame.height;
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, frame.width, frame.height, GL_BGRA, GL_UNSIGNED_BYTE, frame.pixels);
    }
    it->serial = frame.serial;
    m_fixedFunction.Invalidate(kDirtyTextures);
  }
  // Client pixels to drawable pixels; GL's rows count from the bottom of the window.
  int clientWidth = 0, clientHeight = 0;
  SDL_GetWindowSize(m_pWindow, &clientWidth, &clientHeight);
  if (clientWidth <= 0 || clientHeight <= 0) return;
  // With an 800x600 client area and a 1600x1200 drawable, a rectangle from (10, 20) to (110, 70)
  // gives x 20 to 220 and y 1200 - 140 = 1060 to 1200 - 40 = 1160. The products are formed in 64
  // bits so that large coordinates do not overflow.
  auto x = [&](LONG v) { return static_cast<GLint>(static_cast<int64_t>(v) * drawableWidth / clientWidth); };
  auto y = [&](LONG v) {
    return static_cast<GLint>(drawableHeight - static_cast<int64_t>(v) * drawableHeight / clientHeight);
  };
  const RECT& r = frame.position;
  GLint x0 = x(r.left), x1 = x(r.right), y0 = y(r.bottom), y1 = y(r.top);
  if (x1 <= x0 || y1 <= y0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, it->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  bool same = x1 - x0 == frame.width && y1 - y0 == frame.height;
  glBlitFramebuffer(0, 0, frame.width, frame.height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
}

void CGLDevice9::DeleteOverlayTexture(const COverlayTexture& overlay) {
  glDeleteFramebuffers(1, &overlay.framebuffer);
  glDeleteTextures(1, &overlay.texture);
}

// Pending work is finished while the old buffers are still in place, and an oversized request is
// refused before CreateBackBuffer deletes the depth buffer.
bool CGLDevice9::OnReset(const D3DPRESENT_PARAMETERS& params) {
  WriteShadows();
  FlushBatch();
  if (params.BackBufferWidth > kMaxSurfaceExtent || params.BackBufferHeight > kMaxSurfaceExtent) return false;
  return CreateBackBuffer(params);
}

bool CGLDevice9::ReadRenderTarget(D3D9Testing::CImage* image) {
  WriteShadows();
  FlushBatch();
  BindTarget();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_pRenderTarget->GetGLTarget().framebuffer);
  // Not turned over, unlike the capture of the window: a target's row 0 is already its top row.
  return ReadPixels(0, 0, m_pRenderTarget->GetWidth(), m_pRenderTarget->GetHeight(), false, image);
}

// Draws a triangle list in the current FVF straight from the caller's memory, past the batch: 2
// triangles are one glDrawArrays of 6 vertices. False means that nothing was drawn.
bool CGLDevice9::DrawInOneCall(UINT triangleCount, const void* vertices, UINT stride) {
  if (!m_layout.IsValid() || stride < m_layout.GetStride() || !vertices) return false;
  WriteShadows();
  FlushBatch();
  m_pRenderTarget->InvalidateShadow();
  Prepare(m_layout);
  SetClientArrays(static_cast<const uint8_t*>(vertices), m_layout, stride);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangleCount * 3));
  return true;
}

// Queued work is submitted first, because glFinish waits only for commands GL has already been
// given.
void CGLDevice9::Finish() {
  WriteShadows();
  FlushBatch();
  glFinish();
}
