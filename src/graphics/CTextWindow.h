#pragma once
// A font, a rectangle and fixed-size text lines that scroll up like a console when a line is
// added; and strings drawn at a position in the window's font. Text is Shift-JIS bytes. Fonts
// are D3DX fonts, except in GDI-text mode, where strings are drawn with GDI onto the back buffer.
// The graphics object registers it and sets its name; removal finds the name-table entry by it.

#include <cstdarg>

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "graphics/DeviceInfo.h"
#include "platform/GDI.h"

class CTextWindow : public CGObject {
 public:
  // The display formats GDI can draw text on.
  static bool IsGDITextFormat(D3DFORMAT format);

  CTextWindow();
  ~CTextWindow() override;
  CTextWindow(const CTextWindow&) = delete;
  CTextWindow& operator=(const CTextWindow&) = delete;

  int SetName(const char* pszName) { return m_strName.SetString(pszName); }
  const CGString& GetName() const { return m_strName; }

  // The D3DX font (none in GDI-text mode) and the GDI font of the description.
  BOOL CreateFont(DeviceInfo* pDeviceInfo, const D3DXFONT_DESCA* pDesc);
  // Weight 700 when bBold is 1; at most 31 bytes of the face name.
  BOOL CreateFont(DeviceInfo* pDeviceInfo, int nWidth, int nHeight, BOOL bBold, BOOL bItalic, const char* pszFace);
  // The font, the rectangle and as many lines of nLineBufferSize bytes (the terminator included)
  // as the font's height fits into it. A failure leaves the window without font and lines.
  BOOL Initialize(DeviceInfo* pDeviceInfo, const RECT* pRect, int nLineBufferSize, int nWidth, int nHeight,
                  BOOL bBold, BOOL bItalic, const char* pszFace);
  BOOL Initialize(DeviceInfo* pDeviceInfo, const RECT* pRect, int nLineBufferSize, const D3DXFONT_DESCA* pDesc);
  // nCount zero-filled lines; 0 lines is no text window to print into.
  BOOL SetSize(int nCount, int nBufferSize);

  // Scrolls up one line and prints into the bottom one; appends to the bottom line. Text beyond
  // the line is cut, never inside a double-byte character.
  BOOL AddString(const char* pszFormat, va_list args);
  BOOL CatString(const char* pszFormat, va_list args);
  // The lines, top to bottom, in the rectangle.
  BOOL Draw();
  // One string with its top-left at (x, y) of the viewport.
  BOOL DrawString(DeviceInfo* pDeviceInfo, const char* pszText, int nX, int nY, D3DCOLOR color);
  // The string in the shadow colour one pixel left, right, up and down, then in its colour.
  BOOL DrawStringShadow(DeviceInfo* pDeviceInfo, const char* pszText, int nX, int nY, D3DCOLOR color,
                        D3DCOLOR shadowColor);

  void Release();

  int GetFontHeight() const { return m_nFontHeight; }
  int GetLineCount() const { return m_nLineCount; }
  int GetLineBufferSize() const { return m_nLineBufferSize; }
  // Line i from the top; null outside the lines.
  const char* GetLine(int i) const;
  const RECT& GetRect() const { return m_rcDraw; }
  const LOGFONTA& GetLogFont() const { return m_LogFont; }

 private:
  void ReleaseContents();
  void FreeLines();
  // The rectangle and the lines of the font made; the window released on failure.
  BOOL LayOut(const RECT* pRect, int nLineBufferSize);
  BOOL DrawStringWithGDI(DeviceInfo* pDeviceInfo, const char* pszText, int nX, int nY, D3DCOLOR color);

  CGString m_strName;
  int m_nLineCount;
  int m_nLineBufferSize;
  int m_nFontHeight;
  char** m_ppszLines;
  RECT m_rcDraw;
  DWORD m_dwFormat;
  D3DCOLOR m_color;
  LOGFONTA m_LogFont;
  ID3DXFont* m_pFont;
};
