#pragma once
// Umbrella header of the DirectShow stand-in.
#include "platform/dshow/BaseVideoRenderer.h"
#include "platform/dshow/Interfaces.h"
#include "platform/dshow/WideText.h"
