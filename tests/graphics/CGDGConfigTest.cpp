// The DGResource block on the recording device: what each entry creates and sets, and the
// chains of lines a failing entry leaves.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "GraphicsTestSupport.h"
#include "TestVertices.h"
#include "graphics/C3DObject.h"
#include "graphics/CDGMesh.h"
#include "graphics/CGDGConfig.h"

namespace {

// The prefix stands in front of one log line. The text has to bring its own line break, so that
// several results can be joined into the exact log of a failing chain.
std::string Error(const char* pszText) { return std::string("[error] ") + pszText; }

// The files the entries name, quoted for the configuration language.
std::string Quoted(const std::string& name) { return "'" + FixturePath(name) + "'"; }

const std::string kSheet = Quoted("Resource/Common/Sprites.png");  // 128 x 128
// The unequal sides tell width from height in the plate cases: 32 texels are half of U (32 / 64)
// but the whole of V (32 / 32).
const std::string kPlate = Quoted("Resource/Common/Plate.png");    // 64 x 32
const std::string kTriangle = Quoted("meshes/triangle.x");

// Starts the device and opens the frame once per test, then lets the test feed resource texts to a
// reader that creates its objects in m_body. Results can be checked from two sides: the reader's
// name tables give an index, and the registries of m_body give the object behind it.
class DGConfigTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    // True picks the recording device, which can report render states, lights and preload counts
    // back to the tests.
    Start(true);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    // Leaves out what the start logged, so ErrorLog() can be compared with the exact text that a
    // test causes.
    MarkLogs();
  }
  // Reads a file holding the text with a fresh reader; Exec's result.
  int Read(const std::string& text) {
    m_file = m_folder.Write("resource.cfg", text);
    // The name tables start empty with a new reader, while the objects of earlier reads stay in
    // m_body until ReleaseAllObjects. The reader is kept in a member because the tests look names
    // up in its tables after Exec has returned.
    m_reader = std::make_unique<CGDGConfig>();
    m_reader->SetGraphics(&m_body);
    // These checks are EXPECT and not ASSERT because a fatal assertion can't be used in a function
    // that returns a value; a failed step is reported and the read goes on.
    EXPECT_EQ(m_reader->Initialize(), 1);
    EXPECT_EQ(m_reader->SetBaseDirectory(CGString("doga")), 1);
    EXPECT_EQ(m_reader->ReadFile(m_file.c_str()), 1);
    // The result is 1 when the file went through and 0 when an entry failed.
    return m_reader->Exec();
  }
  int ReadEntries(const std::string& entries) { return Read("DGResource {\n" + entries + "}\n"); }
  // The resource file and a line of it, as the failure lines name them.
  std::string At(int nLine) const { return m_file + "(" + std::to_string(nLine) + ")"; }
  // Asks the device itself and not m_body, so a value that was stored but not passed on would
  // show. If the call fails, the test is marked as failed and the result is 0.
  DWORD RenderState(D3DRENDERSTATETYPE state) {
    DWORD dwValue = 0;
    EXPECT_EQ(Device()->GetRenderState(state, &dwValue), D3D_OK);
    return dwValue;
  }

  // Path of the resource file written last; the reader's failure lines quote it.
  std::string m_file;
  // Null until the first Read, and replaced by each further one, so references to its tables don't
  // outlive the next Read.
  std::unique_ptr<CGDGConfig> m_reader;
};

// Exec adds this line itself after the lines of the failed entry, so it closes the log of a failed
// Read.
const std::string kBlockFailed = Error("CGDGConfig::Exec : DGResource ブロックの処理中にエラーが発生しました。\n");

// The four numbers are X, Y, width and height, and the stored edges are inclusive: 8, 4, 7, 5
// gives right 8 + 7 - 1 = 14 and bottom 4 + 5 - 1 = 8. The word center stands for half the size,
// cut toward zero, so 7 gives 3 and -7 gives -3. Negative sizes pass through the same sums: 8 - 7
// - 1 = 0. A centre can also be a number, negative or hexadecimal, and the two axes are chosen
// separately.
TEST_F(DGConfigTest, SpritesTakeTheirRectangleWithInclusiveEdgesAndTheirCentre) {
  struct Case {
    const char* pszValues;
    RECT rc;
    int nCenterX, nCenterY;
  };
  const Case cases[] = {
      {"0, 0, 32, 16, center, center", {0, 0, 31, 15}, 16, 8},
      {"8, 4, 7, 5, center, center", {8, 4, 14, 8}, 3, 2},
      {"8, 4, -7, -5, center, center", {8, 4, 0, -2}, -3, -2},
      {"32, 64, 16, 16, 5, -2", {32, 64, 47, 79}, 5, -2},
      {"0, 0, 10, 10, 0x10, center", {0, 0, 9, 9}, 16, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszValues);
    // Without this the objects of the previous case would stay registered under the same names,
    // and a lookup by name could find them.
    ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
    ASSERT_EQ(ReadEntries("TextureForSP(Sheet) = (" + kSheet + ")\nSprite(Cut) = (Sheet, " + c.pszValues + ")\n"), 1)
        << ErrorLog();
    // The reader's table and the search by name in m_body have to agree on the index, since
    // callers may use either way.
    const int nSprite = m_reader->GetSpriteTable().Get("Cut");
    EXPECT_EQ(nSprite, m_body.GetSpriteIndex("Cut"));
    const CSprite* pSprite = m_body.m_regSprites.Get(nSprite);
    ASSERT_NE(pSprite, nullptr);
    // The sprite has to share the texture registered for the name in its entry, so the pointers
    // are compared and not just the sizes.
    EXPECT_EQ(pSprite->GetTexture(), m_body.m_regTextures.Get(m_reader->GetTextureTable().Get("Sheet")));
    EXPECT_EQ(pSprite->GetRect().left, c.rc.left);
    EXPECT_EQ(pSprite->GetRect().top, c.rc.top);
    EXPECT_EQ(pSprite->GetRect().right, c.rc.right);
    EXPECT_EQ(pSprite->GetRect().bottom, c.rc.bottom);
    EXPECT_EQ(pSprite->GetCenterX(), c.nCenterX);
    EXPECT_EQ(pSprite->GetCenterY(), c.nCenterY);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// An entry gives left, top, right and bottom in world units, then X, Y, width and height in
// texels. The texels are divided by the texture's 64 x 32: 16, 8, 8, 8 becomes U 16 / 64 = 0.25 to
// 24 / 64 = 0.375 and V 8 / 32 = 0.25 to 16 / 32 = 0.5. Unlike a sprite's rectangle, the far edge
// is not reduced by one. The third case has its top below its bottom, and the coordinates are kept
// as given.
TEST_F(DGConfigTest, PlatesAreQuadsOfTheirCoordinatesShowingTheirPartOfTheTexture) {
  struct Case {
    const char* pszValues;
    float fLeft, fTop, fRight, fBottom, fU0, fV0, fU1, fV1;
  };
  // In the last case 2147483647 becomes 2147483648 as a float, so both U values are 2147483648 /
  // 64 = 33554432. A sum in int would overflow before the division.
  const Case cases[] = {
      {"-1.5, 2, 1.5, -2, 0, 0, 32, 16", -1.5f, 2, 1.5f, -2, 0, 0, 0.5f, 0.5f},
      {"0, 1, 4, 0, 32, 0, 32, 32", 0, 1, 4, 0, 0.5f, 0, 1, 1},
      {"-1, -1, 1, 1, 16, 8, 8, 8", -1, -1, 1, 1, 0.25f, 0.25f, 0.375f, 0.5f},
      // X + W beyond the largest int: the sum is taken wide, then as a float.
      {"0, 1, 1, 0, 2147483647, 0, 1, 32", 0, 1, 1, 0, 33554432.0f, 0, 33554432.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszValues);
    ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
    ASSERT_EQ(ReadEntries("TextureForSP(Plate) = (" + kPlate + ")\nPlate(Board) = (Plate, " + c.pszValues + ")\n"), 1)
        << ErrorLog();
    C3DObject* pObject = m_body.m_reg3DObjects.Get(m_reader->Get3DObjectTable().Get("Board"));
    ASSERT_NE(pObject, nullptr);
    CPrimitive* pPrimitive = pObject->GetPrimitive(0);
    ASSERT_NE(pPrimitive, nullptr);
    // The registry was emptied for this case, so the texture of the entry has index 0.
    EXPECT_EQ(pPrimitive->GetTexture(), m_body.m_regTextures.Get(0));
    ASSERT_EQ(pPrimitive->GetVertexCount(), 6);
    // Drawn in the right-handed order A, C, B, C, D, B: A is the top-left corner, D the
    // bottom-right one.
    CFlatVertex a, d;
    // The bytes are copied into a typed vertex, so CFlatVertex has to have the layout in which the
    // plate stores its vertices. A and D together hold all four edges and all four texture
    // coordinates.
    std::memcpy(&a, pPrimitive->GetVertex(0), sizeof a);
    std::memcpy(&d, pPrimitive->GetVertex(4), sizeof d);
    EXPECT_EQ(a.x, c.fLeft);
    EXPECT_EQ(a.y, c.fTop);
    EXPECT_EQ(d.x, c.fRight);
    EXPECT_EQ(d.y, c.fBottom);
    EXPECT_EQ(a.u, c.fU0);
    EXPECT_EQ(a.v, c.fV0);
    EXPECT_EQ(d.u, c.fU1);
    EXPECT_EQ(d.v, c.fV1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The word is compared with its case, so preload loads the texture but does not preload it. Any of
// the three keywords takes the pair, and leaving it out is allowed.
TEST_F(DGConfigTest, OnlyTheWordPreLoadPreloadsATexture) {
  struct Case {
    const char* pszKeyword;
    // What follows the closing parenthesis: a comma and a word, or nothing.
    const char* pszTail;
    int nPreLoads;
  };
  const Case cases[] = {
      {"Texture", ", PreLoad", 1},        {"Texture", ", Later", 0},         {"Texture", "", 0},
      {"TextureForGRP", ", PreLoad", 1},  {"TextureForGRP", ", preload", 0}, {"TextureForSP", ", PreLoad", 1},
      {"TextureForSP", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pszKeyword << c.pszTail);
    ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
    // The entry after it is still read: the pair is consumed whole.
    ASSERT_EQ(ReadEntries(std::string(c.pszKeyword) + "(Sheet) = (" + kSheet + ")" + c.pszTail +
                          "\nTexture(Next) = (" + kPlate + ")\n"),
              1)
        << ErrorLog();
    const CDGTexture* pTexture = m_body.m_regTextures.Get(m_reader->GetTextureTable().Get("Sheet"));
    ASSERT_NE(pTexture, nullptr);
    EXPECT_EQ(pTexture->GetWidth(), 128);
    // The count is kept by the device's texture, so it proves that the call arrived there. A wrong
    // word must leave 0 and a right one exactly 1.
    EXPECT_EQ(D3D9Testing::GetPreLoadCount(pTexture->GetTexture()), c.nPreLoads);
    // Index 1 shows that the following entry was read as the second texture, so the reader stopped
    // at the right place after the pair.
    EXPECT_EQ(m_reader->GetTextureTable().Get("Next"), 1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The scale may be left out and is then 1. L2Mesh also turns the axes, taking (x, y, z) to (-z, x,
// y): with 2.5 the corner (1, 2, 3) ends at (-7.5, 2.5, 5). Mesh just scales, so with 0.5 the same
// corner ends at (0.5, 1, 1.5).
TEST_F(DGConfigTest, MeshesLoadAtTheirScaleAndDoGAExportsTurnRightHanded) {
  struct Case {
    const char* pszKeyword;
    const char* pszScale;
    float fScale;
    bool bTurned;
  };
  const Case cases[] = {{"L2Mesh", "", 1.0f, true},
                        {"L2Mesh", ", 2.5", 2.5f, true},
                        {"Mesh", "", 1.0f, false},
                        {"Mesh", ", 0.5", 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pszKeyword << c.pszScale);
    ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
    ASSERT_EQ(ReadEntries(std::string(c.pszKeyword) + "(Thing) = (" + kTriangle + c.pszScale + ")\n"), 1) << ErrorLog();
    C3DObject* pObject = m_body.m_reg3DObjects.Get(m_reader->Get3DObjectTable().Get("Thing"));
    ASSERT_NE(pObject, nullptr);
    ASSERT_NE(pObject->GetMesh(0), nullptr);
    // The corner of the file at (1, 2, 3) lands first in the vertex buffer.
    ID3DXMesh* pMesh = pObject->GetMesh(0)->GetMesh();
    void* pData = nullptr;
    // From here to the unlock the checks are EXPECT, which go on after a failure. An ASSERT in
    // between would return with the buffer still locked.
    ASSERT_EQ(pMesh->LockVertexBuffer(D3DLOCK_READONLY, &pData), D3D_OK);
    // Reading the first three floats as a position relies on the position standing first in the
    // vertex.
    const float* pf = static_cast<const float*>(pData);
    const float s = c.fScale;
    const float afExpected[3] = {c.bTurned ? -3 * s : 1 * s, c.bTurned ? 1 * s : 2 * s, c.bTurned ? 2 * s : 3 * s};
    EXPECT_EQ(pf[0], afExpected[0]);
    EXPECT_EQ(pf[1], afExpected[1]);
    EXPECT_EQ(pf[2], afExpected[2]);
    pMesh->UnlockVertexBuffer();
  }
  EXPECT_EQ(ErrorLog(), "");
}

// All 32 bits have to arrive, including the top one, which does not fit a positive int. A detour
// through float would round 0xFFFFFFFF up to 4294967296. Decimal numbers work too: 16777215 is
// 0x00FFFFFF, and 1234.9 loses its fraction.
TEST_F(DGConfigTest, TheAmbientColourKeepsItsBits) {
  struct Case {
    const char* pszValue;
    DWORD dwColor;
  };
  const Case cases[] = {{"0x80FF2010", 0x80FF2010}, {"0xFFFFFFFF", 0xFFFFFFFF}, {"0x00404040", 0x00404040},
                        {"16777215", 0x00FFFFFF}, {"1234.9", 1234}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszValue);
    ASSERT_EQ(ReadEntries(std::string("Ambient = (") + c.pszValue + ")\n"), 1) << ErrorLog();
    EXPECT_EQ(RenderState(D3DRS_AMBIENT), c.dwColor);
  }
}

// The first three numbers are the diffuse colour, the third three the ambient colour and the last
// three the direction. The Sun's components differ within those groups, so a swapped component
// would be noticed. The final flag decides whether the light goes to the device while the file is
// read.
TEST_F(DGConfigTest, ADirectionalLightShinesAtOnceOnlyWithTrue) {
  ASSERT_EQ(ReadEntries("DirectionalLight(Sun) = (1, 0.5, 0.25, 0, 0, 0, 0.1, 0.2, 0.3, 0, -1, -0.5, TRUE)\n"
                        "DirectionalLight(Spare) = (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, FALSE)\n"),
            1)
      << ErrorLog();
  const int nSun = m_body.GetLightIndex("Sun");
  const int nSpare = m_body.GetLightIndex("Spare");
  // The indexes follow the order of the entries, and the Sun's index 0 is also the slot asked of
  // the device below.
  ASSERT_EQ(nSun, 0);
  ASSERT_EQ(nSpare, 1);
  EXPECT_EQ(m_body.GetLightingState(), TRUE);
  D3DLIGHT9 light;
  ASSERT_EQ(Device()->GetLight(0, &light), D3D_OK);
  EXPECT_EQ(light.Type, D3DLIGHT_DIRECTIONAL);
  EXPECT_EQ(light.Diffuse.g, 0.5f);
  EXPECT_EQ(light.Ambient.b, 0.3f);
  EXPECT_EQ(light.Direction.y, -1.0f);
  EXPECT_EQ(light.Direction.z, -0.5f);
  BOOL bOn = FALSE;
  ASSERT_EQ(Device()->GetLightEnable(0, &bOn), D3D_OK);
  EXPECT_EQ(bOn, TRUE);
  // Described, but never handed to the device.
  EXPECT_EQ(m_body.m_regLights.Get(nSpare)->GetLight().Diffuse.r, 1.0f);
  // The device refuses the query because nothing was set in slot 1, although m_body has a light
  // with that index.
  EXPECT_NE(Device()->GetLight(1, &light), D3D_OK);
  EXPECT_EQ(ErrorLog(), "");
}

// One file mixes the remaining kinds of entry, so each has to end exactly where the next begins. A
// name is then looked up in the reader's table, in m_body or in both.
TEST_F(DGConfigTest, TargetsTexturesGraphicsAndFontsAreMadeAndNamed) {
  ASSERT_EQ(ReadEntries("RTTexture(Blur) = (64, 32)\n"
                        "RTSurface(Plain) = (32, 16)\n"
                        "MovieTexture(Movie) = (64, 64)\n"
                        "Texture(Sheet) = (" + kSheet + ")\n"
                        "Graphic(Backdrop) = (Sheet, 4, 8, 60, 40)\n"
                        "Graphic(Orphan) = (Unlisted, 0, 0, 10, 10)\n"
                        "TextFont(Standard) = (8, 16, TRUE, FALSE, 'ＭＳ ゴシック')\n"),
            1)
      << ErrorLog();
  EXPECT_EQ(m_reader->GetRenderTargetTable().Get("Blur"), m_body.GetRenderTargetIndex("Blur"));
  // An unknown name gives -1, so an index of 0 or more is enough to prove that the surface was
  // registered.
  EXPECT_GE(m_body.GetRenderTargetIndex("Plain"), 0);
  // A movie texture is entered in the same table as the textures loaded from image files.
  EXPECT_EQ(m_body.GetTextureWidth(m_reader->GetTextureTable().Get("Movie")), 64);
  const CGraphic* pBackdrop = m_body.m_regGraphics.Get(m_reader->GetGraphicTable().Get("Backdrop"));
  ASSERT_NE(pBackdrop, nullptr);
  // The four numbers of a graphic are stored as its edges, not as a position and size: right stays
  // 60 and does not become 4 + 60 or 63, as it would for a sprite.
  EXPECT_EQ(pBackdrop->GetRect().left, 4);
  EXPECT_EQ(pBackdrop->GetRect().top, 8);
  EXPECT_EQ(pBackdrop->GetRect().right, 60);
  EXPECT_EQ(pBackdrop->GetRect().bottom, 40);
  // A texture the file never listed is texture 0.
  const CGraphic* pOrphan = m_body.m_regGraphics.Get(m_reader->GetGraphicTable().Get("Orphan"));
  ASSERT_NE(pOrphan, nullptr);
  EXPECT_EQ(pOrphan->GetTexture(), m_body.m_regTextures.Get(0));
  const CTextWindow* pFont = m_body.m_regTextWindows.Get(m_reader->GetTWTable().Get("Standard"));
  // The font is held by a text window of one line, whose rectangle is as wide as the first number,
  // 8. The second number, 16, is the font height, and the TRUE gives the bold weight.
  ASSERT_NE(pFont, nullptr);
  EXPECT_EQ(pFont->GetFontHeight(), 16);
  EXPECT_EQ(pFont->GetLineCount(), 1);
  EXPECT_EQ(pFont->GetLineBufferSize(), 256);
  EXPECT_EQ(pFont->GetRect().right, 8);
  EXPECT_EQ(pFont->GetLogFont().lfWeight, FW_BOLD);
  EXPECT_EQ(ErrorLog(), "");
}

// A repeated name is no error. The table moves on to index 1, so the first texture can't be
// reached through it any more, but index 0 still holds the 128 texel sheet and stays valid for
// objects that use it.
TEST_F(DGConfigTest, ASecondEntryOfANameTakesTheTableAndBothStayRegistered) {
  ASSERT_EQ(ReadEntries("Texture(Sheet) = (" + kSheet + ")\nTexture(Sheet) = (" + kPlate + ")\n"), 1) << ErrorLog();
  EXPECT_EQ(m_reader->GetTextureTable().Get("Sheet"), 1);
  EXPECT_EQ(m_body.GetTextureWidth(0), 128);
  EXPECT_EQ(m_body.GetTextureWidth(1), 64);
}

// A block meant for another reader is passed over together with the comment, and Exec still
// returns 1. The missing block therefore can't be told from an empty one by the result.
TEST_F(DGConfigTest, AFileWithoutTheBlockReadsAndCreatesNothing) {
  EXPECT_EQ(Read("AVResource {\n  Wave(Shot) = ('shot.wav')\n}\n# only a comment\n"), 1);
  EXPECT_EQ(m_body.GetTextureCount(), 0);
  EXPECT_EQ(m_body.m_reg3DObjects.GetCount(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

// The lines run from the inside out: the function that met the failure logs first, then its
// callers in turn, and Exec last. The texts are compared whole, so a changed message or an extra
// line at any level shows here.
TEST_F(DGConfigTest, AFailingEntryFailsTheFileWithItsChainOfLines) {
  struct Case {
    const char* pszWhat;
    std::string entries;  // from the block's second line
    // Holds the lines without kBlockFailed, which the loop appends. An empty text means that the
    // entry fails without a line of its own.
    std::string log;
  };
  // The paths lie in the test's own folder, where no such file is written, and the full path is
  // needed because the messages repeat it.
  const std::string missing = m_folder.Path("missing.png");
  const std::string missingMesh = m_folder.Path("missing.x");
  // A folder opens as a file on Linux; its size reads as LONG_MAX.
  const std::string folder = m_folder.Path("folder");
  std::filesystem::create_directory(folder);
  // The file and the line of the entry, as the lines name them.
  const std::string at = m_folder.Path("resource.cfg") + "(2)";
  // The two sprite cases leave the int range by their inclusive edges: 2147483647 + 2 - 1 =
  // 2147483648 and -2147483647 - 2 - 1 = -2147483650. The file names in the other cases come back
  // in the messages exactly as the entry gave them.
  const Case cases[] = {
      {"a keyword in the wrong case", "texture(Sheet) = (" + kSheet + ")\n",
       Error("CGDGConfig::ExecDGResource : 2行目 不正なコマンド [texture] が指定されています。\n")},
      {"an entry cut short", "Sprite(Cut) = (Sheet, 0, 0, 8, 8, center)\n",
       Error(("CMIRKAN2::JudgeToken : " + at + ":[,]が予想される所に[)]が記述されています。\n").c_str())},
      {"a flag that is no flag", "DirectionalLight(Sun) = (1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, YES)\n",
       Error("CMIRKAN2::GetBool : [2]行目 TRUE/FALSE が予想される所に[YES]が記述されています。\n")},
      {"an empty word", "''\n",
       Error("CGDGConfig::ExecDGResource : 不正なEOFが検出されました。\n")},
      {"a missing image", "Texture(Lost) = ('" + missing + "'), PreLoad\n",
       Error("CDGTexture::LoadTextureFile : ファイルからの読み込みに失敗しました。\n") +
                Error("CDGTexture::Load : テクスチャの読み込みに失敗しました。\n") +
                Error("CDGControlBody::AddTexture : 画像を読み込めませんでした。\n") +
                Error(("CGDGConfig::OnTexture : " + at + ":[" + missing + "]の読み込みに失敗しました。\n").c_str())},
      {"a folder named as an image", "Texture(Lost) = ('" + folder + "'), PreLoad\n",
       Error("CDGTexture::LoadTextureFile : ファイルからの読み込みに失敗しました。\n") +
           Error("CDGTexture::Load : テクスチャの読み込みに失敗しました。\n") +
           Error("CDGControlBody::AddTexture : 画像を読み込めませんでした。\n") +
           Error(("CGDGConfig::OnTexture : " + at + ":[" + folder + "]の読み込みに失敗しました。\n").c_str())},
      {"a sprite whose right edge is past the largest int",
       "TextureForSP(Sheet) = (" + kSheet + ")\nSprite(Cut) = (Sheet, 2147483647, 0, 2, 2, 0, 0)\n", ""},
      {"a sprite whose bottom edge is below the smallest int",
       "TextureForSP(Sheet) = (" + kSheet + ")\nSprite(Cut) = (Sheet, 0, -2147483647, 2, -2, 0, 0)\n", ""},
      {"a plate on a texture never loaded", "Plate(Board) = (Nothing, 0, 1, 1, 0, 0, 0, 8, 8)\n",
       Error("CDGControlBody::GetTexture : 指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::GetTextureWidth : テクスチャオブジェクトを取得できませんでした。\n") +
                Error("CDGControlBody::GetTexture : 指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::GetTextureHeight : テクスチャオブジェクトを取得できませんでした。\n") +
                Error("CGDGResourceReader::OnDGResourcePlate : [2]行目 テクスチャ [Nothing] "
                      "のサイズを取得できませんでした。SP/Plate用コマンドで読み込まれていない可能性があります。\n")},
      {"a missing mesh", "Mesh(Thing) = ('" + missingMesh + "', 2)\n",
       Error(("CDGMesh::Load : オブジェクト[" + missingMesh + "]の読み込みに失敗しました。\n").c_str()) +
                Error("C3DObject::AddMesh : メッシュの読み込みに失敗しました。\n") +
                Error("CDGControlBody::AddMesh : メッシュを追加できませんでした。\n") +
                Error(("CGDGConfig::OnDGResourceMesh : " + at + ":メッシュ[" + missingMesh +
                       "]の追加に失敗しました。\n")
                          .c_str())},
      {"a folder named as a mesh", "Mesh(Thing) = ('" + folder + "')\n",
       Error(("CDGMesh::Load : オブジェクト[" + folder + "]の読み込みに失敗しました。\n").c_str()) +
           Error("C3DObject::AddMesh : メッシュの読み込みに失敗しました。\n") +
           Error("CDGControlBody::AddMesh : メッシュを追加できませんでした。\n") +
           Error(("CGDGConfig::OnDGResourceMesh : " + at + ":メッシュ[" + folder + "]の追加に失敗しました。\n").c_str())},
      {"a missing DoGA mesh", "L2Mesh(Thing) = ('" + missingMesh + "')\n",
       Error(("CDGMesh::Load : オブジェクト[" + missingMesh + "]の読み込みに失敗しました。\n").c_str()) +
                Error("C3DObject::AddMesh : メッシュの読み込みに失敗しました。\n") +
                Error("CDGControlBody::AddMesh : メッシュを追加できませんでした。\n") +
                Error("CDGControlBody::AddL2ExportedMeshRH : メッシュの読み込みに失敗しました。\n") +
                Error(("CGDGConfig::OnDGResourceL2Mesh : " + at + ":メッシュ[" + missingMesh +
                       "]の追加に失敗しました。\n")
                          .c_str())},
      {"a font too flat for its lines", "TextFont(Flat) = (8, 0, FALSE, FALSE, 'ＭＳ ゴシック')\n",
       Error("CTextWindow::Initialize : 描画矩形が小さすぎます。\n") +
                Error("CDGControlBody::InitializeTW : テキストウィンドウの初期化に失敗しました。\n") +
                Error("CGDGConfig::OnDGResourceTextFont : フォント[Flat]を設定できませんでした。\n")},
      {"a graphic on a texture never loaded", "Graphic(Backdrop) = (Nothing, 0, 0, 8, 8)\n",
       Error("CDGControlBody::GetTexture : 指定インデックスが大きすぎます。\n") +
                Error("CDGControlBody::AddGraphic : テクスチャを取得できませんでした。\n") +
                Error("CGDGConfig::OnDGResourceGraphic : グラフィック[Backdrop]の追加に失敗しました。\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // The cases that use the name Nothing need an empty registry. An unlisted name means texture
    // 0, so with a texture left over from an earlier case they would succeed.
    ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
    // Starts the log anew, so it holds the chain of this case alone.
    MarkLogs();
    // The entry after the failing one is never read.
    EXPECT_EQ(ReadEntries(c.entries + "Texture(After) = (" + kPlate + ")\n"), 0);
    EXPECT_EQ(ErrorLog(), c.log + kBlockFailed);
    // The second entry is valid by itself, so a missing name proves that reading stopped at the
    // first.
    EXPECT_EQ(m_body.GetTextureIndex("After"), -1);
  }
}

// Nothing is rolled back after a failure, so a caller that wants a clean state has to release the
// objects itself. The three reads share one registry and use different names to keep their results
// apart.
TEST_F(DGConfigTest, WhatAFailedEntryMadeStaysRegistered) {
  // A syntax error creates nothing; a mesh that does not load leaves its object, empty.
  EXPECT_EQ(ReadEntries("Mesh(Broken) = (" + kTriangle + ", 2\n"), 0);
  // The entry has no closing parenthesis, so the brace of the block comes where it was due. No
  // object exists yet because the values are read to their end before anything is added.
  EXPECT_EQ(m_body.Get3DObjectIndex("Broken"), -1);
  EXPECT_EQ(ReadEntries("Mesh(Empty) = ('" + m_folder.Path("missing.x") + "')\n"), 0);
  const int nObject = m_body.Get3DObjectIndex("Empty");
  ASSERT_GE(nObject, 0);
  EXPECT_EQ(m_body.m_reg3DObjects.Get(nObject)->GetMeshCount(), 0);
  // The resources of the entries before a failed one stay.
  EXPECT_EQ(ReadEntries("Texture(Sheet) = (" + kSheet + ")\nAmbient = (0x80808080)\nMesh(Thing) = ('nowhere.x')\n"),
            0);
  EXPECT_GE(m_body.GetTextureIndex("Sheet"), 0);
  // Device state is kept as well: the colour set before the failed mesh is still in force.
  EXPECT_EQ(RenderState(D3DRS_AMBIENT), 0x80808080u);
}

// Reading needs no device, so the file is opened and parsed as usual and the failure comes from
// the entry that wants to set a state.
TEST_F(DGConfigTest, WithoutADeviceTheAmbientEntryFails) {
  m_body.Release();
  // Comes after Release, so lines logged while the device goes away are not compared.
  MarkLogs();
  EXPECT_EQ(ReadEntries("Ambient = (0xFF000000)\n"), 0);
  EXPECT_EQ(ErrorLog(), Error("CDGControlBody::SetAmbient : 初期化前に呼ばれました。\n") +
                            Error("CGDGConfig::OnDGResourceAmbient : 環境光の設定に失敗しました。\n") + kBlockFailed);
}

// ExecDGResource is called directly to see its own result, -1, which Exec would not hand on as
// such. For the same reason the closing line of Exec is absent from the log.
TEST_F(DGConfigTest, TheBlockMustOpenWithABrace) {
  m_file = m_folder.Write("resource.cfg", "DGResource Texture\n");
  CGDGConfig reader;
  reader.SetGraphics(&m_body);
  ASSERT_EQ(reader.Initialize(), 1);
  ASSERT_EQ(reader.ReadFile(m_file.c_str()), 1);
  EXPECT_EQ(reader.ExecDGResource(1), -1);
  EXPECT_EQ(ErrorLog(), Error("CGDGConfig::ExecDGResource : 開始ブレースがありません。\n"));
}

}  // namespace

namespace {

// The common resources of every stage, read in the game's folder layout on the real device.
class CommonResourceTest : public CGraphicsFixture {
 protected:
  // The screen mode is chosen before the device is started, and false asks for the real device,
  // since the test looks at drawn pixels.
  void SetUp() override {
    CGraphicsFixture::SetUp();
    UseScreenMode();
    Start(false);
    // The folder is saved before it is changed. The resource file is opened by a relative path, so
    // the test has to run from the folder where that path leads to it.
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(FixturePath(""));
  }
  void TearDown() override {
    // The working directory belongs to the whole process, so leaving it changed would break
    // relative paths in the tests that run afterwards.
    std::filesystem::current_path(m_previous);
    CGraphicsFixture::TearDown();
  }

  std::filesystem::path m_previous;
};

// Checks a few indexes and sizes first, then draws with the resources, because an object can be
// registered and still fail when it is used.
TEST_F(CommonResourceTest, TheCommonResourceFileLoadsAndDrawsWithoutAnError) {
  CGDGConfig reader;
  reader.SetGraphics(&m_body);
  ASSERT_EQ(reader.Initialize(), 1);
  ASSERT_EQ(reader.SetBaseDirectory(CGString("DoGA")), 1);
  ASSERT_EQ(reader.ReadFile("Resource/Common/StageCommon.cfg"), 1);
  ASSERT_EQ(reader.Exec(), 1);
  EXPECT_EQ(ErrorLog(), "");

  EXPECT_EQ(m_body.GetTextureWidth(reader.GetTextureTable().Get("CommonSprites")), 128);
  // The digit sprites have to be registered in one run, from SCORE_0 to SCORE_9. Then a digit's
  // index is that of SCORE_0 plus the digit, for example plus 7 for SCORE_7.
  EXPECT_EQ(m_body.GetSpriteIndex("SCORE_9") - m_body.GetSpriteIndex("SCORE_0"), 9);
  for (const char* pszName : {"MiddlePulse", "ItemFlow", "ItemPowerUp", "InvincibleField", "Piece0", "Piece3"})
    EXPECT_GT(m_body.m_reg3DObjects.Get(reader.Get3DObjectTable().Get(pszName))->GetPolygonCount(), 0) << pszName;
  EXPECT_EQ(m_body.GetCharHeight(reader.GetTWTable().Get("BaloonFont")), 12);
  EXPECT_GE(reader.GetRenderTargetTable().Get("BlurBuffer2"), 0);

  // One frame of what the stages draw with them: a lit mesh, a plate, a sprite and a string.
  ASSERT_EQ(m_body.SetPers(60.0f, kWidth, kHeight, 0.5f, 50.0f), TRUE);
  ASSERT_EQ(m_body.SetView(0, 0, 5, 0, 0, 0, 0, 1, 0), TRUE);
  ASSERT_EQ(m_body.Clear(), TRUE);
  ASSERT_EQ(m_body.StartToDraw(), TRUE);
  ASSERT_EQ(m_body.Draw3DObject(m_body.Get3DObjectIndex("ItemFlow"), -1.5f, 0, 0, 0.3f, 0.6f, 0, 255, 1, 1, 1, 1),
            TRUE);
  ASSERT_EQ(m_body.Draw3DObject(m_body.Get3DObjectIndex("MiddlePulse"), 1.5f, 0, 0, 0, 0, 0, 255, 1, 1, 1, 0.5f), TRUE);
  ASSERT_EQ(m_body.DrawSprite(m_body.GetSpriteIndex("ExplodeS03"), 48, 10, 0xFFFFFFFF, 0.0f), TRUE);
  ASSERT_EQ(m_body.DrawString(m_body.GetTWIndex("StandardFont"), "表示", 2, 30, 0xFFFFFFFF), TRUE);
  const D3D9Testing::CImage image = Frame();
  // The mask drops the alpha byte, so a pixel counts as drawn only if it has some colour. The
  // plate and the string are checked by their results and the empty log alone.
  EXPECT_NE(image.At(16, 24) & 0xFFFFFF, 0u) << "the item";
  EXPECT_NE(image.At(48, 10) & 0xFFFFFF, 0u) << "the explosion";
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
