#pragma once
// A registration whose name cannot be stored is undone: no unnamed entry stays behind.

#include "foundation/CGObject.h"
#include "foundation/CGStringHash.h"
#include "foundation/DArray.h"

class CGDrawerDesc;
class CGMTCData;
class CGMoverDesc;
class CGGraphicsNameLookup;
class CGSoundNameLookup;
class CGProp;

// The registry of the current stage's properties, mover and drawer descriptions and move time
// charts, each by index and by name. It owns everything registered until the next Initialize.
class CGPropManager : public CGObject {
 public:
  static CGPropManager* GetInstance();
  static int DeleteInstance();

  CGPropManager(const CGPropManager&) = delete;
  CGPropManager& operator=(const CGPropManager&) = delete;
  ~CGPropManager() override;

  int Initialize();

  int AddProp(const char* pszName);
  int AddMoverDesc(const char* pszName);
  int AddDrawerDesc(const char* pszName);
  int AddMTCData(const char* pszName);
  // Appends a description name to the property at nPropIndex; 1, or -1.
  int AddMoverDesc(int nPropIndex, const char* pszName);
  int AddDrawerDesc(int nPropIndex, const char* pszName);

  int GetPropIndex(const char* pszName);
  int GetMoverDescIndex(const char* pszName);
  int GetDrawerDescIndex(const char* pszName);
  int GetMTCDataIndex(const char* pszName);

  CGProp* GetPropByIndex(int i) const;
  CGMoverDesc* GetMoverDescByIndex(int i) const;
  CGDrawerDesc* GetDrawerDescByIndex(int i) const;
  CGMTCData* GetMTCDataByIndex(int i) const;
  int GetPropCount() const { return m_aProps.GetCount(); }
  int GetMoverDescCount() const { return m_aMoverDescs.GetCount(); }
  int GetDrawerDescCount() const { return m_aDrawerDescs.GetCount(); }
  int GetMTCDataCount() const { return m_aMTCData.GetCount(); }

  CGProp* GetProp(const char* pszName);
  CGMoverDesc* GetMoverDesc(const char* pszName);
  CGDrawerDesc* GetDrawerDesc(const char* pszName);
  CGMTCData* GetMTCData(const char* pszName);

  // 1 when every property, description and chart resolved its names.
  int NameResolve();

  // Where drawer descriptions find their 3D objects and sprites (the process's graphics object
  // unless set) and command records their sounds (the process's sound manager unless set).
  void SetGraphicsLookup(CGGraphicsNameLookup* pGraphics) { m_pGraphicsLookup = pGraphics; }
  CGGraphicsNameLookup* GetGraphicsLookup() const { return m_pGraphicsLookup; }
  void SetSoundLookup(CGSoundNameLookup* pSounds) { m_pSoundLookup = pSounds; }
  CGSoundNameLookup* GetSoundLookup() const { return m_pSoundLookup; }

 private:
  CGPropManager();
  void DeleteAll();

  DArray<CGProp*> m_aProps;
  DArray<CGMoverDesc*> m_aMoverDescs;
  DArray<CGDrawerDesc*> m_aDrawerDescs;
  DArray<CGMTCData*> m_aMTCData;
  CGStringHash<int> m_hashPropNames;
  CGStringHash<int> m_hashMoverDescNames;
  CGStringHash<int> m_hashDrawerDescNames;
  CGStringHash<int> m_hashMTCDataNames;
  CGGraphicsNameLookup* m_pGraphicsLookup;
  CGSoundNameLookup* m_pSoundLookup;
};
