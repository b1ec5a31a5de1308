/*
 * Builds flat-shaded triangle meshes in which boxes, spheres, extrusions and the like come down to
 * AddTriangle, directly or through AddFacet. AddTriangle moves the corners and the normal by the
 * current transform, fixes the winding and appends to the vertex, face and face-material lists
 * together. The transform and the material number affect later primitives and leave stored ones
 * alone, so they have to be set before a shape is added. Shapes whose facing follows from corner
 * order use AddFacet; those that know their normal give it to AddTriangle.
 */
#include "CMeshBuilder.h"

#include <cmath>

namespace {

using SVec = CMeshBuilder::SVec;

SVec Sub(SVec a, SVec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
SVec Cross(SVec a, SVec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(SVec a, SVec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector comes back as zero instead of dividing by zero; AddFacet relies on this to
// recognise a triangle without area.
SVec Normalized(SVec a) {
  const double l = std::sqrt(Dot(a, a));
  return l > 0 ? SVec{a.x / l, a.y / l, a.z / l} : SVec{0, 0, 0};
}

}  // namespace

CMeshBuilder::CMeshBuilder() : m_nMaterial(0), m_transform(Identity()) {}

int CMeshBuilder::AddMaterial(const SMaterial& material) {
  m_aryMaterials.push_back(material);
  m_nMaterial = static_cast<int>(m_aryMaterials.size()) - 1;
  return m_nMaterial;
}

void CMeshBuilder::ResetTransform() { m_transform = Identity(); }

CMeshBuilder::STransform CMeshBuilder::Identity() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}}; }

CMeshBuilder::STransform CMeshBuilder::Scale(double x, double y, double z) {
  return {{{x, 0, 0}, {0, y, 0}, {0, 0, z}}, {0, 0, 0}};
}

// The D3DX rotations in row-vector form.
CMeshBuilder::STransform CMeshBuilder::RotateX(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{1, 0, 0}, {0, c, s}, {0, -s, c}}, {0, 0, 0}};
}

CMeshBuilder::STransform CMeshBuilder::RotateY(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}, {0, 0, 0}};
}

CMeshBuilder::STransform CMeshBuilder::RotateZ(double a) {
  const double c = std::cos(a), s = std::sin(a);
  return {{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}, {0, 0, 0}};
}

CMeshBuilder::STransform CMeshBuilder::Translate(double x, double y, double z) {
  STransform t = Identity();
  t.t = {x, y, z};
  return t;
}

// With row vectors the product is a.m * b.m, and a's offset goes through b's matrix before b's own
// is added. Translate(1, 0, 0) then Scale(2, 2, 2) ends with an x offset of 2; in the other order
// it stays 1.
CMeshBuilder::STransform CMeshBuilder::Then(const STransform& a, const STransform& b) {
  STransform r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  const SVec t = a.t;
  r.t = {t.x * b.m[0][0] + t.y * b.m[1][0] + t.z * b.m[2][0] + b.t.x,
         t.x * b.m[0][1] + t.y * b.m[1][1] + t.z * b.m[2][1] + b.t.y,
         t.x * b.m[0][2] + t.y * b.m[1][2] + t.z * b.m[2][2] + b.t.z};
  return r;
}

CMeshBuilder::SVec CMeshBuilder::Apply(SVec p) const {
  const auto& m = m_transform.m;
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m_transform.t.x,
          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m_transform.t.y,
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m_transform.t.z};
}

// Normals go through the inverse transpose; the cofactor matrix serves up to a scale factor.
CMeshBuilder::SVec CMeshBuilder::ApplyNormal(SVec n) const {
  const auto& m = m_transform.m;
  const SVec r0{m[0][0], m[0][1], m[0][2]}, r1{m[1][0], m[1][1], m[1][2]}, r2{m[2][0], m[2][1], m[2][2]};
  // Each cofactor row is the cross product of the other two rows, which needs no division by the
  // determinant. Scale(2, 1, 1) gives (1, 0, 0), (0, 2, 0), (0, 0, 2), so the normal (1, 1, 0)
  // tips to (1, 2, 0) and stays perpendicular to the stretched face.
  const SVec c0 = Cross(r1, r2), c1 = Cross(r2, r0), c2 = Cross(r0, r1);
  SVec out{n.x * c0.x + n.y * c1.x + n.z * c2.x, n.x * c0.y + n.y * c1.y + n.z * c2.y,
           n.x * c0.z + n.y * c1.z + n.z * c2.z};
  // Dot(r0, c0) is the determinant. The cofactors carry its sign, so a negative one would turn
  // normals to the wrong side.
  if (Dot(r0, c0) < 0) out = {-out.x, -out.y, -out.z};  // a mirroring transform
  return Normalized(out);
}

void CMeshBuilder::AddTriangle(SVec a, SVec b, SVec c, SVec normal, std::array<double, 6> uv) {
  SVec pa = Apply(a), pb = Apply(b), pc = Apply(c);
  const SVec n = ApplyNormal(normal);
  // A positive product means the corners run counter-clockwise about the normal, the opposite of
  // the stored order. For (0, 0, 0), (1, 0, 0), (0, 1, 0) with normal +z the cross product is (0,
  // 0, 1), so b and c trade places and their texture coordinates go with them. Testing the
  // transformed corners makes this hold under a mirroring transform too.
  if (Dot(Cross(Sub(pb, pa), Sub(pc, pa)), n) > 0) {
    std::swap(pb, pc);
    std::swap(uv[2], uv[4]);
    std::swap(uv[3], uv[5]);
  }
  const int base = static_cast<int>(m_aryVertices.size());
  m_aryVertices.push_back({pa, n, uv[0], uv[1]});
  m_aryVertices.push_back({pb, n, uv[2], uv[3]});
  m_aryVertices.push_back({pc, n, uv[4], uv[5]});
  m_aryFaces.push_back({base, base + 1, base + 2});
  m_aryFaceMaterials.push_back(m_nMaterial);
}

void CMeshBuilder::AddFacet(SVec a, SVec b, SVec c, std::array<double, 6> uv) {
  const SVec n = Normalized(Cross(Sub(b, a), Sub(c, a)));
  if (Dot(n, n) == 0) return;  // degenerate
  AddTriangle(a, b, c, n, uv);
}

void CMeshBuilder::AddQuad(SVec a, SVec b, SVec c, SVec d) {
  AddFacet(a, b, c, {0, 0, 1, 0, 1, 1});
  AddFacet(a, c, d, {0, 0, 1, 1, 0, 1});
}

void CMeshBuilder::AddBox(SVec o, SVec h) {
  const double x0 = o.x - h.x, x1 = o.x + h.x, y0 = o.y - h.y, y1 = o.y + h.y, z0 = o.z - h.z, z1 = o.z + h.z;
  // Corner order sets the facing. With centre 0 and half 1, b - a is (0, -2, 0) and c - a is (2,
  // -2, 0), whose cross product (0, 0, 4) points out; the reverse order would turn the face
  // inward.
  AddQuad({x0, y1, z1}, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1});  // +z
  AddQuad({x1, y1, z0}, {x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0});  // -z
  AddQuad({x1, y1, z1}, {x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0});  // +x
  AddQuad({x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1});  // -x
  AddQuad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});  // +y
  AddQuad({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1});  // -y
}

void CMeshBuilder::AddFrustumX(double x0, double x1, double r0, double r1, int n, double sy, double sz) {
  auto at = [&](double x, double r, int k) {
    const double a = 2 * M_PI * k / n;
    return SVec{x, r * std::cos(a) * sy, r * std::sin(a) * sz};
  };
  for (int k = 0; k < n; ++k) {
    const double u0 = double(k) / n, u1 = double(k + 1) / n;
    // a and b lie on the x0 end, d and c opposite them on the x1 end; the outward facing assumes
    // x0 < x1 and positive sy and sz.
    const SVec a = at(x0, r0, k), b = at(x0, r0, k + 1), c = at(x1, r1, k + 1), d = at(x1, r1, k);
    // Side facets face outward: counter-clockwise about the outward normal.
    if (r0 > 0) AddFacet(a, b, c, {u0, 1, u1, 1, u1, 0});
    // At a cone's tip two of the four points coincide, so the half that would have no area is left
    // out.
    if (r1 > 0) AddFacet(a, c, d, {u0, 1, u1, 0, u0, 0});
    if (r0 > 0) AddFacet({x0, 0, 0}, b, a, {0.5, 0.5, u1, 1, u0, 1});
    if (r1 > 0) AddFacet({x1, 0, 0}, d, c, {0.5, 0.5, u0, 0, u1, 0});
  }
}

void CMeshBuilder::AddSphere(double radius, int nRings, int nSegments, bool bInward) {
  auto at = [&](int r, int s) {
    const double theta = M_PI * r / nRings, phi = 2 * M_PI * s / nSegments;
    return SVec{radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                radius * std::sin(theta) * std::sin(phi)};
  };
  for (int r = 0; r < nRings; ++r)
    for (int s = 0; s < nSegments; ++s) {
      const double u0 = double(s) / nSegments, u1 = double(s + 1) / nSegments;
      const double v0 = double(r) / nRings, v1 = double(r + 1) / nRings;
      const SVec a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
      // AddTriangle has no test for empty triangles, so the halves that collapse at a pole are
      // skipped here: a and b coincide in the first ring, c and d in the last. 4 rings of 8
      // segments give 2 * 8 * 3 = 48 triangles.
      for (int half = 0; half < 2; ++half) {
        if (half == 0 && r == 0) continue;               // the pole's quads are one triangle
        if (half == 1 && r == nRings - 1) continue;
        const SVec p = a, q = half == 0 ? b : c, t = half == 0 ? c : d;
        const std::array<double, 6> uv = half == 0 ? std::array<double, 6>{u0, v0, u1, v0, u1, v1}
                                                   : std::array<double, 6>{u0, v0, u1, v1, u0, v1};
        // The facet's own plane normal, turned out of or into the ball.
        SVec n = Normalized(Cross(Sub(q, p), Sub(t, p)));
        const SVec centre{(p.x + q.x + t.x) / 3, (p.y + q.y + t.y) / 3, (p.z + q.z + t.z) / 3};
        // The ball is centred on the origin, so a triangle's centre also gives its outward
        // direction. The normal flips when its side disagrees with bInward.
        if ((Dot(n, centre) < 0) != bInward) n = {-n.x, -n.y, -n.z};
        AddTriangle(p, q, t, n, uv);
      }
    }
}

void CMeshBuilder::AddPlate(double x0, double y0, double x1, double y1) {
  AddTriangle({x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {0, 0, 1}, {0, 1, 1, 1, 1, 0});
  AddTriangle({x0, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {0, 0, 1}, {0, 1, 1, 0, 0, 0});
}

void CMeshBuilder::AddRing(double inner, double outer, double a0, double a1, int n) {
  for (int k = 0; k < n; ++k) {
    const double t0 = a0 + (a1 - a0) * k / n, t1 = a0 + (a1 - a0) * (k + 1) / n;
    const double u0 = double(k) / n, u1 = double(k + 1) / n;
    const SVec i0{inner * std::cos(t0), inner * std::sin(t0), 0}, i1{inner * std::cos(t1), inner * std::sin(t1), 0};
    const SVec o0{outer * std::cos(t0), outer * std::sin(t0), 0}, o1{outer * std::cos(t1), outer * std::sin(t1), 0};
    // With inner 0 the points i0 and i1 coincide, and the second triangle alone fills the slice.
    if (inner > 0) AddTriangle(i0, o0, i1, {0, 0, 1}, {u0, 0, u0, 1, u1, 0});
    AddTriangle(i1, o0, o1, {0, 0, 1}, {u1, 0, u0, 1, u1, 1});
  }
}

void CMeshBuilder::AddExtrusion(const std::vector<std::array<double, 2>>& outline, double half) {
  const size_t n = outline.size();
  if (n < 3) return;
  double minX = outline[0][0], maxX = minX, minY = outline[0][1], maxY = minY;
  for (const auto& p : outline) {
    minX = std::fmin(minX, p[0]), maxX = std::fmax(maxX, p[0]);
    minY = std::fmin(minY, p[1]), maxY = std::fmax(maxY, p[1]);
  }
  auto u = [&](double x) { return (x - minX) / (maxX - minX); };
  auto v = [&](double y) { return 1 - (y - minY) / (maxY - minY); };
  // Caps as fans from the first point: the outlines drawn here are convex or star-shaped from it.
  for (size_t i = 1; i + 1 < n; ++i) {
    // AddTriangle winds both caps from the normals given, so the outline may run either way round.
    const auto &a = outline[0], &b = outline[i], &c = outline[i + 1];
    AddTriangle({a[0], a[1], half}, {b[0], b[1], half}, {c[0], c[1], half}, {0, 0, 1},
                {u(a[0]), v(a[1]), u(b[0]), v(b[1]), u(c[0]), v(c[1])});
    AddTriangle({a[0], a[1], -half}, {b[0], b[1], -half}, {c[0], c[1], -half}, {0, 0, -1},
                {u(a[0]), v(a[1]), u(b[0]), v(b[1]), u(c[0]), v(c[1])});
  }
  // Sides: the outward normal is the edge turned away from the outline's inside.
  double area = 0;
  // The shoelace sum is twice the signed area, positive for a counter-clockwise outline.
  for (size_t i = 0; i < n; ++i)
    area += outline[i][0] * outline[(i + 1) % n][1] - outline[(i + 1) % n][0] * outline[i][1];
  for (size_t i = 0; i < n; ++i) {
    const auto &a = outline[i], &b = outline[(i + 1) % n];
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    // In a counter-clockwise outline the edge from (0, 0) to (1, 0) has ex = 1 and ey = 0, giving
    // (0, -1, 0), away from the inside above it.
    SVec normal = Normalized(area > 0 ? SVec{ey, -ex, 0} : SVec{-ey, ex, 0});
    const SVec p{a[0], a[1], half}, q{b[0], b[1], half}, r{b[0], b[1], -half}, s{a[0], a[1], -half};
    AddTriangle(p, q, r, normal, {0, 0, 1, 0, 1, 1});
    AddTriangle(p, r, s, normal, {0, 0, 1, 1, 0, 1});
  }
}
