#pragma once
// Text lettered from one outline font (IPA Gothic) through FreeType into a canvas: a fill colour
// with an optional outline around the strokes. Texts are UTF-8.

#include <string>

#include "CCanvas.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

class CLettering {
 public:
  enum EAlign { ALIGN_LEFT, ALIGN_CENTER, ALIGN_RIGHT };
  struct SStyle {
    int nPixels;                  // em height in pixels
    CCanvas::SColor fill;
    CCanvas::SColor outline;      // drawn when fOutline > 0
    float fOutline = 0.0f;        // outline radius in pixels
    float fSpacing = 0.0f;        // extra advance between characters
    int nBold = 0;                // extra strokes to the right, in pixels
  };

  CLettering();
  ~CLettering();
  CLettering(const CLettering&) = delete;
  CLettering& operator=(const CLettering&) = delete;

  // 1 when the font file could be opened.
  int Open(const char* pszFontFile);
  // The advance width of a text in pixels.
  float Measure(const std::string& strText, const SStyle& style);
  // Letters the text with its baseline at y; x is the left edge, the centre or the right edge.
  void Draw(CCanvas& canvas, const std::string& strText, float x, float y, const SStyle& style,
            EAlign eAlign = ALIGN_LEFT);
  // The same with the text centred vertically on y (on the height of capitals and digits).
  void DrawCentred(CCanvas& canvas, const std::string& strText, float x, float y, const SStyle& style,
                   EAlign eAlign = ALIGN_CENTER);

 private:
  FT_Library m_library;
  FT_Face m_face;
};
