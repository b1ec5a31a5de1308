/*
 * Sets up a popup window and a Direct3D object for each test, but leaves the device to
 * CreateDevice, so that a test can first change m_params or choose between recording and drawing.
 * Drawing helpers open a scene on demand, and Present closes it and fetches the image. The
 * m_bInScene flag ties them together: a test that calls EndScene on the device itself would leave
 * it wrong.
 */
#include "CDeviceFixture.h"

namespace {

LRESULT CALLBACK TestWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hWnd, msg, wParam, lParam);
}

}  // namespace

void CDeviceFixture::SetUp() {
  // Window and Direct3D test settings outlive a single test, so they are cleared both here and in
  // TearDown.
  Win32_Test_Reset();
  D3D9Testing::Reset();
  WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, TestWindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                          nullptr, nullptr, "DeviceTest", nullptr};
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  m_hWnd = CreateWindowExA(0, "DeviceTest", "device test", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(m_hWnd, nullptr);
  m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(m_pD3D, nullptr);
  m_params = D3DPRESENT_PARAMETERS{};
  m_params.BackBufferWidth = kWidth;
  m_params.BackBufferHeight = kHeight;
  m_params.BackBufferFormat = D3DFMT_X8R8G8B8;
  m_params.BackBufferCount = 1;
  m_params.SwapEffect = D3DSWAPEFFECT_FLIP;
  m_params.hDeviceWindow = m_hWnd;
  m_params.Windowed = TRUE;
  m_params.EnableAutoDepthStencil = TRUE;
  m_params.AutoDepthStencilFormat = D3DFMT_D24X8;
  m_params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
}

void CDeviceFixture::TearDown() {
  // The pointers can be null: a test may make no device, and googletest runs TearDown even after a
  // failed assertion in SetUp.
  if (m_pDevice) m_pDevice->Release();
  if (m_pD3D) m_pD3D->Release();
  m_pDevice = nullptr;
  m_pD3D = nullptr;
  D3D9Testing::Reset();
  Win32_Test_Reset();
}

bool CDeviceFixture::CreateDevice(bool recording) {
  // Both settings come before CreateDevice so that the new device is made under them. Images are
  // captured for a drawing device, not for a recording one.
  D3D9Testing::UseRecordingDevice(recording);
  D3D9Testing::CapturePresents(!recording);
  HRESULT hr = m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hWnd,
                                    D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, &m_params,
                                    &m_pDevice);
  EXPECT_EQ(hr, D3D_OK);
  return hr == D3D_OK && m_pDevice;
}

void CDeviceFixture::BeginScene() {
  // Direct3D refuses a BeginScene inside an open scene; this return lets several quads share one
  // frame.
  if (m_bInScene) return;
  EXPECT_EQ(m_pDevice->BeginScene(), D3D_OK);
  m_bInScene = true;
}

D3D9Testing::CImage CDeviceFixture::Present() {
  if (m_bInScene) {
    EXPECT_EQ(m_pDevice->EndScene(), D3D_OK);
  }
  m_bInScene = false;
  EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  D3D9Testing::CImage image;
  EXPECT_TRUE(D3D9Testing::GetPresentedImage(&image));
  return image;
}

void CDeviceFixture::ScreenQuad(CScreenVertex out[6], float left, float top, float right, float bottom,
                                D3DCOLOR color, float z) {
  // Texture coordinates run from 0 to 1, so the rectangle shows the whole texture once, whatever
  // its size in pixels.
  const CScreenVertex tl{left, top, z, 1, color, 0, 0}, tr{right, top, z, 1, color, 1, 0};
  const CScreenVertex bl{left, bottom, z, 1, color, 0, 1}, br{right, bottom, z, 1, color, 1, 1};
  // The game's order: top-left, top-right, bottom-left, bottom-left, top-right, bottom-right.
  out[0] = tl, out[1] = tr, out[2] = bl, out[3] = bl, out[4] = tr, out[5] = br;
}

void CDeviceFixture::DrawScreenQuad(float left, float top, float right, float bottom, D3DCOLOR color, float z) {
  CScreenVertex quad[6];
  ScreenQuad(quad, left, top, right, bottom, color, z);
  BeginScene();
  ASSERT_EQ(m_pDevice->SetFVF(kScreenFVF), D3D_OK);
  // DrawPrimitiveUP reads the vertices during the call, so an array on the stack is enough.
  ASSERT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(CScreenVertex)), D3D_OK);
}

void CDeviceFixture::ClearAll(D3DCOLOR color) {
  // No rectangles means the whole viewport. Depth 1.0 is the farthest value, so quads at the
  // default z of 0 pass the usual depth test.
  ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, color, 1.0f, 0), D3D_OK);
}
