#pragma once
// A low-polygon mesh assembled from primitives, flat-shaded: every triangle has corners of its
// own carrying the face's normal, so facets show. Each triangle belongs to a material.
//
// Faces are stored for the game's right-handed world: seen from the side their normal points
// to, their corners run clockwise on the screen, which is what the game's culling keeps.

#include <array>
#include <string>
#include <vector>

class CMeshBuilder {
 public:
  struct SVec {
    double x, y, z;
  };
  struct SVertex {
    SVec position;
    SVec normal;
    double u, v;
  };
  struct SMaterial {
    double r, g, b, a;          // diffuse colour and alpha
    double power;               // specular power
    double sr, sg, sb;          // specular colour
    double er, eg, eb;          // emissive colour
    std::string strTexture;     // texture file name, empty for none
  };
  // A row-vector affine transform: p' = p * m + t.
  struct STransform {
    double m[3][3];
    SVec t;
  };

  CMeshBuilder();

  // The material that the next primitives use; returns its number.
  int AddMaterial(const SMaterial& material);
  void UseMaterial(int nMaterial) { m_nMaterial = nMaterial; }
  // Applies to the primitives added after it (positions and normals).
  void SetTransform(const STransform& transform) { m_transform = transform; }
  void ResetTransform();

  static STransform Identity();
  static STransform Scale(double x, double y, double z);
  static STransform RotateX(double angle);
  static STransform RotateY(double angle);
  static STransform RotateZ(double angle);
  static STransform Translate(double x, double y, double z);
  // a then b.
  static STransform Then(const STransform& a, const STransform& b);

  // One triangle; the normal is the one it shows to the side it faces, and the winding follows.
  void AddTriangle(SVec a, SVec b, SVec c, SVec normal, std::array<double, 6> uv = {0, 0, 1, 0, 0, 1});
  // A triangle facing where its corners turn counter-clockwise about (right-hand rule).
  void AddFacet(SVec a, SVec b, SVec c, std::array<double, 6> uv = {0, 0, 1, 0, 0, 1});
  // A quad a b c d in order round it, facing as AddFacet does; the texture spans it.
  void AddQuad(SVec a, SVec b, SVec c, SVec d);
  // An axis-aligned box about a centre; every face shows the whole texture.
  void AddBox(SVec centre, SVec half);
  // A frustum along +x from x0 to x1 with radii r0 and r1 (0 makes a cone); the ends are capped
  // where their radius is above 0. Its cross-section may be squashed by sy and sz.
  void AddFrustumX(double x0, double x1, double r0, double r1, int nSegments, double sy = 1.0, double sz = 1.0);
  // A sphere of rings x segments, its axis along y; inward makes its faces look inside.
  void AddSphere(double radius, int nRings, int nSegments, bool bInward = false);
  // A flat rectangle in the z = 0 plane facing +z, texture u along x and v down y.
  void AddPlate(double x0, double y0, double x1, double y1);
  // A flat ring (or fan sector) in z = 0 facing +z between two radii from angle a0 to a1;
  // texture u runs along the arc, v from the inner radius (0) to the outer (1).
  void AddRing(double inner, double outer, double a0, double a1, int nSegments);
  // A flat outline in the x-y plane extruded from z = -half to +half, its sides and both caps.
  void AddExtrusion(const std::vector<std::array<double, 2>>& outline, double half);

  const std::vector<SVertex>& GetVertices() const { return m_aryVertices; }
  const std::vector<std::array<int, 3>>& GetFaces() const { return m_aryFaces; }
  const std::vector<int>& GetFaceMaterials() const { return m_aryFaceMaterials; }
  const std::vector<SMaterial>& GetMaterials() const { return m_aryMaterials; }

 private:
  SVec Apply(SVec p) const;
  SVec ApplyNormal(SVec n) const;

  std::vector<SVertex> m_aryVertices;
  std::vector<std::array<int, 3>> m_aryFaces;
  std::vector<int> m_aryFaceMaterials;
  std::vector<SMaterial> m_aryMaterials;
  int m_nMaterial;
  STransform m_transform;
};
