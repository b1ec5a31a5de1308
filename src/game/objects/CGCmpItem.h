#pragma once
// The item a killed enemy drops: a small model that bursts away from the kill, drifts back to the
// left, is pulled toward the ship within 200 units and, touched by the ship, feeds its flow gauge.

#include "framework/components/CGCmpScript.h"

class CGCmpItem : public CGCmpScript {
 public:
  enum {
    KIND_NONE = -1,
    KIND_FLOW = 0,
    KIND_POWERUP = 1,
    LAYER_ITEM = 13,
    LAYER_FIELD = 18,
    // The flow gauge points of a flow item.
    FLOW_POWER = 5,
  };

  CGCmpItem();
  ~CGCmpItem() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
  int CreateReflectComSets(CGComSetList* pList) override;
  // The item's kind stands where a script component keeps its item code.
  int SetItemCode(int nCode) override;
  int GetItemCode() override;

  // Code 0 (flow) or 1 (power-up), once after Initialize.
  virtual int Configure(int nCode);
  virtual int PickUp();
  virtual int MoveMagnet();

  int GetMoveCounter() const { return m_nMoveCounter; }
  int GetItemKind() const { return m_nItemKind; }
  int GetDrawLayer() const { return m_nDrawLayer; }
  int IsMagnet() const { return m_bMagnet; }

 private:
  void ResetItemMembers();

  int m_nMoveCounter;
  int m_nItemKind;
  int m_nDrawLayer;
  int m_bMagnet;
};
