// The Direct3D object, device creation, argument checks and what the recording device keeps.

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "CDeviceFixture.h"

namespace {

class DeviceLogicTest : public CDeviceFixture {};

TEST_F(DeviceLogicTest, AdapterOffersTheDisplayModesInThirtyTwoAndSixteenBits) {
  D3DDISPLAYMODE desktop;
  ASSERT_EQ(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop), D3D_OK);
  EXPECT_EQ(desktop.Format, D3DFMT_X8R8G8B8);
  EXPECT_GT(desktop.Width, 0u);
  // A format that is not offered must report no modes at all; having alpha is enough to rule one
  // out, as A8R8G8B8 shows beside X8R8G8B8.
  struct Case {
    D3DFORMAT format;
    bool offered;
  };
  const Case cases[] = {{D3DFMT_X8R8G8B8, true}, {D3DFMT_R5G6B5, true}, {D3DFMT_A8R8G8B8, false},
                        {D3DFMT_R8G8B8, false},  {D3DFMT_X1R5G5B5, false}, {D3DFMT_A2R10G10B10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format);
    UINT count = m_pD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, c.format);
    EXPECT_EQ(count > 0, c.offered);
    for (UINT i = 0; i < count; ++i) {
      D3DDISPLAYMODE mode;
      ASSERT_EQ(m_pD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, c.format, i, &mode), D3D_OK);
      EXPECT_EQ(mode.Format, c.format);
      EXPECT_GT(mode.Width, 0u);
    }
    D3DDISPLAYMODE beyond;
    // Valid indexes run from 0 to count - 1, so count is the first one refused. For a format
    // without modes that is index 0.
    EXPECT_EQ(m_pD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, c.format, count, &beyond), D3DERR_INVALIDCALL);
  }
}

TEST_F(DeviceLogicTest, FakeAdapterReplacesTheDisplay) {
  // The given list replaces the adapter's modes completely: X8R8G8B8, offered in the test above,
  // now has none. The desktop mode is kept apart and need not occur in the list, as 1280 x 1024 in
  // R5G6B5 does not.
  D3D9Testing::SetAdapterModes(D3DFMT_X1R5G5B5, {{640, 480, 60, D3DFMT_X1R5G5B5}, {800, 600, 75, D3DFMT_X1R5G5B5}});
  D3D9Testing::SetDesktopMode({1280, 1024, 60, D3DFMT_R5G6B5});
  EXPECT_EQ(m_pD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8), 0u);
  ASSERT_EQ(m_pD3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X1R5G5B5), 2u);
  D3DDISPLAYMODE mode;
  ASSERT_EQ(m_pD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X1R5G5B5, 1, &mode), D3D_OK);
  EXPECT_EQ(mode.Width, 800u);
  EXPECT_EQ(mode.RefreshRate, 75u);
  ASSERT_EQ(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
  EXPECT_EQ(mode.Format, D3DFMT_R5G6B5);
  // Index 0 is valid in the list set above, so the refusal can come only from this switch.
  D3D9Testing::FailModeEnumeration(true);
  EXPECT_EQ(m_pD3D->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X1R5G5B5, 0, &mode), D3DERR_INVALIDCALL);
}

// A driver of OpenGL 2.1 offers framebuffer objects and BGRA vertex arrays only as extensions;
// without one of them no device is made, and a line on stderr says which is missing.
TEST_F(DeviceLogicTest, ADriverWithoutAGLRequirementMakesNoDevice) {
  const std::string kFramebuffers =
      "IDirect3D9::CreateDevice: OpenGL lacks framebuffer objects (OpenGL 3.0 or GL_ARB_framebuffer_object)\n";
  const std::string kBgra =
      "IDirect3D9::CreateDevice: OpenGL lacks BGRA vertex arrays (OpenGL 3.2, GL_ARB_vertex_array_bgra or "
      "GL_EXT_vertex_array_bgra)\n";
  struct Case {
    const char* name;
    // Ten times the major version plus the minor, so 21 is OpenGL 2.1; 0 leaves the driver's own
    // version in force.
    int version;
    std::vector<std::string> hidden;
    std::string line;  // empty: the device is made
  };
  // Each requirement can be met by the version or by an extension. At 3.2 BGRA arrays are part of
  // OpenGL, so hiding their extensions does no harm; at 3.1 framebuffer objects are built in but
  // BGRA arrays are not; at 2.1 both depend on extensions.
  const Case cases[] = {
      {"this driver", 0, {}, ""},
      {"OpenGL 3.2 without the extensions", 32, {"GL_ARB_vertex_array_bgra", "GL_EXT_vertex_array_bgra"}, ""},
      {"OpenGL 2.1 with both extensions", 21, {}, ""},
      {"OpenGL 3.1 without BGRA vertex arrays", 31, {"GL_ARB_vertex_array_bgra", "GL_EXT_vertex_array_bgra"}, kBgra},
      {"OpenGL 2.1 without BGRA vertex arrays", 21, {"GL_ARB_vertex_array_bgra", "GL_EXT_vertex_array_bgra"}, kBgra},
      {"OpenGL 2.1 without framebuffer objects", 21, {"GL_ARB_framebuffer_object"}, kFramebuffers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new limit replaces the one before it. The 2.1 case with both extensions relies on this,
    // since the case before it hid the BGRA ones.
    D3D9Testing::LimitGL(c.version, c.hidden);
    // Only the creation runs under the capture, so the comparison below sees exactly what it
    // wrote; for a device that is made, that must be nothing.
    testing::internal::CaptureStderr();
    IDirect3DDevice9* device = nullptr;
    const HRESULT hr = m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd,
                                            D3DCREATE_HARDWARE_VERTEXPROCESSING, &m_params, &device);
    const std::string written = testing::internal::GetCapturedStderr();
    if (c.line.empty()) {
      EXPECT_EQ(hr, D3D_OK);
      EXPECT_NE(device, nullptr);
    } else {
      EXPECT_EQ(hr, D3DERR_NOTAVAILABLE);
      EXPECT_EQ(device, nullptr);
    }
    EXPECT_EQ(written, c.line);
    if (device) device->Release();
  }
}

TEST_F(DeviceLogicTest, RefusedTrialsFailUntilTheCountIsSpent) {
  // Hardware, mixed and software vertex processing, each with the multithreaded flag, then
  // hardware alone. The differing values let the log of trials show which attempt came last.
  const DWORD flags[] = {0x44, 0x84, 0x24, 0x40};
  for (bool recording : {true, false}) {
    SCOPED_TRACE(recording ? "recording" : "drawing");
    // Clears the log and the refusal count of the round before; otherwise the second round would
    // find eight trials instead of four.
    D3D9Testing::Reset();
    D3D9Testing::UseRecordingDevice(recording);
    // Attempts 0, 1 and 2 use up the three refusals, so attempt 3 is the first to reach real
    // creation.
    D3D9Testing::RefuseDeviceCreations(3);
    IDirect3DDevice9* device = nullptr;
    for (int i = 0; i < 4; ++i) {
      HRESULT hr = m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd, flags[i], &m_params, &device);
      EXPECT_EQ(hr, i < 3 ? D3DERR_NOTAVAILABLE : D3D_OK);
    }
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(D3D9Testing::GetRecordedDraws(device) != nullptr, recording);
    device->Release();
    // The log counts refused attempts along with the successful one and can still be read after
    // the device is released. The second member of an entry holds the creation flags.
    const auto& trials = D3D9Testing::GetCreationTrials();
    ASSERT_EQ(trials.size(), 4u);
    EXPECT_EQ(trials[3].second, 0x40u);
  }
}

TEST_F(DeviceLogicTest, CreationChecksItsArguments) {
  IDirect3DDevice9* device = nullptr;
  EXPECT_EQ(m_pD3D->CreateDevice(1, D3DDEVTYPE_HAL, m_hWnd, 0x40, &m_params, &device), D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, D3DCREATE_MULTITHREADED, &m_params, &device),
            D3DERR_INVALIDCALL);  // no vertex processing named
  D3DPRESENT_PARAMETERS noWindow = m_params;
  // Both places for a window are emptied, because Direct3D falls back on the focus window when
  // hDeviceWindow is null.
  noWindow.hDeviceWindow = nullptr;
  EXPECT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0x40, &noWindow, &device), D3DERR_INVALIDCALL);
  // No surface of the device is larger than 8192 on a side, the back buffer neither.
  D3D9Testing::UseRecordingDevice(true);
  // 8193 is one past the limit. 100000000 x 48 pixels of 4 bytes come to 19200000000 bytes, more
  // than 32 bits can hold, so a size check made after a 32-bit multiplication could be fooled.
  for (UINT size : {8193u, 100000000u}) {
    SCOPED_TRACE(size);
    D3DPRESENT_PARAMETERS wide = m_params, tall = m_params;
    wide.BackBufferWidth = size;
    tall.BackBufferHeight = size;
    EXPECT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, 0x40, &wide, &device), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, 0x40, &tall, &device), D3DERR_INVALIDCALL);
  }
  // No refused call left a device behind, so there is nothing to release before the pointer is
  // used again.
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(Direct3DCreate9(31), nullptr);
  D3DPRESENT_PARAMETERS largest = m_params;
  // The limit is inclusive: 8192 itself is accepted.
  largest.BackBufferWidth = 8192;
  ASSERT_EQ(m_pD3D->CreateDevice(0, D3DDEVTYPE_HAL, m_hWnd, 0x40, &largest, &device), D3D_OK);
  device->Release();
}

// Starts each test with a recording device, whose draws and calls can be read back without looking
// at pixels.
class RecordingDeviceTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    // The base class must go first: CreateDevice needs the Direct3D object, the window and
    // m_params that it prepares.
    CDeviceFixture::SetUp();
    ASSERT_TRUE(CreateDevice(true));
  }
  // GetRecordedDraws returns null for a drawing device, so this dereference holds only because
  // SetUp asked for a recording one.
  const std::vector<D3D9Testing::CRecordedDraw>& Draws() { return *D3D9Testing::GetRecordedDraws(m_pDevice); }
  const std::vector<std::string>& Calls() { return *D3D9Testing::GetRecordedCalls(m_pDevice); }
};

TEST_F(RecordingDeviceTest, KeepsEachDrawWithItsVerticesTextureStatesAndTransforms) {
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(m_pDevice->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  D3DMATRIX world{};
  world._11 = world._22 = world._33 = 1.0f;
  // Neither value occurs at that place in an identity matrix, so finding 0.5 in the record proves
  // that this matrix was kept and not a default.
  world._41 = 5.0f, world._44 = 0.5f;
  ASSERT_EQ(m_pDevice->SetTransform(D3DTS_WORLD, &world), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE), D3D_OK);
  ASSERT_EQ(m_pDevice->SetTexture(0, texture), D3D_OK);
  DrawScreenQuad(1, 2, 3, 4, 0x80FFFFFFu);
  // Changing the texture after the first draw shows that a record keeps the state of its own
  // moment: the quad must still name the texture, the next draw none.
  ASSERT_EQ(m_pDevice->SetTexture(0, nullptr), D3D_OK);
  const uint16_t indices[3] = {2, 0, 1};
  const CColorVertex triangle[3] = {{0, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 3}};
  ASSERT_EQ(m_pDevice->SetFVF(kColorFVF), D3D_OK);
  // Needs no BeginScene of its own, because DrawScreenQuad has left the scene open.
  ASSERT_EQ(m_pDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, D3DFMT_INDEX16, triangle,
                                              sizeof(CColorVertex)),
            D3D_OK);
  ASSERT_EQ(Draws().size(), 2u);
  const D3D9Testing::CRecordedDraw& quad = Draws()[0];
  EXPECT_EQ(quad.type, D3DPT_TRIANGLELIST);
  EXPECT_EQ(quad.primitiveCount, 2u);
  EXPECT_EQ(quad.fvf, kScreenFVF);
  EXPECT_EQ(quad.texture, texture);
  EXPECT_EQ(quad.renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_ONE));
  EXPECT_EQ(quad.renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_CCW));  // Direct3D's default
  EXPECT_EQ(quad.stageStates[D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_MODULATE));
  EXPECT_EQ(quad.world._44, 0.5f);
  ASSERT_EQ(quad.vertices.size(), 6 * sizeof(CScreenVertex));
  CScreenVertex first;
  // The record holds the vertices as plain bytes, so the first one is copied out into a typed
  // vertex before its members are read.
  std::memcpy(&first, quad.vertices.data(), sizeof first);
  EXPECT_EQ(first.x, 1.0f);
  EXPECT_EQ(first.color, 0x80FFFFFFu);
  const D3D9Testing::CRecordedDraw& indexed = Draws()[1];
  EXPECT_EQ(indexed.texture, nullptr);
  // The 16-bit indexes are kept widened to 32 bits and in the order given, while the three
  // vertices stay as passed and are not rearranged to match.
  EXPECT_EQ(indexed.indices, (std::vector<uint32_t>{2, 0, 1}));
  EXPECT_EQ(indexed.vertices.size(), 3 * sizeof(CColorVertex));
  texture->Release();
}

// With an automatic depth buffer ZENABLE is already 1 by default, so even the first of the two
// calls changes nothing, and yet both are kept.
TEST_F(RecordingDeviceTest, KeepsEveryCallAlsoThoseThatChangeNothing) {
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ZENABLE, 1), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_ZENABLE, 1), D3D_OK);
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0), D3D_OK);
  // Arguments are written in decimal: 7 is D3DRS_ZENABLE and 4278190080 is 0xFF000000. The
  // rectangle pointer of Clear is left out. An exact match also shows that creating the device
  // leaves no entries.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetRenderState(7, 1)", "SetRenderState(7, 1)",
                                               "Clear(0, 1, 4278190080, 1, 0)"}));
  D3D9Testing::ClearRecording(m_pDevice);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(RecordingDeviceTest, RefusesDrawsThatWouldReadPastTheirVertices) {
  const CColorVertex triangle[3] = {};
  // Three vertices allow the indexes 0 to 2, so 3 is the first one outside.
  const uint16_t outside[3] = {0, 1, 3};
  ASSERT_EQ(m_pDevice->SetFVF(kColorFVF), D3D_OK);
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(CColorVertex)), D3DERR_INVALIDCALL)
      << "outside a scene";
  BeginScene();
  EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, outside, D3DFMT_INDEX16, triangle,
                                              sizeof(CColorVertex)),
            D3DERR_INVALIDCALL);
  // A vertex of kColorFVF takes 16 bytes, 12 for the position and 4 for the colour, so a stride of
  // 8 cannot hold one.
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 8), D3DERR_INVALIDCALL) << "stride too short";
  // Direct3D numbers its primitive types from 1 to 6, so 9 names none.
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(9), 1, triangle, sizeof(CColorVertex)),
            D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_LINESTRIP, 0, triangle, sizeof(CColorVertex)), D3D_OK)
      << "nothing to draw is no error";

  IDirect3DVertexBuffer9* vertices = nullptr;
  IDirect3DIndexBuffer9* indices = nullptr;
  ASSERT_EQ(m_pDevice->CreateVertexBuffer(4 * sizeof(CColorVertex), 0, kColorFVF, D3DPOOL_MANAGED, &vertices, nullptr),
            D3D_OK);
  ASSERT_EQ(m_pDevice->CreateIndexBuffer(6 * 4, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &indices, nullptr), D3D_OK);
  void* data = nullptr;
  ASSERT_EQ(indices->Lock(0, 0, &data, 0), D3D_OK);
  // Two triangles that share the edge from vertex 1 to vertex 2, using all four vertices of the
  // buffer.
  const uint32_t values[6] = {0, 1, 2, 1, 2, 3};
  std::memcpy(data, values, sizeof values);
  ASSERT_EQ(indices->Unlock(), D3D_OK);
  // The offset, 4 x 16 = 64, is the very end of the buffer, so even one byte from there lies
  // outside.
  EXPECT_EQ(vertices->Lock(4 * sizeof(CColorVertex), 1, &data, 0), D3DERR_INVALIDCALL);
  ASSERT_EQ(m_pDevice->SetStreamSource(0, vertices, 0, sizeof(CColorVertex)), D3D_OK);
  ASSERT_EQ(m_pDevice->SetIndices(indices), D3D_OK);
  EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
  // One triangle from vertex 2 needs vertices 2, 3 and 4, but the buffer ends at 3.
  EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 2, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
  EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 4, 0, 2), D3DERR_INVALIDCALL)
      << "index 3 from base 1 is vertex 4";
  // Two triangles read six indexes; starting at 3 they would reach index position 8, and the
  // buffer ends at 5.
  EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 2), D3DERR_INVALIDCALL)
      << "indexes past the buffer";
  // Only the two successful draws from the buffers are kept: refused draws leave no record, and
  // neither does the accepted one with no primitives.
  EXPECT_EQ(Draws().size(), 2u);
  vertices->Release();
  indices->Release();
}

TEST_F(RecordingDeviceTest, SetRenderTargetResetsTheViewportAndResetRestoresDefaults) {
  IDirect3DSurface9* target = nullptr;
  ASSERT_EQ(m_pDevice->CreateRenderTarget(32, 16, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &target, nullptr),
            D3D_OK);
  // Differs from the target in origin and size, so the values read back after SetRenderTarget
  // cannot be left over from here.
  D3DVIEWPORT9 viewport{1, 2, 10, 10, 0, 1};
  ASSERT_EQ(m_pDevice->SetViewport(&viewport), D3D_OK);
  ASSERT_EQ(m_pDevice->SetRenderTarget(0, target), D3D_OK);
  ASSERT_EQ(m_pDevice->GetViewport(&viewport), D3D_OK);
  EXPECT_EQ(viewport.X, 0u);
  EXPECT_EQ(viewport.Width, 32u);
  EXPECT_EQ(viewport.Height, 16u);
  // The viewport starts at X = 0, so 33 passes the right edge of the 32-wide target by one pixel.
  viewport.Width = 33;
  EXPECT_EQ(m_pDevice->SetViewport(&viewport), D3DERR_INVALIDCALL) << "wider than the target";

  // Lighting is on by default in Direct3D, so it is switched off here to make the return to TRUE
  // after Reset visible.
  ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
  D3DPRESENT_PARAMETERS bigger = m_params;
  bigger.BackBufferWidth = 128;
  bigger.BackBufferHeight = 96;
  ASSERT_EQ(m_pDevice->Reset(&bigger), D3D_OK);
  DWORD lighting = 0;
  ASSERT_EQ(m_pDevice->GetRenderState(D3DRS_LIGHTING, &lighting), D3D_OK);
  EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));
  IDirect3DSurface9* current = nullptr;
  IDirect3DSurface9* backBuffer = nullptr;
  ASSERT_EQ(m_pDevice->GetRenderTarget(0, &current), D3D_OK);
  ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
  // The 32 x 16 target was still set before Reset, so this shows that Reset puts the back buffer
  // in its place. Both getters add a reference, which is why each result is released below.
  EXPECT_EQ(current, backBuffer);
  D3DSURFACE_DESC desc;
  ASSERT_EQ(backBuffer->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Width, 128u);
  EXPECT_EQ(desc.Height, 96u);
  current->Release();
  backBuffer->Release();
  target->Release();
}

TEST_F(RecordingDeviceTest, TextureLocksAreExclusiveAndHoldTheTexture) {
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(m_pDevice->CreateTexture(8, 4, 1, 0, D3DFMT_A1R5G5B5, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
  D3DLOCKED_RECT locked;
  const RECT part{2, 1, 4, 3};
  ASSERT_EQ(texture->LockRect(0, &locked, &part, 0), D3D_OK);
  // The pitch spans a full row of the texture, 8 pixels of 2 bytes, and not the locked part, which
  // is 2 pixels wide.
  EXPECT_EQ(locked.Pitch, 16);
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked twice";
  ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
  EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL) << "not locked";
  // The right edge of a RECT is exclusive, so 9 asks for column 8 of a texture whose columns end
  // at 7.
  const RECT outside{6, 0, 9, 1};
  EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);

  // The surface of a level shares the texture's count.
  IDirect3DSurface9* surface = nullptr;
  ASSERT_EQ(texture->GetSurfaceLevel(0, &surface), D3D_OK);
  // One reference from creation and one from GetSurfaceLevel make 2, so AddRef gives 3. Releasing
  // the surface takes it to 2 and the release below to 1, the reference that the worker gives up.
  EXPECT_EQ(texture->AddRef(), 3u);
  EXPECT_EQ(surface->Release(), 2u);

  // A lock taken on another thread keeps the texture alive after its last other reference.
  ASSERT_EQ(texture->Release(), 1u);
  std::thread worker([texture] {
    D3DLOCKED_RECT l;
    ASSERT_EQ(texture->LockRect(0, &l, nullptr, 0), D3D_OK);
    // Gives up the last counted reference while the lock is held. The write and the unlock that
    // follow depend on the lock keeping the texture and its pixels alive; after UnlockRect the
    // pointer must not be used again.
    texture->Release();
    static_cast<uint16_t*>(l.pBits)[0] = 0x8000;
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
  });
  // Waits for the worker so that its unlock is done before TearDown releases the device.
  worker.join();
}

}  // namespace
