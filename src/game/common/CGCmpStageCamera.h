#pragma once
// The stage camera: a camera whose view applies from the character-camera layer on, so the
// characters are drawn with their own view over the scenery's.

#include "framework/components/CGCmpCamera.h"

class CGCmpStageCamera : public CGCmpCamera {
 public:
  enum { LAYER = 8 };

  CGCmpStageCamera();
  ~CGCmpStageCamera() override;

  int DrawQueue() override;
};
