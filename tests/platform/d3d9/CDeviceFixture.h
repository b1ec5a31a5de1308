#pragma once
// A window and a Direct3D device on it, for the device tests; pixel tests read back what Present
// put in the window.

#include <gtest/gtest.h>

#include "ScreenVertex.h"
#include "platform/D3D9.h"
#include "platform/Win32.h"
#include "platform/testing.h"

struct CColorVertex {
  float x, y, z;
  D3DCOLOR color;
};
constexpr DWORD kColorFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

class CDeviceFixture : public ::testing::Test {
 protected:
  static constexpr UINT kWidth = 64;
  static constexpr UINT kHeight = 48;

  void SetUp() override;
  void TearDown() override;

  // Creates the device; false (with a test failure) when that fails.
  bool CreateDevice(bool recording = false);
  // Ends the scene if one is open, presents and returns the image the window got.
  D3D9Testing::CImage Present();
  void BeginScene();

  // The six vertices of an axis-aligned screen rectangle [left, right) x [top, bottom).
  static void ScreenQuad(CScreenVertex out[6], float left, float top, float right, float bottom, D3DCOLOR color,
                         float z = 0.0f);
  void DrawScreenQuad(float left, float top, float right, float bottom, D3DCOLOR color, float z = 0.0f);
  void ClearAll(D3DCOLOR color);

  HWND m_hWnd = nullptr;
  IDirect3D9* m_pD3D = nullptr;
  IDirect3DDevice9* m_pDevice = nullptr;
  D3DPRESENT_PARAMETERS m_params{};
  bool m_bInScene = false;
};

// Channels of an A8R8G8B8 pixel.
inline int Red(DWORD c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int Green(DWORD c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int Blue(DWORD c) { return static_cast<int>(c & 0xFF); }
inline DWORD Rgb(DWORD c) { return c & 0xFFFFFFu; }
