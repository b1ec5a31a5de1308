#pragma once
// Drawers and drawing components against the process's graphics object, on the recording device
// or the real one: a window, flat coloured plates as 3D objects, single-colour sprites, the
// presented image and the reference pictures under tests/fixtures/framework/references/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../platform/d3dx9/ReferenceCompare.h"
#include "StageTestSupport.h"
#include "foundation/CGScreenMode.h"
#include "graphics/CDGControl.h"
#include "platform/Win32.h"
#include "platform/testing.h"

// A vertex of the plates: position and colour, lit by nothing.
struct CPlateVertex {
  float x, y, z;
  D3DCOLOR color;
};
constexpr DWORD kPlateFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

class CDrawTest : public CStageTest {
 protected:
  static constexpr int kWidth = 128;
  static constexpr int kHeight = 96;

  static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hWnd, msg, wParam, lParam);
  }

  void SetUp() override {
    CStageTest::SetUp();
    Win32_Test_Reset();
    D3D9Testing::Reset();
    WNDCLASSEXA windowClass{sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, GetModuleHandleA(nullptr), nullptr, nullptr,
                            nullptr, nullptr, "DrawTest", nullptr};
    ASSERT_NE(RegisterClassExA(&windowClass), 0);
    m_hWnd = CreateWindowExA(0, "DrawTest", "draw test", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_hWnd, nullptr);
    CGScreenMode* pScreen = CGScreenMode::GetInstance();
    ASSERT_NE(pScreen, nullptr);
    pScreen->SetWidth(kWidth);
    pScreen->SetHeight(kHeight);
    pScreen->SetViewRect(0, 0, kWidth, kHeight);
  }
  void TearDown() override {
    CDGControl::DeleteInstance();
    CGScreenMode::ReleaseInstance();
    D3D9Testing::Reset();
    Win32_Test_Reset();
    CStageTest::TearDown();
  }

  // The graphics object on the recording device or the drawing one, a camera looking down -z
  // from z = 10 and lighting off.
  void Start(bool bRecording, BOOL bGDIText = FALSE) {
    D3D9Testing::UseRecordingDevice(bRecording);
    D3D9Testing::CapturePresents(!bRecording);
    m_pDG = CDGControl::GetInstance();
    ASSERT_NE(m_pDG, nullptr);
    ASSERT_EQ(m_pDG->Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, bGDIText, FALSE, nullptr), TRUE)
        << ErrorLog();
    ASSERT_EQ(m_pDG->SetView(0, 0, 10, 0, 0, 0, 0, 1, 0), TRUE);
    ASSERT_EQ(m_pDG->SetPers(60.0f, kWidth, kHeight, 1.0f, 100.0f), TRUE);
    ASSERT_EQ(m_pDG->SetLightingState(FALSE), TRUE);
    ASSERT_EQ(m_pDG->SetCullMode(0), TRUE);
    ASSERT_EQ(m_pDG->SetZBufferMode(0), TRUE);
    BeginFrame();
  }
  void BeginFrame() {
    ASSERT_EQ(m_pDG->Clear(), TRUE);
    ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  }
  IDirect3DDevice9* Device() { return m_pDG->GetDeviceInfo()->m_pD3DDevice; }

  // A square plate of side 2 x half about the origin in one colour: in the x-y plane, or in the x-z plane
  // (flat on the ground) when bGround.
  int Plate(const char* pszName, D3DCOLOR color, bool bGround = false, float fHalf = 1.0f) {
    const int nObject = m_pDG->Add3DObject(pszName);
    EXPECT_GE(nObject, 0);
    const int nPrimitive = m_pDG->AddAPrimitive(nObject);
    // Both windings, so that no culling mode hides it.
    const float corners[12][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1},
                                  {-1, -1}, {1, 1},  {1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    for (const auto& c : corners) {
      const CPlateVertex vertex = bGround ? CPlateVertex{c[0] * fHalf, 0.0f, c[1] * fHalf, color}
                                          : CPlateVertex{c[0] * fHalf, c[1] * fHalf, 0.0f, color};
      EXPECT_GE(m_pDG->AddVertex(nObject, nPrimitive, sizeof vertex, kPlateFVF, &vertex), 0);
    }
    EXPECT_EQ(m_pDG->SetPrimitiveType(nObject, nPrimitive, 4), TRUE);
    return nObject;
  }
  // A sprite of nSide x nSide texels of one colour, centred on its position.
  int Sprite(D3DCOLOR color, int nSide = 8) {
    const int nTexture = m_pDG->AddTextureForMovie(nullptr, nSide, nSide);
    EXPECT_GE(nTexture, 0);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(m_pDG->LockTextureRect(nTexture, &locked, nullptr, 0), TRUE);
    for (int y = 0; y < nSide; ++y)
      for (int x = 0; x < nSide; ++x)
        reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] = color;
    EXPECT_EQ(m_pDG->UnlockTextureRect(nTexture), TRUE);
    const int nSprite = m_pDG->AddSprite(nullptr, nTexture, nullptr);
    EXPECT_EQ(m_pDG->SetSpriteRect(nSprite, 0, 0, nSide - 1, nSide - 1), TRUE);
    EXPECT_EQ(m_pDG->SetSpriteCenter(nSprite, nSide / 2, nSide / 2), TRUE);
    return nSprite;
  }

  // Ends the scene, presents it and gives back what the window shows; the next frame begins.
  D3D9Testing::CImage Frame() {
    EXPECT_EQ(m_pDG->EndToDraw(), TRUE);
    EXPECT_EQ(m_pDG->Flip(), TRUE);
    D3D9Testing::CImage image;
    EXPECT_TRUE(D3D9Testing::GetPresentedImage(&image));
    BeginFrame();
    return image;
  }
  void ExpectReference(const D3D9Testing::CImage& image, const std::string& name, int nTolerance = 3) {
    ExpectMatchesReferenceFile(Device(), image, std::string(VORLET_FIXTURES_DIR) + "/framework/references/" + name,
                               nTolerance);
  }

  // The recorded draws since the last call.
  std::vector<D3D9Testing::CRecordedDraw> Draws() {
    std::vector<D3D9Testing::CRecordedDraw> draws = *D3D9Testing::GetRecordedDraws(Device());
    D3D9Testing::ClearRecording(Device());
    return draws;
  }
  // The first plate vertex of a recorded draw.
  static CPlateVertex FirstVertex(const D3D9Testing::CRecordedDraw& draw) {
    CPlateVertex vertex{};
    if (draw.vertices.size() >= sizeof vertex) std::memcpy(&vertex, draw.vertices.data(), sizeof vertex);
    return vertex;
  }

  // The error lines written since the last call.
  std::string TakeErrorLog() {
    const std::string text = ErrorLog();
    const std::string lines = text.substr(std::min(m_nErrorMark, text.size()));
    m_nErrorMark = text.size();
    return lines;
  }

  HWND m_hWnd = nullptr;
  CDGControl* m_pDG = nullptr;
  size_t m_nErrorMark = 0;
};

// Red, green and blue of a pixel.
inline int Red(DWORD pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }
inline int Green(DWORD pixel) { return static_cast<int>((pixel >> 8) & 0xFF); }
inline int Blue(DWORD pixel) { return static_cast<int>(pixel & 0xFF); }

// One error-log line as the log writes it.
inline std::string ErrorLine(const std::string& text) { return "[error] " + text; }
