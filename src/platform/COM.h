#pragma once
// Umbrella header of the COM stand-in.
#include "platform/com/Com.h"
#include "platform/com/Unknown.h"
