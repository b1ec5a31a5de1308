/*
 * Turns the blocks of a resource file into calls on the graphics object. Exec indexes the block
 * tops and runs the block readers from a table; ExecDGResource matches each keyword against a
 * second table and calls the entry's reader. Each of those readers parses its whole entry before
 * it creates anything, then stores the new index under the entry's name. Later entries find
 * textures through these tables, so a texture has to be listed above the graphics, sprites and
 * plates that show it. Token indexes are passed along by value, and -1 from any reader stops the
 * file.
 */
#include "graphics/CGDGConfig.h"

#include <climits>
#include <cstdint>

#include "foundation/CGLogFile.h"
#include "foundation/TextOf.h"
#include "graphics/CDGControl.h"

namespace {

constexpr int kBuckets = 10;
// The line buffer of every font's text window.
constexpr int kFontLineBuffer = 256;

}  // namespace

CGDGConfig::CGDGConfig()
    : m_hashRenderTarget(kBuckets),
      m_hash3DObject(kBuckets),
      m_hashTexture(kBuckets),
      m_hashSprite(kBuckets),
      m_hashGraphic(kBuckets),
      m_hashTW(kBuckets),
      m_hashLight(kBuckets),
      m_hashMapData(kBuckets),
      m_hashParaWorld(kBuckets),
      m_hashParaObj(kBuckets),
      m_hashPartsAttribute(kBuckets),
      m_pGraphics(nullptr) {}

CGDGConfig::~CGDGConfig() = default;

// Has to be set before Exec, since the blocks are read and their files loaded within that call.
int CGDGConfig::SetBaseDirectory(CGString strDirectory) {
  m_strBaseDirectory = strDirectory;
  return 1;
}

int CGDGConfig::SetGraphics(CDGControl* pGraphics) {
  m_pGraphics = pGraphics;
  return 1;
}

// Looked up anew on each call, so SetGraphics takes effect for the next entry read. The entry
// readers use the result without a null test: either an object was set or the singleton must exist
// before Exec meets an entry.
CDGControl* CGDGConfig::Graphics() const { return m_pGraphics != nullptr ? m_pGraphics : CDGControl::GetInstance(); }

int CGDGConfig::Exec() {
  struct CBlock {
    const char* pszName;
    int (CGDGConfig::*pfnExec)(int);
    const char* pszFailure;
  };
  // In the order they run: meshes and plates before the scenes that place them, part attributes
  // before the scenes, and scenes before the worlds built from them.
  static const CBlock kBlocks[] = {
      {"DGResource", &CGDGConfig::ExecDGResource,
       "CGDGConfig::Exec : DGResource ブロックの処理中にエラーが発生しました。\n"},
      {"L2PPartsAttribute", &CGDGConfig::ExecL2PPartsAttribute,
       "CGDGConfig::Exec : L2PPartsAttribute ブロックの処理中にエラーが発生しました。\n"},
      {"L2PMap", &CGDGConfig::ExecL2PMap, "CGDGConfig::Exec : L2PMap ブロックの処理中にエラーが発生しました。\n"},
      {"ParaWorld", &CGDGConfig::ExecParaWorld,
       "CGDGConfig::Exec : ParaWorld ブロックの処理中にエラーが発生しました。\n"},
  };
  // All four names go to one TakeInBlockTop call, which lets the blocks run in table order
  // afterwards, wherever they stand in the file.
  DPtrArray<CGString> names;
  for (const CBlock& block : kBlocks)
    if (names.Add(CGString(block.pszName)) < 0) return 0;
  if (TakeInBlockTop(names, 0) == 0) return 0;
  for (const CBlock& block : kBlocks) {
    // Tested before the index is fetched, because a block may be left out and the table lookup
    // alone would not tell that from a block at index 0.
    if (IsBlockExist(block.pszName) == 0) continue;
    // The first block that fails ends the run, and the later ones are not tried. What was created
    // up to then stays in the graphics object and in the name tables.
    if ((this->*block.pfnExec)(m_hashBlockIndex.Get(block.pszName)) < 0) {
      // The text goes through "%s" so that it is written as it stands and never read as a format.
      WriteErrorLog("%s", block.pszFailure);
      return 0;
    }
  }
  return 1;
}

int CGDGConfig::ExecDGResource(int i) {
  // The block index has to point at the opening brace itself. PeekToken answers null when there is
  // no such token, which is reported in the same way as a wrong one.
  const CGParseToken* pOpen = PeekToken(i);
  if (pOpen == nullptr || pOpen->GetText() != "{") {
    WriteErrorLog("CGDGConfig::ExecDGResource : 開始ブレースがありません。\n");
    return -1;
  }
  struct CEntry {
    const char* pszKeyword;
    int (CGDGConfig::*pfnRead)(int);
  };
  static const CEntry kEntries[] = {
      {"RTTexture", &CGDGConfig::OnDGResourceRTTexture},
      {"RTSurface", &CGDGConfig::OnDGResourceRTSurface},
      {"Texture", &CGDGConfig::OnTexture},
      {"TextureForGRP", &CGDGConfig::OnDGResourceTextureForGRP},
      {"TextureForSP", &CGDGConfig::OnDGResourceTextureForSP},
      {"MovieTexture", &CGDGConfig::OnDGResourceMovieTexture},
      {"Graphic", &CGDGConfig::OnDGResourceGraphic},
      {"Sprite", &CGDGConfig::OnDGResourceSprite},
      {"L2Mesh", &CGDGConfig::OnDGResourceL2Mesh},
      {"Mesh", &CGDGConfig::OnDGResourceMesh},
      {"Plate", &CGDGConfig::OnDGResourcePlate},
      {"DirectionalLight", &CGDGConfig::OnDGResourceDirectionalLight},
      {"Ambient", &CGDGConfig::OnDGResourceAmbient},
      {"TextFont", &CGDGConfig::OnDGResourceTextFont},
  };
  for (++i;;) {
    CGString strToken;
    // Only the sign of the result is used here: i stays on the keyword, because the readers expect
    // that index, take their line number from it and start parsing at i + 1.
    if (GetToken(i, strToken) < 0) return -1;
    if (strToken == "}") return i + 1;
    // Past the last token the text comes back empty, so an empty token is taken for the end of the
    // file before the closing brace.
    if (strToken.GetLength() == 0) {
      WriteErrorLog("CGDGConfig::ExecDGResource : 不正なEOFが検出されました。\n");
      return -1;
    }
    const CEntry* pEntry = nullptr;
    // The whole text is compared, so "Texture" does not catch "TextureForGRP", and the order of
    // the table does not matter.
    for (const CEntry& entry : kEntries)
      if (strToken == entry.pszKeyword) pEntry = &entry;
    if (pEntry == nullptr) {
      WriteErrorLog("CGDGConfig::ExecDGResource : %d行目 不正なコマンド [%s] が指定されています。\n", GetTokenLine(i),
                    TextOf(strToken));
      return -1;
    }
    // The reader returns the index of the next keyword or of the closing brace, from which the
    // loop goes on.
    if ((i = (this->*pEntry->pfnRead)(i)) < 0) return -1;
  }
}

// Takes the part that the named entries have in common: for "Sprite(hero) = (tex, ..." it starts
// behind "Sprite", puts "hero" into the name and returns the index of "tex".
int CGDGConfig::ReadNamedOpening(int i, CGString& strName) const {
  if ((i = JudgeToken(i, "(")) < 0 || (i = GetToken(i, strName)) < 0 || (i = JudgeToken(i, ")")) < 0 ||
      (i = JudgeToken(i, "=")) < 0)
    return -1;
  return JudgeToken(i, "(");
}

// The closing parenthesis is taken as well, so this fits only entries whose size stands last.
int CGDGConfig::ReadSize(int i, int& nWidth, int& nHeight) const {
  if ((i = GetInt(i, nWidth)) < 0 || (i = JudgeToken(i, ",")) < 0 || (i = GetInt(i, nHeight)) < 0) return -1;
  return JudgeToken(i, ")");
}

// The extent has to be read before this is called. With a width of 65, "center" gives 32; a
// written number is taken as it is, even outside the extent.
int CGDGConfig::ReadCenter(int i, int nExtent, int& nCenter) const {
  const CGParseToken* pToken = PeekToken(i);
  if (pToken != nullptr && pToken->GetText() == "center") {
    nCenter = nExtent / 2;
    return i + 1;
  }
  return GetInt(i, nCenter);
}

int CGDGConfig::OnRenderTargetEntry(int i, const char* pszHandler, const char* pszKind,
                                    int (CDGControl::*pfnAdd)(const char*, int, int)) {
  // Taken while i is still on the keyword; the parsing below moves i, and the error line should
  // name the start of the entry.
  const int nLine = GetTokenLine(i);
  CGString strName;
  int nWidth = 0, nHeight = 0;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = ReadSize(i, nWidth, nHeight)) < 0) return -1;
  const int nIndex = (Graphics()->*pfnAdd)(strName.GetString(), nWidth, nHeight);
  if (nIndex < 0) {
    WriteErrorLog("CGDGConfig::%s : %s(%d):%s(%s)の作成に失敗しました。\n", pszHandler, TextOf(m_strFileName), nLine,
                  pszKind, TextOf(strName));
    return -1;
  }
  // Textures and surfaces share this table, which holds only the index, so a lookup does not tell
  // which of the two kinds a name belongs to.
  m_hashRenderTarget.Set(strName, nIndex);
  return i;
}

int CGDGConfig::OnDGResourceRTTexture(int i) {
  return OnRenderTargetEntry(i, "OnDGResourceRTTexture", "RenderTargetTexture", &CDGControl::AddRenderTargetTexture);
}

int CGDGConfig::OnDGResourceRTSurface(int i) {
  return OnRenderTargetEntry(i, "OnDGResourceRTSurface", "RenderTargetSurface", &CDGControl::AddRenderTargetSurface);
}

// A comma after the file brings a word; only "PreLoad" preloads.
int CGDGConfig::OnTextureEntry(int i, const char* pszHandler,
                               int (CDGControl::*pfnAdd)(const char*, const char*, D3DCOLOR, BOOL)) {
  const int nLine = GetTokenLine(i);
  CGString strName, strFile;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetToken(i, strFile)) < 0 || (i = JudgeToken(i, ")")) < 0)
    return -1;
  // The word stands outside the parentheses, as in "Texture(a) = (a.bmp), PreLoad". Any other word
  // after the comma is consumed too and leaves the flag FALSE.
  BOOL bPreLoad = FALSE;
  const CGParseToken* pNext = PeekToken(i);
  if (pNext != nullptr && pNext->GetText() == ",") {
    CGString strWord;
    if ((i = GetToken(i + 1, strWord)) < 0) return -1;
    bPreLoad = strWord == "PreLoad" ? TRUE : FALSE;
  }
  const int nIndex = (Graphics()->*pfnAdd)(strName.GetString(), strFile.GetString(), 0, bPreLoad);
  if (nIndex < 0) {
    WriteErrorLog("CGDGConfig::%s : %s(%d):[%s]の読み込みに失敗しました。\n", pszHandler, TextOf(m_strFileName), nLine,
                  TextOf(strFile));
    return -1;
  }
  // All the texture loaders and the movie textures store into this one table, so a graphic, sprite
  // or plate names its texture without regard to how it was loaded.
  m_hashTexture.Set(strName, nIndex);
  return i;
}

int CGDGConfig::OnTexture(int i) { return OnTextureEntry(i, "OnTexture", &CDGControl::AddTexture); }

int CGDGConfig::OnDGResourceTextureForGRP(int i) {
  return OnTextureEntry(i, "OnDGResourceTextureForGRP", &CDGControl::AddTextureForGraphic);
}

int CGDGConfig::OnDGResourceTextureForSP(int i) {
  return OnTextureEntry(i, "OnDGResourceTextureForSP", &CDGControl::AddTextureForSprite);
}

// A movie texture has no file here, only a name and a size.
int CGDGConfig::OnDGResourceMovieTexture(int i) {
  const int nLine = GetTokenLine(i);
  CGString strName;
  int nWidth = 0, nHeight = 0;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = ReadSize(i, nWidth, nHeight)) < 0) return -1;
  const int nIndex = Graphics()->AddTextureForMovie(strName.GetString(), nWidth, nHeight);
  if (nIndex < 0) {
    WriteErrorLog("CGDGConfig::OnDGResourceMovieTexture : %s(%d):MovieTexture(%s)の作成に失敗しました。\n",
                  TextOf(m_strFileName), nLine, TextOf(strName));
    return -1;
  }
  m_hashTexture.Set(strName, nIndex);
  return i;
}

// The four integers are the rectangle's left, top, right and bottom as written.
int CGDGConfig::OnDGResourceGraphic(int i) {
  CGString strName, strTexture;
  int anRect[4] = {};
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetToken(i, strTexture)) < 0) return -1;
  // Each number brings its own leading comma, since the texture name stands before the first one.
  // The loop therefore ends in front of the closing parenthesis.
  for (int& n : anRect)
    if ((i = JudgeToken(i, ",")) < 0 || (i = GetInt(i, n)) < 0) return -1;
  if ((i = JudgeToken(i, ")")) < 0) return -1;
  CDGControl* pGraphics = Graphics();
  const int nIndex = pGraphics->AddGraphic(strName.GetString(), m_hashTexture.Get(strTexture), nullptr);
  if (nIndex < 0) {
    WriteErrorLog("CGDGConfig::OnDGResourceGraphic : グラフィック[%s]の追加に失敗しました。\n", TextOf(strName));
    return -1;
  }
  // Stored before the rectangle is set: when SetGraphicRect fails, the graphic already exists and
  // its name still leads to it.
  m_hashGraphic.Set(strName, nIndex);
  const RECT rc{anRect[0], anRect[1], anRect[2], anRect[3]};
  if (!pGraphics->SetGraphicRect(nIndex, &rc)) {
    WriteErrorLog("CGDGConfig::OnDGResourceGraphic : グラフィック[%s]のビュー設定に失敗しました。\n", TextOf(strName));
    return -1;
  }
  return i;
}

int CGDGConfig::OnDGResourceSprite(int i) {
  CGString strName, strTexture;
  int nX = 0, nY = 0, nWidth = 0, nHeight = 0, nCenterX = 0, nCenterY = 0;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetToken(i, strTexture)) < 0) return -1;
  // The width and height have to be filled before the centers are read, as "center" is half of
  // them.
  for (int* pn : {&nX, &nY, &nWidth, &nHeight})
    if ((i = JudgeToken(i, ",")) < 0 || (i = GetInt(i, *pn)) < 0) return -1;
  if ((i = JudgeToken(i, ",")) < 0 || (i = ReadCenter(i, nWidth, nCenterX)) < 0 || (i = JudgeToken(i, ",")) < 0 ||
      (i = ReadCenter(i, nHeight, nCenterY)) < 0 || (i = JudgeToken(i, ")")) < 0)
    return -1;
  // The inclusive right and bottom edges are ints like the rest: a rectangle whose edge lies
  // beyond them cannot be cut and makes no sprite.
  const int64_t nRight = int64_t{nX} + nWidth - 1, nBottom = int64_t{nY} + nHeight - 1;
  // The sums are made in 64 bits so that the test itself cannot overflow. X 10 and width 32 give
  // the right edge 41; X INT_MAX and width 2 give INT_MAX + 1 and are refused. This happens before
  // AddSprite, so a refused entry leaves no sprite behind.
  if (nRight < INT_MIN || nRight > INT_MAX || nBottom < INT_MIN || nBottom > INT_MAX) return -1;
  CDGControl* pGraphics = Graphics();
  const int nIndex = pGraphics->AddSprite(strName.GetString(), m_hashTexture.Get(strTexture), nullptr);
  if (nIndex < 0) return -1;
  m_hashSprite.Set(strName, nIndex);
  // The casts lose nothing after the range test above. A failure here still leaves the sprite in
  // the graphics object under its name.
  if (!pGraphics->SetSpriteRect(nIndex, nX, nY, static_cast<int>(nRight), static_cast<int>(nBottom)) ||
      !pGraphics->SetSpriteCenter(nIndex, nCenterX, nCenterY))
    return -1;
  return i;
}

int CGDGConfig::OnMeshEntry(int i, const char* pszHandler, int (CDGControl::*pfnAdd)(int, const char*, float)) {
  const int nLine = GetTokenLine(i);
  CGString strName, strFile;
  float fScale = 1.0f;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetToken(i, strFile)) < 0) return -1;
  const CGParseToken* pNext = PeekToken(i);
  // The scale may be left out: without a comma i does not move and the scale stays 1.0. With a
  // comma a number must follow, or the entry fails.
  if (pNext != nullptr && pNext->GetText() == "," && (i = GetFloat(i + 1, fScale)) < 0) return -1;
  if ((i = JudgeToken(i, ")")) < 0) return -1;
  CDGControl* pGraphics = Graphics();
  // The object comes first because the loader adds the mesh to an existing object by its index.
  // When the loading fails, the object remains without that mesh.
  const int nObject = pGraphics->Add3DObject(strName.GetString());
  if (nObject < 0) {
    WriteErrorLog("CGDGConfig::%s : %s(%d):３Ｄオブジェクトの追加に失敗しました。\n", pszHandler, TextOf(m_strFileName),
                  nLine);
    return -1;
  }
  m_hash3DObject.Set(strName, nObject);
  if ((pGraphics->*pfnAdd)(nObject, strFile.GetString(), fScale) < 0) {
    WriteErrorLog("CGDGConfig::%s : %s(%d):メッシュ[%s]の追加に失敗しました。\n", pszHandler, TextOf(m_strFileName),
                  nLine, TextOf(strFile));
    return -1;
  }
  return i;
}

// Differs from a Mesh entry only in the loader and the name used in error lines; the syntax and
// the optional scale are the same.
int CGDGConfig::OnDGResourceL2Mesh(int i) {
  return OnMeshEntry(i, "OnDGResourceL2Mesh", &CDGControl::AddL2ExportedMeshRH);
}

int CGDGConfig::OnDGResourceMesh(int i) { return OnMeshEntry(i, "OnDGResourceMesh", &CDGControl::AddMesh); }

// A flat quad of the four coordinates showing the texture's rectangle X, Y, W, H.
int CGDGConfig::OnDGResourcePlate(int i) {
  const int nLine = GetTokenLine(i);
  CGString strName, strTexture;
  float afQuad[4] = {};
  int nX = 0, nY = 0, nWidth = 0, nHeight = 0;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetToken(i, strTexture)) < 0) return -1;
  // The order in the file is the texture, four floats for the quad, then four integers for the
  // part of the texture to show.
  for (float& f : afQuad)
    if ((i = JudgeToken(i, ",")) < 0 || (i = GetFloat(i, f)) < 0) return -1;
  for (int* pn : {&nX, &nY, &nWidth, &nHeight})
    if ((i = JudgeToken(i, ",")) < 0 || (i = GetInt(i, *pn)) < 0) return -1;
  if ((i = JudgeToken(i, ")")) < 0) return -1;

  CDGControl* pGraphics = Graphics();
  const int nTexture = m_hashTexture.Get(strTexture);
  const int nTextureWidth = pGraphics->GetTextureWidth(nTexture);
  const int nTextureHeight = pGraphics->GetTextureHeight(nTexture);
  // The size divides the texture rectangle further down, so a size of 0 has to stop the entry. The
  // test comes before Add3DObject, and a texture that gives no size leaves no object behind.
  if (nTextureWidth == 0 || nTextureHeight == 0) {
    WriteErrorLog("CGDGResourceReader::OnDGResourcePlate : [%d]行目 テクスチャ [%s] "
                  "のサイズを取得できませんでした。SP/Plate用コマンドで読み込まれていない可能性があります。\n",
                  nLine, TextOf(strTexture));
    return -1;
  }
  const int nObject = pGraphics->Add3DObject(strName.GetString());
  if (nObject < 0) {
    WriteErrorLog("CGDGConfig::OnDGResourcePlate : ３Ｄオブジェクトを追加できませんでした。\n");
    return -1;
  }
  m_hash3DObject.Set(strName, nObject);
  const int nPrimitive = pGraphics->AddBPrimitive(nObject, 6);
  if (nPrimitive < 0) {
    WriteErrorLog("CGDGConfig::OnDGResourcePlate : ３Ｄオブジェクトにプリミティブを追加できませんでした。\n");
    return -1;
  }
  const float fWidth = static_cast<float>(nTextureWidth), fHeight = static_cast<float>(nTextureHeight);
  // The rectangle becomes fractions of the texture. With a texture of 256 x 128 and X 64, Y 32, W
  // 128, H 64 the left and top are 0.25 and 0.25, the right and bottom 192 / 256 = 0.75 and 96 /
  // 64-bit summed first to avoid int overflow, over 128 = 0.75.
  if (!pGraphics->AddNLImageVertex(nObject, nPrimitive, afQuad[0], afQuad[1], afQuad[2], afQuad[3],
                                   static_cast<float>(nX) / fWidth, static_cast<float>(nY) / fHeight,
                                   static_cast<float>(int64_t{nX} + nWidth) / fWidth,
                                   static_cast<float>(int64_t{nY} + nHeight) / fHeight)) {
    WriteErrorLog("CGDGRexourceReader::OnDGResourcePlate : 頂点を追加できませんでした。\n");
    return -1;
  }
  if (!pGraphics->SetTexture(nObject, nPrimitive, m_hashTexture.Get(strTexture))) {
    WriteErrorLog("CGDGRexourceReader::OnDGResourcePlate : テクスチャ[%s]を追加できませんでした。\n", TextOf(strTexture));
    return -1;
  }
  return i;
}

// Twelve values in file order: diffuse, specular and ambient red, green, blue, then the
// direction; TRUE applies the light at once.
int CGDGConfig::OnDGResourceDirectionalLight(int i) {
  CGString strName;
  float af[12] = {};
  int nApply = 0;
  if ((i = ReadNamedOpening(i + 1, strName)) < 0) return -1;
  // The first value follows the opening parenthesis directly, so a comma is asked for only from
  // the second one on.
  for (int k = 0; k < 12; ++k)
    if ((k > 0 && (i = JudgeToken(i, ",")) < 0) || (i = GetFloat(i, af[k])) < 0) return -1;
  if ((i = JudgeToken(i, ",")) < 0 || (i = GetBool(i, nApply)) < 0 || (i = JudgeToken(i, ")")) < 0) return -1;
  CDGControl* pGraphics = Graphics();
  const int nIndex = pGraphics->AddLight(strName.GetString());
  if (nIndex < 0) {
    WriteErrorLog("CGDGConfig::OnDGResourceDirectionalLight : ライト[%s]を追加できませんでした。\n", TextOf(strName));
    return -1;
  }
  m_hashLight.Set(strName, nIndex);
  if (!pGraphics->SetDirectionalLight(nIndex, af[0], af[1], af[2], af[3], af[4], af[5], af[6], af[7], af[8], af[9],
                                      af[10], af[11])) {
    WriteErrorLog("CGDGConfig::OnDGResourceDirectionalLight : [%s]のDirectionalLight設定に失敗しました。\n",
                  TextOf(strName));
    return -1;
  }
  // Applied last, once the colors and direction are in the light. With FALSE the light is only
  // created and set, and its name is kept all the same.
  if (nApply == 1 && !pGraphics->ApplyLight(nIndex)) {
    WriteErrorLog("CGDGConfig::OnDGResourceDirectionalLight : [%s]をＯＮにできませんでした。\n", TextOf(strName));
    return -1;
  }
  return i;
}

// An ambient entry has no name, as in "Ambient = (...)", so it does not go through
// ReadNamedOpening and nothing enters a table.
int CGDGConfig::OnDGResourceAmbient(int i) {
  int nColor = 0;
  if ((i = JudgeToken(i + 1, "=")) < 0 || (i = JudgeToken(i, "(")) < 0 || (i = GetHexInt(i, nColor)) < 0 ||
      (i = JudgeToken(i, ")")) < 0)
    return -1;
  // A color with its highest bit set is negative as an int; the cast to the unsigned type keeps
  // the bits, so -1 becomes FFFFFFFF.
  if (!Graphics()->SetAmbient(static_cast<D3DCOLOR>(nColor))) {
    WriteErrorLog("CGDGConfig::OnDGResourceAmbient : 環境光の設定に失敗しました。\n");
    return -1;
  }
  return i;
}

// The window's rectangle is the font's cell.
int CGDGConfig::OnDGResourceTextFont(int i) {
  CGString strName, strFace;
  int nWidth = 0, nHeight = 0, nBold = 0, nItalic = 0;
  // Width, height, bold, italic and face name are all required, in this order.
  if ((i = ReadNamedOpening(i + 1, strName)) < 0 || (i = GetInt(i, nWidth)) < 0 || (i = JudgeToken(i, ",")) < 0 ||
      (i = GetInt(i, nHeight)) < 0 || (i = JudgeToken(i, ",")) < 0 || (i = GetBool(i, nBold)) < 0 ||
      (i = JudgeToken(i, ",")) < 0 || (i = GetBool(i, nItalic)) < 0 || (i = JudgeToken(i, ",")) < 0 ||
      (i = GetToken(i, strFace)) < 0 || (i = JudgeToken(i, ")")) < 0)
    return -1;
  CDGControl* pGraphics = Graphics();
  const int nIndex = pGraphics->AddTW(strName.GetString());
  if (nIndex < 0) {
    WriteErrorLog("CGDGConfig::OnDGResourceTextFont : フォント[%s]を追加できませんでした。\n", TextOf(strName));
    return -1;
  }
  m_hashTW.Set(strName, nIndex);
  const RECT rc{0, 0, nWidth, nHeight};
  // Width and height go in twice, once as the rectangle and once as the font's size: a font of 12
  // x 24 gets a window from 0, 0 to 12, 24.
  if (!pGraphics->InitializeTW(nIndex, &rc, kFontLineBuffer, nWidth, nHeight, nBold, nItalic, strFace.GetString())) {
    WriteErrorLog("CGDGConfig::OnDGResourceTextFont : フォント[%s]を設定できませんでした。\n", TextOf(strName));
    return -1;
  }
  return i;
}
