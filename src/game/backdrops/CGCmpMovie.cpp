/*
 * Spawns one picture plate with a random start motion and lets it drift until it has faded or its
 * time is up. Initialize draws the plate and its motion and looks up the 3D object. Move then
 * advances the coordinate that Draw reads, and clears the exist flag at the end. DrawQueue must
 * register the plate for Draw to be reached on its layer.
 */
#include "game/backdrops/CGCmpMovie.h"

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

namespace {

const char* const kPlates[CGCmpMovie::PLATE_COUNT] = {"Movie1", "Movie2", "Movie3", "Movie4", "Movie5"};

// One uniform draw in [fLow, fLow + fRange).
float DrawUniform(float fLow, float fRange) {
  return static_cast<float>(Rand() * static_cast<double>(kRandUnit) * fRange + fLow);
}

}  // namespace

CGCmpMovie::CGCmpMovie() : m_nPlate(0), m_nObject(-1) {}

CGCmpMovie::~CGCmpMovie() { CGCmpMovie::Release(); }

int CGCmpMovie::ResetMembers() { return 1; }

int CGCmpMovie::Release() { return CGCmpScript::Release(); }

int CGCmpMovie::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  // The draws are separate statements because C++ does not fix the order in which call arguments
  // are evaluated; the same random sequence therefore gives the same plate and motion.
  m_nPlate = Rand() % PLATE_COUNT;
  // The second argument is a width, not an upper bound: this gives -4 up to 4, and the depth speed
  // below gives 2 up to 6.
  const float fVx = DrawUniform(-4.0f, 8.0f);
  const float fVy = DrawUniform(0.0f, 8.0f);
  const float fVz = DrawUniform(2.0f, 4.0f);
  const float fVrx = DrawUniform(0.015f, 0.03f);
  const float fVry = DrawUniform(0.015f, 0.03f);
  const float fVrz = DrawUniform(0.015f, 0.03f);
  m_Coordinate.SetVel(fVx, fVy, fVz, fVrx, fVry, fVrz);
  m_Coordinate.SetAcc(1, -0.025f);
  m_Coordinate.SetAlpha(0.5f);
  m_Coordinate.SetAlphaVel(-0.0015f);
  CDGControl* pDG = CDGControl::GetInstance();
  // A plate the screen does not register yields index 0.
  m_nObject = pDG ? pDG->Get3DObjectIndex(kPlates[m_nPlate]) : -1;
  if (m_nObject < 0) m_nObject = 0;
  return 1;
}

int CGCmpMovie::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  if (!m_Coordinate.CaluculateNextState(fTimeScale)) WriteErrorLog("CGCmpMovie::Move : 移動に失敗しました。\n");
  // The frame limit ends the plate even if alpha does not land exactly on 0. At 0.0015 a step, an
  // alpha of 0.5 is used up after about 334 steps, before the limit of 512.
  if (m_nFrameCount >= LIFETIME || GetAlpha() == 0.0f) SetExist(0);
  CountFrame();
  return 1;
}

int CGCmpMovie::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}

int CGCmpMovie::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  return pDG->Draw3DObject(m_nObject, GetPos(0), GetPos(1), GetPos(2), GetPos(3), GetPos(4), GetPos(5), GetAlphaByte(),
                           1.0f, 1.0f, 1.0f, 1.0f)
             ? 1
             : 0;
}
