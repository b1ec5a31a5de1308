/*
 * Draws text as textured quads on a Direct3D 9 device. DrawTextA decodes the bytes, splits them
 * into lines and has the font instance lay out each line. For each glyph it asks Place where the
 * image lies, and Place uploads a glyph the first time it is met. The quads are gathered by page
 * and drawn once CTextStates has set up the device, which it puts back on leaving. Pages and
 * places are kept until the font is destroyed, so later calls find their glyphs already uploaded.
 */
#include "platform/d3dx9/CD3DXFont.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/CFontEngine.h"

namespace {

// A page starts at 512 texels a side and doubles for a larger glyph, to 1024 and then at most
// 2048.
constexpr int kPageSide = 512;
constexpr int kLargestPageSide = 2048;
constexpr DWORD kTextFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The members must stay in the order and sizes kTextFVF declares: a transformed position of four
// floats, the diffuse colour, then one pair of texture coordinates. DrawPrimitiveUP reads the
// array by that layout.
struct CTextVertex {
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

// The states text is drawn under, each put back as it was when the text is done.
class CTextStates {
 public:
  explicit CTextStates(IDirect3DDevice9* device) : m_pDevice(device) {
    // GetTexture adds a reference to the bound texture. It keeps the texture alive while text is
    // drawn, and the destructor gives it up after binding the texture again.
    device->GetTexture(0, &m_pTexture);
    device->GetFVF(&m_dwFVF);
    static const std::pair<D3DRENDERSTATETYPE, DWORD> kRender[] = {
        {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_BLENDOP, D3DBLENDOP_ADD}, {D3DRS_ALPHATESTENABLE, FALSE},    {D3DRS_ZENABLE, D3DZB_FALSE},
        {D3DRS_CULLMODE, D3DCULL_NONE},  {D3DRS_FOGENABLE, FALSE},           {D3DRS_LIGHTING, FALSE},
    };
    static const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> kStage0[] = {
        {D3DTSS_COLOROP, D3DTOP_MODULATE},  {D3DTSS_COLORARG1, D3DTA_TEXTURE}, {D3DTSS_COLORARG2, D3DTA_DIFFUSE},
        {D3DTSS_ALPHAOP, D3DTOP_MODULATE},  {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
        {D3DTSS_TEXCOORDINDEX, 0},
    };
    static const std::pair<D3DSAMPLERSTATETYPE, DWORD> kSampler0[] = {
        {D3DSAMP_MINFILTER, D3DTEXF_POINT},  {D3DSAMP_MAGFILTER, D3DTEXF_POINT},
        {D3DSAMP_MIPFILTER, D3DTEXF_NONE},   {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP},
        {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP},
    };
    for (const auto& [state, value] : kRender) Change(kRenderState, 0, state, value);
    for (const auto& [state, value] : kStage0) Change(kStageState, 0, state, value);
    Change(kStageState, 1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    Change(kStageState, 1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    for (const auto& [state, value] : kSampler0) Change(kSamplerState, 0, state, value);
    device->SetFVF(kTextFVF);
  }
  ~CTextStates() {
    // Undone from last to first, so that a state changed twice would still end at its earliest
    // value.
    for (auto it = m_aryChanged.rbegin(); it != m_aryChanged.rend(); ++it) Set(it->kind, it->stage, it->state, it->old);
    m_pDevice->SetFVF(m_dwFVF);
    m_pDevice->SetTexture(0, m_pTexture);
    if (m_pTexture) m_pTexture->Release();
  }
  // A copy would restore the states and release the texture a second time.
  CTextStates(const CTextStates&) = delete;
  CTextStates& operator=(const CTextStates&) = delete;

 private:
  enum CKind { kRenderState, kStageState, kSamplerState };
  struct CChange {
    CKind kind;
    DWORD stage;
    DWORD state;
    DWORD old;
  };

  template <class State>
  void Change(CKind kind, DWORD stage, State state, DWORD value) {
    DWORD old = 0;
    const HRESULT hr = kind == kRenderState ? m_pDevice->GetRenderState(static_cast<D3DRENDERSTATETYPE>(state), &old)
                       : kind == kStageState
                           ? m_pDevice->GetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(state), &old)
                           : m_pDevice->GetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(state), &old);
    // A state that cannot be read is left alone, because there would be no old value to put back.
    // One that already has the wanted value needs neither a set nor a restore.
    if (FAILED(hr) || old == value) return;
    m_aryChanged.push_back(CChange{kind, stage, static_cast<DWORD>(state), old});
    Set(kind, stage, static_cast<DWORD>(state), value);
  }
  void Set(CKind kind, DWORD stage, DWORD state, DWORD value) {
    if (kind == kRenderState)
      m_pDevice->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value);
    else if (kind == kStageState)
      m_pDevice->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(state), value);
    else
      m_pDevice->SetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(state), value);
  }

  IDirect3DDevice9* m_pDevice;
  IDirect3DBaseTexture9* m_pTexture = nullptr;
  DWORD m_dwFVF = 0;
  std::vector<CChange> m_aryChanged;
};

// The lines of a text, split at its line feeds.
std::vector<std::u32string> LinesOf(const std::u32string& text) {
  // There is at least one line: empty text gives one empty line, and "a\n" gives two, the second
  // empty. DrawTextA counts these empty lines in the height it returns.
  std::vector<std::u32string> lines(1);
  for (char32_t c : text) {
    if (c == U'\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  return lines;
}

}  // namespace

HRESULT D3DXCreateFontIndirectA(IDirect3DDevice9* device, const D3DXFONT_DESCA* desc, ID3DXFont** font) {
  if (!font) return D3DERR_INVALIDCALL;
  *font = nullptr;
  if (!device || !desc) return D3DERR_INVALIDCALL;
  // Width and weight are unsigned in the description and signed in the request, so they are capped
  // at the largest LONG instead of turning negative. A face name may fill its whole array without
  // a terminating zero, so its length is bounded by the array.
  const CFontRequest request{desc->Height, static_cast<LONG>(std::min<UINT>(desc->Width, 0x7FFFFFFFu)),
                             static_cast<LONG>(std::min<UINT>(desc->Weight, 0x7FFFFFFFu)), desc->Italic != FALSE,
                             std::string(desc->FaceName, strnlen(desc->FaceName, LF_FACESIZE))};
  std::shared_ptr<CFontInstance> instance = CFontEngine::GetInstance().GetFont(request);
  if (!instance) return E_FAIL;  // not one face installed
  *font = new CD3DXFont(device, std::move(instance));
  return D3D_OK;
}

CD3DXFont::CD3DXFont(IDirect3DDevice9* device, std::shared_ptr<CFontInstance> font)
    : m_pDevice(device), m_pFont(std::move(font)) {
  // The font holds its own reference to the device, which the destructor drops only after
  // releasing the page textures.
  m_pDevice->AddRef();
}

CD3DXFont::~CD3DXFont() {
  for (CPage& page : m_aryPages) page.texture->Release();
  m_pDevice->Release();
}

bool CD3DXFont::OpenPage(int side) {
  IDirect3DTexture9* texture = nullptr;
  // Managed textures survive a device reset, so glyphs placed once need not be uploaded again.
  if (FAILED(m_pDevice->CreateTexture(side, side, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)))
    return false;
  m_aryPages.push_back(CPage{texture, side, 0, 0, 0});
  return true;
}

CD3DXFont::CPlace CD3DXFont::Place(char32_t c, const CGlyph& glyph) {
  // The character alone is enough as a key, since one font instance supplies all the glyphs of
  // this object.
  auto it = m_mapPlaces.find(c);
  if (it != m_mapPlaces.end()) return it->second;
  // One texel of space around each image keeps its neighbours out of it.
  const int w = glyph.width + 1, h = glyph.height + 1;
  CPlace place{-1, 0, 0};
  // Only the newest page takes new glyphs; room left on earlier pages stays unused.
  CPage* page = m_aryPages.empty() ? nullptr : &m_aryPages.back();
  // When the row is full, a new one starts below it. On a 512 page with x at 505, a glyph 10 wide
  // needs 11 texels, 505 + 11 is past 512, and so it goes to x 0 of the next row.
  if (page && page->x + w > page->size) page->x = 0, page->y += page->rowHeight, page->rowHeight = 0;
  if (!page || page->x + w > page->size || page->y + h > page->size) {
    // The page is sized for the glyph: one 600 texels wide needs 601 and gets a 1024 page. If it
    // exceeds the largest page, or no texture can be made, page -1 is stored, and later calls
    // return that at once.
    int side = kPageSide;
    while (side < std::max(w, h) && side < kLargestPageSide) side *= 2;
    if (std::max(w, h) > side || !OpenPage(side)) return m_mapPlaces.emplace(c, place).first->second;
    page = &m_aryPages.back();
  }
  D3DLOCKED_RECT locked;
  const RECT area{page->x, page->y, page->x + glyph.width, page->y + glyph.height};
  if (SUCCEEDED(page->texture->LockRect(0, &locked, &area, 0))) {
    for (int y = 0; y < glyph.height; ++y) {
      // Rows are found through Pitch, because the driver may pad them beyond width * 4 bytes.
      DWORD* row = reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.Pitch);
      // Each texel is white with the coverage as its alpha, so 0x80 becomes 0x80FFFFFF. Modulating
      // by the vertex colour then gives the text colour, faded by coverage, and one image serves
      // every colour.
      for (int x = 0; x < glyph.width; ++x)
        row[x] = static_cast<DWORD>(glyph.coverage[static_cast<size_t>(y) * glyph.width + x]) << 24 | 0xFFFFFFu;
    }
    page->texture->UnlockRect(0);
    place = CPlace{static_cast<int>(m_aryPages.size()) - 1, page->x, page->y};
  }
  page->x += w;
  // The row becomes as tall as its tallest image with the gap, and that decides where the next row
  // starts.
  page->rowHeight = std::max(page->rowHeight, h);
  return m_mapPlaces.emplace(c, place).first->second;
}

// Returns the height of all lines in pixels, or 0 for bad arguments or a failed draw. A count of
// -1 means the text ends at its zero byte. The sprite is ignored, and DT_NOCLIP is the one format
// flag that is read.
INT CD3DXFont::DrawTextA(ID3DXSprite*, LPCSTR text, INT count, LPRECT rect, DWORD format, D3DCOLOR color) {
  if (!text || !rect || count < -1) return 0;
  const size_t bytes = count == -1 ? std::strlen(text) : static_cast<size_t>(count);
  const std::vector<std::u32string> lines = LinesOf(CFontInstance::Decode(text, bytes));
  const bool clip = (format & DT_NOCLIP) == 0;
  const int cell = m_pFont->GetCellHeight();
  // Two triangles per glyph, clipped to the rectangle texel by texel, gathered by page.
  std::vector<std::vector<CTextVertex>> quads;
  for (size_t line = 0; line < lines.size(); ++line) {
    const int top = rect->top + static_cast<int>(line) * cell;
    m_pFont->Layout(lines[line], [&](char32_t c, const CGlyph& glyph, int gx, int gy) {
      // Place may open a page and so move the page array, which is why a place names its page by
      // index and not by pointer.
      const CPlace place = Place(c, glyph);
      if (place.page < 0) return;
      int x0 = rect->left + gx, y0 = top + gy, x1 = x0 + glyph.width, y1 = y0 + glyph.height;
      int u0 = place.x, v0 = place.y;
      if (clip) {
        // The texel origin must move before x0 and y0 are clamped, as it needs the amount cut off.
        // With the rectangle's left at 100, x0 at 97 and u0 at 40, u0 becomes 43 and then x0
        // becomes 100.
        u0 += std::max(0, static_cast<int>(rect->left) - x0), v0 += std::max(0, static_cast<int>(rect->top) - y0);
        x0 = std::max(x0, static_cast<int>(rect->left)), y0 = std::max(y0, static_cast<int>(rect->top));
        x1 = std::min(x1, static_cast<int>(rect->right)), y1 = std::min(y1, static_cast<int>(rect->bottom));
        if (x0 >= x1 || y0 >= y1) return;
      }
      // Pixel areas start half a pixel before Direct3D's integer pixel centres: texel k of a
      // glyph covers pixel x0 + k whole, as D3DX's own text lands.
      const float side = static_cast<float>(m_aryPages[place.page].size);
      const float left = static_cast<float>(x0) - 0.5f, right = static_cast<float>(x1) - 0.5f;
      const float upper = static_cast<float>(y0) - 0.5f, lower = static_cast<float>(y1) - 0.5f;
      // The far texture edge follows from the clipped size, so cutting the right or bottom needs
      // no step of its own. With u0 43, x0 100 and x1 107, s1 is 50 / side.
      const float s0 = u0 / side, t0 = v0 / side, s1 = (u0 + x1 - x0) / side, t1 = (v0 + y1 - y0) / side;
      const CTextVertex tl{left, upper, 0, 1, color, s0, t0}, tr{right, upper, 0, 1, color, s1, t0};
      const CTextVertex bl{left, lower, 0, 1, color, s0, t1}, br{right, lower, 0, 1, color, s1, t1};
      if (quads.size() <= static_cast<size_t>(place.page)) quads.resize(place.page + 1);
      quads[place.page].insert(quads[place.page].end(), {tl, tr, bl, bl, tr, br});
    });
  }
  // With nothing visible the device is not touched, yet the height is still reported.
  if (quads.empty()) return static_cast<INT>(lines.size()) * cell;
  CTextStates states(m_pDevice);
  for (size_t page = 0; page < quads.size(); ++page) {
    // Lists are indexed by page number, so a page this text does not use can have an empty one.
    if (quads[page].empty()) continue;
    m_pDevice->SetTexture(0, m_aryPages[page].texture);
    // On failure the early return still runs the destructor of states, which restores the device.
    if (FAILED(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(quads[page].size() / 3),
                                          quads[page].data(), sizeof(CTextVertex))))
      return 0;
  }
  return static_cast<INT>(lines.size()) * cell;
}
