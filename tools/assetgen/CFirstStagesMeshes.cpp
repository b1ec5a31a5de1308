#include "CFirstStagesMeshes.h"

#include <cmath>
#include <string>

#include "CMeshBuilder.h"
#include "CXFileWriter.h"

namespace {

using SMaterial = CMeshBuilder::SMaterial;
using T = CMeshBuilder;

struct SRgb {
  double r, g, b;
};

// A lit surface that keeps a little light of its own, so it never goes black under the stage
// light.
SMaterial Solid(SRgb c, const std::string& texture = "", double shine = 0.3) {
  return {c.r, c.g, c.b, 1.0, 16.0, shine, shine, shine, c.r * 0.25, c.g * 0.25, c.b * 0.25, texture};
}

// A surface that is only light: glows, shots and the sky.
SMaterial Light(SRgb c, const std::string& texture, double alpha = 1.0) {
  return {0.0, 0.0, 0.0, alpha, 1.0, 0.0, 0.0, 0.0, c.r, c.g, c.b, texture};
}

std::string Prefix(int nStage) { return "St" + std::to_string(nStage); }

// A flat glow in the x-y plane and the same in the x-z plane, readable from any side.
void CrossedPlates(CMeshBuilder& m, double x0, double y0, double x1, double y1) {
  m.ResetTransform();
  m.AddPlate(x0, y0, x1, y1);
  m.SetTransform(T::RotateX(M_PI / 2));
  m.AddPlate(x0, y0, x1, y1);
  m.ResetTransform();
}

// A glowing eye or engine disc facing the viewer at (x, y).
void Glow(CMeshBuilder& m, SRgb c, double x, double y, double z, double r) {
  m.AddMaterial(Light(c, "Glow.png"));
  m.SetTransform(T::Translate(x, y, z));
  m.AddPlate(-r, -r, r, r);
  m.ResetTransform();
}

// The stages' colours: hull, trim and glow of the enemies, and of the bosses.
struct SLook {
  SRgb hull, trim, glow, boss, bossTrim, bossGlow, shot0, shot1;
};
const SLook kLooks[3] = {
    // Stage 1, a meadow at dawn: olive drones with orange trim, a crimson harvester.
    {{0.55, 0.62, 0.30}, {1.0, 0.55, 0.15}, {1.0, 0.85, 0.3}, {0.80, 0.16, 0.14}, {0.95, 0.80, 0.55},
     {1.0, 0.9, 0.4}, {1.0, 0.55, 0.2}, {1.0, 0.9, 0.35}},
    // Stage 2, the sea at dusk: silver-teal fish and rays, a violet manta.
    {{0.55, 0.75, 0.80}, {0.15, 0.55, 0.65}, {0.4, 1.0, 0.9}, {0.45, 0.22, 0.70}, {0.85, 0.75, 1.0},
     {0.6, 1.0, 1.0}, {0.3, 1.0, 0.85}, {1.0, 0.45, 0.85}},
    // Stage 3, a city at night: black and magenta spikes, a golden citadel.
    {{0.22, 0.20, 0.30}, {0.95, 0.20, 0.70}, {1.0, 0.4, 0.9}, {0.85, 0.66, 0.22}, {0.35, 0.30, 0.45},
     {1.0, 0.3, 0.3}, {1.0, 0.35, 0.9}, {0.45, 0.7, 1.0}},
};

// A tree: a trunk and two cones of foliage, standing on y = 0.
void Tree(CMeshBuilder& m, int trunk, int leaves, double x, double z, double h) {
  m.UseMaterial(trunk);
  m.SetTransform(T::Then(T::RotateZ(M_PI / 2), T::Translate(x, 0, z)));
  m.AddFrustumX(0, h * 0.35, 3, 2.5, 5);
  m.UseMaterial(leaves);
  m.AddFrustumX(h * 0.3, h * 0.75, h * 0.28, 0, 6);
  m.AddFrustumX(h * 0.55, h, h * 0.2, 0, 6);
  m.ResetTransform();
}

// A block building standing on y = 0, optionally with a pitched roof.
void Building(CMeshBuilder& m, int wall, int roof, double x, double z, double w, double h, double d, bool pitched) {
  m.UseMaterial(wall);
  m.AddBox({x, h / 2, z}, {w / 2, h / 2, d / 2});
  if (roof < 0) return;
  m.UseMaterial(roof);
  if (pitched) {
    m.SetTransform(T::Translate(x, h, z));
    m.AddExtrusion({{-w / 2 - 3, 0}, {w / 2 + 3, 0}, {0, h * 0.4}}, d / 2 + 2);
    m.ResetTransform();
  } else {
    m.AddBox({x, h + 1.5, z}, {w / 2 + 1, 1.5, d / 2 + 1});
  }
}

}  // namespace

CMeshBuilder CFirstStagesMeshes::BackBall(int nStage) {
  CMeshBuilder m;
  m.AddMaterial(Light({1, 1, 1}, Prefix(nStage) + "Sky.png"));
  m.AddSphere(4000, 8, 16, true);
  return m;
}

CMeshBuilder CFirstStagesMeshes::Chip(int nStage, int nKind) {
  CMeshBuilder m;
  const std::string texture = Prefix(nStage) + "Chip" + std::to_string(nKind) + ".png";
  m.AddMaterial(Solid({1, 1, 1}, texture, 0.05));
  m.AddBox({0, -4, 0}, {128, 4, 128});
  switch (nStage) {
    case 1: {
      const int trunk = m.AddMaterial(Solid({0.45, 0.30, 0.18}));
      const int leaves = m.AddMaterial(Solid({0.25, 0.55, 0.20}));
      const int wall = m.AddMaterial(Solid({0.95, 0.92, 0.82}, "Panel.png"));
      const int roof = m.AddMaterial(Solid({0.75, 0.25, 0.18}));
      if (nKind == 0) {
        Tree(m, trunk, leaves, -70, -40, 60), Tree(m, trunk, leaves, 40, 70, 44), Tree(m, trunk, leaves, 90, -80, 52);
      } else if (nKind == 2) {
        for (int i = 0; i < 4; ++i) Tree(m, trunk, leaves, -96 + 64 * i, -60, 40 + 6 * (i % 2));
        Building(m, wall, roof, 60, 60, 50, 30, 36, true);
      } else if (nKind == 3) {
        // The school: a long two-storey wing, a clock tower and its yard's trees.
        const int clock = m.AddMaterial(Light({1.0, 0.95, 0.8}, "Glow.png"));
        Building(m, wall, roof, -10, -30, 180, 48, 52, false);
        Building(m, wall, roof, 70, 30, 36, 90, 36, true);
        m.UseMaterial(clock);
        m.SetTransform(T::Translate(70, 70, 48.5));
        m.AddPlate(-9, -9, 9, 9);
        m.ResetTransform();
        Tree(m, trunk, leaves, -90, 70, 50), Tree(m, trunk, leaves, -40, 80, 42);
      }
      break;
    }
    case 2: {
      const int rock = m.AddMaterial(Solid({0.35, 0.32, 0.36}));
      const int white = m.AddMaterial(Solid({0.95, 0.95, 1.0}, "Panel.png"));
      if (nKind == 2) {
        m.UseMaterial(rock);
        m.SetTransform(T::Then(T::Scale(50, 24, 40), T::Translate(-40, 0, 20)));
        m.AddSphere(1.0, 3, 6);
        m.SetTransform(T::Then(T::Scale(30, 36, 30), T::Translate(60, 0, -50)));
        m.AddSphere(1.0, 3, 5);
        m.ResetTransform();
      } else if (nKind == 3) {
        // A lighthouse on its rock.
        m.UseMaterial(rock);
        m.SetTransform(T::Then(T::Scale(60, 20, 60), T::Translate(0, 0, 0)));
        m.AddSphere(1.0, 3, 7);
        m.UseMaterial(white);
        m.SetTransform(T::Then(T::RotateZ(M_PI / 2), T::Translate(0, 10, 0)));
        m.AddFrustumX(0, 110, 16, 10, 8);
        m.ResetTransform();
        Glow(m, {1.0, 0.85, 0.5}, 0, 124, 0, 22);
      }
      break;
    }
    default: {
      const int dark = m.AddMaterial(Solid({0.18, 0.18, 0.26}, "Panel.png"));
      const int neon = m.AddMaterial(Light({1.0, 0.3, 0.8}, "Band.png"));
      const int cyan = m.AddMaterial(Light({0.3, 0.8, 1.0}, "Band.png"));
      if (nKind == 1) {
        Building(m, dark, neon, -60, -50, 70, 90, 70, false);
        Building(m, dark, cyan, 50, 40, 80, 60, 60, false);
      } else if (nKind == 2) {
        Building(m, dark, cyan, 0, 0, 60, 200, 60, false);
        m.UseMaterial(neon);
        m.SetTransform(T::Translate(0, 120, 30.5));
        m.AddPlate(-26, -4, 26, 4);
        m.ResetTransform();
      } else if (nKind == 3) {
        Building(m, dark, neon, -80, 70, 40, 40, 40, false);
      }
      break;
    }
  }
  return m;
}

// Three enemy kinds per stage: a small fast one, a middle one that stops to fire, and a heavy
// one. Noses point to -x, toward the heroine who flies in from the left.
CMeshBuilder CFirstStagesMeshes::Enemy(int nStage, int nKind) {
  const SLook& look = kLooks[nStage - 1];
  CMeshBuilder m;
  const int hull = m.AddMaterial(Solid(look.hull, "Panel.png", 0.4));
  const int trim = m.AddMaterial(Solid(look.trim));
  m.UseMaterial(hull);
  switch (nStage * 10 + nKind) {
    case 10:  // dart: an arrowhead with swept wings
      m.SetTransform(T::Scale(-1, 1, 1));
      m.AddFrustumX(-10, 14, 4, 0, 6);
      m.UseMaterial(trim);
      m.AddExtrusion({{6, 0}, {-10, 14}, {-14, 14}, {-8, 0}, {-14, -14}, {-10, -14}}, 1.2);
      m.ResetTransform();
      Glow(m, look.glow, 12, 0, 0, 5);
      break;
    case 11:  // pod: a ball in a ring
      m.SetTransform(T::Scale(14, 14, 14));
      m.AddSphere(1.0, 4, 8);
      m.UseMaterial(trim);
      m.SetTransform(T::Identity());
      m.AddRing(16, 22, 0, 2 * M_PI, 12);
      Glow(m, look.glow, -6, 0, 14, 6);
      break;
    case 12:  // tractor: a boxy walker with a cannon
      m.AddBox({0, 0, 0}, {18, 10, 12});
      m.UseMaterial(trim);
      m.AddBox({-10, -14, 0}, {5, 5, 14});
      m.AddBox({10, -14, 0}, {5, 5, 14});
      m.SetTransform(T::Scale(-1, 1, 1));
      m.AddFrustumX(10, 34, 4, 3, 6);
      m.ResetTransform();
      Glow(m, look.glow, -18, 4, 12.5, 4);
      break;
    case 20:  // flying fish: a slim body and long fins
      m.SetTransform(T::Scale(-1, 1, 1));
      m.AddFrustumX(-16, 6, 3, 5, 6, 1.0, 0.6);
      m.AddFrustumX(6, 18, 5, 0, 6, 1.0, 0.6);
      m.UseMaterial(trim);
      m.AddExtrusion({{4, 3}, {-8, 20}, {-14, 18}, {-6, 3}}, 0.8);
      m.AddExtrusion({{4, -3}, {-8, -20}, {-14, -18}, {-6, -3}}, 0.8);
      m.AddExtrusion({{-16, 0}, {-26, 9}, {-24, 0}, {-26, -9}}, 0.8);
      m.ResetTransform();
      Glow(m, look.glow, -14, 1, 3.5, 3);
      break;
    case 21:  // ray: a flat diamond with a tail
      m.AddExtrusion({{-22, 0}, {0, 24}, {14, 0}, {0, -24}}, 3);
      m.UseMaterial(trim);
      m.SetTransform(T::Translate(0, 0, 3.2));
      m.AddExtrusion({{-14, 0}, {0, 12}, {8, 0}, {0, -12}}, 0.5);
      m.ResetTransform();
      m.AddFrustumX(12, 40, 2, 0, 4);
      Glow(m, look.glow, -10, 0, 4.5, 5);
      break;
    case 22:  // shell: a spiral cone, heavy
      m.SetTransform(T::Scale(-1, 1, 1));
      m.AddFrustumX(-20, 4, 20, 14, 8);
      m.UseMaterial(trim);
      m.AddFrustumX(4, 22, 14, 0, 8);
      m.ResetTransform();
      Glow(m, look.glow, -22, 0, 0, 9);
      break;
    case 30:  // needle: two long spikes crossed
      m.SetTransform(T::Scale(-1, 1, 1));
      m.AddFrustumX(-14, 20, 3, 0, 4);
      m.UseMaterial(trim);
      m.SetTransform(T::Then(T::RotateZ(M_PI / 2), T::Scale(-1, 1, 1)));
      m.AddFrustumX(-16, 16, 1.5, 1.5, 4);
      m.ResetTransform();
      Glow(m, look.glow, 8, 0, 2, 6);
      break;
    case 31:  // star: a spiked ball
      m.SetTransform(T::Scale(12, 12, 12));
      m.AddSphere(1.0, 3, 6);
      m.UseMaterial(trim);
      for (int k = 0; k < 6; ++k) {
        m.SetTransform(T::RotateZ(M_PI / 3 * k));
        m.AddFrustumX(10, 26, 4, 0, 4);
      }
      m.ResetTransform();
      Glow(m, look.glow, 0, 0, 12.5, 6);
      break;
    default:  // shrine: a block turret with two barrels
      m.AddBox({0, 0, 0}, {16, 16, 16});
      m.UseMaterial(trim);
      for (int side = -1; side <= 1; side += 2) {
        m.SetTransform(T::Then(T::Scale(-1, 1, 1), T::Translate(0, 8.0 * side, 0)));
        m.AddFrustumX(14, 32, 3, 3, 5);
      }
      m.ResetTransform();
      m.AddBox({0, 0, 0}, {10, 20, 10});
      Glow(m, look.glow, -16.5, 0, 0, 7);
      break;
  }
  return m;
}

// Shot kind 0 is a round bullet, kind 1 a longer needle; both pure light.
CMeshBuilder CFirstStagesMeshes::Shot(int nStage, int nKind) {
  const SLook& look = kLooks[nStage - 1];
  CMeshBuilder m;
  if (nKind == 0) {
    m.AddMaterial(Light(look.shot0, "Glow.png"));
    CrossedPlates(m, -9, -9, 9, 9);
    m.AddMaterial(Light({1, 1, 1}, "Glow.png"));
    CrossedPlates(m, -4, -4, 4, 4);
  } else {
    m.AddMaterial(Light(look.shot1, "Glow.png"));
    CrossedPlates(m, -16, -5, 16, 5);
    m.AddMaterial(Light({1, 1, 1}, "Glow.png"));
    CrossedPlates(m, -8, -2, 8, 2);
  }
  return m;
}

CMeshBuilder CFirstStagesMeshes::MidBoss(int nStage) {
  const SLook& look = kLooks[nStage - 1];
  CMeshBuilder m;
  const int hull = m.AddMaterial(Solid(look.boss, "Panel.png", 0.5));
  const int trim = m.AddMaterial(Solid(look.bossTrim));
  m.UseMaterial(hull);
  if (nStage == 1) {
    // A rotor carrier: a fat body under two rotor discs.
    m.SetTransform(T::Scale(-1, 1, 1));
    m.AddFrustumX(-40, 20, 22, 26, 8);
    m.AddFrustumX(20, 46, 26, 8, 8);
    m.ResetTransform();
    m.UseMaterial(trim);
    for (int side = -1; side <= 1; side += 2) {
      m.SetTransform(T::Then(T::RotateX(M_PI / 2), T::Translate(18.0 * side, 34, 0)));
      m.AddRing(0, 34, 0, 2 * M_PI, 10);
      m.SetTransform(T::Then(T::RotateX(-M_PI / 2), T::Translate(18.0 * side, 34, 0)));
      m.AddRing(0, 34, 0, 2 * M_PI, 10);
    }
    m.ResetTransform();
    Glow(m, look.bossGlow, -30, 0, 24, 10);
  } else if (nStage == 2) {
    // A whale-shaped submarine with a conning tower.
    m.SetTransform(T::Scale(-1, 1, 1));
    m.AddFrustumX(-60, 30, 20, 26, 10, 1.0, 0.8);
    m.AddFrustumX(30, 60, 26, 6, 10, 1.0, 0.8);
    m.ResetTransform();
    m.UseMaterial(trim);
    m.AddBox({0, 30, 0}, {14, 10, 6});
    m.AddExtrusion({{50, 0}, {74, 24}, {78, 24}, {68, 0}, {78, -24}, {74, -24}}, 2);
    Glow(m, look.bossGlow, -50, 4, 18, 8);
    Glow(m, look.bossGlow, -20, 4, 22, 6);
  } else {
    // A lantern drone: an octahedron in a cage of bars.
    m.SetTransform(T::Scale(34, 44, 34));
    m.AddSphere(1.0, 2, 4);
    m.UseMaterial(trim);
    for (int k = 0; k < 4; ++k) {
      m.SetTransform(T::RotateY(M_PI / 2 * k + M_PI / 4));
      m.AddBox({40, 0, 0}, {3, 50, 3});
    }
    m.ResetTransform();
    Glow(m, look.bossGlow, 0, 0, 30, 16);
  }
  return m;
}

CMeshBuilder CFirstStagesMeshes::Boss(int nStage) {
  const SLook& look = kLooks[nStage - 1];
  CMeshBuilder m;
  const int hull = m.AddMaterial(Solid(look.boss, "Panel.png", 0.5));
  const int trim = m.AddMaterial(Solid(look.bossTrim));
  m.UseMaterial(hull);
  if (nStage == 1) {
    // The harvester: a broad hull, a row of reaping blades in front, two smoke stacks.
    m.AddBox({10, 0, 0}, {60, 26, 30});
    m.AddBox({40, 34, 0}, {22, 10, 24});
    m.UseMaterial(trim);
    for (int i = 0; i < 5; ++i) {
      m.SetTransform(T::Translate(-52, -24 + 12 * i, 0));
      m.AddExtrusion({{0, -4}, {-30, 0}, {0, 4}}, 26);
    }
    m.ResetTransform();
    for (int side = -1; side <= 1; side += 2) {
      m.SetTransform(T::Then(T::RotateZ(M_PI / 2), T::Translate(50, 20, 14.0 * side)));
      m.AddFrustumX(0, 40, 6, 7, 6);
    }
    m.ResetTransform();
    Glow(m, look.bossGlow, -40, 16, 30.5, 9);
    Glow(m, look.bossGlow, -40, -16, 30.5, 9);
  } else if (nStage == 2) {
    // The manta: wide wings, a long tail, glowing gill slits.
    m.AddExtrusion({{-70, 0}, {-20, 36}, {30, 110}, {60, 100}, {40, 20}, {50, 0},
                    {40, -20}, {60, -100}, {30, -110}, {-20, -36}}, 8);
    m.UseMaterial(trim);
    m.AddFrustumX(40, 150, 6, 0, 5);
    m.SetTransform(T::Scale(1, 1, 1.4));
    m.AddFrustumX(-76, -40, 0.1, 14, 6);
    m.ResetTransform();
    for (int i = 0; i < 3; ++i) {
      Glow(m, look.bossGlow, -10 + 12 * i, 30, 8.5, 5);
      Glow(m, look.bossGlow, -10 + 12 * i, -30, 8.5, 5);
    }
  } else {
    // The citadel: a stepped tower with a crown of spikes and a red eye.
    m.AddBox({0, -30, 0}, {60, 30, 40});
    m.AddBox({0, 20, 0}, {40, 24, 30});
    m.AddBox({0, 56, 0}, {22, 14, 20});
    m.UseMaterial(trim);
    for (int k = 0; k < 5; ++k) {
      m.SetTransform(T::Then(T::RotateZ(M_PI / 2 + (k - 2) * 0.35), T::Translate(0, 68, 0)));
      m.AddFrustumX(0, 34, 5, 0, 4);
    }
    m.ResetTransform();
    for (int side = -1; side <= 1; side += 2) {
      m.SetTransform(T::Then(T::Scale(-1, 1, 1), T::Translate(-40, -34, 22.0 * side)));
      m.AddFrustumX(20, 60, 6, 5, 6);
    }
    m.ResetTransform();
    Glow(m, look.bossGlow, -40.5, 20, 0, 14);
    Glow(m, look.bossGlow, 0, 20, 30.5, 12);
  }
  return m;
}

int CFirstStagesMeshes::Write(int nStage, const std::string& strFolder) {
  const std::string stage = "stage " + std::to_string(nStage);
  if (!CXFileWriter::Write(strFolder + "/BackBall.x", BackBall(nStage), "The sky ball of " + stage + ", inward."))
    return 0;
  for (int k = 0; k < 4; ++k)
    if (!CXFileWriter::Write(strFolder + "/Chip" + std::to_string(k) + ".x", Chip(nStage, k),
                             "A ground chip of " + stage + ", 256 x 256 in y = 0."))
      return 0;
  for (int k = 0; k < 3; ++k)
    if (!CXFileWriter::Write(strFolder + "/Enemy" + std::to_string(k) + ".x", Enemy(nStage, k),
                             "An enemy of " + stage + ", nose to -x."))
      return 0;
  for (int k = 0; k < 2; ++k)
    if (!CXFileWriter::Write(strFolder + "/Shot" + std::to_string(k) + ".x", Shot(nStage, k),
                             "An enemy shot of " + stage + "."))
      return 0;
  return CXFileWriter::Write(strFolder + "/MBoss.x", MidBoss(nStage), "The mid-boss of " + stage + ".") &&
                 CXFileWriter::Write(strFolder + "/Boss.x", Boss(nStage), "The boss of " + stage + ".")
             ? 1
             : 0;
}
