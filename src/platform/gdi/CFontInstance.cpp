/*
 * Turns a font description into an opened, sized face and renders its characters into coverage
 * images. The constructor picks a face, works out cell height, ascent and scale from its metrics,
 * and only then sets the size. After that GetGlyph answers from a cache or goes through FaceFor,
 * which may open a fallback face, and Render, which draws the outline and thickens it if needed.
 * Glyph rows count down from the top of the cell, so glyphs of different faces share the primary
 * face's baseline.
 */
#include "platform/gdi/CFontInstance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>

#include "platform/gdi/CFontEngine.h"
#include "platform/win32/TextCodec.h"

namespace {

// The cell of a font whose description gives no height (GDI's system font).
constexpr LONG kDefaultCellHeight = 16;
// Larger sizes are drawn at this one: a glyph image is the square of it.
constexpr LONG kLargestSize = 1024;
// The slant GDI gives a face that has no italic.
constexpr FT_Fixed kItalicShear = 0x366A;  // about 0.21

// All in font units, with the descent as a positive distance below the baseline.
struct CVerticalMetrics {
  double ascent;
  double descent;
  double averageWidth;
};

// In font units: Windows' line metrics and average width, or what the face has instead.
CVerticalMetrics MetricsOf(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType gives the descender as a negative number, hence the sign change. Half an em stands in
  // when there is no average width.
  CVerticalMetrics m{static_cast<double>(face->ascender), static_cast<double>(-face->descender),
                     face->units_per_EM / 2.0};
  // The table may be absent, and FreeType also marks a missing one with version 0xFFFF.
  if (os2 && os2->version != 0xFFFFu) {
    if (os2->usWinAscent + os2->usWinDescent > 0) m.ascent = os2->usWinAscent, m.descent = os2->usWinDescent;
    if (os2->xAvgCharWidth > 0) m.averageWidth = os2->xAvgCharWidth;
  }
  // The constructor divides by this sum, so it must be above zero.
  if (m.ascent + m.descent <= 0) m.ascent = face->units_per_EM, m.descent = 0;
  return m;
}

void AppendUtf32(const std::string& utf8, std::u32string* out) {
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    // The first byte tells the length, and the mask then strips its length bits. For E3 81 82 the
    // length is 3 and the mask 0x0F, giving 3, then 0xC1, then 0x3042. A sequence cut off at the
    // end of the string stops there instead of reading on.
    const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length && i + k < utf8.size(); ++k) c = c << 6 | (utf8[i + k] & 0x3F);
    out->push_back(c);
    i += length;
  }
}

}  // namespace

std::string CFontRequest::Key() const {
  // The face name comes last, after fields of fixed form, so commas in it cannot make two
  // descriptions look alike. Height -16, width 0, weight 400, upright gives "-16,0,400,r," and the
  // face.
  return std::to_string(height) + "," + std::to_string(width) + "," + std::to_string(weight) + "," +
         (italic ? "i," : "r,") + face;
}

std::u32string CFontInstance::Decode(const char* text, size_t bytes) {
  std::u32string out;
  // The copy gives the counted text the closing zero that c_str relies on.
  AppendUtf32(Win32_AnsiToUtf8(std::string(text, bytes).c_str()), &out);
  return out;
}

std::shared_ptr<CFontInstance> CFontInstance::Create(const CFontRequest& request) {
  std::shared_ptr<CFontInstance> font(new CFontInstance(request));
  // The constructor has no result to return, so a null primary face is its sign of failure.
  if (!font->m_primary.face) return nullptr;
  return font;
}

CFontInstance::CFontInstance(const CFontRequest& request) : m_request(request), m_bBold(request.weight >= 600) {
  CFontEngine& engine = CFontEngine::GetInstance();
  // The face named, else fontconfig's default face, else any face that has a Japanese character.
  CFaceChoice choice;
  // Each choice counts only if its file also opens, so a match that cannot be used falls through
  // to the next.
  const bool found = (engine.MatchFace(request.face, m_bBold, request.italic, &choice) &&
                      Open(choice.file, choice.index, &m_primary)) ||
                     (engine.MatchFace("", m_bBold, request.italic, &choice) &&
                      Open(choice.file, choice.index, &m_primary)) ||
                     (engine.MatchFallback(0x3042, m_bBold, request.italic, &choice) &&
                      Open(choice.file, choice.index, &m_primary));
  if (!found) return;
  FT_Face face = m_primary.face;
  const CVerticalMetrics m = MetricsOf(face);
  const double em = face->units_per_EM, cellUnits = m.ascent + m.descent;
  const LONG height = static_cast<LONG>(std::min<int64_t>(std::llabs(request.height), kLargestSize));
  double ppemY;
  // A positive height is the whole cell, a negative one the em. Take an em of 1000, ascent 880 and
  // descent 370, so a cell of 1250: height 20 gives 16 pixels per em and an ascent of 14, while
  // -20 gives 20 per em and a cell of 25. Height 0 gives 12.8 per em and the default cell of 16.
  if (request.height > 0) {
    m_nCellHeight = static_cast<int>(height);
    ppemY = height * em / cellUnits;
  } else {
    ppemY = request.height < 0 ? height : kDefaultCellHeight * em / cellUnits;
    m_nCellHeight = std::max(1, static_cast<int>(std::lround(cellUnits * ppemY / em)));
  }
  m_nAscent = static_cast<int>(std::lround(m.ascent * ppemY / em));
  // A given width is that of the average character: width 8 with an average of 500 in an em of
  // 1000 needs 16 pixels per em. Without one the scale is the same both ways.
  const double ppemX = request.width > 0 ? std::min(request.width, kLargestSize) * em / m.averageWidth : ppemY;
  // FreeType takes sizes in 64ths of a pixel, so 16 becomes 1024. The minimum of 1 also keeps the
  // size nonzero, which Open tests for.
  m_lPpemX = std::max(1L, std::lround(ppemX * 64));
  m_lPpemY = std::max(1L, std::lround(ppemY * 64));
  FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_NOMINAL, m_lPpemX, m_lPpemY, 0, 0};
  FT_Request_Size(face, &size);
}

CFontInstance::~CFontInstance() {
  if (m_primary.face) FT_Done_Face(m_primary.face);
  // A fallback that failed to open is in the map with a null face.
  for (auto& entry : m_mapFallbacks)
    if (entry.second.face) FT_Done_Face(entry.second.face);
}

bool CFontInstance::Open(const std::string& file, int index, CFace* out) {
  FT_Face face = nullptr;
  if (FT_New_Face(CFontEngine::GetInstance().GetLibrary(), file.c_str(), index, &face) != 0) return false;
  // Sizes here are arbitrary, so a face with only fixed bitmaps is turned down.
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return false;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  if (m_request.italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) {
    // The matrix is in 16.16 fixed point, where 0x10000 is 1. A point 10 above the baseline moves
    // about 2.1 to the right, and the baseline itself stays put.
    FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
    FT_Set_Transform(face, &shear, nullptr);
  }
  // Fallback faces are opened once the size is known and take it here. The primary face is opened
  // before that and gets its size at the end of the constructor.
  if (m_lPpemY) {
    FT_Size_RequestRec size{FT_SIZE_REQUEST_TYPE_NOMINAL, m_lPpemX, m_lPpemY, 0, 0};
    FT_Request_Size(face, &size);
  }
  *out = CFace{face, file, m_bBold && !(face->style_flags & FT_STYLE_FLAG_BOLD)};
  return true;
}

CFontInstance::CFace* CFontInstance::FaceFor(char32_t c, unsigned* glyphIndex) {
  *glyphIndex = FT_Get_Char_Index(m_primary.face, c);
  if (*glyphIndex) return &m_primary;
  CFaceChoice choice;
  // If the choice is the primary face's own file, which has just failed to supply the character,
  // it is passed over.
  if (CFontEngine::GetInstance().MatchFallback(c, m_bBold, m_request.italic, &choice) && choice.file != m_primary.file) {
    auto it = m_mapFallbacks.find(choice.file);
    if (it == m_mapFallbacks.end()) {
      CFace face;
      // The result goes into the map even if opening fails, so a bad file is tried only once.
      Open(choice.file, choice.index, &face);
      it = m_mapFallbacks.emplace(choice.file, face).first;
    }
    if (it->second.face && (*glyphIndex = FT_Get_Char_Index(it->second.face, c)) != 0) return &it->second;
  }
  *glyphIndex = 0;  // the face's own sign for a missing character
  return &m_primary;
}

// The reference stays good while the font lives, because adding to a std::map moves no existing
// entry. A glyph that could not be rendered is cached too.
const CGlyph& CFontInstance::GetGlyph(char32_t c) {
  auto it = m_mapGlyphs.find(c);
  if (it != m_mapGlyphs.end()) return it->second;
  unsigned index;
  const CFace* face = FaceFor(c, &index);
  return m_mapGlyphs.emplace(c, Render(*face, index)).first->second;
}

CGlyph CFontInstance::Render(const CFace& face, unsigned glyphIndex) {
  CGlyph glyph;
  // Embedded bitmaps are ignored, so the outline is what gets drawn, with any slant applied.
  if (FT_Load_Glyph(face.face, glyphIndex, FT_LOAD_NO_BITMAP) != 0) return glyph;
  FT_GlyphSlot slot = face.face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  // GDI's bold for a face without one: each glyph again one pixel to the right, one pixel wider.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + (face.emboldened ? 1 : 0);
  const FT_Bitmap& bitmap = slot->bitmap;
  // The advance is already set by now, so a space, which has no image, still moves the text on.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return glyph;
  glyph.left = slot->bitmap_left;
  // FreeType measures up from the baseline and the cell counts down from its top: ascent 14 with a
  // glyph top of 11 starts at row 3.
  glyph.top = m_nAscent - slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  // Copied row by row because FreeType's rows may be padded beyond the glyph's width.
  for (int y = 0; y < glyph.height; ++y)
    std::copy_n(bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch, glyph.width,
                glyph.coverage.begin() + static_cast<ptrdiff_t>(y) * glyph.width);
  if (face.emboldened) {
    std::vector<uint8_t> wide(static_cast<size_t>(glyph.width + 1) * glyph.height, 0);
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x <= glyph.width; ++x) {
        // Each pixel takes the stronger of itself and its left neighbour, so a row of 0, 200, 80
        // becomes 0, 200, 200, 80. Taking the maximum keeps the sum from overflowing a byte.
        const uint8_t here = x < glyph.width ? glyph.coverage[y * glyph.width + x] : 0;
        const uint8_t left = x > 0 ? glyph.coverage[y * glyph.width + x - 1] : 0;
        wide[y * (glyph.width + 1) + x] = std::max(here, left);
      }
    glyph.coverage.swap(wide);
    ++glyph.width;
  }
  return glyph;
}
