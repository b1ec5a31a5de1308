/*
 * Steers a moving ground with the stick and sends movie plates into the stage at a steady
 * interval. Initialize lays out the ground and its speed; UpdateState turns the held directions
 * into turning speeds on m_Ground, and MoveScenery applies the motion, wraps the ground by a chip
 * width and calls ThrowMovie.
 */
#include "game/stage6/CGCmpSt6BackBall.h"

#include <new>

#include "foundation/Random.h"
#include "framework/stage/CGStage.h"
#include "game/backdrops/CGCmpMovie.h"
#include "media/DICONTROL.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kMovieZ = -2000.0f;
constexpr float kMovieRange = 384.0f;
constexpr float kTiltSpeed = 0.02f;
constexpr float kTiltStep = 0.002f;

// Subtracting half the range centres the draw on zero: a scaled draw of 0.5 gives 0.5 * 384 - 192
// = 0.
float DrawPlacement() {
  return static_cast<float>(Rand() * static_cast<double>(kRandUnit) * kMovieRange - kMovieRange / 2);
}

}  // namespace

CGCmpSt6BackBall::CGCmpSt6BackBall() = default;

CGCmpSt6BackBall::~CGCmpSt6BackBall() = default;

int CGCmpSt6BackBall::Initialize() {
  if (!CGCmpStageBackBall::Initialize()) return 0;
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f, 0.0f, kHalfPi, 0.0f);
  m_Ground.SetPos(0.0f, 0.0f, 0.0f, 0.0f, kHalfPi, 0.0f);
  m_Ground.SetVel(0, -16.0f);
  SetShiftMode(0);
  SetGroundFog(1500.0f, 15000.0f, 0x00000000);
  return 1;
}

int CGCmpSt6BackBall::IsTickStep(int /*nStep*/) const { return 1; }

int CGCmpSt6BackBall::UpdateState() {
  if (m_nStep != 0) return 1;
  m_bClamp = 1;
  if (!GetJiki()) return 1;
  if (g_DIControl.IsRight()) m_Ground.VelTo(4, kTiltSpeed, kTiltStep, nullptr);
  if (g_DIControl.IsLeft()) m_Ground.VelTo(4, -kTiltSpeed, kTiltStep, nullptr);
  if (g_DIControl.IsUp()) m_Ground.VelTo(5, kTiltSpeed, kTiltStep, nullptr);
  if (g_DIControl.IsDown()) m_Ground.VelTo(5, -kTiltSpeed, kTiltStep, nullptr);
  return 1;
}

int CGCmpSt6BackBall::MoveScenery(DWORD /*dwElapsed*/, float fTimeScale) {
  m_Ground.CaluculateNextState(fTimeScale);
  WrapGround(GetFirstChipWidth(), 1);
  // Event frames 0, 32, 64 and so on match. The stage is tested first because ThrowMovie requests
  // through m_pStage.
  if (m_pStage && GetEventFrame() % MOVIE_INTERVAL == 0) ThrowMovie();
  return 1;
}

int CGCmpSt6BackBall::ThrowMovie() {
  const float fY = DrawPlacement();
  const float fX = DrawPlacement();
  CGCmpMovie* pMovie = new (std::nothrow) CGCmpMovie();
  if (!pMovie) return 0;
  // Until Request succeeds the plate belongs to this method, so either failure deletes it here.
  if (!pMovie->Initialize() || !m_pStage->Request(CGStage::CATEGORY_BACKGROUND, pMovie)) {
    delete pMovie;
    return 0;
  }
  pMovie->SetPos(fX, fY, kMovieZ, 0.0f, 0.0f, 0.0f);
  return 1;
}
