/*
 * Throws a piece of debris in a random direction and lets it tumble until it is spent. Initialize
 * draws all the random values, using polar motion in which velocity 0 is the speed and velocity 1
 * the heading. Move brakes the piece and removes it, and Draw shows the model chosen at the start.
 */
#include "game/objects/CGCmpPiece.h"

#include "foundation/CGLogFile.h"
#include "foundation/Numeric.h"
#include "foundation/Random.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

CGCmpPiece::CGCmpPiece() : m_nPieceIndex(0), m_fScale(1.0f) {}

CGCmpPiece::~CGCmpPiece() { CGCmpPiece::Release(); }

int CGCmpPiece::ResetMembers() { return 1; }

int CGCmpPiece::Release() { return CGCmpScript::Release(); }

int CGCmpPiece::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  if (!SetCoordType(CGCoordinate::XYPOLAR)) {
    WriteErrorLog("CGCmpPiece : 座標系設定に失敗しました。\n");
    return 0;
  }
  // The draws in this order: kind, heading, speed, the three spins, scale.
  m_nPieceIndex = Rand() % PIECE_KINDS;
  SetVel(1, static_cast<float>(2.0 * GetPI() * DrawUnit()));
  SetVel(0, static_cast<float>(1.0 + 4.0 * DrawUnit()));
  for (int nAxis = 3; nAxis < 6; nAxis++) SetVel(nAxis, static_cast<float>(0.05 + 0.1 * DrawUnit()));
  SetAlphaVel(-0.005f);
  m_fScale = static_cast<float>(0.5 + DrawUnit());
  return 1;
}

int CGCmpPiece::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  // Braking alone sets the usual lifetime: a speed of 1 is used up in about 20 frames and a speed
  // of 5 in about 100, well before MAX_FRAMES. Stopping at zero also keeps the piece from running
  // backwards along its heading.
  AddVel(0, -0.05f);
  if (GetVel(0) <= 0.0f) {
    SetExist(0);
  } else {
    if (!CalculateNextState(fTimeScale)) WriteErrorLog("CGCmpPiece::Move : 移動に失敗しました。\n");
    if (GetFrameCount() > MAX_FRAMES || GetAlpha() <= 0.0f) SetExist(0);
  }
  CountFrame();
  return 1;
}

int CGCmpPiece::DrawQueue() {
  if (!m_pStage || !m_pStage->RegistDrawQueue(LAYER_PIECE, this)) {
    WriteErrorLog("CGCmpPiece::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpPiece::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG || nLayer != LAYER_PIECE) return 1;
  const BOOL nCull = pDG->GetCullMode();
  pDG->SetCullMode(0);
  pDG->Draw3DObject(CGCommonResource::Get(CGCommonResource::OBJ_PIECE0 + m_nPieceIndex), GetPos(0), GetPos(1),
                    GetPos(2), GetPos(3), GetPos(4), GetPos(5), GetAlphaByte(), 1.0f, 1.0f, 1.0f, m_fScale);
  pDG->SetCullMode(nCull);
  return 1;
}
