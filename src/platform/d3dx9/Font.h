#pragma once
// D3DX fonts: text in a GDI font (platform/gdi) drawn through the device from a texture of the
// font's glyphs, as screen-space quads in the font's colour. Drawing sets the states it needs
// and puts every one it changed back, the stage-0 texture among them.

#include "platform/d3d9/Interfaces.h"
#include "platform/gdi/Gdi.h"

// DrawTextA formats: the text's first line at the rectangle's top-left, lines broken at line
// feeds only, and clipped to the rectangle unless DT_NOCLIP.
#define DT_TOP 0x00000000u
#define DT_LEFT 0x00000000u
#define DT_NOCLIP 0x00000100u

struct D3DXFONT_DESCA {
  INT Height;  // > 0 the cell height, < 0 the character height, 0 a default
  UINT Width;
  UINT Weight;
  UINT MipLevels;
  BOOL Italic;
  BYTE CharSet;
  BYTE OutputPrecision;
  BYTE Quality;
  BYTE PitchAndFamily;
  CHAR FaceName[LF_FACESIZE];  // Shift-JIS; need not end in a zero
};

struct ID3DXSprite;  // text is drawn without one

struct ID3DXFont : IUnknown {
  // Shift-JIS text, count bytes or -1 up to its zero; the colour's alpha fades the text. Returns
  // the height of the lines drawn, 0 on failure (outside a scene, for one).
  virtual INT DrawTextA(ID3DXSprite* sprite, LPCSTR text, INT count, LPRECT rect, DWORD format,
                        D3DCOLOR color) = 0;
};

typedef ID3DXFont* LPD3DXFONT;

// Never fails for want of the face named: another installed face stands in.
HRESULT D3DXCreateFontIndirectA(IDirect3DDevice9* device, const D3DXFONT_DESCA* desc, ID3DXFont** font);
