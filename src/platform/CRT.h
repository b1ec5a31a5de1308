#pragma once
// Umbrella header of the C runtime's file-name handling.
#include "platform/crt/AnsiFile.h"
