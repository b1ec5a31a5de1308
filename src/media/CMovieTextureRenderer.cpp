/*
 * Receives decoded RGB24 frames from a DirectShow graph and writes them into a named Direct3D
 * texture. ApplyTexture must run before the media type is set, because SetMediaType takes the
 * texture's format from the graphics object and refuses the connection without it. DoRenderSample
 * then locks the texture, converts the part that fits and unlocks it. The mutex is held for the
 * whole frame, so DetachGraphics waits for a frame in progress.
 */
#include "media/CMovieTextureRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControl.h"

namespace {

// {71771540-2017-11CF-AE26-0020AFD79767}
constexpr CLSID kTextureRendererClass = {0x71771540, 0x2017, 0x11CF, {0xAE, 0x26, 0x00, 0x20, 0xAF, 0xD7, 0x97, 0x67}};

}  // namespace

CMovieTextureRenderer::CMovieTextureRenderer(HRESULT* phr)
    : CBaseVideoRenderer(kTextureRendererClass, nullptr, nullptr, phr),
      m_nTextureIndex(-1),
      m_eTextureFormat(D3DFMT_UNKNOWN),
      m_bDynamicTexture(0),
      m_nVideoWidth(0),
      m_nVideoHeight(0),
      m_nSourcePitch(0),
      m_pGraphics(nullptr) {
  ResetMembers();
  if (phr) *phr = S_OK;
}

CMovieTextureRenderer::~CMovieTextureRenderer() = default;

void CMovieTextureRenderer::ResetMembers() {
  m_nTextureIndex = -1;
  m_eTextureFormat = D3DFMT_UNKNOWN;
  m_bDynamicTexture = 0;
  m_nVideoWidth = 0;
  m_nVideoHeight = 0;
  m_nSourcePitch = 0;
}

int CMovieTextureRenderer::ApplyTexture(const char* pTextureName) {
  std::lock_guard<std::mutex> lock(m_mtxGraphics);
  m_pGraphics = CDGControl::GetInstance();
  m_nTextureIndex = m_pGraphics && pTextureName ? m_pGraphics->GetTextureIndex(pTextureName) : -1;
  if (m_nTextureIndex == -1) {
    WriteErrorLog("CMovieTextureRenderer::ApplyTexture : テクスチャ[%s]が見つかりませんでした。\n",
                  pTextureName ? pTextureName : "");
    return 0;
  }
  return 1;
}

void CMovieTextureRenderer::DetachGraphics() {
  std::lock_guard<std::mutex> lock(m_mtxGraphics);
  m_pGraphics = nullptr;
}

HRESULT CMovieTextureRenderer::CheckMediaType(const CMediaType* pmt) {
  if (!pmt) return E_POINTER;
  // The format block is later read as a VIDEOINFOHEADER, so another format type must be refused
  // here.
  if (*pmt->FormatType() != FORMAT_VideoInfo) return E_INVALIDARG;
  if (*pmt->Type() != MEDIATYPE_Video) return E_FAIL;
  if (*pmt->Subtype() != MEDIASUBTYPE_RGB24) return E_FAIL;
  return S_OK;
}

HRESULT CMovieTextureRenderer::SetMediaType(const CMediaType* pmt) {
  if (!pmt || pmt->FormatLength() < sizeof(VIDEOINFOHEADER)) return E_POINTER;
  const BITMAPINFOHEADER& bmi = reinterpret_cast<const VIDEOINFOHEADER*>(pmt->Format())->bmiHeader;
  m_nVideoWidth = bmi.biWidth;
  // A negative height marks a top-down bitmap; only the number of rows is needed.
  m_nVideoHeight = std::abs(bmi.biHeight);
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 has 15 bytes of pixels and a
  // pitch of 16.
  m_nSourcePitch = (m_nVideoWidth * 3 + 3) & ~3;
  std::lock_guard<std::mutex> lock(m_mtxGraphics);
  m_eTextureFormat = m_pGraphics ? m_pGraphics->GetTextureFormat(m_nTextureIndex) : D3DFMT_UNKNOWN;
  // ConvertFrame writes only these two layouts and treats a format other than X8R8G8B8 as 16-bit,
  // so the rest must stop here.
  if (m_eTextureFormat != D3DFMT_X8R8G8B8 && m_eTextureFormat != D3DFMT_A1R5G5B5) {
    WriteErrorLog("Texture is format we can't handle!\n");
    return VFW_E_TYPE_NOT_ACCEPTED;
  }
  return S_OK;
}

void CMovieTextureRenderer::ConvertFrame(const BYTE* pSource, int sourcePitch, int width, int height,
                                         const D3DLOCKED_RECT& locked, int texWidth, int texHeight, D3DFORMAT format) {
  // Rows and columns are cut separately to the smaller of frame and texture. Each row starts from
  // its own pitch, so cut columns or padding do not shift the next row.
  int rows = std::min(height, texHeight);
  int columns = std::min(width, texWidth);
  BYTE* pDest = static_cast<BYTE*>(locked.pBits);
  for (int r = 0; r < rows; ++r) {
    const BYTE* src = pSource + static_cast<ptrdiff_t>(r) * sourcePitch;
    BYTE* dst = pDest + static_cast<ptrdiff_t>(r) * locked.Pitch;
    if (format == D3DFMT_X8R8G8B8) {
      uint32_t* out = reinterpret_cast<uint32_t*>(dst);
      int groups = columns / 4;
      // Four pixels from three 32-bit source words.
      for (int g = 0; g < groups; ++g, src += 12, out += 4) {
        // In memory the words hold B0 G0 R0 B1, G1 R1 B2 G2 and R2 B3 G3 R3. Pixel 1 therefore
        // takes its blue from the top byte of the first word and its green and red from the low
        // half of the second.
        uint32_t w[3];
        std::memcpy(w, src, 12);
        out[0] = 0xFF000000u | (w[0] & 0x00FFFFFFu);
        out[1] = 0xFF000000u | (w[0] >> 24) | ((w[1] & 0x0000FFFFu) << 8);
        out[2] = 0xFF000000u | (w[1] >> 16) | ((w[2] & 0x000000FFu) << 16);
        out[3] = 0xFF000000u | (w[2] >> 8);
      }
      // The zero to three pixels left over: with 10 columns, two groups cover pixels 0 to 7 and
      // this loop writes 8 and 9. Reading them as words could pass the end of the row.
      for (int x = groups * 4; x < columns; ++x, src += 3)
        *out++ = 0xFF000000u | static_cast<uint32_t>(src[2]) << 16 | static_cast<uint32_t>(src[1]) << 8 | src[0];
    } else {
      uint16_t* out = reinterpret_cast<uint16_t*>(dst);
      // Keeps the top five bits of each channel and sets the alpha bit: red 255, green 128, blue 8
      // give 0xFE01.
      for (int x = 0; x < columns; ++x, src += 3)
        out[x] = static_cast<uint16_t>(0x8000 | (src[2] >> 3) << 10 | (src[1] >> 3) << 5 | (src[0] >> 3));
    }
  }
}

HRESULT CMovieTextureRenderer::DoRenderSample(IMediaSample* pMediaSample) {
  if (!pMediaSample) return E_POINTER;
  BYTE* pBuffer = nullptr;
  std::lock_guard<std::mutex> lock(m_mtxGraphics);
  if (FAILED(pMediaSample->GetPointer(&pBuffer)) || !pBuffer || !m_pGraphics) return E_FAIL;
  D3DLOCKED_RECT locked{};
  if (!m_pGraphics->LockTextureRect(m_nTextureIndex, &locked, nullptr, 0)) return E_FAIL;
  // Asked while locked, so the size is the locked texture's; the pitch bounds the row too.
  int bytes = m_eTextureFormat == D3DFMT_X8R8G8B8 ? 4 : 2;
  int texWidth = std::min(m_pGraphics->GetTextureWidth(m_nTextureIndex), locked.Pitch / bytes);
  int texHeight = m_pGraphics->GetTextureHeight(m_nTextureIndex);
  // The sample holds whole padded rows only; a short one is not read past its end.
  int rows = std::min(m_nVideoHeight, m_nSourcePitch > 0 ? pMediaSample->GetActualDataLength() / m_nSourcePitch : 0);
  ConvertFrame(pBuffer, m_nSourcePitch, m_nVideoWidth, rows, locked, texWidth, texHeight, m_eTextureFormat);
  return m_pGraphics->UnlockTextureRect(m_nTextureIndex) ? S_OK : E_FAIL;
}
