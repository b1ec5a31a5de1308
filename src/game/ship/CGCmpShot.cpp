/*
 * Flies one shot, with a muzzle flash at its start and a flickering model. Move requests the
 * flash, advances the position and drops the shot outside the view; Draw picks the model and
 * advances the frame count. Both the flash and the flicker read that count, so Move relies on Draw
 * having run.
 */
#include "game/ship/CGCmpShot.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "framework/components/CGCmp2DAnim.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/stage/CGStage.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "graphics/CDGControl.h"

CGCmpShot::CGCmpShot() : m_nPower(SHOT_POWER) {}

CGCmpShot::~CGCmpShot() = default;

int CGCmpShot::ResetMembers() {
  CGCmpScript::ResetMembers();
  m_nPower = SHOT_POWER;
  return 1;
}

int CGCmpShot::Release() {
  CGComponent::Release();
  m_nPower = SHOT_POWER;
  return 1;
}

int CGCmpShot::Initialize() {
  CGHitAreaModel* pBox = new (std::nothrow) CGHitAreaModel;
  if (!pBox) return 0;
  pBox->SetBox(-36.0f, -36.0f, -36.0f, 36.0f, 36.0f, 36.0f);
  if (!SetHitAreaModel(0, pBox)) {
    delete pBox;
    return 0;
  }
  m_nPower = SHOT_POWER;
  SetAlphaMode(2);
  return 1;
}

int CGCmpShot::GetPower() { return m_nPower; }

// The flash is requested before the position step, so it appears where the shot was launched.
int CGCmpShot::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  // The frame counter counts drawn frames, so the flash shows once, in the first drawn frame.
  if (m_nFrameCount == 0) RequestMuzzleFlash();
  if (!CalculateNextState(fTimeScale)) return 0;
  CGScreenMode* pScreen = CGScreenMode::GetInstance();
  // Without a screen mode the bounds cannot be worked out, so the shot simply stays alive.
  if (!pScreen) return 1;
  const RECT* pView = pScreen->GetViewRect();
  // The halves are integer divisions around a centred origin: a view 640 wide gives 320, and the
  // shot goes once x passes 400 or -400.
  const float fHalfWidth = static_cast<float>((pView->right - pView->left) / 2);
  const float fHalfHeight = static_cast<float>((pView->bottom - pView->top) / 2);
  const float fX = GetPos(0);
  const float fY = GetPos(1);
  if (fX > fHalfWidth + 80.0f || fX < -fHalfWidth - 80.0f || fY > fHalfHeight + 40.0f || fY < -fHalfHeight - 40.0f)
    SetExist(0);
  return 1;
}

int CGCmpShot::RequestMuzzleFlash() {
  if (!m_pStage) return 1;
  CGCmp2DAnim* pFlash = new (std::nothrow) CGCmp2DAnim;
  if (!pFlash || !pFlash->Initialize() ||
      !pFlash->Configure(CGCommonResource::Get(CGCommonResource::SPR_MUZZLE00), 2.0f, 2.0f, 18, 16, 4, 4, 1)) {
    // A missing flash does not stop the shot: the failure paths free it and still return 1.
    delete pFlash;
    return 1;
  }
  pFlash->SetPos(GetPos(0), GetPos(1), GetPos(2), GetPos(3), GetPos(4), GetPos(5));
  pFlash->SetAlpha(1.0f);
  // Starting from 1.0, the alpha reaches 0 after 16 steps of 0.0625.
  pFlash->SetAlphaVel(-0.0625f);
  pFlash->SetAlphaMode(2);
  if (!m_pStage->Request(CGStage::CATEGORY_EFFECT, pFlash, m_nMoveCategory, 0, 0)) delete pFlash;
  return 1;
}

int CGCmpShot::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(14, this);
  return 1;
}

int CGCmpShot::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) {
    WriteErrorLog("CGCmpShot::Draw : DGControl インスタンスを取得できませんでした。\n");
    return 0;
  }
  const int nZBuffer = pDG->GetZBufferMode();
  pDG->SetZBufferMode(0);
  // Three consecutive models, two drawn frames each: counts 0 and 1 give the first, 4 and 5 the
  // third, 6 the first again.
  const int nObject = CGCommonResource::Get(CGCommonResource::OBJ_SHOT) + (m_nFrameCount / 2) % 3;
  const BOOL bDrawn = pDG->Draw3DObject(nObject, GetPos(0), GetPos(1), GetPos(2), GetPos(3), GetPos(4), GetPos(5),
                                        GetAlphaByte(), 1.0f, 1.0f, 1.0f, 1.0f);
  // Restored before the result is checked, so a failed draw does not leave the mode changed for
  // whatever is drawn next.
  pDG->SetZBufferMode(nZBuffer);
  if (!bDrawn) {
    WriteErrorLog("CGDrwShot::Draw : 描画に失敗しました。\n");
    return 0;
  }
  // Counted here, not in Move: the flash and the flicker follow the frames drawn.
  CountFrame();
  return 1;
}
