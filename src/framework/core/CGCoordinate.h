#pragma once
// The kinematic state of a component: six axes of position, velocity and acceleration, alpha with
// its own velocity and acceleration, the transform matrix and its composition with a parent.
// The six-value arrays are fixed arrays of six; an axis outside 0-5 makes an operation fail
// instead of reaching past them.

#include "foundation/CGObject.h"
#include "platform/D3DX9.h"

class CGCoordinate : public CGObject {
 public:
  enum {
    NORMAL = 0,
    XYPOLAR = 1,
    XYPOLAR_RZ = 2,
  };
  enum { AXIS_COUNT = 6 };

  CGCoordinate();
  CGCoordinate(const CGCoordinate&) = delete;
  ~CGCoordinate() override;

  int Release();
  int Initiailze();
  CGCoordinate& operator=(const CGCoordinate& other);
  int CopyMembers(const CGCoordinate& other);

  float GetPos(int nAxis) const;
  float GetVel(int nAxis) const;
  float GetAcc(int nAxis) const;
  float GetGlobalPos(int nAxis) const;
  float GetAlpha() const { return m_fAlpha; }
  float GetAlphaVel() const { return m_fAlphaVel; }
  float GetAlphaAcc() const { return m_fAlphaAcc; }
  int GetAlphaByte() const;
  int GetAlphaMode() const { return m_nAlphaMode; }
  int SetAlphaMode(int nMode);
  int GetCoordType() const { return m_nCoordType; }
  int SetCoordType(int nType);

  int SetPos(int nAxis, float fValue);
  int SetPos(float fX, float fY, float fZ);
  int SetPos(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  int AddPos(int nAxis, float fDelta);
  int SetVel(int nAxis, float fValue);
  int SetVel(float fX, float fY, float fZ);
  int SetVel(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  int AddVel(int nAxis, float fDelta);
  int SetAcc(int nAxis, float fValue);
  int SetAcc(float fX, float fY, float fZ);
  int SetAcc(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  int AddAcc(int nAxis, float fDelta);
  int StopAcc();
  int StopMove();

  int SetAlpha(float fValue);
  int AddAlpha(float fDelta);
  int SetAlphaVel(float fValue);
  int AddAlphaVel(float fDelta);
  int SetAlphaAcc(float fValue);
  int AddAlphaAcc(float fDelta);

  // pnArrived may be null.
  int PosTo(int nAxis, float fTarget, float fStep, int* pnArrived);
  int PosToByAcc(int nAxis, float fTarget, float fAcc, int bStopOnArrival, int bSetPos, int* pnArrived);
  int VelTo(int nAxis, float fTarget, float fStep, int* pnArrived);
  // Start position, velocity and acceleration that bring the coordinate to pfTarget with pfEndVel
  // after nFrames NORMAL steps of time scale 1.0. nFrames below 1 is refused.
  int SetFrameInCondition(int nFrames, const float* pfStartVel, const float* pfTarget, const float* pfEndVel);

  int CaluculateNextState(float fTimeScale);

  int SetRotSequence(int nAxis1, int nAxis2, int nAxis3);
  int SetRotSequence(const int* pnSequence);
  int PrepareLocalTransformMatrix();
  int ComposeTransformMatrix(const CGCoordinate* pParent);
  int SavePrevPosition();
  const D3DXMATRIX* GetTransformMatrix() const { return &m_matTransform; }
  int IsRelativeToParent() const { return m_bRelativeToParent; }
  int SetRelativeToParent(int bRelative);

  float GetDistance(const CGCoordinate* pOther) const;
  float GetAngleTo(const CGCoordinate* pOther) const;

 private:
  void CalculateNextStateNormal(float fTimeScale);
  void CalculateNextStateXYPolar(float fTimeScale);

  int m_nCoordType;
  float m_fPrevPos[AXIS_COUNT];
  float m_fPos[AXIS_COUNT];
  float m_fGlobalPos[AXIS_COUNT];
  float m_fVel[AXIS_COUNT];
  float m_fAcc[AXIS_COUNT];
  int m_nRotSequence[3];
  float m_fAlpha;
  float m_fAlphaVel;
  float m_fAlphaAcc;
  int m_nAlphaMode;
  D3DXMATRIX m_matPrev;
  D3DXMATRIX m_matTransform;
  int m_bRelativeToParent;
};
