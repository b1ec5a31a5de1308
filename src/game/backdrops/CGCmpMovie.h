#pragma once
// A tumbling plate showing one of the stage's five movies: it drifts toward the camera, falls
// slowly, turns and fades out.

#include "framework/components/CGCmpScript.h"

class CGCmpMovie : public CGCmpScript {
 public:
  enum {
    LAYER = 3,
    PLATE_COUNT = 5,
    LIFETIME = 512,
  };

  CGCmpMovie();
  ~CGCmpMovie() override;

  int ResetMembers() override;
  int Release() override;
  // Draws seven random numbers: the plate, three velocities and three turning speeds.
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // 0 to 4: which of "Movie1" to "Movie5" the plate shows.
  int GetPlate() const { return m_nPlate; }

 protected:
  int m_nPlate;
  int m_nObject;
};
