/*
 * Forwards name lookups to the CDGControl instance, fetched anew on each call, and answers -1
 * without an instance or a name.
 */
#include "framework/core/CGDGControlLookup.h"

#include "graphics/CDGControl.h"

int CGDGControlLookup::Get3DObjectIndex(const char* pszName) {
  CDGControl* pGraphics = CDGControl::GetInstance();
  return pGraphics && pszName ? pGraphics->Get3DObjectIndex(pszName) : -1;
}

int CGDGControlLookup::GetSpriteIndex(const char* pszName) {
  CDGControl* pGraphics = CDGControl::GetInstance();
  return pGraphics && pszName ? pGraphics->GetSpriteIndex(pszName) : -1;
}
