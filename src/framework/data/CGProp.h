#pragma once
// GetMoverDescIndex and GetDrawerDescIndex answer -1 for an index outside the list.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"

class CGHitAreaModel;

// The named template from which the stage builds one kind of game object: its mover and drawer
// descriptions by name, its hit-area models and its damage, attack, shield, power and score.
class CGProp : public CGObject {
 public:
  enum {
    PROGRAMMED = 0,
    SCRIPT = 1,
  };

  CGProp();
  CGProp(const CGProp&) = delete;
  ~CGProp() override;

  virtual int CopyMembers(const CGProp& source);
  virtual int Release();
  virtual int Initialize();
  virtual int ConfigureProgrammed(const char* pszName, int nCode);
  virtual int ConfigureEmpty(const char* pszName);
  virtual int SetType(int nType);
  virtual int GetType() const;
  virtual int SetName(const CGString& strName);
  virtual int SetName(const char* pszName);
  virtual const CGString& GetName() const;
  virtual int SetCode(int nCode);
  virtual int GetCode() const;
  virtual int AddMoverDesc(const CGString& strName);
  virtual int AddDrawerDesc(const CGString& strName);
  virtual CGString GetMoverDesc(int i) const;
  virtual CGString GetDrawerDesc(int i) const;
  virtual int GetMoverDescIndex(int i) const;
  virtual int GetDrawerDescIndex(int i) const;
  virtual int RemoveMoverDesc(int i);
  virtual int RemoveDrawerDesc(int i);
  virtual int ClearMoverDescs();
  virtual int ClearDrawerDescs();
  virtual int NameResolve(CGStringHash<int>& moverDescNames, CGStringHash<int>& drawerDescNames);
  virtual int GetMoverDescCount() const;
  virtual int GetDrawerDescCount() const;
  virtual CGProp& operator=(const CGProp& source);

  int GetHitAreaModelCount() const { return m_aHitAreaModels.GetCount(); }
  // Takes ownership of the model once it is stored.
  int SetHitAreaModel(int i, CGHitAreaModel* pModel);
  CGHitAreaModel* GetHitAreaModel(int i) const;

  int SetEnableDamaging(int bValue);
  int GetEnableDamaging() const { return m_bEnableDamaging; }
  int SetEnableAttacking(int bValue);
  int GetEnableAttacking() const { return m_bEnableAttacking; }
  int SetShield(int nValue);
  int GetShield() const { return m_nShield; }
  int SetPower(int nValue);
  int GetPower() const { return m_nPower; }
  int SetScore(int nValue);
  int GetScore() const { return m_nScore; }

 private:
  void DeleteHitAreaModels();

  CGString m_strName;
  int m_nType;
  int m_nCode;
  DPtrArray<CGString> m_aMoverDescNames;
  DPtrArray<CGString> m_aDrawerDescNames;
  DArray<int> m_aMoverDescIndexes;
  DArray<int> m_aDrawerDescIndexes;
  DArray<CGHitAreaModel*> m_aHitAreaModels;
  int m_bEnableDamaging;
  int m_bEnableAttacking;
  int m_nShield;
  int m_nPower;
  int m_nScore;
};
