/*
 * Scrolls a background and two star layers from one position and moves a planet with its air on a
 * coordinate of its own. Move advances the scroll position first and the globe second, and counts
 * the frame only if both steps got through. DrawQueue registers the component twice, so Draw runs
 * once per layer: the far pass draws background and globe, the near pass the stars. The lookups in
 * Initialize must come before drawing, since they replace the -1 indexes.
 */
#include "game/backdrops/CGCmpStar2.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

namespace {

constexpr float kScrollSpeed = 1.5f;
constexpr float kGlobeDrift = -0.3f;
// Once the globe's x is no longer above this, its drift is set to 0. From -450 at 0.3 a step that
// takes about 1834 steps.
constexpr float kGlobeStop = -1000.0f;
constexpr float kGlobeSpin = -0.0007f;
constexpr float kGlobeRoll = 0.5f;
constexpr int kAirAlpha = 170;

// A name the screen does not register yields index 0, as every lookup after the lists are read.
int Lookup3DObject(CDGControl* pDG, const char* pszName) {
  const int nIndex = pDG ? pDG->Get3DObjectIndex(pszName) : -1;
  return nIndex < 0 ? 0 : nIndex;
}
int LookupGraphic(CDGControl* pDG, const char* pszName) {
  const int nIndex = pDG ? pDG->GetGraphicIndex(pszName) : -1;
  return nIndex < 0 ? 0 : nIndex;
}

}  // namespace

CGCmpStar2::CGCmpStar2() { ResetStarMembers(); }

CGCmpStar2::~CGCmpStar2() { CGCmpStar2::Release(); }

void CGCmpStar2::ResetStarMembers() {
  m_nBackground = -1;
  m_nStar = -1;
  m_nPlanet = -1;
  m_nAir = -1;
}

int CGCmpStar2::ResetMembers() { return 1; }

int CGCmpStar2::Release() { return CGComponent::Release(); }

int CGCmpStar2::Initialize() {
  if (!CGComponent::Initialize()) return 0;
  m_Globe.Initiailze();
  m_Globe.SetPos(-450.0f, 360.0f, -1050.0f, 0.0f, 0.0f, 0.0f);
  CDGControl* pDG = CDGControl::GetInstance();
  m_nBackground = LookupGraphic(pDG, "Background");
  m_nStar = LookupGraphic(pDG, "Star2");
  m_nPlanet = Lookup3DObject(pDG, "BluePlanet");
  m_nAir = Lookup3DObject(pDG, "air");
  return 1;
}

int CGCmpStar2::Move(DWORD dwElapsed, float fTimeScale) {
  // The scroll speed is set on the first Move instead of in Initialize. If MovePlanet fails, the
  // counter stays at 0 and the speed is simply set again.
  if (m_nFrameCount == 0) m_Coordinate.SetVel(kScrollSpeed, 0.0f, 0.0f);
  m_Coordinate.CaluculateNextState(fTimeScale);
  if (!MovePlanet(dwElapsed, fTimeScale)) return 0;
  CountFrame();
  return 1;
}

int CGCmpStar2::MovePlanet(DWORD /*dwElapsed*/, float fTimeScale) {
  // The chain stops at the first call that fails, so the globe is not advanced from a half-set
  // state. Rotations 3 and 5 are written as fixed positions each frame; only rotation 4 turns by
  // velocity.
  const int bOk = m_Globe.SetVel(0, m_Globe.GetPos(0) > kGlobeStop ? kGlobeDrift : 0.0f) &&
                  m_Globe.SetPos(3, 0.0f) && m_Globe.SetVel(4, fTimeScale * kGlobeSpin) &&
                  m_Globe.SetPos(5, kGlobeRoll) && m_Globe.CaluculateNextState(fTimeScale);
  if (!bOk) {
    WriteErrorLog("CGCmpBackGRP::MovePlanet : 惑星の状態変更に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpStar2::DrawQueue() {
  if (!m_pStage) return 1;
  m_pStage->RegistDrawQueue(LAYER_FAR, this);
  m_pStage->RegistDrawQueue(LAYER_NEAR, this);
  return 1;
}

int CGCmpStar2::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  // The position is cut to whole pixels before it is multiplied, so the star layers move in steps
  // of 2 and 4 pixels: an x of 10.9 gives 10, 20 and 40.
  const int nX = static_cast<int>(GetPos(0));
  const int nY = static_cast<int>(GetPos(1));
  if (nLayer == LAYER_FAR && !pDG->DrawGraphic(m_nBackground, nX, nY, 0xFFFFFFFF, 0.0f)) {
    WriteDebugLog("CGCmpBackGRP::Draw : 背景グラフィックの描画に失敗しました。\n");
    return 0;
  }
  if (nLayer == LAYER_NEAR) {
    if (!pDG->DrawGraphic(m_nStar, 2 * nX, nY, 0xFFFFFFFF, 0.0f)) {
      WriteDebugLog("CGCmpStar2::Draw : 手前の星の描画に失敗しました。\n");
      return 0;
    }
    if (!pDG->DrawGraphic(m_nStar, 4 * nX, nY, 0xFFFFFFFF, 0.0f)) {
      WriteDebugLog("CGCmpStar2::Draw : 最手前の星の描画に失敗しました。\n");
      return 0;
    }
  }
  // Called for both layers, since DrawGlobe itself skips the near one. On the far layer it has to
  // follow the background, which would otherwise be painted over the planet.
  if (!DrawGlobe(dwElapsed, fTimeScale, nLayer)) {
    WriteErrorLog("CGCmpStar2::Draw : 惑星描画に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpStar2::DrawGlobe(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != LAYER_FAR) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  const float fX = m_Globe.GetPos(0);
  const float fY = m_Globe.GetPos(1);
  const float fZ = m_Globe.GetPos(2);
  if (!pDG->Draw3DObject(m_nPlanet, fX, fY, fZ, m_Globe.GetPos(3), m_Globe.GetPos(4), m_Globe.GetPos(5), 255, 1.0f,
                         1.0f, 1.0f, 1.0f)) {
    return 0;
  }
  // The air shares the planet's position but not its rotation. It comes second because, at alpha
  // 170 of 255, it is meant to let the planet show through.
  return pDG->Draw3DObject(m_nAir, fX, fY, fZ, 0.0f, 0.0f, 0.0f, kAirAlpha, 1.0f, 1.0f, 1.0f, 1.0f) ? 1 : 0;
}
