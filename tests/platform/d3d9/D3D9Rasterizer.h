#pragma once
// What Direct3D 9 draws for screen-space triangles, worked out on the CPU from its published
// rules and never from the stand-in: pixel centres on integer coordinates, the top-left fill
// convention, texture coordinates interpolated across the triangle and point-sampled at
// floor(u x width) with wrapping. A centre a hair from an edge, or a sample a hair from a texel
// boundary, is left undecided: hardware settles those either way. Shared by the device and the
// graphics tests.

#include <cmath>
#include <vector>

struct CRasterVertex {
  double x, y, u, v;
};

class CD3D9Rasterizer {
 public:
  enum Result { kOutside, kInside, kUndecided };

  void AddTriangle(const CRasterVertex& a, const CRasterVertex& b, const CRasterVertex& c) {
    m_aryTriangles.push_back({a, b, c});
  }
  // The game's quad order: top-left, top-right, bottom-left, then bottom-left, top-right,
  // bottom-right.
  void AddQuad(const CRasterVertex& tl, const CRasterVertex& tr, const CRasterVertex& bl, const CRasterVertex& br) {
    AddTriangle(tl, tr, bl);
    AddTriangle(bl, tr, br);
  }

  // The texel of a width x height texture that pixel (x, y) shows, from the last triangle that
  // covers it.
  Result Texel(int x, int y, int width, int height, int* texelX, int* texelY) const {
    Result result = kOutside;
    for (const CTriangle& t : m_aryTriangles) {
      double weights[3];
      const Result covered = Cover(t, x, y, weights);
      if (covered == kOutside) continue;
      if (covered == kUndecided) {
        result = kUndecided;
        continue;
      }
      const double u = (weights[0] * t.v[0].u + weights[1] * t.v[1].u + weights[2] * t.v[2].u) * width;
      const double v = (weights[0] * t.v[0].v + weights[1] * t.v[1].v + weights[2] * t.v[2].v) * height;
      if (NearBoundary(u) || NearBoundary(v)) {
        result = kUndecided;
        continue;
      }
      *texelX = Wrap(static_cast<int>(std::floor(u)), width);
      *texelY = Wrap(static_cast<int>(std::floor(v)), height);
      result = kInside;
    }
    return result;
  }

 private:
  struct CTriangle {
    CRasterVertex v[3];
  };
  // A 1024th of a pixel or texel: far above rounding, and above the trace by which the stand-in
  // settles exact ties.
  static constexpr double kHair = 1.0 / 1024;

  static bool NearBoundary(double t) {
    const double d = std::fabs(t - std::round(t));
    return d > 0 && d < kHair;
  }
  static int Wrap(int i, int n) { return ((i % n) + n) % n; }

  // Barycentric weights of the pixel centre, and whether it is inside: on an edge it is inside
  // only for a left edge (the inside lies to its right) or a top edge (horizontal, the inside
  // below it).
  static Result Cover(const CTriangle& t, int px, int py, double weights[3]) {
    const double x = px, y = py;
    double area = (t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[0].y) - (t.v[1].y - t.v[0].y) * (t.v[2].x - t.v[0].x);
    if (area == 0) return kOutside;
    const double sign = area > 0 ? 1 : -1;
    Result result = kInside;
    for (int i = 0; i < 3; ++i) {
      const CRasterVertex& a = t.v[(i + 1) % 3];
      const CRasterVertex& b = t.v[(i + 2) % 3];
      // Positive inside; (nx, ny) points inward.
      const double nx = -(b.y - a.y) * sign, ny = (b.x - a.x) * sign;
      const double e = nx * (x - a.x) + ny * (y - a.y);
      const double distance = e / std::hypot(nx, ny);
      weights[i] = e / std::fabs(area);
      if (e == 0) {
        const bool left = nx > 0, top = nx == 0 && ny > 0;
        if (!left && !top) return kOutside;
      } else if (distance < -kHair) {
        return kOutside;
      } else if (distance < kHair) {
        result = kUndecided;
      }
    }
    return result;
  }

  std::vector<CTriangle> m_aryTriangles;
};
