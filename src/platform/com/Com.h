#pragma once
// COM start-up: nothing needs initialising for the stand-in objects, so both calls succeed.
// CoCreateInstance makes the stand-in classes the game creates by class identifier.

#include "platform/com/Unknown.h"
#include "platform/win32/Types.h"

#define CLSCTX_INPROC_SERVER 0x1
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110u)
#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154u)

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();

// Only in-process, non-aggregated objects exist: CLSID_FilterGraph.
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
