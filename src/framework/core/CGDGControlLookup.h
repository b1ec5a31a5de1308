#pragma once

#include "framework/core/CGGraphicsNameLookup.h"

// 3D objects and sprites as the process's graphics object registers them.
class CGDGControlLookup : public CGGraphicsNameLookup {
 public:
  int Get3DObjectIndex(const char* pszName) override;
  int GetSpriteIndex(const char* pszName) override;
};
