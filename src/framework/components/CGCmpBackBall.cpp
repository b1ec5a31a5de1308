/*
 * Keeps two sets of scenery parts, balls and ground maps, each as parallel lists of object, alpha
 * and layer sharing one index. Balls are posed by the component's own coordinate and the ground by
 * m_Ground; Move advances both and takes the ground's x back by a chip width when it has run that
 * far. Draw passes the current layer to each part that is not fully transparent, and a part draws
 * only when its own layer matches. Initialize empties the lists, so parts are added after it.
 */
#include "framework/components/CGCmpBackBall.h"

#include <cstdio>

#include "foundation/CGLogFile.h"
#include "framework/components/CGCmpCamera.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"
#include "graphics/CGChipMap.h"
#include "platform/D3DX9.h"

namespace {

constexpr float kHalfPi = 1.57079632679f;

// One step of an alpha toward its target; 1 when it is there.
int StepAlpha(int* pnAlpha, int nTarget, int nStep) {
  // Only the size of the step counts; its direction comes from the target. In 64 bits neither
  // negating the smallest int nor the sum below can overflow.
  long long llStep = nStep < 0 ? -static_cast<long long>(nStep) : nStep;
  if (nTarget < *pnAlpha) llStep = -llStep;
  // A zero step reports arrival with the alpha unchanged, since no further call would bring it
  // closer.
  if (llStep == 0 || *pnAlpha == nTarget) return 1;
  // A step that would pass the target ends on it: from 250 toward 255 by 10, the next value 260 is
  // stored as 255 and the result is 1.
  const long long llNext = *pnAlpha + llStep;
  *pnAlpha = (llStep > 0 ? llNext > nTarget : llNext < nTarget) ? nTarget : static_cast<int>(llNext);
  return *pnAlpha == nTarget ? 1 : 0;
}

}  // namespace

CGCmpBackBall::CGCmpBackBall()
    : m_aBallObject(10), m_aBallAlpha(10), m_aBallLayer(10), m_aGroundMap(10), m_aGroundAlpha(10), m_aGroundLayer(10) {
  ResetBackBallMembers();
}

// In a destructor a virtual call does not reach a derived override; the qualified name makes plain
// which Release runs.
CGCmpBackBall::~CGCmpBackBall() { CGCmpBackBall::Release(); }

void CGCmpBackBall::ResetBackBallMembers() {
  m_aBallObject.RemoveAll();
  m_aBallAlpha.RemoveAll();
  m_aBallLayer.RemoveAll();
  m_aGroundMap.RemoveAll();
  m_aGroundAlpha.RemoveAll();
  m_aGroundLayer.RemoveAll();
  m_nShiftMode = 0;
  m_bBallVisible = 1;
  m_bGroundVisible = 1;
  m_bReverseScroll = 0;
  m_fFogStart = 800.0f;
  m_fFogEnd = 1300.0f;
  m_FogColor = 0xffd0d0ff;
}

// Empties the lists and restores the settings but leaves both coordinates as they are; Initialize
// is what zeroes those.
int CGCmpBackBall::ResetMembers() {
  ResetBackBallMembers();
  return 1;
}

int CGCmpBackBall::Release() {
  ResetBackBallMembers();
  // The ground coordinate is a member of this class, so it is released here, apart from the base's
  // own Release.
  m_Ground.Release();
  return CGComponent::Release();
}

int CGCmpBackBall::Initialize() {
  if (!CGComponent::Initialize()) return 0;
  ResetBackBallMembers();
  // Both coordinates start at zero and at rest, or a reused component would go on with its earlier
  // pose and speed.
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  m_Coordinate.StopMove();
  m_Ground.SetPos(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  m_Ground.StopMove();
  return 1;
}

int CGCmpBackBall::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  if (!CalculateNextState(fTimeScale)) return 0;
  m_Ground.CaluculateNextState(fTimeScale);
  for (int i = 0; i < m_aGroundMap.GetCount(); i++) {
    CGChipMap* pMap = m_aGroundMap.GetAt(i);
    if (!pMap) continue;
    const float fWidth = pMap->GetChipWidth();
    // The jump of x and the cursor's step belong together: with a width of 100 and x at -105, x
    // becomes -5 while the map moves on one line, so the picture runs on without a visible jump.
    // Each map is tested once a call, not in a loop.
    if (m_Ground.GetPos(0) < -fWidth) {
      m_Ground.AddPos(0, fWidth);
      pMap->MoveCursor();
    }
    if (m_Ground.GetPos(0) > fWidth) m_Ground.AddPos(0, -fWidth);
  }
  return 1;
}

int CGCmpBackBall::DrawQueue() {
  if (!m_pStage) return 1;
  m_pStage->RegistDrawQueue(LAYER, this);
  m_pStage->RegistDrawQueue(CGStage::LAYER_DEBUG, this);
  return 1;
}

int CGCmpBackBall::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  if (m_bBallVisible == 1) {
    for (int i = 0; i < m_aBallObject.GetCount(); i++) {
      if (m_aBallAlpha.GetAt(i) == 0) continue;
      // The first failure ends the pass: later balls and the whole ground stay undrawn for this
      // layer.
      if (!DrawBall(m_aBallObject.GetAt(i), m_aBallLayer.GetAt(i), dwElapsed, fTimeScale, m_aBallAlpha.GetAt(i),
                    nLayer)) {
        WriteErrorLog("CGCmpBackBall::Draw : 背景球の描画に失敗しました。\n");
        return 0;
      }
    }
  }
  if (m_bGroundVisible == 1) {
    for (int i = 0; i < m_aGroundMap.GetCount(); i++) {
      if (m_aGroundAlpha.GetAt(i) == 0) continue;
      if (!DrawGround(m_aGroundMap.GetAt(i), m_aGroundLayer.GetAt(i), dwElapsed, fTimeScale, m_aGroundAlpha.GetAt(i),
                      nLayer)) {
        WriteErrorLog("CGCmpBackBall::Draw : 地面の描画処理に失敗しました。\n");
        return 0;
      }
    }
  }
  return 1;
}

// Multiplying before dividing keeps the precision: 128 and 128 give 16384 / 255 = 64, while
// dividing first would give 0 for any component alpha below 255.
int CGCmpBackBall::PartAlpha(int nAlpha) const { return GetAlphaByte() * nAlpha / 255; }

int CGCmpBackBall::DrawBall(int n3DObject, int nLayer, DWORD /*dwElapsed*/, float /*fTimeScale*/, int nAlpha,
                            int nCurrentLayer) {
  // Another layer's turn counts as success, because Draw stops at the first 0.
  if (nCurrentLayer != nLayer) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  D3DXMATRIX matWorld, matStep;
  // D3DX matrices act on row vectors, so the leftmost applies first: a fixed quarter turn about x,
  // then the pose about y, x and z in radians.
  D3DXMatrixRotationX(&matWorld, -kHalfPi);
  D3DXMatrixRotationY(&matStep, GetPos(4));
  D3DXMatrixMultiply(&matWorld, &matWorld, &matStep);
  D3DXMatrixRotationX(&matStep, GetPos(3));
  D3DXMatrixMultiply(&matWorld, &matWorld, &matStep);
  D3DXMatrixRotationZ(&matStep, GetPos(5));
  D3DXMatrixMultiply(&matWorld, &matWorld, &matStep);
  // The translation comes last, so the ball turns about its own origin, the other way round from
  // the ground.
  D3DXMatrixTranslation(&matStep, GetPos(0), GetPos(1), GetPos(2));
  D3DXMatrixMultiply(&matWorld, &matWorld, &matStep);
  return pDG->Draw3DObject(n3DObject, PartAlpha(nAlpha), &matWorld) ? 1 : 0;
}

int CGCmpBackBall::DrawGround(CGChipMap* pMap, int nLayer, DWORD /*dwElapsed*/, float /*fTimeScale*/, int nAlpha,
                              int nCurrentLayer) {
  if (nCurrentLayer != nLayer) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  // A null map makes Draw fail on that part's layer, while Move passes over it.
  if (!pDG || !pMap) return 0;
  const int nDrawAlpha = PartAlpha(nAlpha);
  // The ground turns about the world origin, after its own translation.
  D3DXMATRIX matGround, matStep;
  D3DXMatrixTranslation(&matGround, m_Ground.GetPos(0), m_Ground.GetPos(1), m_Ground.GetPos(2));
  D3DXMatrixRotationY(&matStep, m_Ground.GetPos(4));
  D3DXMatrixMultiply(&matGround, &matGround, &matStep);
  D3DXMatrixRotationX(&matStep, m_Ground.GetPos(3));
  D3DXMatrixMultiply(&matGround, &matGround, &matStep);
  D3DXMatrixRotationZ(&matStep, m_Ground.GetPos(5));
  D3DXMatrixMultiply(&matGround, &matGround, &matStep);
  const float fWidth = pMap->GetChipWidth();
  const float fHeight = pMap->GetChipHeight();
  const int nChips = pMap->GetLineChipCount();
  const int nLines = pMap->GetDispLineCount();
  pDG->StartFogLiner(m_fFogStart, m_fFogEnd, m_FogColor);
  // A chip that fails only clears the result and the loops run on; returning early would skip
  // StopFog and leave the fog on for later drawing.
  int bResult = 1;
  // Rows run from the largest z down. With 5 chips in a line, j goes from 2 to -2 and nChip from 4
  // to 0; with 4, j = 2 gives nChip 4, which is skipped.
  for (int j = nChips / 2; j >= -(nChips / 2); j--) {
    // An even chip count gives one row more than a line holds: that row has no chips.
    const int nChip = j + nChips / 2;
    if (nChip >= nChips) continue;
    // j & 1 is also 1 for negative odd rows, where j % 2 would give -1, so alternate rows move
    // half a chip on both sides of the centre, like bricks.
    const float fShift = m_nShiftMode == 1 && (j & 1) != 0 ? 0.5f * fWidth : 0.0f;
    for (int i = -(nLines / 2); i <= nLines / 2; i++) {
      // The column number is centred on the ground's origin: with 5 lines, index 0 lies two chip
      // widths to the left.
      const int nValue = pMap->GetDispData(i + nLines / 2, nChip);
      // -1 marks an empty cell.
      if (nValue == -1) continue;
      D3DXMATRIX matChip, matWorld;
      D3DXMatrixTranslation(&matChip, static_cast<float>(i) * fWidth + fShift, 0.0f, static_cast<float>(j) * fHeight);
      // The chip's place in the grid applies first, then the ground's pose, so the whole grid
      // moves and turns as one piece.
      D3DXMatrixMultiply(&matWorld, &matChip, &matGround);
      if (!pDG->Draw3DObject(nValue, nDrawAlpha, &matWorld)) bResult = 0;
    }
  }
  pDG->StopFog();
  return bResult;
}

int CGCmpBackBall::DrawDebugText(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nCurrentLayer) {
  if (nCurrentLayer != CGStage::LAYER_DEBUG || !m_pStage) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  const int nFont = m_pStage->GetDebugFont();
  const D3DCOLOR text = 0xffffffff;
  const D3DCOLOR shadow = 0xff0000ff;
  char szLine[256];
  // A very large float takes over 40 characters under %f, so six could exceed the buffer; snprintf
  // cuts the line at 255 characters.
  std::snprintf(szLine, sizeof(szLine), "BackBall : ( %f , %f , %f , %f , %f , %f )", static_cast<double>(GetPos(0)),
                static_cast<double>(GetPos(1)), static_cast<double>(GetPos(2)), static_cast<double>(GetPos(3)),
                static_cast<double>(GetPos(4)), static_cast<double>(GetPos(5)));
  pDG->DrawStringShadow(nFont, szLine, 10, 35, text, shadow);
  std::snprintf(szLine, sizeof(szLine), "Ground   : ( %f , %f , %f , %f , %f , %f )",
                static_cast<double>(m_Ground.GetPos(0)), static_cast<double>(m_Ground.GetPos(1)),
                static_cast<double>(m_Ground.GetPos(2)), static_cast<double>(m_Ground.GetPos(3)),
                static_cast<double>(m_Ground.GetPos(4)), static_cast<double>(m_Ground.GetPos(5)));
  pDG->DrawStringShadow(nFont, szLine, 10, 50, text, shadow);
  // The cast gives null both for no camera and for a camera of another class, and the line is then
  // left out.
  CGCmpCamera* pCamera = dynamic_cast<CGCmpCamera*>(m_pStage->GetCamera(0));
  if (pCamera) {
    std::snprintf(szLine, sizeof(szLine), "Camera   : Pos( %f , %f , %f ) Target( %f , %f , %f )",
                  static_cast<double>(pCamera->GetPos(0)), static_cast<double>(pCamera->GetPos(1)),
                  static_cast<double>(pCamera->GetPos(2)), static_cast<double>(pCamera->GetTarget(0)),
                  static_cast<double>(pCamera->GetTarget(1)), static_cast<double>(pCamera->GetTarget(2)));
    pDG->DrawStringShadow(nFont, szLine, 10, 65, text, shadow);
  }
  return 1;
}

int CGCmpBackBall::SetGroundFog(float fStart, float fEnd, D3DCOLOR color) {
  m_fFogStart = fStart;
  m_fFogEnd = fEnd;
  m_FogColor = color;
  return 1;
}

int CGCmpBackBall::AddBall(int n3DObject, int nLayer) {
  const int nIndex = m_aBallObject.Add(n3DObject);
  if (nIndex < 0) return -1;
  if (m_aBallAlpha.Add(255) < 0 || m_aBallLayer.Add(nLayer) < 0) {
    // The three lists stay the same length.
    m_aBallObject.Truncate(nIndex);
    // This holds whichever list failed: if the alpha list did, it already has nIndex entries and
    // nothing is cut. The layer list is added to last, so it never needs cutting.
    m_aBallAlpha.Truncate(nIndex);
    return -1;
  }
  return nIndex;
}

int CGCmpBackBall::SetBallAlpha(int nIndex, int nAlpha) {
  if (nIndex < 0 || nIndex >= m_aBallAlpha.GetCount()) {
    WriteErrorLog("CGCmpBackBall::SetBallAlpha : 背景球のインデックス番号 %d は範囲外です。\n", nIndex);
    return 0;
  }
  m_aBallAlpha.SetAt(nIndex, nAlpha);
  return 1;
}

// Meant to be called repeatedly until it returns 1. A bad index also returns 0, so a caller
// waiting for 1 has to pass a valid one.
int CGCmpBackBall::MoveBallAlpha(int nIndex, int nTarget, int nStep) {
  if (nIndex < 0 || nIndex >= m_aBallAlpha.GetCount()) {
    WriteErrorLog("CGCmpBackBall::MoveBallAlpha : 背景球のインデックス番号 %d は範囲外です。\n", nIndex);
    return 0;
  }
  int nAlpha = m_aBallAlpha.GetAt(nIndex);
  const int nResult = StepAlpha(&nAlpha, nTarget, nStep);
  m_aBallAlpha.SetAt(nIndex, nAlpha);
  return nResult;
}

int CGCmpBackBall::GetBallCount() { return m_aBallObject.GetCount(); }

// An index out of range gives -1 without a log line, unlike the setters.
int CGCmpBackBall::GetBallAlpha(int nIndex) const {
  return nIndex >= 0 && nIndex < m_aBallAlpha.GetCount() ? m_aBallAlpha.GetAt(nIndex) : -1;
}

// Only the pointer is stored, so the map has to stay alive for as long as it is listed here.
int CGCmpBackBall::AddGround(CGChipMap* pMap, int nLayer) {
  const int nIndex = m_aGroundMap.Add(pMap);
  if (nIndex < 0) return -1;
  if (m_aGroundAlpha.Add(255) < 0 || m_aGroundLayer.Add(nLayer) < 0) {
    m_aGroundMap.Truncate(nIndex);
    m_aGroundAlpha.Truncate(nIndex);
    return -1;
  }
  return nIndex;
}

int CGCmpBackBall::SetGroundAlpha(int nIndex, int nAlpha) {
  if (nIndex < 0 || nIndex >= m_aGroundAlpha.GetCount()) {
    WriteErrorLog("CGCmpBackBall::SetGroundAlpha : 地面のインデックス番号 %d は範囲外です。\n", nIndex);
    return 0;
  }
  m_aGroundAlpha.SetAt(nIndex, nAlpha);
  return 1;
}

// From 0 toward 255 by 60, successive calls store 60, 120, 180, 240 and 255, and the fifth returns
// 1.
int CGCmpBackBall::MoveGroundAlpha(int nIndex, int nTarget, int nStep) {
  if (nIndex < 0 || nIndex >= m_aGroundAlpha.GetCount()) {
    WriteErrorLog("CGCmpBackBall::MoveGroundAlpha : 地面のインデックス番号 %d は範囲外です。\n", nIndex);
    return 0;
  }
  int nAlpha = m_aGroundAlpha.GetAt(nIndex);
  const int nResult = StepAlpha(&nAlpha, nTarget, nStep);
  m_aGroundAlpha.SetAt(nIndex, nAlpha);
  return nResult;
}

int CGCmpBackBall::GetGroundAlpha(int nIndex) const {
  return nIndex >= 0 && nIndex < m_aGroundAlpha.GetCount() ? m_aGroundAlpha.GetAt(nIndex) : -1;
}

int CGCmpBackBall::LeaveGroundLoop() {
  for (int i = 0; i < m_aGroundMap.GetCount(); i++) {
    CGChipMap* pMap = m_aGroundMap.GetAt(i);
    if (pMap) pMap->ExitLoop(1);
  }
  return 1;
}

int CGCmpBackBall::GetGroundCount() { return m_aGroundMap.GetCount(); }

// Only 1 shifts the odd rows in DrawGround; other values draw straight columns.
int CGCmpBackBall::SetShiftMode(int nValue) {
  m_nShiftMode = nValue;
  return 1;
}

int CGCmpBackBall::GetShiftMode() { return m_nShiftMode; }

// Draw compares with 1, so any other value, even a nonzero one, hides the ground. The balls' flag
// works the same way.
int CGCmpBackBall::SetGroundVisible(int nValue) {
  m_bGroundVisible = nValue;
  return 1;
}

int CGCmpBackBall::GetGroundVisible() { return m_bGroundVisible; }

int CGCmpBackBall::SetBallVisible(int nValue) {
  m_bBallVisible = nValue;
  return 1;
}

int CGCmpBackBall::GetBallVisible() { return m_bBallVisible; }

int CGCmpBackBall::SetReverseScroll(int nValue) {
  m_bReverseScroll = nValue;
  return 1;
}

int CGCmpBackBall::GetReverseScroll() { return m_bReverseScroll; }

// Holds the x and z rotations within 1 radian either way and leaves y free. The component's own
// angle decides, and both coordinates then get the same limit: at 1.2, both are set to 1.0.
int CGCmpBackBall::ClampRotation() {
  for (int nAxis : {3, 5}) {
    const float fValue = GetPos(nAxis);
    if (fValue <= 1.0f && fValue >= -1.0f) continue;
    const float fClamped = fValue > 1.0f ? 1.0f : -1.0f;
    for (CGCoordinate* pCoord : {&m_Coordinate, &m_Ground}) {
      pCoord->SetPos(nAxis, fClamped);
      // Without clearing speed and acceleration, the next Move would carry the angle past the
      // limit again.
      pCoord->SetVel(nAxis, 0.0f);
      pCoord->SetAcc(nAxis, 0.0f);
    }
  }
  return 1;
}

// Turns the component about x and z only, while the ground turns about all three axes, so fRy
// reaches the ground alone.
int CGCmpBackBall::RotateTo(float fRx, float fRy, float fRz, float fAccX, float fAccY, float fAccZ, int bStop,
                            int* pnArrived) {
  if (pnArrived) *pnArrived = 0;
  if (GetPos(3) != fRx) PosToByAcc(3, fRx, fAccX, bStop, 1, nullptr);
  if (GetPos(5) != fRz) PosToByAcc(5, fRz, fAccZ, bStop, 1, nullptr);
  const float afTarget[3] = {fRx, fRy, fRz};
  const float afAcc[3] = {fAccX, fAccY, fAccZ};
  int nArrivedAll = 1;
  for (int k = 0; k < 3; k++) {
    // Starts at 1 so that an axis already on its target, which gets no call, counts as arrived; a
    // single axis still short holds the overall result at 0.
    int nArrived = 1;
    if (m_Ground.GetPos(3 + k) != afTarget[k]) m_Ground.PosToByAcc(3 + k, afTarget[k], afAcc[k], bStop, 1, &nArrived);
    if (nArrived != 1) nArrivedAll = 0;
  }
  if (pnArrived) *pnArrived = nArrivedAll;
  return 1;
}
