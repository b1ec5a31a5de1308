#pragma once
// Draws nothing: on its layer it sets the graphics object's view and projection from its camera
// component, so every layer drawn after it uses that camera.

#include "framework/drawers/CGDrawer.h"

class CGDrwCamera : public CGDrawer {
 public:
  CGDrwCamera();
  ~CGDrwCamera() override;

  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
};
