/*
 * Draws a 3D object by one of two routes: Draw takes DrawByCoordinate when a force switch is on,
 * otherwise DrawByTransformMatrix. Both routes show the pattern that GetCurrentPattern derives
 * from the drawer's own frame counter, and both advance that counter after a successful draw. The
 * animation therefore follows draws made, not the component's moves.
 */
#include "framework/drawers/CGDrw3DObject.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGComponent.h"
#include "graphics/CDGControl.h"
#include "platform/D3DX9.h"

// The overall factor starts at 0, which both draw routes take as nothing to draw, so the object
// stays invisible until Configure or SetScale gives a factor.
CGDrw3DObject::CGDrw3DObject()
    : m_nPattern(-1), m_fScale{0.0f, 0.0f, 0.0f, 0.0f}, m_nFrameCount(0), m_nPatternCount(1), m_nPatternInterval(1) {
  for (int i = 0; i < AXIS_COUNT; i++) {
    m_bForce[i] = 0;
    m_fForce[i] = 0.0f;
  }
}

CGDrw3DObject::~CGDrw3DObject() = default;

int CGDrw3DObject::Configure(int nPattern, float fScaleX, float fScaleY, float fScaleZ, float fScale) {
  m_nPattern = nPattern;
  SetScale(fScaleX, fScaleY, fScaleZ, fScale);
  m_nPatternCount = 1;
  m_nPatternInterval = 1;
  m_nFrameCount = 0;
  return 1;
}

int CGDrw3DObject::SetScale(float fScaleX, float fScaleY, float fScaleZ, float fScale) {
  m_fScale[0] = fScaleX;
  m_fScale[1] = fScaleY;
  m_fScale[2] = fScaleZ;
  m_fScale[3] = fScale;
  return 1;
}

// The frame counter is left running, and Configure resets count and interval to 1, so this has to
// be called after Configure.
int CGDrw3DObject::SetPatternAnimation(int nCount, int nInterval) {
  m_nPatternCount = nCount;
  m_nPatternInterval = nInterval;
  return 1;
}

int CGDrw3DObject::SetForceCoord(const int* pnSwitches, const float* pfValues) {
  if (!pnSwitches || !pfValues) return 0;
  for (int i = 0; i < AXIS_COUNT; i++) {
    m_bForce[i] = pnSwitches[i];
    m_fForce[i] = pfValues[i];
  }
  return 1;
}

// A count below 2 always shows the first pattern; an interval below 1 counts as 1, so no data
// reaches a division by zero.
int CGDrw3DObject::GetCurrentPattern() const {
  if (m_nPatternCount < 2) return m_nPattern;
  const int nInterval = m_nPatternInterval < 1 ? 1 : m_nPatternInterval;
  // With pattern 5, count 3 and interval 2, counter values 0 and 1 show 5, 2 and 3 show 6, 4 and 5
  // show 7, and 6 starts again at 5.
  return m_nPattern + (m_nFrameCount / nInterval) % m_nPatternCount;
}

int CGDrw3DObject::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  if (IsOffLayer(nLayer)) return 1;
  int bForced = 0;
  // A switch counts only when it is exactly 1; another nonzero value leaves its axis unforced,
  // here and in DrawByCoordinate.
  for (int i = 0; i < AXIS_COUNT; i++)
    if (m_bForce[i] == 1) bForced = 1;
  if (bForced) {
    if (!DrawByCoordinate(dwElapsed, fTimeScale, nLayer)) {
      WriteErrorLog("CGDrw3DObject::Draw : DrawByCoordinateに失敗しました。\n");
      return 0;
    }
  } else if (!DrawByTransformMatrix(dwElapsed, fTimeScale, nLayer)) {
    WriteErrorLog("CGDrw3DObject::Draw : DrawByTransformMatrixに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGDrw3DObject::DrawByTransformMatrix(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) {
    WriteErrorLog("CGDrw3DObject::DrawByTransformMatrix : DGControl インスタンスを取得できませんでした。\n");
    return 0;
  }
  // The overall factor enters as 1 / factor in the homogeneous element: 0 would be infinite.
  if (m_fScale[3] == 0.0f || !m_pComponent) return 1;
  D3DXMATRIX matScale;
  D3DXMatrixScaling(&matScale, m_fScale[0], m_fScale[1], m_fScale[2]);
  // A factor of 2 stores 0.5 here, and the later division by w doubles the object. The translation
  // is scaled by the same 0.5 and divided back, so with an ordinary affine transform the position
  // stays put.
  matScale._44 = 1.0f / m_fScale[3];
  D3DXMATRIX matWorld;
  // Row vectors apply the left matrix first, so the object is scaled about its own origin and then
  // placed; the reverse order would scale its position too.
  D3DXMatrixMultiply(&matWorld, &matScale, m_pComponent->GetTransformMatrix());
  if (!pDG->Draw3DObject(GetCurrentPattern(), 255, &matWorld)) {
    WriteErrorLog("CGDrw3DObject::DrawByTransformMatrix : 描画に失敗しました。\n");
    return 0;
  }
  // Reached only after a successful draw, so calls that are off the layer, have a zero factor or
  // fail do not advance the animation.
  m_nFrameCount++;
  return 1;
}

int CGDrw3DObject::DrawByCoordinate(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) {
    WriteErrorLog("CGDrw3DObject::DrawByCoordinate : DGControl インスタンスを取得できませんでした。\n");
    return 0;
  }
  if (m_fScale[3] == 0.0f || !m_pComponent) return 1;
  float fAxis[AXIS_COUNT];
  // Forced and free axes mix: with only the y switch on, y takes the forced value while the other
  // five follow the component's global position.
  for (int i = 0; i < AXIS_COUNT; i++) fAxis[i] = m_bForce[i] == 1 ? m_fForce[i] : m_pComponent->GetGlobalPos(i);
  if (!pDG->Draw3DObject(GetCurrentPattern(), fAxis[0], fAxis[1], fAxis[2], fAxis[3], fAxis[4], fAxis[5], 255,
                         m_fScale[0], m_fScale[1], m_fScale[2], m_fScale[3])) {
    WriteErrorLog("CGDrw3DObject::DrawByCoordinate : 描画に失敗しました。\n");
    return 0;
  }
  m_nFrameCount++;
  return 1;
}
