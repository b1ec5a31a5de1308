/*
 * Hands the camera component's position, target and up vector to the graphics object as the view,
 * then its four projection values. A refused projection is logged without failing the draw.
 */
#include "framework/drawers/CGDrwCamera.h"

#include "foundation/CGLogFile.h"
#include "framework/components/CGCmpCamera.h"
#include "graphics/CDGControl.h"

CGDrwCamera::CGDrwCamera() = default;

CGDrwCamera::~CGDrwCamera() = default;

int CGDrwCamera::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (IsOffLayer(nLayer)) return 1;
  // The cast also yields null when no component is set, so that case fails with the same message,
  // before the view is touched.
  CGCmpCamera* pCamera = dynamic_cast<CGCmpCamera*>(m_pComponent);
  if (!pCamera) {
    WriteErrorLog("CGDrwCamera::Draw : カメラではないコンポーネントが指定されています。\n");
    return 0;
  }
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) {
    WriteErrorLog("CGDrwTextWindow : DGControl インスタンスを取得できませんでした。\n");
    return 0;
  }
  pDG->SetView(pCamera->GetPos(0), pCamera->GetPos(1), pCamera->GetPos(2), pCamera->GetTarget(0),
               pCamera->GetTarget(1), pCamera->GetTarget(2), pCamera->GetUp(0), pCamera->GetUp(1), pCamera->GetUp(2));
  // A projection the graphics object refuses keeps the last one; the frame goes on.
  if (!pDG->SetPers(pCamera->GetPers(0), pCamera->GetPers(1), pCamera->GetPers(2), pCamera->GetPers(3)))
    WriteErrorLog("CGDrwCamera::Draw : カメラの射影を設定できませんでした。\n");
  return 1;
}
