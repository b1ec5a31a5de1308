#pragma once
// Graphics tests: the logs in a private folder, a window, and the graphics object with its
// registries in reach.

#include <string>

#include "../foundation/TestFolder.h"
#include "graphics/CDGControlBody.h"
#include "platform/testing.h"

// The graphics object with its registries open to the tests.
class CTestBody : public CDGControlBody {
 public:
  using CDGControlBody::m_reg3DObjects;
  using CDGControlBody::m_regGraphics;
  using CDGControlBody::m_regLights;
  using CDGControlBody::m_regMapData;
  using CDGControlBody::m_regParaWorlds;
  using CDGControlBody::m_regRenderTargets;
  using CDGControlBody::m_regSprites;
  using CDGControlBody::m_regTextWindows;
  using CDGControlBody::m_regTextures;
};

class CGraphicsFixture : public CErrorLogTest {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;

  void SetUp() override;
  void TearDown() override;

  // What the logs got since the last MarkLogs.
  std::string DebugLog() const { return Since("debug.log", m_nDebugMark); }
  std::string ErrorLog() const { return Since("error.log", m_nErrorMark); }
  void MarkLogs();
  // The windowed, fixed-size start the game makes, on the recording device or the drawing one.
  void Start(bool bRecording, const RECT* pViewport = nullptr);
  IDirect3DDevice9* Device() { return m_body.GetDeviceInfo()->m_pD3DDevice; }
  // The device calls recorded since the last call of Calls.
  std::vector<std::string> Calls();
  // Ends the scene, presents it and gives back what the window shows (the drawing device).
  D3D9Testing::CImage Frame();
  // A screen mode of the window's size, for what reads the screen's size from it; the fixture
  // releases it.
  void UseScreenMode();

  std::string Since(const char* pszFile, size_t nMark) const {
    std::string text = CTestFolder::Read(m_folder.Path(pszFile));
    return text.size() > nMark ? text.substr(nMark) : std::string();
  }

  size_t m_nDebugMark = 0;
  size_t m_nErrorMark = 0;
  CGLogFile m_debug;
  HWND m_hWnd = nullptr;
  CTestBody m_body;
};
