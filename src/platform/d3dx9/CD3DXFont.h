#pragma once
// A D3DX font: the glyphs it has drawn kept in textures of its device (pages packed row by row),
// and text drawn as one screen-space textured triangle list per page.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/d3dx9/Font.h"
#include "platform/gdi/CFontInstance.h"

class CD3DXFont : public CUnknownImpl<ID3DXFont> {
 public:
  CD3DXFont(IDirect3DDevice9* device, std::shared_ptr<CFontInstance> font);

  INT DrawTextA(ID3DXSprite* sprite, LPCSTR text, INT count, LPRECT rect, DWORD format, D3DCOLOR color) override;

 protected:
  ~CD3DXFont() override;

 private:
  struct CPage {
    IDirect3DTexture9* texture;
    int size;
    int x;  // where the next glyph of the open row goes
    int y;
    int rowHeight;
  };
  struct CPlace {
    int page;  // -1 for a glyph that fits no page
    int x;
    int y;
  };

  // Where the glyph's image lies in the pages, written there the first time.
  CPlace Place(char32_t c, const CGlyph& glyph);
  bool OpenPage(int side);

  IDirect3DDevice9* m_pDevice;
  std::shared_ptr<CFontInstance> m_pFont;
  std::vector<CPage> m_aryPages;
  std::unordered_map<char32_t, CPlace> m_mapPlaces;
};
