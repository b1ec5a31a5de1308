#pragma once
// One picture of an ending page: it flies in spinning from beside its place, lands upright after
// 60 frames while it grows to full height, stays for its life and then fades out and removes
// itself.

#include "framework/core/CGComponent.h"

class CGCmpSpinChip : public CGComponent {
 public:
  enum {
    ARRIVAL_FRAME = 60,
    LAYER_DEBUG = 29,
  };

  CGCmpSpinChip();
  ~CGCmpSpinChip() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
  // A sprite of -1 (a name no list holds) draws nothing; the chip still lives and fades on time.
  virtual int SetInitialCondition(int nSprite, int nLayer, float fX, float fY, float fEndVelX, float fEndVelY,
                                  float fScaleX, float fScaleY, int nLife, float fFadeStep);

  int GetSprite() const { return m_nSprite; }
  int GetLayer() const { return m_nLayer; }
  float GetGrowth() const { return m_fGrowth; }

 private:
  void ResetChipMembers();

  int m_nLayer;
  int m_nSprite;
  float m_fGrowth;
  float m_fScaleX;
  float m_fScaleY;
  int m_nLife;
  float m_fFadeStep;
};
