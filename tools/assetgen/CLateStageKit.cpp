/*
 * Builds pictures, meshes and sound files from a few parameters, so that stages differ by the
 * colours, sizes and seeds passed in. The picture functions paint a fresh canvas from back to
 * front, and the mesh functions fill a fresh CMeshBuilder by choosing a material and a transform
 * and then adding shapes under them. Both return their result by value, and the Write functions
 * then put such results on disk. No state is shared between calls; randomness comes from a
 * generator made inside each call.
 */
#include "CLateStageKit.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "CLettering.h"
#include "CMusicScore.h"
#include "COggWriter.h"
#include "CPngWriter.h"
#include "CXFileWriter.h"

namespace {

using T = CMeshBuilder;
using SMaterial = CMeshBuilder::SMaterial;
using SColor = CCanvas::SColor;

// A small generator of its own, so that each picture depends only on its seed.
class CRandom {
 public:
  // The multiplication spreads neighbouring seeds far apart, and the added 1 keeps seed 0 from
  // starting at state 0.
  explicit CRandom(unsigned nSeed) : m_nState(nSeed * 2654435761u + 1u) {}
  // Returns a value from 0 up to but not including 1: the shift leaves 24 bits, so the largest
  // result is 16777215 / 16777216. The low 8 bits are dropped because they repeat quickly in a
  // generator of this kind.
  double Next() {
    m_nState = m_nState * 1664525u + 1013904223u;
    return (m_nState >> 8) / 16777216.0;
  }

 private:
  // Exactly 32 bits wide, since the generator relies on unsigned wrap-round at 2^32.
  uint32_t m_nState;
};

// A lit surface that also gives off a quarter of its own colour, so that sides turned away from
// the lamps do not go black.
SMaterial Solid(SColor c, const char* texture = "", double shine = 0.3) {
  return {c.r, c.g, c.b, 1.0, 16.0, shine, shine, shine, c.r * 0.25, c.g * 0.25, c.b * 0.25, texture};
}
// The reverse of Solid: no reflected colour at all, only emitted colour, so it looks the same
// under any lamp.
SMaterial Light(SColor c, const char* texture = "Glow.png", double alpha = 1.0) {
  return {0.0, 0.0, 0.0, alpha, 1.0, 0.0, 0.0, 0.0, c.r, c.g, c.b, texture};
}

}  // namespace

// Stars and clouds draw from one generator in turn, so another nStars also moves the clouds for
// the same seed.
CCanvas CLateStageKit::Sky(SColor zenith, SColor horizon, SColor nadir, int nStars, SColor cloud, unsigned nSeed) {
  CCanvas canvas(512, 256);
  canvas.Shade(0, 0, 512, 256, [&](float, float y) {
    const float t = y / 256.0f;
    // The power above 1 holds the zenith colour longer: at row 64, t is 0.25 and 0.5^1.6 gives
    // 0.33, a third of the way to the horizon colour. Below the horizon the power under 1 does the
    // opposite, with 0.66 at row 192. Both halves meet in the pure horizon colour at row 128.
    if (t < 0.5f) return CCanvas::Mix(zenith, horizon, std::pow(t * 2.0f, 1.6f));
    return CCanvas::Mix(horizon, nadir, std::pow((t - 0.5f) * 2.0f, 0.6f));
  }, CCanvas::BLEND_REPLACE);
  CRandom random(nSeed);
  for (int i = 0; i < nStars; ++i) {
    // Rows stop at 110, a little above the horizon at row 128. Each draw has a declaration or call
    // to itself, which fixes their order and so the picture.
    const float x = static_cast<float>(random.Next() * 512), y = static_cast<float>(random.Next() * 110);
    const float size = static_cast<float>(0.5 + random.Next() * 1.1);
    canvas.FillCircle(x, y, size, {1.0f, 1.0f, 0.95f, static_cast<float>(0.5 + random.Next() * 0.5)});
  }
  if (cloud.a > 0.0f) {
    // Long flat clouds just above the horizon; the texture wraps round, so they stay in 0..512.
    for (int i = 0; i < 14; ++i) {
      const float x = static_cast<float>(20 + random.Next() * 472), y = static_cast<float>(96 + random.Next() * 26);
      const float w = static_cast<float>(30 + random.Next() * 50), h = static_cast<float>(3 + random.Next() * 5);
      // The box only bounds the work; the lambda cuts an ellipse with half axes w and h out of it.
      canvas.FillShape(x - w, y - h, x + w, y + h, [=](float px, float py) {
        const float dx = (px - x) / w, dy = (py - y) / h;
        return dx * dx + dy * dy < 1.0f;
      }, {cloud.r, cloud.g, cloud.b, cloud.a * static_cast<float>(0.5 + random.Next() * 0.5)});
    }
  }
  return canvas;
}

// The tile is laid side by side with itself, so most patterns are spaced to carry on across its
// edges.
CCanvas CLateStageKit::Tile(ETile eTile, SColor base, SColor line, unsigned nSeed) {
  CCanvas canvas(128, 128, base);
  CRandom random(nSeed);
  // Flecks first, so that the lines lie over them.
  for (int i = 0; i < 90; ++i) {
    const float x = static_cast<float>(random.Next() * 128), y = static_cast<float>(random.Next() * 128);
    const float k = static_cast<float>(0.8 + random.Next() * 0.3);
    canvas.FillCircle(x, y, static_cast<float>(1 + random.Next() * 2.5), {base.r * k, base.g * k, base.b * k, 1.0f});
  }
  switch (eTile) {
    case TILE_FIELD:
      // Lines at 16, 48, 80 and 112 leave 32 between the last one and the first of the next tile,
      // the same as inside.
      for (int i = 0; i < 4; ++i) canvas.StrokeLine(0, 16.0f + 32 * i, 128, 16.0f + 32 * i, 3, line);
      break;
    case TILE_ROAD:
      canvas.FillRect(0, 40, 128, 48, {line.r * 0.3f, line.g * 0.3f, line.b * 0.3f, 1.0f});
      // Dashes of 18 with gaps of 14: the last ends at 120 and the next tile starts its first at
      // 6, which is again a gap of 14.
      for (int i = 0; i < 4; ++i) canvas.FillRect(6 + 32 * i, 62, 18, 4, line);
      canvas.FillRect(0, 40, 128, 3, line);
      canvas.FillRect(0, 85, 128, 3, line);
      break;
    case TILE_ROOF:
      // Runs to 4 inclusive, so both edges carry a line; each tile shows half of it and two
      // neighbours make it whole.
      for (int i = 0; i <= 4; ++i) {
        canvas.StrokeLine(0, 32.0f * i, 128, 32.0f * i, 2, line);
        canvas.StrokeLine(32.0f * i, 0, 32.0f * i, 128, 2, line);
      }
      break;
    case TILE_STONE:
      for (int row = 0; row < 4; ++row) {
        canvas.StrokeLine(0, 32.0f * row, 128, 32.0f * row, 2.5f, line);
        for (int col = 0; col < 3; ++col) {
          // Odd rows shift by half a stone: joints stand at 0, 48 and 96 in even rows and at 24,
          // 72 and 120 in odd ones.
          const float x = 48.0f * col + (row % 2) * 24.0f;
          canvas.StrokeLine(x, 32.0f * row, x, 32.0f * row + 32, 2.5f, line);
        }
      }
      break;
    case TILE_CIRCUIT:
      canvas.StrokeLine(0, 64, 128, 64, 2, line);
      canvas.StrokeLine(64, 0, 64, 128, 2, line);
      canvas.StrokeLine(16, 0, 16, 40, 1.5f, line);
      canvas.StrokeLine(16, 40, 40, 64, 1.5f, line);
      canvas.StrokeLine(88, 64, 112, 88, 1.5f, line);
      canvas.StrokeLine(112, 88, 112, 128, 1.5f, line);
      canvas.FillCircle(64, 64, 5, line);
      canvas.FillCircle(16, 0, 3, line);
      canvas.FillCircle(112, 128, 3, line);
      break;
    case TILE_WATER:
      for (int i = 0; i < 8; ++i) {
        // A start below 96 plus a length of 24 ends before 128, so no ripple is cut at the tile's
        // edge.
        const float y = static_cast<float>(8 + 16 * i), x = static_cast<float>(random.Next() * 96);
        canvas.StrokeLine(x, y, x + 24, y, 1.5f, line);
      }
      break;
  }
  return canvas;
}

CMeshBuilder CLateStageKit::Ball(double radius, const std::string& strTexture) {
  CMeshBuilder m;
  // The sky is light of its own: no lamp of the stage should darken one side of it.
  m.AddMaterial({0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, strTexture});
  // The stage turns its balls by -pi/2 about x before their own pose, as for balls made with
  // their zenith along +z: the sphere's pole goes there, so that the sky stands upright.
  m.SetTransform(T::RotateX(M_PI / 2));
  // The last argument turns the faces inward, since the sky is seen from inside the ball.
  m.AddSphere(radius, 12, 24, true);
  m.ResetTransform();
  return m;
}

CMeshBuilder CLateStageKit::Chip(double w, double d, const std::string& strTexture, double height, SColor block) {
  CMeshBuilder m;
  m.AddMaterial({0.85, 0.85, 0.85, 1.0, 4.0, 0.1, 0.1, 0.1, 0.35, 0.35, 0.35, strTexture});
  // The plate in x-y facing +z, turned to lie in x-z facing +y.
  m.SetTransform(T::RotateX(-M_PI / 2));
  // The turn takes +y of the plate to -z, so the top of the picture lies at the far edge, away
  // from the viewer.
  m.AddPlate(-w / 2, -d / 2, w / 2, d / 2);
  m.ResetTransform();
  if (height > 0.0) {
    m.AddMaterial(Solid(block, "Panel.png", 0.15));
    // Centre and half sizes: lifting the centre by half the height sets the foot on y = 0. A chip
    // 100 wide with height 40 gets a block 60 wide from y = 0 to 40. The transform must be reset
    // first, or the block would lie on its side.
    m.AddBox({0, height / 2, 0}, {w * 0.3, height / 2, d * 0.3});
  }
  return m;
}

// Every measure is a multiple of s, so a hull scales as a whole. SetTransform replaces the
// transform before it and holds for all later shapes, so a part in plain axes needs a reset first.
CMeshBuilder CLateStageKit::Hull(EHull eHull, double s, SColor body, SColor trim, SColor glow) {
  CMeshBuilder m;
  // All three materials are added up front, so each case has to pick one with UseMaterial before
  // its first shape.
  const int nBody = m.AddMaterial(Solid(body, "Panel.png", 0.5));
  const int nTrim = m.AddMaterial(Solid(trim, "Edge.png", 0.4));
  const int nGlow = m.AddMaterial(Light(glow));
  switch (eHull) {
    case HULL_DART:  // a small arrowhead with swept fins
      m.UseMaterial(nBody);
      m.AddFrustumX(-s, s * 0.4, 0.0, s * 0.35, 6, 1.0, 0.7);
      // Starts with the radius and side count at which the nose cone ended, so that the two parts
      // join without a step.
      m.AddFrustumX(s * 0.4, s * 0.7, s * 0.35, s * 0.2, 6, 1.0, 0.7);
      m.UseMaterial(nTrim);
      // each fin a convex outline of its own, counter-clockwise
      m.AddExtrusion({{-s * 0.2, s * 0.1}, {s * 0.5, s * 0.1}, {s * 0.8, s * 0.75}, {s * 0.7, s * 0.75}}, s * 0.06);
      // The first fin mirrored in y. Mirroring reverses the winding, so the points are listed in
      // the opposite order to stay counter-clockwise.
      m.AddExtrusion({{-s * 0.2, -s * 0.1}, {s * 0.7, -s * 0.75}, {s * 0.8, -s * 0.75}, {s * 0.5, -s * 0.1}}, s * 0.06);
      m.UseMaterial(nGlow);
      m.AddFrustumX(s * 0.7, s * 0.9, s * 0.2, s * 0.05, 6);
      break;
    case HULL_DISC:  // a flat saucer with a glowing eye
      m.UseMaterial(nBody);
      m.SetTransform(T::Scale(1.0, 1.0, 0.35));
      m.AddSphere(s, 5, 12);
      m.UseMaterial(nTrim);
      // Back to full scale, or the flattening meant for the body would also squash what follows.
      // The ring starts at 0.95 s, inside the rim at s, so no gap shows.
      m.SetTransform(T::Scale(1.0, 1.0, 1.0));
      m.AddRing(s * 0.95, s * 1.25, 0, 2 * M_PI, 16);
      m.UseMaterial(nGlow);
      m.SetTransform(T::Translate(-s * 0.55, 0, 0));
      m.AddSphere(s * 0.3, 4, 8);
      break;
    case HULL_CRAB:  // a squat body with two forward claws
      m.UseMaterial(nBody);
      m.AddBox({0, 0, 0}, {s * 0.55, s * 0.4, s * 0.3});
      m.UseMaterial(nTrim);
      for (int side = -1; side <= 1; side += 2) {
        m.SetTransform(T::Translate(0, side * s * 0.55, 0));
        m.AddFrustumX(-s * 1.1, s * 0.3, s * 0.05, s * 0.18, 5);
      }
      m.ResetTransform();
      m.UseMaterial(nGlow);
      // Its front reaches -0.60 s while the body ends at -0.55 s, so the light stands out instead
      // of being buried.
      m.AddBox({-s * 0.56, 0, s * 0.1}, {s * 0.04, s * 0.22, s * 0.08});
      break;
    case HULL_SPINDLE:  // a long double cone with a ring round its waist
      m.UseMaterial(nBody);
      m.AddFrustumX(-s, 0, 0.0, s * 0.3, 8);
      m.AddFrustumX(0, s, s * 0.3, 0.0, 8);
      m.UseMaterial(nTrim);
      // Turns the ring to face along x, so that it circles the long axis; its inner radius of 0.35
      // s clears the waist of 0.3 s.
      m.SetTransform(T::RotateY(M_PI / 2));
      m.AddRing(s * 0.35, s * 0.55, 0, 2 * M_PI, 12);
      m.ResetTransform();
      m.UseMaterial(nGlow);
      m.AddSphere(s * 0.16, 4, 8);
      break;
    case HULL_FORTRESS:  // a heavy block with turrets and a glowing core
      m.UseMaterial(nBody);
      m.AddBox({0, 0, 0}, {s * 0.7, s * 0.5, s * 0.35});
      m.AddFrustumX(-s * 1.0, -s * 0.7, s * 0.2, s * 0.45, 6);
      m.UseMaterial(nTrim);
      for (int side = -1; side <= 1; side += 2) {
        // Centred at 0.62 s with a half width of 0.12 s, the side block begins at 0.50 s, just
        // where the main block ends.
        m.AddBox({s * 0.2, side * s * 0.62, 0}, {s * 0.45, s * 0.12, s * 0.25});
        m.SetTransform(T::Translate(-s * 0.2, side * s * 0.62, 0));
        m.AddFrustumX(-s * 0.8, -s * 0.25, s * 0.05, s * 0.08, 5);
        m.ResetTransform();
      }
      m.UseMaterial(nGlow);
      m.AddBox({-s * 0.72, 0, 0}, {s * 0.04, s * 0.2, s * 0.2});
      break;
    case HULL_KNIGHT:  // an upright figure: torso, shoulders, a lance toward the player
      m.UseMaterial(nBody);
      m.AddBox({0, 0, 0}, {s * 0.3, s * 0.6, s * 0.25});
      m.SetTransform(T::Translate(0, s * 0.78, 0));
      m.AddSphere(s * 0.2, 4, 8);
      m.ResetTransform();
      m.UseMaterial(nTrim);
      m.AddBox({0, s * 0.5, 0}, {s * 0.35, s * 0.12, s * 0.5});
      m.SetTransform(T::Translate(0, s * 0.2, s * 0.45));
      m.AddFrustumX(-s * 1.3, s * 0.2, 0.0, s * 0.08, 5);
      m.ResetTransform();
      m.AddExtrusion({{s * 0.3, -s * 0.3}, {s * 0.7, -s * 0.2}, {s * 0.9, s * 0.9}, {s * 0.3, s * 0.5}}, s * 0.05);
      m.UseMaterial(nGlow);
      m.SetTransform(T::Translate(-s * 0.18, s * 0.8, 0));
      // The eye reaches x = -0.25 s, past the head's front at -0.2 s, and so shows on the side of
      // the nose.
      m.AddSphere(s * 0.07, 3, 6);
      m.ResetTransform();
      break;
    case HULL_CROWN:  // a wide ring of spikes round a sphere
      m.UseMaterial(nBody);
      m.AddSphere(s * 0.5, 6, 12);
      m.UseMaterial(nTrim);
      for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        m.SetTransform(T::Then(T::RotateZ(a), T::Translate(0, 0, 0)));
        // The spikes start at 0.45 s, inside the sphere of 0.5 s, which hides their flat bases.
        m.AddFrustumX(s * 0.45, s * 1.1, s * 0.14, 0.0, 4);
      }
      m.ResetTransform();
      m.UseMaterial(nGlow);
      m.SetTransform(T::Translate(-s * 0.42, 0, 0));
      m.AddSphere(s * 0.16, 4, 8);
      m.ResetTransform();
      break;
    case HULL_SHARD:  // a broken crystal: three leaning spikes
      m.UseMaterial(nBody);
      m.AddFrustumX(-s, s * 0.3, 0.0, s * 0.3, 4);
      m.UseMaterial(nTrim);
      // Both side spikes lean by 0.6 radians, about 34 degrees, one each way about z.
      m.SetTransform(T::RotateZ(0.6));
      m.AddFrustumX(-s * 0.6, s * 0.4, 0.0, s * 0.2, 4);
      m.SetTransform(T::RotateZ(-0.6));
      m.AddFrustumX(-s * 0.6, s * 0.4, 0.0, s * 0.2, 4);
      m.ResetTransform();
      m.UseMaterial(nGlow);
      m.AddFrustumX(s * 0.3, s * 0.55, s * 0.3, 0.0, 4);
      break;
  }
  return m;
}

// A coloured ball with a white core of half its radius. Each sphere takes the material added just
// before it, so the order of these calls matters.
CMeshBuilder CLateStageKit::Bullet(double radius, SColor glow) {
  CMeshBuilder m;
  m.AddMaterial(Light(glow));
  m.AddSphere(radius, 4, 8);
  m.AddMaterial(Light({1.0f, 1.0f, 1.0f, 1.0f}));
  m.AddSphere(radius * 0.5, 3, 6);
  return m;
}

// The texts must be UTF-8. Nothing is wrapped or shrunk to fit, so line lengths are up to the
// caller, and if lettering has no open font only the panels appear.
CCanvas CLateStageKit::Caption(CLettering& lettering, const std::string& strLogo, const std::string& strSub,
                               const std::string& strChara, const std::vector<std::string>& aryStory, SColor accent) {
  CCanvas canvas(512, 256);
  const SColor white{1, 1, 1, 1}, shade{0.05f, 0.03f, 0.1f, 0.85f};
  // stage_logo: the stage's number and name.
  lettering.Draw(canvas, strLogo, 256, 58, {52, white, accent, 3.0f, 2.0f, 1}, CLettering::ALIGN_CENTER);
  lettering.Draw(canvas, strSub, 256, 88, {20, accent, shade, 1.5f}, CLettering::ALIGN_CENTER);
  // chara_desc: who flies this stage.
  canvas.FillRoundRect(4, 100, 408, 40, 8, shade);
  canvas.FillRect(12, 104, 6, 32, accent);
  // Centred on y = 120, the middle of the panel that runs from 100 to 140.
  lettering.DrawCentred(canvas, strChara, 30, 120, {22, white, shade, 1.5f}, CLettering::ALIGN_LEFT);
  // story_summ: two or three lines of the story so far.
  canvas.FillRoundRect(4, 148, 504, 104, 10, shade);
  // Baselines fall at 178, 208 and 238; a fourth line would sit at 268, below the 256 rows of the
  // card.
  for (size_t i = 0; i < aryStory.size(); ++i)
    lettering.Draw(canvas, aryStory[i], 20, 178.0f + 30.0f * static_cast<float>(i), {20, white, shade, 1.0f});
  return canvas;
}

int CLateStageKit::WritePng(const std::string& strPath, const CCanvas& canvas) {
  return CPngWriter::Write(strPath, canvas);
}

int CLateStageKit::WriteMesh(const std::string& strPath, const CMeshBuilder& mesh, const std::string& strComment) {
  return CXFileWriter::Write(strPath, mesh, strComment);
}

int CLateStageKit::WriteTune(const std::string& strPath, const CMusicScore& score, int nLoops) {
  // The fixed seed keeps repeated runs of one score alike. A null synth means the rendering failed
  // and is reported as 0, with no file written.
  std::unique_ptr<CSynth> synth = score.Render(22050, nLoops, 4321u);
  if (!synth) return 0;
  synth->Normalize(0.8);
  return COggWriter::Write(strPath, synth->ToPcm16(), 1, 22050, 2.0);
}
