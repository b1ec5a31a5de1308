/*
 * Gives a component its game values and ties them to hits, drawing and events. In a hit,
 * CreateEffectComSets or CreateReflectComSets packs the power into a Damage set, and ExecComSet on
 * the receiving side lowers the shield. A shield at 0 marks the component as destroyed and ends
 * its existence; EvaluateMoveResult then fires the destruct event. OnCustomEvent passes events to
 * the time-chart movers that the property describes, so SetProp has to be called before events can
 * have an effect.
 */
#include "framework/components/CGCmpScript.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGComSet.h"
#include "framework/core/HitAreaDisplay.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/motion/CGMovTimeChart.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

CGCmpScript::CGCmpScript() : m_aDrawLayers(10) { ResetScriptMembers(); }

CGCmpScript::~CGCmpScript() { CGCmpScript::Release(); }

void CGCmpScript::ResetScriptMembers() {
  // The property is borrowed: the pointer is dropped here and not deleted.
  m_pProp = nullptr;
  m_nUserCode = -1;
  m_nItemCode = -1;
  m_nShield = 0;
  m_bDestroyed = 0;
  m_nPower = 0;
  m_nScore = 0;
  m_bHitFlash = 0;
  m_aDrawLayers.RemoveAll();
}

int CGCmpScript::ResetMembers() {
  ResetScriptMembers();
  return 1;
}

int CGCmpScript::Release() {
  ResetScriptMembers();
  return CGComponent::Release();
}

int CGCmpScript::Initialize() {
  if (!CGComponent::Initialize()) {
    WriteErrorLog("CGCmpScript::Initialize : オブジェクトの内容開放に失敗しました。\n");
    return 0;
  }
  // This wipes the property, codes, shield, power, score and draw layers, so they have to be set
  // after Initialize.
  ResetScriptMembers();
  return 1;
}

int CGCmpScript::Move(DWORD dwElapsed, float fTimeScale) {
  const int nResult = CGComponent::Move(dwElapsed, fTimeScale);
  // Clearing after the base Move lets a hit that lands later flash until the next Move. Damage
  // taken inside the base Move shows no flash.
  m_bHitFlash = 0;
  return nResult;
}

int CGCmpScript::Draw(DWORD dwElapsed, float fTimeScale, int nLayer) {
  CDGControl* pDG = m_bHitFlash == 1 ? CDGControl::GetInstance() : nullptr;
  if (!pDG) return DrawByDrawers(dwElapsed, fTimeScale, nLayer);
  const BOOL bLighting = pDG->GetLightingState();
  // With lighting off the model is drawn unshaded, which makes the flash. The earlier state is
  // restored instead of being forced on, since the caller may have had lighting off.
  pDG->SetLightingState(FALSE);
  const int nResult = DrawByDrawers(dwElapsed, fTimeScale, nLayer);
  pDG->SetLightingState(bLighting);
  return nResult;
}

int CGCmpScript::DrawQueue() {
  for (int i = 0; i < m_aDrawLayers.GetCount(); i++) {
    // A component without a stage fails here as soon as it has one draw layer; without layers the
    // loop is skipped and no stage is needed.
    if (!m_pStage || !m_pStage->RegistDrawQueue(m_aDrawLayers.GetAt(i), this)) {
      WriteErrorLog("CGCmpScript::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
      return 0;
    }
  }
  if (g_DrawHitArea == 1) {
    if (!m_pStage || !m_pStage->RegistDrawQueue(29, this)) {
      WriteErrorLog("CGCmpScript::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
      return 0;
    }
  }
  return 1;
}

int CGCmpScript::EvaluateMoveResult() {
  // The test is on m_bDestroyed and not on the exist flag, so a component removed for another
  // reason does not explode.
  if (m_bDestroyed == 1 && !OnCustomEvent(EVENT_DESTRUCT)) {
    WriteErrorLog("CGCmpScript::EvaluateMoveResult : 爆発のコマンドセット実行時にエラーが発生しました。\n");
    return 0;
  }
  return 1;
}

namespace {

int AppendDamage(CGComSetList* pList, int bAttacking, int nPower, const char* pszLine) {
  // A component that is not attacking still adds an empty set, so the list gains one entry in both
  // cases.
  CGComSet* pComSet = bAttacking == 1 ? CreateComSet_Damage(nPower) : CreateComSet(COMSET_EMPTY);
  if (!pComSet || !pList || pList->AddOwned(pComSet) < 0) {
    // The list owns the set only once AddOwned succeeds; on failure it is deleted here, and
    // deleting null does nothing.
    delete pComSet;
    WriteErrorLog("%s", pszLine);
    return 0;
  }
  return 1;
}

}  // namespace

int CGCmpScript::CreateEffectComSets(CGComSetList* pList) {
  return AppendDamage(pList, GetEnableAttacking(), GetPower(),
                      "CGCmpScript::CreateEffectComSets : ダメージ送信の ComSet 作成に失敗しました。\n");
}

int CGCmpScript::CreateReflectComSets(CGComSetList* pList) {
  return AppendDamage(pList, GetEnableAttacking(), GetPower(),
                      "CGCmpScript::CreateReflectComSets : ダメージ送信の ComSet 作成に失敗しました。\n");
}

int CGCmpScript::ExecComSet(CGComSet* pComSet) {
  if (!pComSet) {
    WriteErrorLog("CGCmpScript::ExecComSet : ComSet に NULL が指定されました。\n");
    return 0;
  }
  int nResult = 0;
  switch (pComSet->GetKind()) {
    case COMSET_SETSHIELD:
      nResult = ExecComSet_SetShield(pComSet);
      break;
    case COMSET_SETPOWER:
      nResult = ExecComSet_SetPower(pComSet);
      break;
    case COMSET_DAMAGE:
      nResult = ExecComSet_Damage(pComSet);
      break;
    default:
      nResult = CGComponent::ExecComSet(pComSet);
      break;
  }
  // Handlers may return other nonzero values; callers get plain 1 or 0.
  return nResult != 0 ? 1 : 0;
}

int CGCmpScript::OnCustomEvent(int nEvent) {
  // Having no property is not an error: there are no movers to notify, so the event counts as
  // handled.
  if (!m_pProp) return 1;
  CGPropManager* pManager = CGPropManager::GetInstance();
  if (!pManager) return 1;
  for (int i = 0; i < m_pProp->GetMoverDescCount(); i++) {
    // One index serves both lists: mover i has to be the one built from description i. Adding
    // movers in another order would send the event to the wrong one.
    const CGMoverDesc* pDesc = pManager->GetMoverDescByIndex(m_pProp->GetMoverDescIndex(i));
    if (!pDesc || pDesc->GetType() != CGMoverDesc::TIMECHART) continue;
    if (i >= m_aMovers.GetCount()) {
      // A component given fewer movers than its property describes.
      WriteErrorLog("CGCmpScript::OnCustomEvent : イベントID[%d]について、[%d]個目のMoverが存在しません。\n", nEvent, i);
      continue;
    }
    CGMovTimeChart* pMover = dynamic_cast<CGMovTimeChart*>(m_aMovers.GetAt(i));
    if (!pMover) continue;
    if (pMover->ExecEventComSets(nEvent)) {
      // Replicators are processed inside the event, since on EVENT_DESTRUCT the component has
      // already lost its exist flag and may get no further Move.
      ProcessReplicators(0, 1.0f, 1);
    } else {
      WriteErrorLog("CGCmpScript::OnCustomEvent : イベントID[%d]について、[%d]個目のMoverで処理に失敗しました。\n", nEvent,
                    i);
    }
  }
  // Failures of single movers are logged but do not change the result, so one bad mover does not
  // keep the others from the event.
  return 1;
}

int CGCmpScript::SetProp(CGProp* pProp) {
  m_pProp = pProp;
  return 1;
}

CGProp* CGCmpScript::GetProp() { return m_pProp; }

int CGCmpScript::AddDrawLayer(int nLayer) {
  // A layer listed twice would queue the component twice and draw it twice per frame, so a repeat
  // returns the existing index.
  for (int i = 0; i < m_aDrawLayers.GetCount(); i++)
    if (m_aDrawLayers.GetAt(i) == nLayer) return i;
  return m_aDrawLayers.Add(nLayer);
}

int CGCmpScript::SetUserCode(int nCode) {
  m_nUserCode = nCode;
  return 1;
}

int CGCmpScript::GetUserCode() { return m_nUserCode; }

int CGCmpScript::SetItemCode(int nCode) {
  m_nItemCode = nCode;
  return 1;
}

int CGCmpScript::GetItemCode() { return m_nItemCode; }

int CGCmpScript::SetShield(int nShield) {
  m_nShield = nShield;
  return 1;
}

int CGCmpScript::GetShield() { return m_nShield; }

int CGCmpScript::SetPower(int nPower) {
  m_nPower = nPower;
  return 1;
}

int CGCmpScript::GetPower() { return m_nPower; }

int CGCmpScript::SetScore(int nScore) {
  m_nScore = nScore;
  return 1;
}

int CGCmpScript::GetScore() { return m_nScore; }

int CGCmpScript::ExecComSet_SetShield(CGComSet* pComSet) {
  const CGRandomInt* pValue = pComSet->GetIntParam(0);
  if (!pValue) return 0;
  SetShield(pValue->GetValue());
  return 1;
}

int CGCmpScript::ExecComSet_SetPower(CGComSet* pComSet) {
  const CGRandomInt* pValue = pComSet->GetIntParam(0);
  if (!pValue) return 0;
  SetPower(pValue->GetValue());
  return 1;
}

int CGCmpScript::ExecComSet_Damage(CGComSet* pComSet) {
  // With damaging switched off the set is accepted without effect: no flash, no loss of shield,
  // and no failure for the sender.
  if (GetEnableDamaging() == 0) return 1;
  const CGRandomInt* pValue = pComSet->GetIntParam(0);
  if (!pValue) return 0;
  // Read once, so the test and the subtraction use the same amount.
  const int nAmount = pValue->GetValue();
  if (nAmount > 0) {
    m_bHitFlash = 1;
    // Lowered without passing below 0, also for amounts near the int range.
    m_nShield = m_nShield > nAmount ? m_nShield - nAmount : 0;
  }
  // This runs for amounts of 0 or less too. The shield starts at 0, so a component without a
  // SetShield call is destroyed by its first Damage, even one of 0. With a shield of 5, a Damage
  // of 3 leaves 2 and the next 3 destroys it.
  if (m_nShield <= 0) {
    m_bDestroyed = 1;
    SetExist(0);
  }
  return 1;
}
