// The stage's drawer builders; the other builders sit with the stage base.

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGDGControlLookup.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGPropManager.h"
#include "framework/drawers/CGDrw2DAnim.h"
#include "framework/drawers/CGDrw3DObject.h"
#include "framework/stage/CGStage.h"

namespace {

// Patterns by name are looked up where the property file's names were resolved.
int PatternIndex(const CGDrawerDesc* pDesc, int bByName, bool bSprite) {
  // Only the exact value 1 selects lookup by name; any other bByName returns the code stored in
  // the description.
  if (bByName != 1) return pDesc->GetPatternCode();
  CGDGControlLookup graphics;
  CGPropManager* pManager = CGPropManager::GetInstance();
  // The local lookup stands in when there is no manager or it holds no lookup. It has to stay in
  // this scope, as pLookup may point at it until the return.
  CGGraphicsNameLookup* pLookup = pManager && pManager->GetGraphicsLookup() ? pManager->GetGraphicsLookup() : &graphics;
  const char* pszName = pDesc->GetPatternName().GetString();
  // A missing name gives -1, the value both builders test for failure.
  if (!pszName) return -1;
  return bSprite ? pLookup->GetSpriteIndex(pszName) : pLookup->Get3DObjectIndex(pszName);
}

}  // namespace

CGDrawer* CGStage::ConfigureDrawer3DObject(CGDrawerDesc* pDesc, int bByName) {
  CGDrw3DObject* pDrawer = new (std::nothrow) CGDrw3DObject();
  if (!pDrawer) {
    WriteErrorLog("CGStage::ConfigureDrawer3DObject : Drawerを作成できませんでした。\n");
    return nullptr;
  }
  // From here on the drawer exists, so every failing exit has to delete it before returning null.
  const int nPattern = PatternIndex(pDesc, bByName, false);
  if (nPattern == -1) {
    WriteErrorLog("CGStage::ConfigureDrawer3DObject : パターンのインデックス番号を取得できませんでした。\n");
    delete pDrawer;
    return nullptr;
  }
  if (!pDrawer->Configure(nPattern, pDesc->GetScale(0), pDesc->GetScale(1), pDesc->GetScale(2), pDesc->GetScale(3))) {
    WriteErrorLog(" CGStage::ConfigureDrawer3DObject : CGDrw3DObjectのConfigureに失敗しました。\n");
    delete pDrawer;
    return nullptr;
  }
  // A count of 1 or less skips this call. A count of 4 with interval 5 calls
  // SetPatternAnimation(4, 5).
  if (pDesc->GetPatternCount() > 1) pDrawer->SetPatternAnimation(pDesc->GetPatternCount(), pDesc->GetPatternInterval());
  if (!pDrawer->SetForceCoord(pDesc->GetForceCoordArray(), pDesc->GetForceCoordValueArray())) {
    WriteErrorLog(" CGStage::ConfigureDrawer3DObject : SetForceCoordに失敗しました。\n");
    delete pDrawer;
    return nullptr;
  }
  // The caller now owns the drawer, held through its base type.
  return pDrawer;
}

CGDrawer* CGStage::ConfigureDrawerSprite(CGDrawerDesc* pDesc, int bByName) {
  CGDrw2DAnim* pDrawer = new (std::nothrow) CGDrw2DAnim();
  if (!pDrawer) {
    WriteErrorLog("CGStage::ConfigureDrawerSprite : Drawerを作成できませんでした。\n");
    return nullptr;
  }
  const int nPattern = PatternIndex(pDesc, bByName, true);
  if (nPattern == -1) {
    WriteErrorLog("CGStage::ConfigureDrawerSprite : パターンのインデックス番号を取得できませんでした。\n");
    delete pDrawer;
    return nullptr;
  }
  // Unlike the 3D builder, this passes the pattern count and interval straight to Configure, even
  // for a count of 1, and uses only the first two scales.
  if (!pDrawer->Configure(nPattern, pDesc->GetScale(0), pDesc->GetScale(1), pDesc->GetFrames(),
                          pDesc->GetPatternCount(), pDesc->GetPatternInterval(), 1)) {
    WriteErrorLog(" CGStage::ConfigureDrawerSprite : CGDrw2DAnimのConfigureに失敗しました。\n");
    delete pDrawer;
    return nullptr;
  }
  return pDrawer;
}
