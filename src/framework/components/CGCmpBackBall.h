#pragma once
// The scenery far away and below: balls (large textured 3D objects around the view, posed by the
// component's own coordinate) and ground parts (chip maps drawn as grids of 3D objects under
// linear fog, posed by the ground coordinate). The ground's x runs with a velocity; each chip
// width it passes moves the chip maps one line, so the ground scrolls without end. The stage owns
// the chip maps.

#include "foundation/DArray.h"
#include "framework/core/CGComponent.h"
#include "framework/core/CGCoordinate.h"

class CGChipMap;

class CGCmpBackBall : public CGComponent {
 public:
  enum {
    LAYER = 3,
  };

  CGCmpBackBall();
  ~CGCmpBackBall() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  virtual int SetGroundFog(float fStart, float fEnd, D3DCOLOR color);
  // The new ball's index, -1 when the lists cannot grow.
  virtual int AddBall(int n3DObject, int nLayer);
  // Index checks fail with a line.
  virtual int SetBallAlpha(int nIndex, int nAlpha);
  // 1 when the alpha has reached the target.
  virtual int MoveBallAlpha(int nIndex, int nTarget, int nStep);
  virtual int GetBallCount();
  virtual int AddGround(CGChipMap* pMap, int nLayer);
  virtual int SetGroundAlpha(int nIndex, int nAlpha);
  virtual int MoveGroundAlpha(int nIndex, int nTarget, int nStep);
  virtual int LeaveGroundLoop();
  virtual int GetGroundCount();
  virtual int SetShiftMode(int nValue);
  virtual int GetShiftMode();
  virtual int SetGroundVisible(int nValue);
  virtual int GetGroundVisible();
  virtual int SetBallVisible(int nValue);
  virtual int GetBallVisible();
  virtual int SetReverseScroll(int nValue);
  virtual int GetReverseScroll();
  virtual int ClampRotation();
  virtual int DrawBall(int n3DObject, int nLayer, DWORD dwElapsed, float fTimeScale, int nAlpha, int nCurrentLayer);
  virtual int DrawGround(CGChipMap* pMap, int nLayer, DWORD dwElapsed, float fTimeScale, int nAlpha,
                         int nCurrentLayer);
  virtual int DrawDebugText(DWORD dwElapsed, float fTimeScale, int nCurrentLayer);
  // pnArrived, which may be null, is 1 once the ground has reached all three rotations.
  virtual int RotateTo(float fRx, float fRy, float fRz, float fAccX, float fAccY, float fAccZ, int bStop,
                       int* pnArrived);

  CGCoordinate* GetGround() { return &m_Ground; }
  int GetBallAlpha(int nIndex) const;
  int GetGroundAlpha(int nIndex) const;

 protected:
  void ResetBackBallMembers();
  // Alpha drawn: the component's alpha byte times the part's alpha.
  int PartAlpha(int nAlpha) const;

  DArray<int> m_aBallObject;
  DArray<int> m_aBallAlpha;
  DArray<int> m_aBallLayer;
  CGCoordinate m_Ground;
  DArray<CGChipMap*> m_aGroundMap;
  DArray<int> m_aGroundAlpha;
  DArray<int> m_aGroundLayer;
  int m_nShiftMode;
  int m_bBallVisible;
  int m_bGroundVisible;
  int m_bReverseScroll;
  float m_fFogStart;
  float m_fFogEnd;
  D3DCOLOR m_FogColor;
};
