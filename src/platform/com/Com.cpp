/*
 * Creates objects by class identifier: the result pointer is cleared before the checks, so a
 * refused request leaves null, and the filter graph goes to FilterGraph_Create.
 */
#include "platform/com/Com.h"

#include "platform/dshow/FilterGraph.h"

HRESULT CoInitialize(LPVOID) { return S_OK; }

void CoUninitialize() {}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (pUnkOuter) return CLASS_E_NOAGGREGATION;
  if (!(dwClsContext & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  if (rclsid == CLSID_FilterGraph) return FilterGraph_Create(riid, ppv);
  return REGDB_E_CLASSNOTREG;
}
