/*
 * Grows and fades a ring until it is invisible and then drops it from the stage. The creator must
 * call Initialize and then SetMode before requesting it, since the mode selects both the motion
 * and the drawing. Move changes scale and alpha, DrawQueue registers the ring for its layer, and
 * Draw renders it there from the current values.
 */
#include "game/objects/CGCmpBlastRing.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

namespace {

// Answers 0 so that a drawing method can log and fail in one return statement.
int DrawFailed() {
  // The ring shares the banner's failure line.
  WriteErrorLog("CGCmpMessage::Draw : 描画に失敗しました\n");
  return 0;
}

}  // namespace

CGCmpBlastRing::CGCmpBlastRing() : m_nMode(MODE_NONE), m_fScale(1.0f) {}

CGCmpBlastRing::~CGCmpBlastRing() { CGCmpBlastRing::Release(); }

int CGCmpBlastRing::ResetMembers() {
  m_nMode = MODE_NONE;
  m_fScale = 1.0f;
  return 1;
}

int CGCmpBlastRing::Release() {
  CGCmpBlastRing::ResetMembers();
  return CGCmpScript::Release();
}

int CGCmpBlastRing::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  SetAlpha(1.0f);
  SetAlphaMode(2);
  m_fScale = 0.5f;
  return 1;
}

int CGCmpBlastRing::SetMode(int nMode) {
  if (nMode != MODE_2D && nMode != MODE_3D) return 0;
  m_nMode = nMode;
  return 1;
}

int CGCmpBlastRing::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (m_nMode == MODE_2D) {
    Move2D();
  } else if (m_nMode == MODE_3D) {
    Move3D();
  } else {
    // A ring whose mode was never set takes itself out on its first Move.
    SetExist(0);
  }
  CountFrame();
  return 1;
}

// The steps are per call and ignore elapsed time. Alpha falls from 1 by 0.01, so the ring lasts
// about 100 moves and its scale grows from 0.5 to about 15.5.
int CGCmpBlastRing::Move2D() {
  m_fScale += 0.15f;
  AddAlpha(-0.01f);
  if (GetAlpha() <= 0.0f) SetExist(0);
  return 1;
}

// Fades three times as fast as the flat ring: after 33 moves about 0.01 of alpha is left and the
// 34th ends it, at a scale of about 3.9.
int CGCmpBlastRing::Move3D() {
  m_fScale += 0.1f;
  AddAlpha(-0.03f);
  if (GetAlpha() <= 0.0f) SetExist(0);
  return 1;
}

int CGCmpBlastRing::DrawQueue() {
  // Having no mode is not an error here; the ring is just not queued, and Move removes it.
  if (m_nMode != MODE_2D && m_nMode != MODE_3D) return 1;
  if (!m_pStage || !m_pStage->RegistDrawQueue(LAYER_RING, this)) {
    WriteErrorLog("CGCmpBlastRing::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGCmpBlastRing::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  // A call for another layer counts as success, so the caller does not take it for a failed draw.
  if (m_nMode == MODE_2D) return nLayer == LAYER_RING ? Draw2D() : 1;
  if (m_nMode == MODE_3D) return nLayer == LAYER_RING ? Draw3D() : 1;
  SetExist(0);
  return 1;
}

int CGCmpBlastRing::Draw2D() {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return DrawFailed();
  int nX = 0;
  int nY = 0;
  // The sprite is placed in screen pixels, so the world position is projected first; its size on
  // screen comes from the scale alone and not from the distance.
  pDG->WorldToScreen(GetPos(0), GetPos(1), GetPos(2), &nX, &nY);
  // The depth mode is saved and put back before the result is checked, so a failed draw does not
  // leave it changed for whatever draws next.
  const int nZ = pDG->GetZBufferMode();
  pDG->SetZBufferMode(0);
  // The alpha byte goes in the top 8 bits over white, which leaves the picture's colours as they
  // are: an alpha byte of 0x80 gives 0x80FFFFFF.
  const D3DCOLOR color = (static_cast<D3DCOLOR>(GetAlphaByte()) << 24) | 0xFFFFFFu;
  const BOOL bDrawn = pDG->DrawSprite(CGCommonResource::Get(CGCommonResource::SPR_PULSE), nX, nY, 0.0f, m_fScale,
                                      m_fScale, color, 0.0f);
  pDG->SetZBufferMode(nZ);
  return bDrawn ? 1 : DrawFailed();
}

int CGCmpBlastRing::Draw3D() {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return DrawFailed();
  const int nZ = pDG->GetZBufferMode();
  pDG->SetZBufferMode(0);
  const BOOL bDrawn =
      pDG->Draw3DObject(CGCommonResource::Get(CGCommonResource::OBJ_MIDDLE_PULSE), GetPos(0), GetPos(1), GetPos(2),
                        GetPos(3), GetPos(4), GetPos(5), GetAlphaByte(), 1.0f, 1.0f, 1.0f, m_fScale);
  pDG->SetZBufferMode(nZ);
  return bDrawn ? 1 : DrawFailed();
}
