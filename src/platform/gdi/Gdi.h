#pragma once
// The GDI text calls the game makes in GDI-text mode, on the device context of the back buffer
// (IDirect3DSurface9::GetDC): a font from a LOGFONTA, selected, a transparent background, a text
// colour, and one line of Shift-JIS text placed by the top-left corner of its first cell. Fonts
// are FreeType faces that fontconfig finds for the face name, as the game's fonts are drawn with
// D3DX (platform/d3dx9/Font.h). Escapement, orientation, underline and strike-out are not drawn:
// the game sets them 0.

#include "platform/win32/Types.h"

typedef DWORD COLORREF;
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((DWORD)((BYTE)(g)) << 8) | ((DWORD)((BYTE)(b)) << 16)))
#define CLR_INVALID 0xFFFFFFFFu

#define LF_FACESIZE 32
#define FW_NORMAL 400
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define OUT_DEVICE_PRECIS 5
#define DEFAULT_QUALITY 0

// Background modes: OPAQUE fills the text's cells with white first.
#define TRANSPARENT 1
#define OPAQUE 2

struct LOGFONTA {
  LONG lfHeight;  // > 0 the cell height, < 0 the character height, 0 a default
  LONG lfWidth;   // average character width, 0 for the face's own proportions
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;  // 600 and above are bold
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];  // Shift-JIS; need not end in a zero
};

// Never fails for want of the face named: another installed face stands in, as with GDI.
HFONT CreateFontIndirectA(const LOGFONTA* font);
// The font selected before, or null for a handle that is no font or no device context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// The mode before, or 0.
int SetBkMode(HDC dc, int mode);
// The colour before, or CLR_INVALID.
COLORREF SetTextColor(HDC dc, COLORREF color);
// count bytes of text; the text is clipped to the surface.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// Fails for a font still selected into a device context.
BOOL DeleteObject(HGDIOBJ object);
