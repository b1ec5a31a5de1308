/*
 * Moves a component through time and turns its position into a matrix. The six-value arrays hold
 * x, y, z in 0-2 and the rotations about them in 3-5. CaluculateNextState adds acceleration to
 * velocity and velocity to position, in the way the coordinate type selects.
 * PrepareLocalTransformMatrix then builds the matrix and resets the global position from the local
 * one, and ComposeTransformMatrix has to come after it to place both under a parent.
 */
#include "framework/core/CGCoordinate.h"

#include <cmath>
#include <cstring>

#include "foundation/CGLogFile.h"
#include "foundation/Numeric.h"

namespace {

bool IsAxis(int nAxis) { return nAxis >= 0 && nAxis < CGCoordinate::AXIS_COUNT; }

void ClearAxes(float* pfValues) {
  for (int i = 0; i < CGCoordinate::AXIS_COUNT; i++) pfValues[i] = 0.0f;
}

void CopyAxes(float* pfTo, const float* pfFrom) { std::memcpy(pfTo, pfFrom, sizeof(float) * CGCoordinate::AXIS_COUNT); }

// Moves fFrom toward fTarget by at most |fStep|; lands exactly on the target when within reach.
float StepToward(float fFrom, float fTarget, float fStep, int* pnArrived) {
  // The sign of the step is ignored: from 0 toward 10 with -4 the values run 4, 8, 10, and the
  // last call reports arrival.
  const float fReach = std::fabs(fStep);
  if (std::fabs(fTarget - fFrom) > fReach) {
    *pnArrived = 0;
    return fFrom < fTarget ? fFrom + fReach : fFrom - fReach;
  }
  *pnArrived = 1;
  return fTarget;
}

}  // namespace

CGCoordinate::CGCoordinate() { Release(); }

CGCoordinate::~CGCoordinate() { Release(); }

int CGCoordinate::Release() {
  m_nCoordType = NORMAL;
  ClearAxes(m_fPrevPos);
  ClearAxes(m_fPos);
  ClearAxes(m_fGlobalPos);
  ClearAxes(m_fVel);
  ClearAxes(m_fAcc);
  // Codes 2, 0, 1 turn about Z first, then X, then Y.
  m_nRotSequence[0] = 2;
  m_nRotSequence[1] = 0;
  m_nRotSequence[2] = 1;
  m_fAlpha = 1.0f;
  m_fAlphaVel = 0.0f;
  m_fAlphaAcc = 0.0f;
  m_nAlphaMode = 1;
  D3DXMatrixIdentity(&m_matPrev);
  D3DXMatrixIdentity(&m_matTransform);
  m_bRelativeToParent = 0;
  return 1;
}

int CGCoordinate::Initiailze() { return Release(); }

CGCoordinate& CGCoordinate::operator=(const CGCoordinate& other) {
  CopyMembers(other);
  return *this;
}

// Copies the motion state only. The rotation sequence, alpha mode, both matrices and the parent
// flag stay this object's own, so the matrix has to be prepared again before it matches the copied
// position.
int CGCoordinate::CopyMembers(const CGCoordinate& other) {
  m_nCoordType = other.m_nCoordType;
  CopyAxes(m_fPrevPos, other.m_fPrevPos);
  CopyAxes(m_fPos, other.m_fPos);
  CopyAxes(m_fGlobalPos, other.m_fGlobalPos);
  CopyAxes(m_fVel, other.m_fVel);
  CopyAxes(m_fAcc, other.m_fAcc);
  m_fAlpha = other.m_fAlpha;
  m_fAlphaVel = other.m_fAlphaVel;
  m_fAlphaAcc = other.m_fAlphaAcc;
  return 1;
}

// A bad axis reads as 0.0, which a caller cannot tell from a real zero; the setters report it by
// returning 0.
float CGCoordinate::GetPos(int nAxis) const { return IsAxis(nAxis) ? m_fPos[nAxis] : 0.0f; }

float CGCoordinate::GetVel(int nAxis) const { return IsAxis(nAxis) ? m_fVel[nAxis] : 0.0f; }

float CGCoordinate::GetAcc(int nAxis) const { return IsAxis(nAxis) ? m_fAcc[nAxis] : 0.0f; }

// m_fGlobalPos counts only while the parent flag is exactly 1, and it is as fresh as the last
// prepare or compose call. Otherwise the local position serves as the global one.
float CGCoordinate::GetGlobalPos(int nAxis) const {
  if (!IsAxis(nAxis)) return 0.0f;
  return m_bRelativeToParent == 1 ? m_fGlobalPos[nAxis] : m_fPos[nAxis];
}

// The cast drops the fraction, so 0.5 gives 127. SetAlpha keeps alpha within 0.0-1.0, which keeps
// the result within 0-255.
int CGCoordinate::GetAlphaByte() const { return static_cast<int>(m_fAlpha * 255.0); }

int CGCoordinate::SetAlphaMode(int nMode) {
  m_nAlphaMode = nMode;
  return 1;
}

int CGCoordinate::SetCoordType(int nType) {
  m_nCoordType = nType;
  return 1;
}

int CGCoordinate::SetPos(int nAxis, float fValue) {
  if (!IsAxis(nAxis)) return 0;
  m_fPos[nAxis] = fValue;
  return 1;
}

int CGCoordinate::SetPos(float fX, float fY, float fZ) {
  m_fPos[0] = fX;
  m_fPos[1] = fY;
  m_fPos[2] = fZ;
  return 1;
}

int CGCoordinate::SetPos(float fX, float fY, float fZ, float fRx, float fRy, float fRz) {
  SetPos(fX, fY, fZ);
  m_fPos[3] = fRx;
  m_fPos[4] = fRy;
  m_fPos[5] = fRz;
  return 1;
}

int CGCoordinate::AddPos(int nAxis, float fDelta) {
  if (!IsAxis(nAxis)) return 0;
  m_fPos[nAxis] += fDelta;
  return 1;
}

int CGCoordinate::SetVel(int nAxis, float fValue) {
  if (!IsAxis(nAxis)) return 0;
  m_fVel[nAxis] = fValue;
  return 1;
}

int CGCoordinate::SetVel(float fX, float fY, float fZ) {
  m_fVel[0] = fX;
  m_fVel[1] = fY;
  m_fVel[2] = fZ;
  return 1;
}

int CGCoordinate::SetVel(float fX, float fY, float fZ, float fRx, float fRy, float fRz) {
  SetVel(fX, fY, fZ);
  m_fVel[3] = fRx;
  m_fVel[4] = fRy;
  m_fVel[5] = fRz;
  return 1;
}

int CGCoordinate::AddVel(int nAxis, float fDelta) {
  if (!IsAxis(nAxis)) return 0;
  m_fVel[nAxis] += fDelta;
  return 1;
}

int CGCoordinate::SetAcc(int nAxis, float fValue) {
  if (!IsAxis(nAxis)) return 0;
  m_fAcc[nAxis] = fValue;
  return 1;
}

int CGCoordinate::SetAcc(float fX, float fY, float fZ) {
  m_fAcc[0] = fX;
  m_fAcc[1] = fY;
  m_fAcc[2] = fZ;
  return 1;
}

int CGCoordinate::SetAcc(float fX, float fY, float fZ, float fRx, float fRy, float fRz) {
  SetAcc(fX, fY, fZ);
  m_fAcc[3] = fRx;
  m_fAcc[4] = fRy;
  m_fAcc[5] = fRz;
  return 1;
}

int CGCoordinate::AddAcc(int nAxis, float fDelta) {
  if (!IsAxis(nAxis)) return 0;
  m_fAcc[nAxis] += fDelta;
  return 1;
}

// Velocity stays, so the coordinate coasts on; StopMove halts it and the alpha change as well.
int CGCoordinate::StopAcc() {
  ClearAxes(m_fAcc);
  return 1;
}

int CGCoordinate::StopMove() {
  ClearAxes(m_fVel);
  ClearAxes(m_fAcc);
  m_fAlphaVel = 0.0f;
  m_fAlphaAcc = 0.0f;
  return 1;
}

int CGCoordinate::SetAlpha(float fValue) {
  // Written so that NaN, which compares false with everything, ends at 0.0 too.
  if (!(fValue >= 0.0f)) {
    fValue = 0.0f;
  } else if (fValue > 1.0f) {
    fValue = 1.0f;
  }
  m_fAlpha = fValue;
  return 1;
}

// The sum goes through SetAlpha and is clamped: 0.9 plus 0.3 ends at 1.0.
int CGCoordinate::AddAlpha(float fDelta) { return SetAlpha(m_fAlpha + fDelta); }

int CGCoordinate::SetAlphaVel(float fValue) {
  m_fAlphaVel = fValue;
  return 1;
}

int CGCoordinate::AddAlphaVel(float fDelta) {
  m_fAlphaVel += fDelta;
  return 1;
}

int CGCoordinate::SetAlphaAcc(float fValue) {
  m_fAlphaAcc = fValue;
  return 1;
}

int CGCoordinate::AddAlphaAcc(float fDelta) {
  m_fAlphaAcc += fDelta;
  return 1;
}

// GetPos hides a bad axis behind 0.0, so the refusal comes from SetPos. On failure *pnArrived is
// not written.
int CGCoordinate::PosTo(int nAxis, float fTarget, float fStep, int* pnArrived) {
  int nArrived = 0;
  const float fNew = StepToward(GetPos(nAxis), fTarget, fStep, &nArrived);
  if (!SetPos(nAxis, fNew)) {
    WriteErrorLog("CGCoordinate::PosTo : 新値の設定に失敗しました。\n");
    return 0;
  }
  if (pnArrived) *pnArrived = nArrived;
  return 1;
}

// The same walk as PosTo, on the velocity: from 5 toward 0 with step 2 it gives 3, 1, 0.
int CGCoordinate::VelTo(int nAxis, float fTarget, float fStep, int* pnArrived) {
  int nArrived = 0;
  const float fNew = StepToward(GetVel(nAxis), fTarget, fStep, &nArrived);
  if (!SetVel(nAxis, fNew)) {
    WriteErrorLog("CGCoordinate::PosTo : 新値の設定に失敗しました。\n");
    return 0;
  }
  if (pnArrived) *pnArrived = nArrived;
  return 1;
}

// Each call changes the velocity by |fAcc| toward the target and reports arrival once the
// remaining distance fits in one step. From rest at 0 toward 10 with fAcc 2 and bSetPos 1, the
// velocity runs 2, 4, 6 and the position 2, 6, 10.
int CGCoordinate::PosToByAcc(int nAxis, float fTarget, float fAcc, int bStopOnArrival, int bSetPos, int* pnArrived) {
  if (!IsAxis(nAxis)) {
    WriteErrorLog("CGCoordinate::PosTo : 新値の設定に失敗しました。\n");
    return 0;
  }
  const float fPos = m_fPos[nAxis];
  const float fDist = fTarget - fPos;
  const float fStep = fTarget > fPos ? std::fabs(fAcc) : -std::fabs(fAcc);
  int nArrived;
  if (fDist == 0.0f) {
    if (bStopOnArrival == 1) {
      m_fVel[nAxis] = 0.0f;
      m_fAcc[nAxis] = 0.0f;
    }
    nArrived = 1;
  } else {
    m_fVel[nAxis] += fStep;
    const float fVel = m_fVel[nAxis];
    // A velocity left from earlier motion may still point away from the target, so arrival also
    // needs matching signs: distance 3 with velocity -5 is no arrival.
    nArrived = (std::fabs(fDist) <= std::fabs(fVel) && fDist * fVel >= 0.0f) ? 1 : 0;
    const float fNew = nArrived ? fTarget : fPos + fVel;
    if (bSetPos == 1) m_fPos[nAxis] = fNew;
    // The position is set here even when bSetPos is not 1, because the velocity that would have
    // covered the last stretch is cleared.
    if (nArrived && bStopOnArrival == 1) {
      m_fVel[nAxis] = 0.0f;
      m_fAcc[nAxis] = 0.0f;
      m_fPos[nAxis] = fNew;
    }
  }
  if (pnArrived) *pnArrived = nArrived;
  return 1;
}

// Finds the start by running the steps backward from the target. With 2 frames, start velocity 0,
// end velocity 4 and target 10, the acceleration is 2 and the position goes back from 10 to 6 to
// 4.
int CGCoordinate::SetFrameInCondition(int nFrames, const float* pfStartVel, const float* pfTarget, const float* pfEndVel) {
  if (nFrames < 1 || !pfStartVel || !pfTarget || !pfEndVel) return 0;
  for (int i = 0; i < AXIS_COUNT; i++) {
    const float fAcc = (pfEndVel[i] - pfStartVel[i]) / nFrames;
    float fPos = pfTarget[i];
    float fVel = pfEndVel[i];
    // Undoes a step in reverse order: first the position, with the velocity that step ended on,
    // then the velocity. Swapping the two would miss the target.
    for (int n = 0; n < nFrames; n++) {
      fPos -= fVel;
      fVel -= fAcc;
    }
    m_fPos[i] = fPos;
    m_fVel[i] = pfStartVel[i];
    m_fAcc[i] = fAcc;
  }
  return 1;
}

// Position moves by the already updated velocity: from rest with acceleration 2 and scale 1.0, two
// steps reach 2 and 6. SetFrameInCondition depends on this order.
void CGCoordinate::CalculateNextStateNormal(float fTimeScale) {
  for (int i = 0; i < AXIS_COUNT; i++) {
    m_fVel[i] += m_fAcc[i] * fTimeScale;
    m_fPos[i] += m_fVel[i] * fTimeScale;
  }
}

// Velocity 0 is the speed and velocity 1 the heading about Z; x, y and z move by the polar
// displacement without the time scale, the rotations with it.
void CGCoordinate::CalculateNextStateXYPolar(float fTimeScale) {
  // Acceleration 0 changes the speed and acceleration 1 turns the heading before either is used
  // below.
  for (int i = 0; i < AXIS_COUNT; i++) m_fVel[i] += m_fAcc[i] * fTimeScale;
  const float fSpeed = m_fVel[0];
  const float fHeading = m_fVel[1];
  m_fPos[0] += std::cos(fHeading) * fSpeed;
  m_fPos[1] += std::sin(fHeading) * fSpeed;
  m_fPos[2] += m_fVel[2];
  for (int i = 3; i < AXIS_COUNT; i++) m_fPos[i] += m_fVel[i] * fTimeScale;
}

// A type other than the two polar ones steps as NORMAL. Alpha advances without the time scale; it
// is clamped, but its velocity is not.
int CGCoordinate::CaluculateNextState(float fTimeScale) {
  switch (m_nCoordType) {
    case XYPOLAR:
      CalculateNextStateXYPolar(fTimeScale);
      break;
    case XYPOLAR_RZ:
      CalculateNextStateXYPolar(fTimeScale);
      // The Z rotation follows the heading, replacing what velocity 5 has just added to it.
      m_fPos[5] = m_fVel[1];
      break;
    default:
      CalculateNextStateNormal(fTimeScale);
      break;
  }
  m_fAlphaVel += m_fAlphaAcc;
  return AddAlpha(m_fAlphaVel);
}

// The codes are stored unchecked; one outside 0-2 shows up only when PrepareLocalTransformMatrix
// refuses it.
int CGCoordinate::SetRotSequence(int nAxis1, int nAxis2, int nAxis3) {
  m_nRotSequence[0] = nAxis1;
  m_nRotSequence[1] = nAxis2;
  m_nRotSequence[2] = nAxis3;
  return 1;
}

int CGCoordinate::SetRotSequence(const int* pnSequence) {
  if (!pnSequence) return 0;
  return SetRotSequence(pnSequence[0], pnSequence[1], pnSequence[2]);
}

// Multiplies the rotations in sequence order and the translation last, so the component turns
// about its own origin before it is moved. The product grows in a local matrix: on a bad code
// m_matTransform and the global position keep their former values.
int CGCoordinate::PrepareLocalTransformMatrix() {
  static const char* const s_pszBadAxis[3] = {
      "CGCoordinate::PrepareLocalTransformMatrix : lAxis1 に不正な値[%d]が指定されています。\n",
      "CGCoordinate::PrepareLocalTransformMatrix : lAxis2 に不正な値[%d]が指定されています。\n",
      "CGCoordinate::PrepareLocalTransformMatrix : lAxis3 に不正な値[%d]が指定されています。\n",
  };
  D3DXMATRIX matResult;
  D3DXMATRIX matStep;
  D3DXMatrixIdentity(&matResult);
  for (int i = 0; i < 3; i++) {
    const int nCode = m_nRotSequence[i];
    switch (nCode) {
      case 0:
        D3DXMatrixRotationX(&matStep, m_fPos[3]);
        break;
      case 1:
        D3DXMatrixRotationY(&matStep, m_fPos[4]);
        break;
      case 2:
        D3DXMatrixRotationZ(&matStep, m_fPos[5]);
        break;
      default:
        WriteErrorLog(s_pszBadAxis[i], nCode);
        return 0;
    }
    D3DXMatrixMultiply(&matResult, &matResult, &matStep);
  }
  D3DXMatrixTranslation(&matStep, m_fPos[0], m_fPos[1], m_fPos[2]);
  D3DXMatrixMultiply(&m_matTransform, &matResult, &matStep);
  CopyAxes(m_fGlobalPos, m_fPos);
  return 1;
}

// The parent's matrix is taken as it stands, so the parent must be prepared and composed first.
// Call this once per prepare, since a second call would apply the parent twice.
int CGCoordinate::ComposeTransformMatrix(const CGCoordinate* pParent) {
  if (!pParent) return 0;
  D3DXMatrixMultiply(&m_matTransform, &m_matTransform, &pParent->m_matTransform);
  // Right after a prepare the local and global positions hold the same numbers, so the parent flag
  // does not change what is read here.
  const D3DXVECTOR3 vecLocal(GetGlobalPos(0), GetGlobalPos(1), GetGlobalPos(2));
  D3DXVECTOR3 vecGlobal;
  TransformVec3(&vecGlobal, &vecLocal, &pParent->m_matTransform);
  m_fGlobalPos[0] = vecGlobal.x;
  m_fGlobalPos[1] = vecGlobal.y;
  m_fGlobalPos[2] = vecGlobal.z;
  for (int i = 3; i < AXIS_COUNT; i++) m_fGlobalPos[i] += pParent->m_fPos[i];
  return 1;
}

// Captures the previous state only if called before the position and matrix are updated again.
int CGCoordinate::SavePrevPosition() {
  m_matPrev = m_matTransform;
  CopyAxes(m_fPrevPos, m_fPos);
  return 1;
}

int CGCoordinate::SetRelativeToParent(int bRelative) {
  m_bRelativeToParent = bRelative;
  return 1;
}

// Compares the local positions, so the result is meaningful only for two coordinates in the same
// parent space. Null gives 0.0, as coinciding points do.
float CGCoordinate::GetDistance(const CGCoordinate* pOther) const {
  if (!pOther) return 0.0f;
  const float fDx = pOther->m_fPos[0] - m_fPos[0];
  const float fDy = pOther->m_fPos[1] - m_fPos[1];
  const float fDz = pOther->m_fPos[2] - m_fPos[2];
  return std::sqrt(fDx * fDx + fDy * fDy + fDz * fDz);
}

// Direction to pOther in the xy plane, in radians. The arctangent of the absolute offsets gives an
// angle within the first quadrant and the signs then place it: offset (-1, -1) gives 5/4 pi, (1,
// -1) gives -1/4 pi.
float CGCoordinate::GetAngleTo(const CGCoordinate* pOther) const {
  if (!pOther) return 0.0f;
  const float fDx = pOther->m_fPos[0] - m_fPos[0];
  const float fDy = pOther->m_fPos[1] - m_fPos[1];
  if (fDx == 0.0f && fDy == 0.0f) return 0.0f;
  const double dPi = GetPI();
  // A zero fDx would be a zero divisor, so the right angle is given directly; the sign of fDy then
  // makes it pi/2 or -pi/2.
  const double dAlpha = fDx == 0.0f ? dPi / 2.0 : std::atan(std::fabs(fDy) / std::fabs(fDx));
  if (fDy > 0.0f) return static_cast<float>(fDx > 0.0f ? dAlpha : dPi - dAlpha);
  return static_cast<float>(fDx < 0.0f ? dPi + dAlpha : -dAlpha);
}
