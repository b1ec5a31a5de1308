#pragma once
// COM start-up: nothing needs initialising for the stand-in objects, so both calls succeed.

#include "platform/win32/Types.h"

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
