#pragma once
// The space backdrop: a scrolling background picture, two star layers that scroll at twice and
// four times its speed, and a turning blue planet in its air drifting to the left. The
// component's own position is the picture's scroll position.

#include "framework/core/CGComponent.h"
#include "framework/core/CGCoordinate.h"

class CGCmpStar2 : public CGComponent {
 public:
  enum {
    LAYER_FAR = 9,
    LAYER_NEAR = 10,
  };

  CGCmpStar2();
  ~CGCmpStar2() override;

  int ResetMembers() override;
  int Release() override;
  // The component base's Initialize, then the globe at (-450, 360, -1050) without rotation.
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  virtual int MovePlanet(DWORD dwElapsed, float fTimeScale);
  virtual int DrawGlobe(DWORD dwElapsed, float fTimeScale, int nLayer);

  const CGCoordinate* GetGlobe() const { return &m_Globe; }

 protected:
  void ResetStarMembers();

  CGCoordinate m_Globe;
  int m_nBackground;
  int m_nStar;
  int m_nPlanet;
  int m_nAir;
};
