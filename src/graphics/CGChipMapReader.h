#pragma once
// Reads a ChipMapSetting block into a chip map. Chip names become 3D object indexes through the
// graphics object's name lookup.

#include "foundation/CMIRKAN2.h"
#include "graphics/CGChipMap.h"

class CDGControl;

class CGChipMapReader : public CMIRKAN2 {
 public:
  CGChipMapReader();
  ~CGChipMapReader() override;

  int SetChipMap(CGChipMap* pMap);
  // The graphics object whose 3D objects the chips name; null (the start) for the singleton.
  int SetGraphics(CDGControl* pGraphics);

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
  // -1 for a name that no 3D object bears.
  int Get3DObjectIndex(const char* pszName) const;

  CGChipMap* m_pChipMap;
  int m_nLoopStart;
  CDGControl* m_pGraphics;
};
