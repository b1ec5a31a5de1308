/*
 * Holds what describes a view and leaves its use to a CGDrwCamera: the eye is the component's own
 * position, the rest sits in members here. The setters just store values, so a change takes effect
 * when the drawer runs on the camera's layer. Initialize has to succeed first, because it attaches
 * that drawer.
 */
#include "framework/components/CGCmpCamera.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/drawers/CGDrwCamera.h"
#include "framework/stage/CGStage.h"

CGCmpCamera::CGCmpCamera() { CGCmpCamera::ResetMembers(); }

CGCmpCamera::~CGCmpCamera() { CGCmpCamera::Release(); }

int CGCmpCamera::ResetMembers() {
  CGComponent::ResetMembers();
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f);
  m_Target.Initiailze();
  m_Up.Initiailze();
  // A zeroed projection describes no usable view, so SetPers has to be called before drawing.
  for (float& fValue : m_fPers) fValue = 0.0f;
  return 1;
}

int CGCmpCamera::Release() { return CGComponent::Release(); }

int CGCmpCamera::Initialize() {
  CGDrwCamera* pDrawer = new (std::nothrow) CGDrwCamera();
  if (!pDrawer) {
    WriteDebugLog("CGCmpCamera::Initialize : Drawer オブジェクトを作成できませんでした。\n");
    return 0;
  }
  // Until AddDrawer returns an index of 0 or more, the drawer still belongs to this method and is
  // deleted here.
  if (!pDrawer->SetComponent(this) || AddDrawer(pDrawer) < 0) {
    delete pDrawer;
    return 0;
  }
  return 1;
}

int CGCmpCamera::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  return DrawByDrawers(dwElapsed, fTimeScale, nLayer);
}

int CGCmpCamera::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}

int CGCmpCamera::SetCameraPos(float fX, float fY, float fZ) {
  m_Coordinate.SetPos(fX, fY, fZ);
  return 1;
}

int CGCmpCamera::SetTarget(float fX, float fY, float fZ) {
  m_Target.SetPos(fX, fY, fZ);
  return 1;
}

int CGCmpCamera::SetUp(float fX, float fY, float fZ) {
  m_Up.SetPos(fX, fY, fZ);
  return 1;
}

int CGCmpCamera::SetPers(float fFov, float fAspect, float fNear, float fFar) {
  m_fPers[0] = fFov;
  m_fPers[1] = fAspect;
  m_fPers[2] = fNear;
  m_fPers[3] = fFar;
  return 1;
}

float CGCmpCamera::GetTarget(int nAxis) { return m_Target.GetPos(nAxis); }

float CGCmpCamera::GetUp(int nAxis) { return m_Up.GetPos(nAxis); }
