#pragma once
// Umbrella header of the Direct3D 9 stand-in.
#include "platform/d3d9/Interfaces.h"
#include "platform/d3d9/Types.h"
