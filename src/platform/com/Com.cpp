#include "platform/com/Com.h"

HRESULT CoInitialize(LPVOID) { return S_OK; }

void CoUninitialize() {}
