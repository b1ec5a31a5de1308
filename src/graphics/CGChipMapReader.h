#pragma once
// Reads a ChipMapSetting block into a chip map. Chip names become 3D object indexes through a
// name lookup: any object with int Get3DObjectIndex(const char*), the graphics object in the game.

#include "foundation/CMIRKAN2.h"
#include "graphics/CGChipMap.h"

class CGChipMapReader : public CMIRKAN2 {
 public:
  CGChipMapReader();
  ~CGChipMapReader() override;

  int SetChipMap(CGChipMap* pMap);
  template <typename TNames>
  int SetObjectNames(TNames* pNames) {
    m_pNames = pNames;
    m_pfnGet3DObjectIndex = [](void* names, const char* name) -> int {
      return static_cast<TNames*>(names)->Get3DObjectIndex(name);
    };
    return 1;
  }

  int Exec() override;
  int ExecChipMapSetting(int i);
  int OnDispSize(int i);
  int OnChipSize(int i);
  int OnMapData(int i);
  int ExecMapData(int i);
  int OnMapData_Data_LOOPSTART(int i);
  int OnMapData_Data_LOOP(int i);
  int OnMapData_Data(int i);

 private:
  // -1 for a name that no 3D object bears, and for every name without a lookup.
  int Get3DObjectIndex(const char* pszName) const;

  CGChipMap* m_pChipMap;
  int m_nLoopStart;
  void* m_pNames;
  int (*m_pfnGet3DObjectIndex)(void* names, const char* name);
};
