#pragma once
// A Solid whose PatternCount is 2 or more needs a PatternInterval of at least 1, and a Sprite
// whose SPCount is 2 or more an SPStep of at least 1 (the drawers divide by them): the entry is
// refused with a line naming its file line.

#include "foundation/CGString.h"
#include "framework/data/CGMTCDataReader.h"

class CGMoverDesc;
class CGProp;

// Reads a stage's property file into the property manager: the blocks ComponentProperty,
// MoverDesc and DrawerDesc here, MovTimeChart through the time-chart reader; then copies the
// charts into the manager and resolves every name.
class CGPropReader : public CGMTCDataReader {
 public:
  CGPropReader();
  ~CGPropReader() override;

  int Initialize();
  int Exec() override;
  int GetLayer(int i, int& nLayer) const;

  int ExecComponentProperty(int i);
  int ExecMoverDesc(int i);
  int ExecDrawerDesc(int i);
  int OnComponentProperty_ScriptComponent(int i);
  int OnComponentProperty_ScriptComponent_Mover(int i, int nProp);
  int OnComponentProperty_ScriptComponent_Drawer(int i, int nProp);
  int OnComponentProperty_ScriptComponent_HitArea(int i, int nProp);
  int OnComponentProperty_ScriptComponent_HitAreaModel(int i, int nProp);
  int OnComponentProperty_ScriptComponent_EnableDamaging(int i, int nProp);
  int OnComponentProperty_ScriptComponent_EnableAttacking(int i, int nProp);
  int OnComponentProperty_ScriptComponent_Shield(int i, int nProp);
  int OnComponentProperty_ScriptComponent_Power(int i, int nProp);
  int OnComponentProperty_ScriptComponent_Score(int i, int nProp);
  int OnComponentProperty_EmbeddedComponent(int i);
  int OnExecMoverDesc_TimeChart(int i);
  int OnExecMoverDesc_Embedded(int i);
  int OnDrawerDesc_Solid(int i);
  int OnDrawerDesc_Sprite(int i);

 private:
  struct DrawerSettings;
  int ReadParenToken(int i, CGString& strValue) const;
  int ReadParenInt(int i, int& nValue) const;
  int ReadParenBool(int i, int& bValue) const;
  int ReadFloats(int i, float* pfValues, int nCount) const;
  int ReadBools(int i, int* pbValues, int nCount) const;
  int ReadParenFloats(int i, float* pfValues, int nCount) const;
  int StoreHitArea(int nLine, int nProp, const float* pfBox);
  int ReadPropSetting(int i, int nProp, int bFlag, int (CGProp::*pfnSet)(int));
  CGMoverDesc* RegisterMoverDesc(int nLine, const CGString& strName);
  int ReadDrawer(int i, bool bSolid);
  // One setting from its keyword; an unknown keyword fails with the line of the entry's keyword.
  int ReadDrawerSetting(int i, bool bSolid, int nEntryLine, DrawerSettings& settings) const;
};
