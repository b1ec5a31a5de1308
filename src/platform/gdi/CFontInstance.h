#pragma once
// A font as GDI and D3DX draw it: a FreeType face that fontconfig chose for the face name, at the
// size the description asks for, with its glyph images made once. The cell height is the line
// height; glyphs sit on a baseline at the ascent below the cell's top. A character the face lacks
// is drawn from another installed face that has it, as Windows links fonts.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win32/Types.h"

struct FT_FaceRec_;

// What a LOGFONTA or D3DXFONT_DESCA asks for.
struct CFontRequest {
  LONG height;  // > 0 cell height, < 0 character height, 0 a default
  LONG width;   // average character width, 0 for the face's own
  LONG weight;
  bool italic;
  std::string face;  // Shift-JIS

  std::string Key() const;
};

// An 8-bit coverage image and where it goes.
struct CGlyph {
  int left = 0;  // from the pen position to the image's first column
  int top = 0;   // from the cell's top to the image's first row
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // width x height
};

class CFontInstance {
 public:
  // Null only when not even a stand-in face can be opened.
  static std::shared_ptr<CFontInstance> Create(const CFontRequest& request);
  ~CFontInstance();
  CFontInstance(const CFontInstance&) = delete;
  CFontInstance& operator=(const CFontInstance&) = delete;

  int GetCellHeight() const { return m_nCellHeight; }
  const std::string& GetFaceFile() const { return m_primary.file; }
  const CGlyph& GetGlyph(char32_t c);

  // Places one line: place(c, glyph, x, y) gets each character with an image, and the top-left of
  // the image relative to the top-left of the line's first cell. Returns the line's width.
  // Control characters take no room and draw nothing.
  template <class Place>
  int Layout(const std::u32string& line, Place&& place) {
    int x = 0;
    for (char32_t c : line) {
      if (c < 0x20) continue;
      const CGlyph& glyph = GetGlyph(c);
      if (glyph.width > 0) place(c, glyph, x + glyph.left, glyph.top);
      x += glyph.advance;
    }
    return x;
  }

  // Shift-JIS bytes (code page 932, so 0x5C is a backslash) as characters.
  static std::u32string Decode(const char* text, size_t bytes);

 private:
  struct CFace {
    FT_FaceRec_* face = nullptr;
    std::string file;
    bool emboldened = false;  // drawn one pixel wider, as GDI makes a face bold that is not
  };

  explicit CFontInstance(const CFontRequest& request);
  // The face at the font's size, made bold or slanted when it is not so itself.
  bool Open(const std::string& file, int index, CFace* out);
  CFace* FaceFor(char32_t c, unsigned* glyphIndex);
  CGlyph Render(const CFace& face, unsigned glyphIndex);

  CFontRequest m_request;
  bool m_bBold;
  long m_lPpemX = 0;  // 26.6 pixels per em
  long m_lPpemY = 0;
  int m_nCellHeight = 0;
  int m_nAscent = 0;
  CFace m_primary;
  std::map<std::string, CFace> m_mapFallbacks;  // by file
  std::unordered_map<char32_t, CGlyph> m_mapGlyphs;
};
