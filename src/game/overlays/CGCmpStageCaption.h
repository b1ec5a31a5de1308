#pragma once
// The stage's animated title card: the card slides in and leaves a fading trail as it speeds off,
// the stage logo and the character description fly in spinning, and the story summary fades in
// and out. A fixed timeline from the component's first frame.

#include "framework/core/CGComponent.h"

class CGCmpStageCaption : public CGComponent {
 public:
  enum {
    LAYER_TRAIL = 25,
    LAYER_PICTURES = 26,
    LAYER_DEBUG = 29,
    // The frame at which the flying pictures stand at their targets.
    ARRIVAL_FRAME = 60,
  };

  CGCmpStageCaption();
  ~CGCmpStageCaption() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  const CGCoordinate* GetStoryCoordinate() const { return &m_StoryCoord; }
  const CGCoordinate* GetCharaCoordinate() const { return &m_CharaCoord; }
  const CGCoordinate* GetLogoCoordinate() const { return &m_LogoCoord; }
  float GetCharaScale() const { return m_fCharaScale; }
  float GetLogoScale() const { return m_fLogoScale; }
  // The trail's three offsets behind the card at frame counter f.
  static int GetTrailStep(int nFrame);

 private:
  void MovePicture(CGCoordinate* pCoord, float* pfScale, int nFrame, float fTimeScale);

  CGCoordinate m_StoryCoord;
  CGCoordinate m_CharaCoord;
  float m_fCharaScale;
  CGCoordinate m_LogoCoord;
  float m_fLogoScale;
};
