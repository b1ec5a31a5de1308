#pragma once
// An RGBA picture in floating point, straight (not premultiplied) alpha, row 0 at the top, and
// the few ways the generator paints on it. Edges are smoothed by sampling each pixel 4 x 4 times.

#include <cstdint>
#include <functional>
#include <vector>

class CCanvas {
 public:
  struct SColor {
    float r, g, b, a;
  };
  // How a painted colour meets what is there: laid over it, or taking its place.
  enum EBlend { BLEND_OVER, BLEND_REPLACE };
  struct SPoint {
    float x, y;
  };

  CCanvas(int nWidth, int nHeight, SColor fill = {0, 0, 0, 0});

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  SColor Get(int x, int y) const { return m_aryPixels[static_cast<size_t>(y) * m_nWidth + x]; }
  void Set(int x, int y, SColor color) { m_aryPixels[static_cast<size_t>(y) * m_nWidth + x] = color; }

  // Blends one colour into a pixel with a coverage of 0 to 1; pixels outside are ignored.
  void Blend(int x, int y, SColor color, float fCoverage, EBlend eBlend = BLEND_OVER);
  void FillRect(int x, int y, int w, int h, SColor color, EBlend eBlend = BLEND_REPLACE);
  // Every pixel of the rectangle gets the colour the function gives for its centre.
  void Shade(int x, int y, int w, int h, const std::function<SColor(float, float)>& shader,
             EBlend eBlend = BLEND_OVER);
  // A shape given by an inside test, painted within its bounding rectangle with smoothed edges.
  void FillShape(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                 SColor color, EBlend eBlend = BLEND_OVER);
  void FillCircle(float cx, float cy, float radius, SColor color, EBlend eBlend = BLEND_OVER);
  void FillPolygon(const std::vector<SPoint>& points, SColor color, EBlend eBlend = BLEND_OVER);
  void FillRoundRect(float x, float y, float w, float h, float radius, SColor color, EBlend eBlend = BLEND_OVER);
  void StrokeLine(float x0, float y0, float x1, float y1, float width, SColor color, EBlend eBlend = BLEND_OVER);

  // 8-bit RGBA bytes, rounded to nearest.
  std::vector<uint8_t> ToRgba8() const;

  static SColor Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }
  static SColor Mix(SColor a, SColor b, float t);

 private:
  int m_nWidth;
  int m_nHeight;
  std::vector<SColor> m_aryPixels;
};
