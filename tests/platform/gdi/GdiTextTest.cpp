// GDI text on the back buffer's device context, as the game draws it in GDI-text mode.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CDeviceFixture.h"
#include "platform/D3DX9.h"
#include "platform/GDI.h"

namespace {

// A positive height asks for the height of the whole cell, so FontOf(16) gives rows 16 pixels
// high. The face name has to fit lfFaceName together with its terminator.
LOGFONTA FontOf(LONG height, const char* face = "ＭＳ ゴシック", LONG weight = FW_NORMAL) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEVICE_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  std::memcpy(font.lfFaceName, face, std::min(std::strlen(face) + 1, sizeof font.lfFaceName));
  return font;
}

// Adds a cached render target and the drawing sequence to the device fixture. SetUp only prepares
// m_params; each test creates its own device, so it can still change the format or flags first.
class GdiTextTest : public CDeviceFixture {
 protected:
  void SetUp() override {
    CDeviceFixture::SetUp();
    GDITesting::Reset();
    m_params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  }
  void TearDown() override {
    // The surface goes first, because a Direct3D surface holds a reference to its device.
    if (m_pTarget) m_pTarget->Release();
    CDeviceFixture::TearDown();
  }

  // Render target 0's device context, as the graphics object asks for it.
  HDC GetDC() {
    // GetRenderTarget adds a reference each time, so the surface is fetched once and kept. PixelAt
    // reads through the same pointer and needs it set.
    if (!m_pTarget) {
      EXPECT_EQ(m_pDevice->GetRenderTarget(0, &m_pTarget), D3D_OK);
    }
    HDC dc = nullptr;
    EXPECT_EQ(m_pTarget->GetDC(&dc), D3D_OK);
    return dc;
  }
  // The surface stays locked while its context is out, so this must come before PixelAt.
  void ReleaseDC(HDC dc) { EXPECT_EQ(m_pTarget->ReleaseDC(dc), D3D_OK); }

  // The game's sequence for one string: make, select, transparent, colour, draw, restore, delete.
  void DrawString(const LOGFONTA& description, int x, int y, const char* text, COLORREF color) {
    HDC dc = GetDC();
    ASSERT_NE(dc, nullptr);
    HFONT font = CreateFontIndirectA(&description);
    ASSERT_NE(font, nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    ASSERT_NE(previous, nullptr);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, color);
    // The length is in bytes, not characters: a full-width character counts as two in Shift-JIS.
    EXPECT_TRUE(TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text))));
    SetTextColor(dc, oldColor);
    SetBkMode(dc, mode);
    // SelectObject returns what it replaces, which must be our font. Putting the old one back has
    // to come before DeleteObject, which refuses a selected font.
    EXPECT_EQ(SelectObject(dc, previous), font);
    EXPECT_TRUE(DeleteObject(font));
    ReleaseDC(dc);
  }

  // Pixels of the back buffer of a recording device, as A8R8G8B8.
  DWORD PixelAt(int x, int y) {
    D3DLOCKED_RECT locked;
    // Locking a single pixel makes pBits point straight at it, so no pitch arithmetic is needed.
    const RECT one{x, y, x + 1, y + 1};
    EXPECT_EQ(m_pTarget->LockRect(&locked, &one, D3DLOCK_READONLY), D3D_OK);
    D3DSURFACE_DESC desc;
    m_pTarget->GetDesc(&desc);
    DWORD pixel = 0;
    // A 16-bit pixel fills the low half and the rest stays 0, so it compares directly with a
    // packed value such as 0xF800.
    std::memcpy(&pixel, locked.pBits, desc.Format == D3DFMT_X8R8G8B8 ? 4 : 2);
    m_pTarget->UnlockRect();
    return pixel;
  }

  IDirect3DSurface9* m_pTarget = nullptr;
};

TEST_F(GdiTextTest, TextOutDrawsWhatTheD3DXFontDrawsAtTheSamePlace) {
  ASSERT_TRUE(CreateDevice());
  const LOGFONTA description = FontOf(16);
  ClearAll(0xFF000000u);
  // In Shift-JIS the second byte of ソ and of 表 is 0x5C, the backslash, so reading the text byte by
  // byte would draw something else.
  DrawString(description, 6, 9, "ソ表A", RGB(255, 255, 255));
  const D3D9Testing::CImage gdi = Present();

  D3DXFONT_DESCA desc{};
  desc.Height = description.lfHeight;
  desc.Weight = FW_NORMAL;
  std::memcpy(desc.FaceName, description.lfFaceName, sizeof desc.FaceName);
  ID3DXFont* font = nullptr;
  ASSERT_EQ(D3DXCreateFontIndirectA(m_pDevice, &desc, &font), D3D_OK);
  ClearAll(0xFF000000u);
  BeginScene();
  // With DT_NOCLIP only the top left corner matters; the text runs past this one-pixel rectangle.
  RECT rect{6, 9, 7, 10};
  font->DrawTextA(nullptr, "ソ表A", -1, &rect, DT_NOCLIP, 0xFFFFFFFFu);
  const D3D9Testing::CImage d3dx = Present();
  font->Release();

  // Counting lit pixels guards against two empty images passing as equal.
  int lit = 0, different = 0;
  for (UINT y = 0; y < gdi.height; ++y)
    for (UINT x = 0; x < gdi.width; ++x) {
      lit += Red(gdi.At(x, y)) > 40;
      // Compares blue, green and red and leaves out alpha. A channel may differ by 2; a difference
      // of 3 counts the pixel, once, and only the first five are reported.
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((gdi.At(x, y) >> shift & 0xFF)) - static_cast<int>((d3dx.At(x, y) >> shift & 0xFF))) > 2) {
          if (different++ < 5) ADD_FAILURE() << "pixel " << x << "," << y;
          break;
        }
    }
  EXPECT_GT(lit, 40);
  EXPECT_EQ(different, 0);
}

struct CFormatCase {
  D3DFORMAT format;
  DWORD background;  // blue, packed
  DWORD red;         // the text colour, packed
  DWORD colorBits;   // what is not the unused X bits
};

// Runs once per back buffer format, with the format set before the device is created.
class GdiFormatTest : public GdiTextTest, public testing::WithParamInterface<CFormatCase> {};

TEST_P(GdiFormatTest, TextBlendsIntoTheBackBuffer) {
  const CFormatCase& c = GetParam();
  m_params.BackBufferFormat = c.format;
  ASSERT_TRUE(CreateDevice(true));
  ASSERT_EQ(m_pDevice->GetRenderTarget(0, &m_pTarget), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(m_pTarget->LockRect(&locked, nullptr, 0), D3D_OK);
  const UINT bytes = c.format == D3DFMT_X8R8G8B8 ? 4 : 2;
  // Rows are Pitch bytes apart, which may be more than the width times the pixel size. Copying the
  // first bytes of background relies on little-endian order for the 16-bit formats.
  for (UINT y = 0; y < kHeight; ++y)
    for (UINT x = 0; x < kWidth; ++x)
      std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * bytes, &c.background, bytes);
  // The lock must end before DrawString asks for a device context on the same surface.
  ASSERT_EQ(m_pTarget->UnlockRect(), D3D_OK);
  // A full-width block: solid in the middle of its cell.
  DrawString(FontOf(16), 4, 4, "■", RGB(255, 0, 0));
  // The cell starts at 4,4 and is 16 pixels wide and high, so 12,12 is its middle. The mask drops
  // the X bits, whose value after drawing is left open.
  EXPECT_EQ(PixelAt(4 + 8, 4 + 8) & c.colorBits, c.red);
  // Compared without the mask: an untouched pixel must keep its X bits too.
  EXPECT_EQ(PixelAt(40, 30), c.background) << "beside the text";
}

// Full red is 0x1F shifted by 11 in R5G6B5, giving 0xF800, and by 10 in X1R5G5B5, giving 0x7C00.
// Blue takes the lowest five bits in both.
INSTANTIATE_TEST_SUITE_P(GdiFormats, GdiFormatTest,
                         testing::Values(CFormatCase{D3DFMT_X8R8G8B8, 0xFF0000FFu, 0xFF0000u, 0xFFFFFFu},
                                         CFormatCase{D3DFMT_R5G6B5, 0x001Fu, 0xF800u, 0xFFFFu},
                                         CFormatCase{D3DFMT_X1R5G5B5, 0x001Fu, 0x7C00u, 0x7FFFu}));

TEST_F(GdiTextTest, TextOffTheSurfaceIsClippedAtItsEdges) {
  ASSERT_TRUE(CreateDevice(true));
  HDC dc = GetDC();
  const LOGFONTA description = FontOf(16);
  HFONT font = CreateFontIndirectA(&description);
  HGDIOBJ stock = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  const char* text = "■■■■■■";
  // The first string covers rows -9 to 6 and the second starts 6 pixels before the far corner, so
  // each is cut at two edges. The third ends near x = -904 and the fourth lies far below. Text
  // that is wholly outside still counts as success.
  for (const POINT& at : {POINT{-9, -9}, POINT{kWidth - 6, kHeight - 6}, POINT{-1000, 20}, POINT{20, 100000}})
    EXPECT_TRUE(TextOutA(dc, at.x, at.y, text, static_cast<int>(std::strlen(text))));
  SelectObject(dc, stock);
  DeleteObject(font);
  ReleaseDC(dc);
  // Pixel 2,2 is 11 pixels into the first block in both directions, and the far corner is 5 pixels
  // into the second string's.
  EXPECT_NE(PixelAt(2, 2) & 0xFFFFFF, 0u);
  EXPECT_NE(PixelAt(kWidth - 1, kHeight - 1) & 0xFFFFFF, 0u);
  EXPECT_EQ(PixelAt(30, 30) & 0xFFFFFF, 0u);
}

// The steps share one context and build on each other: every setter returns the previous value, so
// each expectation checks what the call before it left behind.
TEST_F(GdiTextTest, ObjectsAnswerAsGdiDoes) {
  ASSERT_TRUE(CreateDevice(true));
  HDC dc = GetDC();
  ASSERT_NE(dc, nullptr);
  const LOGFONTA description = FontOf(12);
  HFONT font = CreateFontIndirectA(&description);
  ASSERT_NE(font, nullptr);
  HGDIOBJ stock = SelectObject(dc, font);
  ASSERT_NE(stock, nullptr);
  EXPECT_FALSE(DeleteObject(font)) << "still selected";
  EXPECT_EQ(SelectObject(dc, stock), font);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font)) << "deleted already";
  // A deleted font is refused, which leaves the stock font selected for the drawing below.
  EXPECT_EQ(SelectObject(dc, font), nullptr);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // 7 is no background mode. The call returns 0 and changes nothing, as the TRANSPARENT returned
  // next shows.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
  // A new context starts with black text, which is 0.
  EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), 0u);
  EXPECT_EQ(SetTextColor(dc, 0), RGB(1, 2, 3));
  // An opaque background fills the text's cells with white.
  EXPECT_TRUE(TextOutA(dc, 0, 0, "  ", 2));
  EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 2));
  EXPECT_FALSE(TextOutA(dc, 0, 0, "a", -1));
  ReleaseDC(dc);
  EXPECT_EQ(PixelAt(1, 1) & 0xFFFFFF, 0xFFFFFFu);
  // Row 20 lies below the stock font's cell.
  EXPECT_EQ(PixelAt(1, 20) & 0xFFFFFF, 0u);
  // The device context is gone with its release.
  EXPECT_FALSE(TextOutA(dc, 0, 0, "a", 1));
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(SetBkMode(dc, OPAQUE), 0);
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

TEST_F(GdiTextTest, OnlyLockableSurfacesOfTheGdiFormatsGiveADeviceContext) {
  // Takes back the lockable flag from SetUp before the device is created.
  m_params.Flags = 0;
  ASSERT_TRUE(CreateDevice(true));
  ASSERT_EQ(m_pDevice->GetRenderTarget(0, &m_pTarget), D3D_OK);
  // Non-null, so the check below shows that a refused GetDC clears it.
  HDC dc = reinterpret_cast<HDC>(1);
  EXPECT_EQ(m_pTarget->GetDC(&dc), D3DERR_INVALIDCALL) << "not lockable";
  EXPECT_EQ(dc, nullptr);
  IDirect3DSurface9* alpha = nullptr;
  // Created lockable, which leaves the format as the only ground for refusal.
  ASSERT_EQ(m_pDevice->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &alpha, nullptr), D3D_OK);
  EXPECT_EQ(alpha->GetDC(&dc), D3DERR_INVALIDCALL) << "a format GDI does not draw on";
  alpha->Release();
  IDirect3DSurface9* lockable = nullptr;
  ASSERT_EQ(m_pDevice->CreateRenderTarget(8, 8, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &lockable, nullptr),
            D3D_OK);
  ASSERT_EQ(lockable->GetDC(&dc), D3D_OK);
  HDC second = nullptr;
  EXPECT_EQ(lockable->GetDC(&second), D3DERR_INVALIDCALL) << "one at a time";
  D3DLOCKED_RECT locked;
  // An open context and a lock exclude each other, so LockRect fails until ReleaseDC.
  EXPECT_EQ(lockable->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL) << "locked by the device context";
  // A foreign handle is refused and the real context stays open, as its release on the next line
  // proves.
  EXPECT_EQ(lockable->ReleaseDC(reinterpret_cast<HDC>(2)), D3DERR_INVALIDCALL);
  EXPECT_EQ(lockable->ReleaseDC(dc), D3D_OK);
  EXPECT_EQ(lockable->ReleaseDC(dc), D3DERR_INVALIDCALL);
  lockable->Release();
}

TEST_F(GdiTextTest, EveryFaceNameGetsAnInstalledFaceWithJapanese) {
  for (const char* face : {"ＭＳ ゴシック", "FixedSys", "No Such Face", ""}) {
    SCOPED_TRACE(face);
    const LOGFONTA description = FontOf(12, face);
    HFONT font = CreateFontIndirectA(&description);
    ASSERT_NE(font, nullptr);
    // The check goes to the font file actually chosen, because the requested face need not be
    // installed.
    const std::string file = GDITesting::GetFontFaceFile(font);
    EXPECT_FALSE(file.empty());
    EXPECT_TRUE(GDITesting::FaceHasCharacter(file, 0x30BD)) << file;  // ソ
    EXPECT_TRUE(DeleteObject(font));
  }
}

}  // namespace
