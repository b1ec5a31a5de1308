#pragma once
// Temporary: the three frame operations of the graphics interface that the game loop calls,
// until the graphics interface and its Direct3D device exist. Until then there is no graphics
// object: GetInstance answers null, so nothing is ever presented or drawn.

#include "platform/win32/Types.h"

class CDGControl {
 public:
  virtual ~CDGControl() = default;
  virtual BOOL StartToDraw() = 0;
  virtual BOOL EndToDraw() = 0;
  virtual BOOL Flip() = 0;

  static CDGControl* GetInstance() { return nullptr; }
  static void DeleteInstance() {}
};
