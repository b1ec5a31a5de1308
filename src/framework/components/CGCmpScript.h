#pragma once
// The data-driven component built from a property: a shield, a power, a score base, an item, its
// own draw layers and a hit flash. In a hit each side sends the other a Damage of its power.

#include "foundation/DArray.h"
#include "framework/core/CGComponent.h"

class CGProp;

class CGCmpScript : public CGComponent {
 public:
  enum {
    EVENT_INITIALIZE = 0,
    EVENT_DESTRUCT = 1,
    EVENT_DAMAGE = 2,
  };

  CGCmpScript();
  ~CGCmpScript() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
  int EvaluateMoveResult() override;
  int CreateEffectComSets(CGComSetList* pList) override;
  int CreateReflectComSets(CGComSetList* pList) override;
  int ExecComSet(CGComSet* pComSet) override;

  virtual int OnCustomEvent(int nEvent);
  virtual int SetProp(CGProp* pProp);
  virtual CGProp* GetProp();
  virtual int AddDrawLayer(int nLayer);
  virtual int SetUserCode(int nCode);
  virtual int GetUserCode();
  virtual int SetItemCode(int nCode);
  virtual int GetItemCode();
  virtual int SetShield(int nShield);
  virtual int GetShield();
  virtual int SetPower(int nPower);
  virtual int GetPower();
  virtual int SetScore(int nScore);
  virtual int GetScore();
  virtual int ExecComSet_SetShield(CGComSet* pComSet);
  virtual int ExecComSet_SetPower(CGComSet* pComSet);
  virtual int ExecComSet_Damage(CGComSet* pComSet);

  int IsDestroyed() const { return m_bDestroyed; }
  int GetHitFlash() const { return m_bHitFlash; }
  int GetDrawLayerCount() const { return m_aDrawLayers.GetCount(); }
  int GetDrawLayer(int i) const { return i >= 0 && i < m_aDrawLayers.GetCount() ? m_aDrawLayers.GetAt(i) : -1; }

 protected:
  void ResetScriptMembers();

  CGProp* m_pProp;
  int m_nUserCode;
  int m_nItemCode;
  int m_nShield;
  int m_bDestroyed;
  int m_nPower;
  int m_nScore;
  int m_bHitFlash;
  DArray<int> m_aDrawLayers;
};
