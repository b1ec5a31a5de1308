#pragma once

// The 3D objects and sprites a property file's drawer descriptions name, as the graphics object
// registers them. The property manager resolves through one of these, so that resolution can run
// against registries other than the live graphics object.
class CGGraphicsNameLookup {
 public:
  virtual ~CGGraphicsNameLookup() = default;

  // The registered index, or -1 when no resource bears the name.
  virtual int Get3DObjectIndex(const char* pszName) = 0;
  virtual int GetSpriteIndex(const char* pszName) = 0;
};
