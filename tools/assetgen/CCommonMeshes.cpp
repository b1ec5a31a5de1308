#include "CCommonMeshes.h"

#include <cmath>
#include <string>

#include "CMeshBuilder.h"
#include "CXFileWriter.h"

namespace {

using SMaterial = CMeshBuilder::SMaterial;
using T = CMeshBuilder;

// A lit surface that never goes fully dark: a little of its colour is its own light.
SMaterial Solid(double r, double g, double b, const char* texture = "", double shine = 0.3) {
  return {r, g, b, 1.0, 16.0, shine, shine, shine, r * 0.22, g * 0.22, b * 0.22, texture};
}

// A surface that is only light: its colour comes from the emissive term, its shape from the
// texture's alpha.
SMaterial Light(double r, double g, double b, const char* texture, double alpha = 1.0) {
  return {0.0, 0.0, 0.0, alpha, 1.0, 0.0, 0.0, 0.0, r, g, b, texture};
}

// A flat glow in the x-y plane and the same turned into the x-z plane, so it reads from any side.
void CrossedPlates(CMeshBuilder& mesh, double x0, double y0, double x1, double y1) {
  mesh.ResetTransform();
  mesh.AddPlate(x0, y0, x1, y1);
  mesh.SetTransform(T::RotateX(M_PI / 2));
  mesh.AddPlate(x0, y0, x1, y1);
  mesh.ResetTransform();
}

}  // namespace

// The heroine's ship, nose to +x. Its rest pose in play is rolled by -1.2 about x, so +z is
// what the player sees as its top and -y the side turned toward the viewer; the two engines
// sit at y = +-12, where the exhaust is drawn.
CMeshBuilder CCommonMeshes::Korune() {
  CMeshBuilder m;
  const int hull = m.AddMaterial(Solid(0.93, 0.92, 1.0, "KoruneSkin.png", 0.6));
  const int wing = m.AddMaterial(Solid(0.62, 0.44, 1.0, "Panel.png"));
  const int glass = m.AddMaterial({0.30, 0.85, 1.0, 1.0, 40.0, 1.0, 1.0, 1.0, 0.10, 0.35, 0.45, ""});
  const int engine = m.AddMaterial(Solid(0.42, 0.40, 0.52, "Panel.png"));
  const int glow = m.AddMaterial(Light(0.75, 0.55, 1.0, "Glow.png"));

  m.UseMaterial(hull);
  m.AddFrustumX(-22, 4, 4.0, 6.0, 8, 1.0, 0.85);
  m.AddFrustumX(4, 15, 6.0, 5.0, 8, 1.0, 0.85);
  m.AddFrustumX(15, 29, 5.0, 0.0, 8, 1.0, 0.75);
  m.UseMaterial(glass);
  m.SetTransform(T::Then(T::Scale(8.5, 3.4, 3.6), T::Translate(8, 0, 4.0)));
  m.AddSphere(1.0, 4, 8);
  m.UseMaterial(wing);
  m.SetTransform(T::Translate(0, 0, -0.5));
  m.AddExtrusion({{10, 3}, {-11, 27}, {-19, 27}, {-16, 3}, {-16, -3}, {-19, -27}, {-11, -27}, {10, -3}}, 0.9);
  m.SetTransform(T::RotateX(M_PI / 2));  // the outline's y becomes z: a fin standing on the back
  m.AddExtrusion({{-6, 4}, {-19, 15}, {-24, 15}, {-21, 4}}, 0.7);
  for (int side = -1; side <= 1; side += 2) {
    m.UseMaterial(engine);
    m.SetTransform(T::Translate(0, 12.0 * side, -1.0));
    m.AddFrustumX(-21, -3, 3.4, 2.8, 6);
    m.UseMaterial(glow);
    m.AddFrustumX(-23, -21, 2.4, 3.4, 6);
  }
  return m;
}

// A bolt of light, in three slightly different frames that flicker in turn.
CMeshBuilder CCommonMeshes::Shot(int nFrame) {
  CMeshBuilder m;
  const double length[3] = {34, 38, 36}, width[3] = {8, 9.5, 7.5};
  m.AddMaterial(Light(0.45, 0.95, 1.0, "Glow.png"));
  CrossedPlates(m, -length[nFrame] * 0.6, -width[nFrame], length[nFrame] * 0.4, width[nFrame]);
  m.AddMaterial(Light(1.0, 1.0, 1.0, "Glow.png"));
  CrossedPlates(m, -length[nFrame] * 0.3, -width[nFrame] * 0.4, length[nFrame] * 0.3, width[nFrame] * 0.4);
  return m;
}

// The heroine's missile, nose to +x: a pale body with a warm nose and fins, so that a salvo reads
// as weapons, not as small copies of her ship.
CMeshBuilder CCommonMeshes::Missile() {
  CMeshBuilder m;
  m.AddMaterial(Solid(0.85, 0.86, 0.92, "Panel.png", 0.5));
  m.AddFrustumX(-9, 6, 2.2, 2.2, 6);
  m.AddMaterial(Solid(1.0, 0.48, 0.16));
  m.AddFrustumX(6, 12, 2.2, 0.0, 6);
  m.AddMaterial(Solid(0.86, 0.22, 0.14));
  for (int k = 0; k < 4; ++k) {
    m.SetTransform(T::RotateX(M_PI / 2 * k));
    m.AddExtrusion({{-9, 1.5}, {-4, 1.5}, {-10, 5.5}, {-12, 5.5}}, 0.4);
  }
  m.ResetTransform();
  m.AddMaterial(Light(1.0, 0.7, 0.4, "Glow.png"));
  m.SetTransform(T::RotateY(M_PI / 2));  // a disc of flame facing backward
  m.AddPlate(-3, -3, 3, 3);
  return m;
}

// One phase of the blade's swing: the arc its edge sweeps in that phase, brightest at the rim.
// The phases follow the cut from below and behind the ship, through the front, to above it; each
// arc, its outer band included, stays inside the box that the phase cuts, so that what shines is
// what cuts.
CMeshBuilder CCommonMeshes::Blade(int nPhase) {
  const double deg = M_PI / 180.0;
  const double from[6] = {160, 254, 259, 312, 338, 30}, to[6] = {290, 304, 377, 387, 410, 105};
  const double radius[6] = {36, 103, 101, 133, 136, 99};
  CMeshBuilder m;
  m.AddMaterial(Light(0.80, 0.95, 1.0, "Edge.png"));
  m.AddRing(radius[nPhase] * 0.45, radius[nPhase], from[nPhase] * deg, to[nPhase] * deg, 10);
  m.AddMaterial(Light(0.55, 0.40, 1.0, "Band.png", 0.8));
  m.AddRing(radius[nPhase] * 0.92, radius[nPhase] * 1.06, from[nPhase] * deg, to[nPhase] * deg, 10);
  return m;
}

// The released blade's beam: 900 units ahead, as tall as its reach, white at its core, with a
// bright rim along each edge so that its reach reads even over a bright sky.
CMeshBuilder CCommonMeshes::Laser() {
  CMeshBuilder m;
  m.AddMaterial(Light(0.70, 0.50, 1.0, "Band.png"));
  CrossedPlates(m, 0, -120, 900, 120);
  m.AddMaterial(Light(0.70, 0.50, 1.0, "Edge.png"));
  // The ramp's bright side is the plate's first y, so both rims run outward.
  m.AddPlate(0, 120, 900, 104);
  m.AddPlate(0, -120, 900, -104);
  m.AddMaterial(Light(1.0, 1.0, 1.0, "Band.png"));
  CrossedPlates(m, 0, -45, 900, 45);
  m.AddMaterial(Light(0.9, 0.8, 1.0, "Glow.png"));
  m.AddPlate(-60, -130, 60, 130);
  return m;
}

// An engine flame pointing back (-x) from the nozzle at the origin; three frames of flicker.
CMeshBuilder CCommonMeshes::Boost(int nFrame) {
  const double length[3] = {26, 33, 29}, half[3] = {5.0, 5.6, 4.6};
  CMeshBuilder m;
  m.AddMaterial(Light(0.60, 0.55, 1.0, "Flame.png"));
  CrossedPlates(m, -length[nFrame], -half[nFrame], 0, half[nFrame]);
  return m;
}

// The short trail flame shown when the ship faces left: from the origin toward +x.
CMeshBuilder CCommonMeshes::Tail() {
  CMeshBuilder m;
  m.AddMaterial(Light(0.60, 0.55, 1.0, "Flame.png"));
  m.SetTransform(T::Scale(-1, 1, 1));
  m.AddPlate(-18, -2.6, 0, 2.6);
  m.SetTransform(T::Then(T::RotateX(M_PI / 2), T::Scale(-1, 1, 1)));
  m.AddPlate(-18, -2.6, 0, 2.6);
  return m;
}

// The flow item: a green crystal in a ring of light.
CMeshBuilder CCommonMeshes::ItemFlow() {
  CMeshBuilder m;
  m.AddMaterial({0.42, 1.0, 0.62, 1.0, 30.0, 0.9, 0.9, 0.9, 0.12, 0.40, 0.22, ""});
  m.SetTransform(T::Scale(10, 15, 10));
  m.AddSphere(1.0, 2, 4);
  m.AddMaterial(Light(0.45, 1.0, 0.65, "Band.png"));
  m.SetTransform(T::RotateX(M_PI / 2));
  m.AddRing(13, 18, 0, 2 * M_PI, 12);
  return m;
}

// The power-up item: an orange capsule.
CMeshBuilder CCommonMeshes::ItemPowerUp() {
  CMeshBuilder m;
  m.AddMaterial(Solid(1.0, 0.55, 0.15, "Panel.png", 0.8));
  m.AddFrustumX(-8, 8, 7.5, 7.5, 8);
  m.AddMaterial(Solid(1.0, 0.85, 0.4));
  m.AddFrustumX(8, 15, 7.5, 0.0, 8);
  m.SetTransform(T::Scale(-1, 1, 1));
  m.AddFrustumX(8, 15, 7.5, 0.0, 8);
  return m;
}

// A faceted shell of light with a bright belt: spun two ways at once, it reads as a cage.
CMeshBuilder CCommonMeshes::InvincibleField() {
  CMeshBuilder m;
  m.AddMaterial({0.25, 0.35, 0.8, 1.0, 1.0, 0.0, 0.0, 0.0, 0.45, 0.65, 1.0, "Band.png"});
  m.AddSphere(24, 6, 12);
  return m;
}

// The large explosion's ring, flat in the x-y plane; the explosion tilts it.
CMeshBuilder CCommonMeshes::MiddlePulse() {
  CMeshBuilder m;
  m.AddMaterial(Light(1.0, 0.62, 0.25, "Band.png"));
  m.AddRing(26, 42, 0, 2 * M_PI, 24);
  return m;
}

// Four kinds of debris: a block, a wedge, a spike and a bent plate, scorched at one face.
CMeshBuilder CCommonMeshes::Piece(int nKind) {
  CMeshBuilder m;
  m.AddMaterial(Solid(0.55, 0.55, 0.62, "Panel.png"));
  switch (nKind) {
    case 0:
      m.AddBox({0, 0, 0}, {5, 3.5, 2.5});
      m.AddMaterial(Light(1.0, 0.5, 0.15, "Glow.png"));
      m.SetTransform(T::Translate(0, 0, 2.6));
      m.AddPlate(-4, -3, 4, 3);
      break;
    case 1:
      m.AddExtrusion({{-6, -4}, {6, -4}, {-2, 5}}, 2.5);
      break;
    case 2:
      m.AddFrustumX(-5, 7, 3.5, 0.0, 3);
      break;
    default:
      m.AddExtrusion({{-6, -2}, {0, -3}, {6, 0}, {1, 3}, {-5, 2}}, 0.8);
      m.SetTransform(T::Then(T::RotateY(0.6), T::Translate(5, 0, -2)));
      m.AddExtrusion({{0, -2}, {5, -1}, {4, 2}, {0, 1.5}}, 0.8);
      break;
  }
  return m;
}

int CCommonMeshes::Write(const std::string& strFolder) {
  struct SFile {
    std::string name;
    CMeshBuilder mesh;
    const char* comment;
  };
  SFile files[] = {
      {"Korune.x", Korune(), "The heroine's ship, nose to +x, rest pose rolled -1.2 about x."},
      {"Missile.x", Missile(), "The heroine's missile, nose to +x."},
      {"Laser.x", Laser(), "The released blade's beam, 900 units along +x."},
      {"Tail.x", Tail(), "A short trail flame from the origin toward +x."},
      {"ItemFlow.x", ItemFlow(), "The flow item: a crystal in a ring."},
      {"ItemPowerUp.x", ItemPowerUp(), "The power-up item: a capsule."},
      {"InvincibleField.x", InvincibleField(), "The invincible field: a shell of radius 24."},
      {"MiddlePulse.x", MiddlePulse(), "The large explosion's ring, flat in x-y."},
  };
  for (const SFile& file : files)
    if (!CXFileWriter::Write(strFolder + "/" + file.name, file.mesh, file.comment)) return 0;
  for (int i = 0; i < 3; ++i) {
    if (!CXFileWriter::Write(strFolder + "/Shot" + std::to_string(i) + ".x", Shot(i), "A shot's frame of light."))
      return 0;
    if (!CXFileWriter::Write(strFolder + "/Boost0" + std::to_string(i) + ".x", Boost(i), "An engine flame toward -x."))
      return 0;
  }
  for (int i = 0; i < 6; ++i)
    if (!CXFileWriter::Write(strFolder + "/Blade" + std::to_string(i) + ".x", Blade(i),
                             "A phase of the blade's swing."))
      return 0;
  for (int i = 0; i < 4; ++i)
    if (!CXFileWriter::Write(strFolder + "/Debris" + std::to_string(i) + ".x", Piece(i), "A piece of debris."))
      return 0;
  return 1;
}
