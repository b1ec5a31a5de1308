#pragma once

#include "framework/motion/CGMover.h"

// The level of the mover chain that concrete movers of the framework derive from.
class CGMoverCore : public CGMover {
 public:
  ~CGMoverCore() override = default;
};
