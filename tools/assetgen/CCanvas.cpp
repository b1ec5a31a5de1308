/*
 * Paints shapes into an array of float pixels and turns the result into 8-bit RGBA bytes. Every
 * painting method ends in Blend, which drops pixels outside the canvas, so callers may paint over
 * the borders. Circles, polygons, rounded rectangles and lines each supply an inside test to
 * FillShape, which turns it into a coverage per pixel. Paint order matters, since each call
 * combines with what earlier calls left.
 */
#include "CCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

CCanvas::CCanvas(int nWidth, int nHeight, SColor fill)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_aryPixels(static_cast<size_t>(nWidth) * nHeight, fill) {}

// Alpha is interpolated like the colours, and t is not clamped here, so a caller must keep it
// within 0 to 1 to stay between a and b.
CCanvas::SColor CCanvas::Mix(SColor a, SColor b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void CCanvas::Blend(int x, int y, SColor color, float fCoverage, EBlend eBlend) {
  if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight || fCoverage <= 0.0f) return;
  SColor& dst = m_aryPixels[static_cast<size_t>(y) * m_nWidth + x];
  const float sa = Clamp01(color.a * fCoverage);
  // Replacing weighs by coverage alone and moves alpha too, so a translucent colour at full
  // coverage can make an opaque pixel translucent, while smoothed edges still fade into the old
  // content.
  if (eBlend == BLEND_REPLACE) {
    dst = Mix(dst, color, Clamp01(fCoverage));
    return;
  }
  // Straight alpha needs the division by the combined alpha. White at alpha 0.5 over opaque black
  // gives outA 1 and grey 0.5; over a clear pixel it gives outA 0.5 and stays white, with no dark
  // fringe.
  const float outA = sa + dst.a * (1.0f - sa);
  if (outA <= 0.0f) {
    dst = {0, 0, 0, 0};
    return;
  }
  dst.r = (color.r * sa + dst.r * dst.a * (1.0f - sa)) / outA;
  dst.g = (color.g * sa + dst.g * dst.a * (1.0f - sa)) / outA;
  dst.b = (color.b * sa + dst.b * dst.a * (1.0f - sa)) / outA;
  dst.a = outA;
}

void CCanvas::FillRect(int x, int y, int w, int h, SColor color, EBlend eBlend) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Blend(i, j, color, 1.0f, eBlend);
}

// The shader gets canvas coordinates, not ones relative to the rectangle, and also runs for pixels
// that Blend then drops.
void CCanvas::Shade(int x, int y, int w, int h, const std::function<SColor(float, float)>& shader, EBlend eBlend) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Blend(i, j, shader(i + 0.5f, j + 0.5f), 1.0f, eBlend);
}

void CCanvas::FillShape(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                        SColor color, EBlend eBlend) {
  // Clipping the bounds first keeps the 16 tests per pixel off areas that cannot be seen.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
  const int ix1 = std::min(m_nWidth - 1, static_cast<int>(std::ceil(x1)));
  const int iy1 = std::min(m_nHeight - 1, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      int nHits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++nHits;
      // The share of samples inside becomes the coverage: 6 hits of 16 give 0.375, and no hits
      // leave the pixel untouched.
      Blend(x, y, color, nHits / 16.0f, eBlend);
    }
}

void CCanvas::FillCircle(float cx, float cy, float radius, SColor color, EBlend eBlend) {
  const float r2 = radius * radius;
  FillShape(cx - radius, cy - radius, cx + radius, cy + radius,
            [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2; }, color, eBlend);
}

void CCanvas::FillPolygon(const std::vector<SPoint>& points, SColor color, EBlend eBlend) {
  if (points.size() < 3) return;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const SPoint& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  FillShape(x0, y0, x1, y1,
            [&points](float x, float y) {
              bool bInside = false;
              // Even-odd rule: each edge crossed to the right of the sample flips the state, so
              // overlapping parts can cancel out. The test on y skips horizontal edges, which also
              // keeps the divisor from being zero.
              for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const SPoint a = points[i], b = points[j];
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) bInside = !bInside;
              }
              return bInside;
            },
            color, eBlend);
}

void CCanvas::FillRoundRect(float x, float y, float w, float h, float radius, SColor color, EBlend eBlend) {
  FillShape(x, y, x + w, y + h,
            [=](float px, float py) {
              if (px < x || py < y || px > x + w || py > y + h) return false;
              // Distance past the straight part on each axis, zero between the corners. With x = y
              // = 0 and radius 10, the point (4, 2) gives 6 and 8, just on the arc.
              const float qx = std::max(std::max(x + radius - px, px - (x + w - radius)), 0.0f);
              const float qy = std::max(std::max(y + radius - py, py - (y + h - radius)), 0.0f);
              return qx * qx + qy * qy <= radius * radius;
            },
            color, eBlend);
}

void CCanvas::StrokeLine(float x0, float y0, float x1, float y1, float width, SColor color, EBlend eBlend) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  // A line without length becomes a dot, as the projection below would divide by zero.
  if (length <= 0.0f) {
    FillCircle(x0, y0, width / 2, color, eBlend);
    return;
  }
  const float half = width / 2;
  FillShape(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
            [=](float x, float y) {
              float t = ((x - x0) * dx + (y - y0) * dy) / (length * length);
              // Clamping to the segment measures points beyond an end from that end, which makes
              // round caps.
              t = t < 0 ? 0 : (t > 1 ? 1 : t);
              const float ex = x0 + t * dx - x, ey = y0 + t * dy - y;
              return ex * ex + ey * ey <= half * half;
            },
            color, eBlend);
}

std::vector<uint8_t> CCanvas::ToRgba8() const {
  std::vector<uint8_t> bytes;
  bytes.reserve(m_aryPixels.size() * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (const SColor& c : m_aryPixels) {
    // Fully clear pixels keep no colour, so that filtering or additive drawing sees black.
    const bool bClear = byte(c.a) == 0;
    bytes.push_back(bClear ? 0 : byte(c.r));
    bytes.push_back(bClear ? 0 : byte(c.g));
    bytes.push_back(bClear ? 0 : byte(c.b));
    bytes.push_back(byte(c.a));
  }
  return bytes;
}
