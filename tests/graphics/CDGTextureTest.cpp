// Textures from image files and for movies, the sprites and graphics cut from them, and render
// targets, on the recording device.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../platform/d3dx9/ReferenceCompare.h"
#include "CGraphicsFixture.h"

namespace {

// Adds no line break: each text brings its own, so calls can be joined with + into the exact log
// expected.
std::string Error(const char* pszWhere, const char* pszText) {
  return std::string("[error] ") + pszWhere + " : " + pszText;
}

std::string Fixture(const char* pszName) { return std::string(VORLET_FIXTURES_DIR) + "/graphics/images/" + pszName; }

// Binary mode keeps the bytes of an image unchanged. A file that can't be opened yields an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixtures' picture: the left half warm, the right half cool, the bottom row half as bright.
DWORD Texel(int x, int y, int nWidth, int nHeight) {
  // The halves are split by integer division: at width 5 the columns 0 and 1 are warm and 2 to 4
  // cool. Texel(0, 0, 6, 4) gives 0xFFDC281E, that is 220, 40 and 30 under an opaque alpha.
  DWORD r = x < nWidth / 2 ? 220 : 30, g = x < nWidth / 2 ? 40 : 60, b = x < nWidth / 2 ? 30 : 210;
  if (y == nHeight - 1) r /= 2, g /= 2, b /= 2;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Compares the four bytes one by one, alpha included. They are cast to int before the subtraction,
// because an unsigned difference would wrap round when b's byte is the larger.
bool Near(DWORD a, DWORD b, int nTolerance) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > nTolerance)
      return false;
  return true;
}

class TextureTest : public CGraphicsFixture {
 protected:
  // Sets the screen mode but doesn't start the device, so a test can first try calls made too
  // early. Tests that need the device call StartRecording themselves.
  void SetUp() override {
    CGraphicsFixture::SetUp();
    UseScreenMode();
  }
  void StartRecording() {
    Start(true);
    // Marked after the start, so the logs compared later begin with the test's own calls.
    MarkLogs();
  }
  // The texels of a registered texture, row by row.
  std::vector<DWORD> Texels(int nIndex) { return ReadTexels(m_body.m_regTextures.Get(nIndex)->GetTexture()); }
};

TEST_F(TextureTest, ImageFilesLoadAtTheirOwnSize) {
  StartRecording();
  struct Case {
    const char* pszFile;
    int nWidth, nHeight;
    // Largest difference allowed per colour byte: 0 for the lossless files, 12 for the JPEG.
    int nTolerance;
  };
  const Case cases[] = {
      {"halves6x4.png", 6, 4, 0}, {"halves16x16.jpg", 16, 16, 12}, {"halves5x3.bmp", 5, 3, 0}, {"halves7x2.tga", 7, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFile);
    const std::string path = Fixture(c.pszFile);
    // The three ways of loading must give the same picture. Only the first load passes a name, so
    // the lookup after the loop has to find anIndex[0] and not one of the later two.
    const int anIndex[] = {m_body.AddTexture(c.pszFile, path.c_str(), 0, FALSE),
                           m_body.AddTextureForSprite(nullptr, path.c_str(), 0, TRUE),
                           m_body.AddTextureForGraphic(nullptr, path.c_str(), 0, FALSE)};
    for (int nIndex : anIndex) {
      ASSERT_GE(nIndex, 0);
      EXPECT_EQ(m_body.GetTextureWidth(nIndex), c.nWidth);
      EXPECT_EQ(m_body.GetTextureHeight(nIndex), c.nHeight);
      EXPECT_STREQ(m_body.m_regTextures.Get(nIndex)->GetFileName(), path.c_str());
      const std::vector<DWORD> texels = Texels(nIndex);
      ASSERT_EQ(texels.size(), static_cast<size_t>(c.nWidth * c.nHeight));
      // Away from the colour edges, where a JPEG blurs.
      for (int y : {0, c.nHeight - 1}) {
        // Checks the four corners, which lie farthest from the border between the halves.
        for (int x : {0, c.nWidth - 1}) {
          // The dark bottom row is a single texel high, so in the JPEG it blends with the bright
          // row above; there just the two top corners are compared.
          if (c.nTolerance > 0 && y == c.nHeight - 1) continue;
          EXPECT_TRUE(Near(texels[y * c.nWidth + x], Texel(x, y, c.nWidth, c.nHeight), c.nTolerance))
              << std::hex << texels[y * c.nWidth + x] << " at " << std::dec << x << "," << y;
        }
      }
    }
    EXPECT_EQ(m_body.GetTextureIndex(c.pszFile), anIndex[0]);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The key is the warm colour of the upper rows, 0xFFDC281E. A matching texel becomes 0 altogether,
// colour as well as alpha, while texel 5, the cool end of the first row, stays as it was.
TEST_F(TextureTest, AColourKeyMakesItsTexelsTransparent) {
  StartRecording();
  const std::string path = Fixture("halves6x4.png");
  const int nIndex = m_body.AddTexture("keyed", path.c_str(), Texel(0, 0, 6, 4), FALSE);
  ASSERT_GE(nIndex, 0);
  EXPECT_EQ(m_body.m_regTextures.Get(nIndex)->GetColorKey(), Texel(0, 0, 6, 4));
  const std::vector<DWORD> texels = Texels(nIndex);
  EXPECT_EQ(texels[0], 0u);
  EXPECT_EQ(texels[5], Texel(5, 0, 6, 4));
}

TEST_F(TextureTest, BrokenImagesFailWithTheirLines) {
  const std::string png = ReadFile(Fixture("halves6x4.png"));
  // Half of a real PNG: it begins like a valid file and breaks off. The next file has the BMP
  // signature but no picture behind it, and the third path is not written at all.
  const std::string truncated = m_folder.Write("truncated.png", png.substr(0, png.size() / 2));
  const std::string corrupt = m_folder.Write("corrupt.bmp", "BM this is not a picture at all");
  const std::string missing = m_folder.Path("missing.tga");
  // Written from the inside out: the file loader reports first, then the texture. The Add method
  // that was called puts its own line after these two.
  const std::string kLoadLines = Error("CDGTexture::LoadTextureFile", "ファイルからの読み込みに失敗しました。\n") +
                                 Error("CDGTexture::Load", "テクスチャの読み込みに失敗しました。\n");
  // Before the device exists the plain form also hints at the missing initialisation, once for
  // Direct3D and once for the device.
  MarkLogs();
  EXPECT_EQ(m_body.AddTexture("early", truncated.c_str(), 0, FALSE), -1);
  EXPECT_EQ(ErrorLog(), kLoadLines + Error("CDGControlBody::AddTexture", "画像を読み込めませんでした。\n") +
                            Error("CDGControlBody::AddTexture", "DGControlが初期化前かもしれません。\n") +
                            Error("CDGControlBody::AddTexture", "DGControlが初期化前かもしれません。\n"));

  StartRecording();
  // All three files must fail alike in the three loading methods, with the last line naming the
  // method called.
  for (const std::string& file : {truncated, corrupt, missing}) {
    SCOPED_TRACE(file);
    MarkLogs();
    EXPECT_EQ(m_body.AddTexture("broken", file.c_str(), 0, FALSE), -1);
    EXPECT_EQ(m_body.AddTextureForSprite("broken", file.c_str(), 0, FALSE), -1);
    EXPECT_EQ(m_body.AddTextureForGraphic("broken", file.c_str(), 0, FALSE), -1);
    EXPECT_EQ(ErrorLog(), kLoadLines + Error("CDGControlBody::AddTexture", "画像を読み込めませんでした。\n") +
                              kLoadLines + Error("CDGControlBody::AddTextureForSprite", "画像を読み込めませんでした。\n") +
                              kLoadLines + Error("CDGControlBody::AddTextureForGraphic", "画像を読み込めませんでした。\n"));
  }
  // Failed loads, the early one included, leave neither a slot nor a name behind.
  EXPECT_EQ(m_body.GetTextureCount(), 0);
  EXPECT_EQ(m_body.GetTextureIndex("broken"), -1);
}

TEST_F(TextureTest, OnlyMovieTexturesLock) {
  StartRecording();
  const int nImage = m_body.AddTexture("image", Fixture("halves5x3.bmp").c_str(), 0, FALSE);
  const int nMovie = m_body.AddTextureForMovie("movie", 32, 16);
  ASSERT_GE(nMovie, 0);
  EXPECT_EQ(m_body.GetTextureWidth(nMovie), 32);
  EXPECT_EQ(m_body.GetTextureHeight(nMovie), 16);
  EXPECT_EQ(m_body.GetTextureFormat(nMovie), D3DFMT_X8R8G8B8);
  // Asking for the format of an index out of range gives D3DFMT_UNKNOWN without a log line, unlike
  // GetTextureWidth(7) below, which logs two.
  EXPECT_EQ(m_body.GetTextureFormat(nMovie + 1), D3DFMT_UNKNOWN);
  EXPECT_EQ(m_body.GetTextureFormat(-1), D3DFMT_UNKNOWN);

  D3DLOCKED_RECT locked{};
  ASSERT_EQ(m_body.LockTextureRect(nMovie, &locked, nullptr, 0), TRUE);
  // A row takes 32 texels of 4 bytes, 128 in all. Index 31 is therefore the last texel of the
  // first row, and reading it back after the unlock shows that the write reached the texture.
  EXPECT_EQ(locked.Pitch, 32 * 4);
  static_cast<DWORD*>(locked.pBits)[31] = 0xFF123456u;
  ASSERT_EQ(m_body.UnlockTextureRect(nMovie), TRUE);
  EXPECT_EQ(Texels(nMovie)[31], 0xFF123456u);
  EXPECT_EQ(ErrorLog(), "");

  // The image is refused for its kind. The movie texture is of the right kind but was unlocked
  // above, so its second unlock fails with a different line.
  EXPECT_EQ(m_body.LockTextureRect(nImage, &locked, nullptr, 0), FALSE);
  EXPECT_EQ(m_body.UnlockTextureRect(nImage), FALSE);
  EXPECT_EQ(m_body.UnlockTextureRect(nMovie), FALSE);
  EXPECT_EQ(m_body.LockTextureRect(7, &locked, nullptr, 0), FALSE);
  EXPECT_EQ(m_body.GetTextureWidth(7), 0);
  EXPECT_EQ(m_body.AddTextureForMovie("none", 0, 16), -1);
  EXPECT_EQ(ErrorLog(),
            Error("CDGTexture::LockRect", "このテクスチャの種類はロックできません。\n") +
                Error("CDGControlBody::LockTextureRect", "テクスチャのロックに失敗しました。\n") +
                Error("CDGTexture::UnlockRect", "このテクスチャの種類はロックできません。\n") +
                Error("CDGControlBody::UnlockTextureRect", "テクスチャをアンロックできませんでした。\n") +
                Error("CDGTexture::UnlockRect", "アンロックに失敗しました。\n") +
                Error("CDGControlBody::UnlockTextureRect", "テクスチャをアンロックできませんでした。\n") +
                Error("CDGControlBody::GetTexture", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::LockTextureRect", "テクスチャを取得できませんでした。\n") +
                Error("CDGControlBody::GetTexture", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::GetTextureWidth", "テクスチャオブジェクトを取得できませんでした。\n") +
                Error("CDGTexture::CreateMovieTexture", "テクスチャの作成に失敗しました。\n") +
                Error("CDGControlBody::AddTextureForMovie", "初期化できませんでした。\n"));
  // The lock that failed left nothing held: the texture can still go.
  EXPECT_EQ(m_body.RemoveTexture(nMovie), TRUE);
  EXPECT_EQ(m_body.GetTextureFormat(nMovie), D3DFMT_UNKNOWN);
}

// A sprite has two numbers: its index in the registry, and its ordinal in the list of the texture
// it was cut from. RemoveSprite takes either the index alone or the texture with the ordinal.
TEST_F(TextureTest, RemovedSpritesLeaveTheirOrdinalForTheNext) {
  StartRecording();
  const int nTexture = m_body.AddTextureForMovie("sheet", 16, 16);
  int nFirstOrdinal = -1, nSecondOrdinal = -1, nThirdOrdinal = -1;
  const int nFirst = m_body.AddSprite("first", nTexture, &nFirstOrdinal);
  const int nSecond = m_body.AddSprite("second", nTexture, &nSecondOrdinal);
  EXPECT_EQ(nFirstOrdinal, 0);
  EXPECT_EQ(nSecondOrdinal, 1);
  ASSERT_EQ(m_body.RemoveSprite(nTexture, 0), TRUE);
  EXPECT_EQ(m_body.RemoveSprite(nFirst), TRUE);  // an empty slot
  // The texture's list keeps its length when a sprite goes: ordinal 0 now holds -1, and the second
  // sprite keeps ordinal 1. Closing the gap would shift the ordinals that callers hold.
  EXPECT_EQ(m_body.GetSpriteCount(nTexture), 2);
  EXPECT_EQ(m_body.m_regTextures.Get(nTexture)->GetSpriteIndex(0), -1);
  EXPECT_EQ(m_body.m_regTextures.Get(nTexture)->GetSpriteIndex(1), nSecond);
  EXPECT_EQ(m_body.GetSpriteIndex("first"), -1);
  EXPECT_EQ(ErrorLog(), "");

  const int nThird = m_body.AddSprite("third", nTexture, &nThirdOrdinal);
  EXPECT_EQ(nThird, nFirst);
  EXPECT_EQ(nThirdOrdinal, 0);
  // A texture index of -1 asks for the sprites of all textures together.
  EXPECT_EQ(m_body.GetSpriteCount(-1), 2);
  EXPECT_EQ(m_body.GetSpriteName(nThird), "third");
  EXPECT_EQ(m_body.GetSpriteName(9), "");
  DPtrArray<CGString> names;
  ASSERT_EQ(m_body.GetSpriteNameList(&names), TRUE);
  ASSERT_EQ(names.GetCount(), 2);
  // The names come in the order of the registry's slots, not of creation: "third" took over slot 0
  // and so stands before "second".
  EXPECT_EQ(*names.GetAt(0), "third");
  EXPECT_EQ(*names.GetAt(1), "second");

  MarkLogs();
  // The ordinals in use are 0 and 1, so 2 is refused by the texture itself. The other calls fail
  // on a texture index past the end or a negative sprite index.
  EXPECT_EQ(m_body.RemoveSprite(nTexture, 2), FALSE);
  EXPECT_EQ(m_body.RemoveSprite(nTexture + 1, 0), FALSE);
  EXPECT_EQ(m_body.RemoveSprite(-1), FALSE);
  EXPECT_EQ(m_body.AddSprite("lost", nTexture + 1, nullptr), -1);
  // An unknown texture gives -1, which keeps it apart from a texture without sprites.
  EXPECT_EQ(m_body.GetSpriteCount(nTexture + 1), -1);
  EXPECT_EQ(ErrorLog(),
            Error("CDGTexture::GetSpriteIndex", "インデックス番号が大きすぎます。\n") +
                Error("CDGControlBody::RemoveSprite", "指定されたスプライトが見つかりませんでした。\n") +
                Error("CDGControlBody::RemoveSprite", "lTextureIndexに指定されたインデックス番号が大きすぎます。\n") +
                Error("CDGControlBody::RemoveSprite", "負のインデックス番号が指定されました。\n") +
                Error("CDGControlBody::GetTexture", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::AddSprite", "テクスチャを取得できませんでした。\n") +
                Error("CDGControlBody::GetTexture", "指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::GetSpriteCount", "テクスチャオブジェクトを取得できませんでした。\n"));
}

// The sprite and the graphic both get ordinal 0 on the same texture, since the two lists count
// separately. Removing the graphic must leave the sprite's entry alone.
TEST_F(TextureTest, GraphicsKeepTheirOwnListOnTheTexture) {
  StartRecording();
  const int nTexture = m_body.AddTextureForMovie("backdrop", 16, 16);
  const int nSprite = m_body.AddSprite("sprite", nTexture, nullptr);
  int nOrdinal = -1;
  const int nGraphic = m_body.AddGraphic("graphic", nTexture, &nOrdinal);
  EXPECT_EQ(nOrdinal, 0);
  EXPECT_EQ(m_body.GetGraphicCount(nTexture), 1);
  EXPECT_EQ(m_body.GetGraphicCount(-1), 1);
  EXPECT_EQ(m_body.GetGraphicIndex("graphic"), nGraphic);
  // A graphic starts tiling both ways.
  EXPECT_EQ(m_body.m_regGraphics.Get(nGraphic)->GetWrapX(), TRUE);
  EXPECT_EQ(m_body.m_regGraphics.Get(nGraphic)->GetWrapY(), TRUE);
  EXPECT_EQ(m_body.SetGraphicWrap(nGraphic + 1, FALSE, FALSE), FALSE);
  ASSERT_EQ(m_body.RemoveGraphic(nTexture, 0), TRUE);
  // Removing by an ordinal already emptied fails and is logged, whereas RemoveSprite with the
  // index of an empty slot succeeds silently.
  EXPECT_EQ(m_body.RemoveGraphic(nTexture, 0), FALSE);
  EXPECT_EQ(m_body.GetSpriteCount(nTexture), 1);
  EXPECT_EQ(m_body.m_regTextures.Get(nTexture)->GetSpriteIndex(0), nSprite);
  EXPECT_EQ(ErrorLog(), Error("CDGControlBody::GetGraphic", "指定されたインデックス番号が大きすぎます。\n") +
                            Error("CDGControlBody::RemoveGraphic", "指定されたグラフィックが見つかりませんでした。\n"));
}

// A target is reused when name, size and form all match. A larger texture, a surface of that same
// size and a nameless texture each get a new one, which makes the four targets counted below.
TEST_F(TextureTest, RenderTargetsOfAKnownNameAndSizeAreReused) {
  StartRecording();
  const int nBlur = m_body.AddRenderTargetTexture("blur", 64, 48);
  ASSERT_GE(nBlur, 0);
  EXPECT_EQ(m_body.AddRenderTargetTexture("blur", 64, 48), nBlur);
  const int nLarger = m_body.AddRenderTargetTexture("blur", 128, 64);
  const int nSurface = m_body.AddRenderTargetSurface("blur", 128, 64);
  EXPECT_NE(nLarger, nBlur);
  EXPECT_NE(nSurface, nLarger);
  EXPECT_EQ(m_body.AddRenderTargetSurface("blur", 128, 64), nSurface);
  EXPECT_NE(m_body.AddRenderTargetTexture(nullptr, 64, 48), nBlur);
  // Render targets outlive the screen's other resources.
  ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
  // All three named targets are called "blur"; the name leads to the surface, the last one
  // registered under it.
  EXPECT_EQ(m_body.GetRenderTargetIndex("blur"), nSurface);
  EXPECT_EQ(m_body.m_regRenderTargets.GetCount(), 4);
  m_body.ReleaseAllRenderTargets();
  EXPECT_EQ(m_body.GetRenderTargetIndex("blur"), -1);
  EXPECT_EQ(m_body.m_regRenderTargets.GetCount(), 0);
  EXPECT_EQ(m_body.AddRenderTargetSurface("bad", 0, 48), -1);
  EXPECT_EQ(ErrorLog(), Error("CDGRenderTarget::CreateBySurface", "RenderTargetを作成できませんでした。\n") +
                            Error("CDGControlBody::AddRenderTargetSurface", "RenderTargetの初期化に失敗しました。\n"));
}

TEST_F(TextureTest, ResizingATextureTargetWithinItsTextureKeepsTheTexture) {
  StartRecording();
  const int nTarget = m_body.AddRenderTargetTexture("target", 64, 48);
  // This pointer is used across all the resizes that follow: ReSizeRenderTarget replaces what the
  // target holds, not the registered object.
  const CDGRenderTarget* pTarget = m_body.m_regRenderTargets.Get(nTarget);
  const CDGTexture* pTexture = pTarget->GetTexture();
  // A new target's region is the screen's size, not the 64 by 48 of its texture.
  EXPECT_EQ(pTarget->GetRegionWidth(), kWidth);
  EXPECT_EQ(pTarget->GetRegionHeight(), kHeight);
  // 32 by 16 fits into the 64 by 48 texture, so only the region shrinks. The width of 100 further
  // down doesn't fit, and the texture is then replaced.
  ASSERT_EQ(m_body.ReSizeRenderTarget(nTarget, 32, 16), TRUE);
  EXPECT_EQ(pTarget->GetTexture(), pTexture);
  EXPECT_EQ(pTarget->GetRegionWidth(), 32);
  EXPECT_EQ(pTarget->GetRegionHeight(), 16);
  // Past the texture it is made again, with the whole screen as its region.
  ASSERT_EQ(m_body.ReSizeRenderTarget(nTarget, 100, 16), TRUE);
  EXPECT_EQ(pTarget->GetTexture()->GetWidth(), 100);
  EXPECT_EQ(pTarget->GetRegionWidth(), kWidth);
  const int nSurface = m_body.AddRenderTargetSurface("surface", 64, 48);
  // A surface takes on the requested size exactly, even though 32 by 32 would fit into the old 64
  // by 48.
  ASSERT_EQ(m_body.ReSizeRenderTarget(nSurface, 32, 32), TRUE);
  int nWidth, nHeight;
  m_body.m_regRenderTargets.Get(nSurface)->GetSurfaceSize(&nWidth, &nHeight);
  EXPECT_EQ(nWidth, 32);
  EXPECT_EQ(nHeight, 32);
  EXPECT_EQ(m_body.ReSizeRenderTarget(nSurface, 0, 32), FALSE);
  EXPECT_EQ(m_body.ReSizeRenderTarget(5, 32, 32), FALSE);
  EXPECT_EQ(ErrorLog(), Error("CDGRenderTarget::CreateBySurface", "RenderTargetを作成できませんでした。\n") +
                            Error("CDGRenderTarget::ReSize", "RenderTargetの再作成に失敗しました。\n") +
                            Error("CDGControlBody::ReSizeRenderTarget", "指定されたインデックス番号が大きすぎます。\n"));
}

TEST_F(TextureTest, RemovingTheCurrentTargetBringsBackTheBackBuffer) {
  StartRecording();
  const int nTexture = m_body.AddRenderTargetTexture("texture", 64, 48);
  const int nSurface = m_body.AddRenderTargetSurface("surface", 64, 48);
  ASSERT_EQ(m_body.SetRenderTarget(nTexture), TRUE);
  EXPECT_EQ(m_body.GetCurrentRenderTarget(), nTexture);
  IDirect3DSurface9* pCurrent = nullptr;
  ASSERT_EQ(Device()->GetRenderTarget(0, &pCurrent), D3D_OK);
  EXPECT_EQ(pCurrent, m_body.m_regRenderTargets.Get(nTexture)->GetSurface());
  // Direct3D's getters add a reference to the surface they return, so each surface fetched in this
  // test is released again.
  pCurrent->Release();
  D3DVIEWPORT9 viewport;
  ASSERT_EQ(Device()->GetViewport(&viewport), D3D_OK);
  // The viewport follows the target's region, which starts as the whole screen, and not the
  // texture's width of 64.
  EXPECT_EQ(viewport.Width, static_cast<DWORD>(kWidth));

  // The device must not be left drawing to a target that is gone, so the removal puts the back
  // buffer in its place, and the current index becomes -1.
  ASSERT_EQ(m_body.RemoveRenderTarget(nTexture), TRUE);
  EXPECT_EQ(m_body.GetCurrentRenderTarget(), -1);
  IDirect3DSurface9* pBackBuffer = nullptr;
  ASSERT_EQ(Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBackBuffer), D3D_OK);
  ASSERT_EQ(Device()->GetRenderTarget(0, &pCurrent), D3D_OK);
  EXPECT_EQ(pCurrent, pBackBuffer);
  pCurrent->Release();
  pBackBuffer->Release();
  EXPECT_EQ(ErrorLog(), "");

  // Three different refusals: an emptied slot, a negative index, and 2, the first index past the
  // two slots.
  EXPECT_EQ(m_body.SetRenderTarget(nTexture), FALSE);
  EXPECT_EQ(m_body.SetRenderTarget(-2), FALSE);
  EXPECT_EQ(m_body.SetRenderTarget(2), FALSE);
  // A target made as a plain surface has no texture to draw, so this fails in the drawing itself;
  // the next call fails earlier, as the slot is empty.
  EXPECT_EQ(m_body.DrawRenderTargetTexture(nSurface, 255), FALSE);
  EXPECT_EQ(m_body.DrawRenderTargetTexture(nTexture, 255), FALSE);
  // Removing a target twice succeeds and adds no line to the log compared below.
  EXPECT_EQ(m_body.RemoveRenderTarget(nTexture), TRUE);
  EXPECT_EQ(ErrorLog(), Error("CDGControlBody::SetRenderTarget", "指定されたRenderTargetは削除されています。\n") +
                            Error("CDGControlBody::SetRenderTarget", "負のインデックスが指定されました。\n") +
                            Error("CDGControlBody::SetRenderTarget", "指定されたインデックスが大きすぎます。\n") +
                            Error("CDGControlBody::DrawRenderTargetTexture", "描画に失敗しました。\n") +
                            Error("CDGControlBody::DrawRenderTargetTexture",
                                  "CDGRenderTarget として NULL が返りました。\n"));
}

// StartRecording is left out on purpose, so no device exists here. Nothing is registered at index
// 0 either, yet SetRenderTarget reports the missing initialisation: that check comes before the
// one on the index.
TEST_F(TextureTest, RenderTargetsNeedTheDevice) {
  MarkLogs();
  EXPECT_EQ(m_body.AddRenderTargetTexture("early", 64, 48), -1);
  EXPECT_EQ(m_body.SetRenderTarget(0), FALSE);
  // Used directly, without a registry, to reach the target's own checks: a null device info is
  // refused when creating, and a target that was not created can't be set.
  CDGRenderTarget target;
  EXPECT_EQ(target.CreateBySurface(nullptr, 64, 48), FALSE);
  EXPECT_EQ(target.SetAsRenderTarget(m_body.GetDeviceInfo()), FALSE);
  EXPECT_EQ(ErrorLog(), Error("CDGRenderTarget::Create", "DGControl の初期化前に呼び出されました。\n") +
                            Error("CDGControlBody::AddRenderTargetTexture", "RenderTargetの初期化に失敗しました。\n") +
                            Error("CDGControlBody::SetRenderTarget", "初期化前に呼び出されました。\n") +
                            Error("CDGRenderTarget::CreateBySurface", "指定された DeviceInfo が NULL です。\n") +
                            Error("CDGRenderTarget::SetAsRenderTarget", "初期化前に呼び出されました。\n"));
}

}  // namespace
