/*
 * Keeps a font and a set of equally sized line buffers, and draws either all the lines as one
 * block or a single string at a position. Initialize makes the font first, because the number of
 * lines follows from its height, then allocates the lines; AddString and CatString need those
 * lines. Two font descriptions exist side by side: the D3DX font serves Draw and the normal
 * DrawString, while the LOGFONT serves strings drawn through GDI. Every text written to a line is
 * cut on a Shift-JIS character boundary.
 */
#include "graphics/CTextWindow.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CLineRead.h"
#include "graphics/CDGControl.h"

namespace {

// The length of the first nMax bytes of the text that ends on a whole character.
size_t WholeCharacters(const char* pszText, size_t nMax) {
  size_t n = 0;
  while (n < nMax && pszText[n] != '\0') {
    // A double-byte character is taken whole or not at all: with nMax 5, three such characters
    // give 4, since the third would end at byte 6.
    const size_t nCharacter = CLineRead::IsShiftJisLead(static_cast<unsigned char>(pszText[n])) ? 2 : 1;
    if (n + nCharacter > nMax) break;
    n += nCharacter;
  }
  return n;
}

// Formats into the buffer, cut to whole characters within nSize - 1 bytes.
void Format(char* pszBuffer, size_t nSize, const char* pszFormat, va_list args) {
  // vsnprintf cuts by bytes and can leave half a character at the end. With a buffer of 8 and four
  // double-byte characters it keeps 7 bytes, and the next line shortens that to 6.
  vsnprintf(pszBuffer, nSize, pszFormat, args);
  pszBuffer[WholeCharacters(pszBuffer, nSize - 1)] = '\0';
}

}  // namespace

// These are formats without alpha, the ones for which Direct3D 9 hands out a device context on a
// surface.
bool CTextWindow::IsGDITextFormat(D3DFORMAT format) {
  return format == D3DFMT_R8G8B8 || format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 ||
         format == D3DFMT_X1R5G5B5;
}

// Both pointers must be null before ReleaseContents runs, since it frees whatever they point to.
// The line count has no value yet, but FreeLines reads it only when there is an array.
CTextWindow::CTextWindow() : m_ppszLines(nullptr), m_pFont(nullptr) { ReleaseContents(); }

CTextWindow::~CTextWindow() { Release(); }

void CTextWindow::FreeLines() {
  // Entries may still be null when SetSize stops half-way; delete[] accepts them.
  if (m_ppszLines != nullptr)
    for (int i = 0; i < m_nLineCount; ++i) delete[] m_ppszLines[i];
  delete[] m_ppszLines;
  m_ppszLines = nullptr;
  m_nLineCount = 0;
}

// Everything but the name: a window whose initialisation failed stays registered under it.
void CTextWindow::ReleaseContents() {
  FreeLines();
  if (m_pFont != nullptr) m_pFont->Release();
  m_pFont = nullptr;
  m_nLineBufferSize = 0;
  m_nFontHeight = 0;
  m_rcDraw = RECT{0, 0, 0, 0};
  m_dwFormat = 0;
  // Opaque white, the colour Draw gives to the lines.
  m_color = 0xFFFFFFFF;
  std::memset(&m_LogFont, 0, sizeof m_LogFont);
}

void CTextWindow::Release() {
  m_strName.Release();
  ReleaseContents();
}

BOOL CTextWindow::CreateFont(DeviceInfo* pDeviceInfo, const D3DXFONT_DESCA* pDesc) {
  if (m_pFont != nullptr) m_pFont->Release();
  m_pFont = nullptr;
  // In GDI-text mode no D3DX font is made and m_pFont stays null, so only the LOGFONT filled in
  // below describes the font. Draw needs the D3DX font and returns FALSE in that mode.
  const bool bGDIText = pDeviceInfo != nullptr && pDeviceInfo->m_bGDIText;
  IDirect3DDevice9* pDevice = pDeviceInfo != nullptr ? pDeviceInfo->m_pD3DDevice : nullptr;
  if (pDesc == nullptr || (!bGDIText && FAILED(D3DXCreateFontIndirectA(pDevice, pDesc, &m_pFont)))) {
    m_pFont = nullptr;
    WriteErrorLog("CTextWindow::CreateFont : フォント作成に失敗しました。\n");
    return FALSE;
  }
  std::memset(&m_LogFont, 0, sizeof m_LogFont);
  m_LogFont.lfHeight = pDesc->Height;
  m_LogFont.lfWidth = static_cast<LONG>(pDesc->Width);
  m_LogFont.lfWeight = static_cast<LONG>(pDesc->Weight);
  m_LogFont.lfItalic = pDesc->Italic ? 1 : 0;
  m_LogFont.lfCharSet = pDesc->CharSet;
  m_LogFont.lfOutPrecision = pDesc->OutputPrecision;
  m_LogFont.lfQuality = pDesc->Quality;
  m_LogFont.lfPitchAndFamily = pDesc->PitchAndFamily;
  std::memcpy(m_LogFont.lfFaceName, pDesc->FaceName, sizeof m_LogFont.lfFaceName);
  m_nFontHeight = pDesc->Height;
  return TRUE;
}

BOOL CTextWindow::CreateFont(DeviceInfo* pDeviceInfo, int nWidth, int nHeight, BOOL bBold, BOOL bItalic,
                             const char* pszFace) {
  D3DXFONT_DESCA desc;
  std::memset(&desc, 0, sizeof desc);
  desc.Height = nHeight;
  desc.Width = static_cast<UINT>(nWidth);
  desc.Weight = bBold == 1 ? FW_BOLD : FW_NORMAL;
  desc.MipLevels = D3DX_DEFAULT;
  desc.Italic = bItalic;
  desc.CharSet = DEFAULT_CHARSET;
  desc.OutputPrecision = OUT_DEVICE_PRECIS;
  desc.Quality = DEFAULT_QUALITY;
  desc.PitchAndFamily = 0;
  // strncpy adds no terminator when the name fills the space; the last byte, zeroed by the memset
  // above, provides it.
  if (pszFace != nullptr) std::strncpy(desc.FaceName, pszFace, sizeof desc.FaceName - 1);
  if (!CreateFont(pDeviceInfo, &desc)) {
    WriteErrorLog("CTextWindow::CreateFont : フォント作成に失敗しました。\n");
    return FALSE;
  }
  return TRUE;
}

BOOL CTextWindow::Initialize(DeviceInfo* pDeviceInfo, const RECT* pRect, int nLineBufferSize, int nWidth,
                             int nHeight, BOOL bBold, BOOL bItalic, const char* pszFace) {
  if (!CreateFont(pDeviceInfo, nWidth, nHeight, bBold, bItalic, pszFace)) {
    WriteErrorLog("CTextWindow::Initialize : フォントを作成できませんでした。\n");
    ReleaseContents();
    return FALSE;
  }
  return LayOut(pRect, nLineBufferSize);
}

BOOL CTextWindow::Initialize(DeviceInfo* pDeviceInfo, const RECT* pRect, int nLineBufferSize,
                             const D3DXFONT_DESCA* pDesc) {
  if (!CreateFont(pDeviceInfo, pDesc)) {
    WriteErrorLog("CTextWindow::Initialize : フォントを作成できませんでした。\n");
    ReleaseContents();
    return FALSE;
  }
  return LayOut(pRect, nLineBufferSize);
}

BOOL CTextWindow::LayOut(const RECT* pRect, int nLineBufferSize) {
  m_rcDraw = pRect != nullptr ? *pRect : RECT{0, 0, 0, 0};
  // Only whole lines count: a rectangle 100 pixels high with a font height of 16 gives 6 lines and
  // leaves 4 pixels over. A null rectangle gives 0 lines, and a negative font height a negative
  // count; both are refused below.
  const int nCount = m_nFontHeight != 0 ? (m_rcDraw.bottom - m_rcDraw.top) / m_nFontHeight : 0;
  if (nCount < 1) {
    WriteErrorLog("CTextWindow::Initialize : 描画矩形が小さすぎます。\n");
    ReleaseContents();
    return FALSE;
  }
  if (!SetSize(nCount, nLineBufferSize)) {
    WriteErrorLog("CTextWindow::Initialize : サイズ設定に失敗しました。\n");
    ReleaseContents();
    return FALSE;
  }
  return TRUE;
}

BOOL CTextWindow::SetSize(int nCount, int nBufferSize) {
  // The old lines go first, so every failure below leaves a window with no lines and a buffer size
  // of 0.
  FreeLines();
  m_nLineBufferSize = 0;
  if (nCount == 0) return TRUE;
  if (nBufferSize == 0) {
    WriteErrorLog("CTextWindow::SetSize : 文字列バッファのサイズが０です。\n");
    return FALSE;
  }
  // The parentheses zero the pointers, which lets FreeLines run on a partly filled array. A
  // negative count ends in the same error as a failed allocation.
  m_ppszLines = nCount > 0 ? new (std::nothrow) char*[nCount]() : nullptr;
  if (m_ppszLines == nullptr) {
    WriteErrorLog("CTextWindow::SetSize : ポインタ配列が確保できませんでした。\n");
    return FALSE;
  }
  // Set before the buffers are allocated, because FreeLines uses it to reach those already made
  // when a later one fails.
  m_nLineCount = nCount;
  for (int i = 0; i < nCount; ++i) {
    m_ppszLines[i] = nBufferSize > 0 ? new (std::nothrow) char[nBufferSize]() : nullptr;
    if (m_ppszLines[i] == nullptr) {
      WriteErrorLog("CTextWindow::SetSize : 文字列バッファを確保できませんでした。\n");
      FreeLines();
      return FALSE;
    }
  }
  m_nLineBufferSize = nBufferSize;
  return TRUE;
}

const char* CTextWindow::GetLine(int i) const {
  return i >= 0 && i < m_nLineCount ? m_ppszLines[i] : nullptr;
}

BOOL CTextWindow::AddString(const char* pszFormat, va_list args) {
  if (m_nLineCount == 0) {
    WriteErrorLog("CTextWindow::AddString : サイズ初期化前です。\n");
    return FALSE;
  }
  // Scrolling moves pointers, not text: the buffers A, B, C become B, C, A, and A, whose old text
  // is lost, is cleared and printed into as the new bottom line. With a single line the memmove
  // moves nothing and that line is overwritten.
  char* pszTop = m_ppszLines[0];
  std::memmove(m_ppszLines, m_ppszLines + 1, sizeof(char*) * static_cast<size_t>(m_nLineCount - 1));
  m_ppszLines[m_nLineCount - 1] = pszTop;
  std::memset(pszTop, 0, static_cast<size_t>(m_nLineBufferSize));
  Format(pszTop, static_cast<size_t>(m_nLineBufferSize), pszFormat, args);
  return TRUE;
}

BOOL CTextWindow::CatString(const char* pszFormat, va_list args) {
  if (m_nLineCount == 0) {
    WriteErrorLog("CTextWindow::CatString : サイズ初期化前です。\n");
    return FALSE;
  }
  const size_t nSize = static_cast<size_t>(m_nLineBufferSize);
  // Formatting into a separate buffer leaves the bottom line untouched until the length that fits
  // is known, and also when this allocation fails.
  char* pszText = new (std::nothrow) char[nSize]();
  if (pszText == nullptr) {
    WriteErrorLog("CTextWindow::CatString : 文字列用バッファを作成できませんでした。\n");
    return FALSE;
  }
  Format(pszText, nSize, pszFormat, args);
  char* pszLine = m_ppszLines[m_nLineCount - 1];
  const size_t nLength = std::strlen(pszLine);
  // The room left excludes the terminator: with a buffer of 16 and 10 bytes in the line, 16 - 1 -
  // 10 = 5 bytes remain, enough for two double-byte characters. It cannot go below zero, since a
  // line holds at most nSize - 1 bytes.
  const size_t nAdded = WholeCharacters(pszText, nSize - 1 - nLength);
  std::memcpy(pszLine + nLength, pszText, nAdded);
  pszLine[nLength + nAdded] = '\0';
  delete[] pszText;
  return TRUE;
}

BOOL CTextWindow::Draw() {
  if (m_pFont == nullptr) {
    WriteErrorLog("CTextWindow::Draw : 初期化前です。\n");
    return FALSE;
  }
  if (m_nFontHeight == 0) {
    WriteErrorLog("CTextWindow::Draw : フォーマット指定がされていないか、文字高さに 0 が指定されました。\n");
    return FALSE;
  }
  // Each line holds at most size - 1 bytes, so the lines, their line feeds and the terminator fit;
  // the byte more is the terminator of a window sized to no lines.
  const size_t nSize = static_cast<size_t>(m_nLineBufferSize) * static_cast<size_t>(m_nLineCount) + 1;
  char* pszText = new (std::nothrow) char[nSize]();
  if (pszText == nullptr) {
    WriteErrorLog("CTextWindow::Draw : テキスト用一時バッファを確保できませんでした。\n");
    return FALSE;
  }
  size_t nAt = 0;
  for (int i = 0; i < m_nLineCount; ++i) {
    // Empty lines still contribute their line feed, so the lines after them keep their rows.
    if (i > 0) pszText[nAt++] = '\n';
    const size_t nLength = std::strlen(m_ppszLines[i]);
    std::memcpy(pszText + nAt, m_ppszLines[i], nLength);
    nAt += nLength;
  }
  pszText[nAt] = '\0';
  // DrawText takes a writable rectangle, so it gets a copy. Unlike DrawString, the viewport's
  // offset is not added here.
  RECT rc = m_rcDraw;
  m_pFont->DrawTextA(nullptr, pszText, -1, &rc, m_dwFormat, m_color);
  delete[] pszText;
  return TRUE;
}

BOOL CTextWindow::DrawString(DeviceInfo* pDeviceInfo, const char* pszText, int nX, int nY, D3DCOLOR color) {
  if (pDeviceInfo == nullptr || pszText == nullptr) return FALSE;
  // Added before the choice of GDI or D3DX, so both get the same back-buffer position.
  nX += static_cast<int>(pDeviceInfo->m_Viewport.X);
  nY += static_cast<int>(pDeviceInfo->m_Viewport.Y);
  if (pDeviceInfo->m_bGDIText) return DrawStringWithGDI(pDeviceInfo, pszText, nX, nY, color);
  if (m_pFont == nullptr) {
    WriteErrorLog("CTextWindow::DrawString : 初期化前です。\n");
    return FALSE;
  }
  // With DT_NOCLIP the rectangle only supplies the top-left corner, so one pixel is enough for a
  // string of any length.
  RECT rc{nX, nY, nX + 1, nY + 1};
  m_pFont->DrawTextA(nullptr, pszText, -1, &rc, DT_NOCLIP, color);
  return TRUE;
}

// GDI draws straight into the back buffer; the colour's alpha does not reach it.
BOOL CTextWindow::DrawStringWithGDI(DeviceInfo* pDeviceInfo, const char* pszText, int nX, int nY, D3DCOLOR color) {
  if (!IsGDITextFormat(pDeviceInfo->m_DisplayMode.Format)) {
    WriteErrorLog("CTextWindow::DrawString : 画面モードが対応しないため、テキストを描画できません");
    return FALSE;
  }
  HDC hDC = CDGControl::GetDC(pDeviceInfo);
  if (hDC == nullptr) {
    WriteErrorLog("CTextWindow::DrawString : デバイスコンテキストの取得に失敗しました。\n");
    return FALSE;
  }
  // The GDI font lives for this one call. If it cannot be made, control still reaches ReleaseDC
  // below, because a device context that was obtained must be given back.
  HFONT hFont = CreateFontIndirectA(&m_LogFont);
  if (hFont == nullptr) {
    WriteErrorLog("CTextWindow::DrawString : フォントの作成に失敗しました。\n");
  } else {
    HGDIOBJ hOldFont = SelectObject(hDC, hFont);
    const int nOldMode = SetBkMode(hDC, TRANSPARENT);
    // A COLORREF keeps red in its lowest byte and D3DCOLOR keeps blue there, so the channels are
    // repacked: 0xFFFF8000 becomes RGB(255, 128, 0), which is 0x000080FF.
    const COLORREF oldColor = SetTextColor(hDC, RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
    if (!TextOutA(hDC, nX, nY, pszText, static_cast<int>(std::strlen(pszText))))
      WriteErrorLog("CTextWindow::DrawString : フォントの描画に失敗しました。\n");
    SetTextColor(hDC, oldColor);
    SetBkMode(hDC, nOldMode);
    // The old font goes back before DeleteObject, as GDI objects must not be deleted while
    // selected into a device context.
    SelectObject(hDC, hOldFont);
    DeleteObject(hFont);
  }
  if (!CDGControl::ReleaseDC(pDeviceInfo, hDC)) {
    WriteErrorLog("CTextWindow::DrawString : デバイスコンテキストの開放に失敗しました。\n");
    WriteErrorLog("CTextWindow::DrawString :                           無視して続行します。\n");
  }
  return TRUE;
}

BOOL CTextWindow::DrawStringShadow(DeviceInfo* pDeviceInfo, const char* pszText, int nX, int nY, D3DCOLOR color,
                                   D3DCOLOR shadowColor) {
  // The order matters: the four shifted copies form an outline, and the coloured string comes last
  // so that it lies on top. The results of the five draws are not passed on; DrawString logs its
  // drawing failures itself.
  DrawString(pDeviceInfo, pszText, nX - 1, nY, shadowColor);
  DrawString(pDeviceInfo, pszText, nX + 1, nY, shadowColor);
  DrawString(pDeviceInfo, pszText, nX, nY - 1, shadowColor);
  DrawString(pDeviceInfo, pszText, nX, nY + 1, shadowColor);
  DrawString(pDeviceInfo, pszText, nX, nY, color);
  return TRUE;
}
