#pragma once
// Weapon icons, flow stock, shot power, flow gauge and blade gauge along the bottom of the play
// screen, read from the player status and the player's ship every frame.

#include "framework/core/CGComponent.h"

class CGCmpStatusPanel : public CGComponent {
 public:
  enum { DRAW_LAYER = 27 };

  CGCmpStatusPanel();
  ~CGCmpStatusPanel() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // The blade bar's x scale and colour for an energy out of BLADE_CAPACITY.
  static float BladeBarScale(int nEnergy);
  static D3DCOLOR BladeBarColour(int bShip, int nEnergy, int bSwinging);

 protected:
  // The ship's blade energy and whether it is swinging the blade; 0 without a ship.
  virtual int GetShipBlade(int* pnEnergy, int* pbSwinging);
};
