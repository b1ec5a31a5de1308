// Sprites and graphics: their registration on a texture, their settings, and the 2D draws.

#include <new>

#include "foundation/CGLogFile.h"
#include "graphics/CDGControlBody.h"

namespace {

// What differs between sprites and graphics when they are cut from a texture.
struct CCutKind {
  // Each message is printed as the second %s of "CDGControlBody::%s : %s", so it has to bring its
  // own line break.
  const char* pszObjectNotMade;
  const char* pszNotBuilt;
  const char* pszNoSlot;
  const char* pszNotListed;
  const char* pszNoTexture;
  const char* pszNotFound;
  const char* pszNotRemoved;
  // Takes the cut's registry index and gives back its ordinal on the texture; a negative result
  // means it was not listed.
  int (CDGTexture::*pfnAddIndex)(int);
  // The way back: an ordinal on the texture to a registry index, negative if there is none.
  int (CDGTexture::*pfnGetIndex)(int);
  // Takes the registry index, not the ordinal, unlike pfnGetIndex.
  BOOL (CDGTexture::*pfnRemoveIndex)(int);
  int (CDGTexture::*pfnCount)() const;
};

// The initialisers go by position and must follow the field order of CCutKind. The messages all
// share one type, as do the add and get pointers, so a swapped pair would still compile.
const CCutKind kSpriteKind = {
    "スプライトオブジェクトを作成できませんでした。\n",
    "スプライトを構築できませんでした。\n",
    "スプライトを追加できませんでした。\n",
    "テクスチャオブジェクトにスプライトのインデックスを登録できませんでした。\n",
    "スプライトオブジェクトにテクスチャが設定されていません。\n",
    "指定されたスプライトが見つかりませんでした。\n",
    "スプライトの削除に失敗しました。\n",
    &CDGTexture::AddSpriteIndex,
    &CDGTexture::GetSpriteIndex,
    &CDGTexture::RemoveSPIndex,
    &CDGTexture::GetSpriteCount,
};

const CCutKind kGraphicKind = {
    "グラフィックオブジェクトを作成できませんでした。\n",
    "グラフィックを構築できませんでした。\n",
    "グラフィックを追加できませんでした。\n",
    "テクスチャオブジェクトにグラフィックのインデックスを登録できませんでした。\n",
    "仮想グラフィック画面オブジェクトにテクスチャが設定されていません。\n",
    "指定されたグラフィックが見つかりませんでした。\n",
    "グラフィックの削除に失敗しました。\n",
    &CDGTexture::AddGraphicIndex,
    &CDGTexture::GetGraphicIndex,
    &CDGTexture::RemoveGRPIndex,
    &CDGTexture::GetGraphicCount,
};

// Declared without a body: a cut type has to have its own specialization below, otherwise the call
// has nothing to link to.
template <typename T>
const CCutKind& KindOf();
template <>
const CCutKind& KindOf<CSprite>() {
  return kSpriteKind;
}
template <>
const CCutKind& KindOf<CGraphic>() {
  return kGraphicKind;
}

// The registry's line for an index outside it; false after the line.
template <typename T>
bool CheckRemoval(CDGRegistry<T>& registry, int nIndex, const char* pszOperation, bool* pbEmpty) {
  // The return value tells a bad index from a usable one, and *pbEmpty tells an empty slot from an
  // occupied one. *pbEmpty is written only when the result is true, so callers must test the
  // result first.
  switch (registry.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::%s : 負のインデックス番号が指定されました。\n", pszOperation);
      return false;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::%s : 指定されたインデックス番号が大きすぎます。\n", pszOperation);
      return false;
    case CDGSlot::kEmpty:
      *pbEmpty = true;
      return true;
    case CDGSlot::kOccupied:
      break;
  }
  *pbEmpty = false;
  return true;
}

// A lookup by index: the lines for a bad index, none for an empty slot.
template <typename T>
T* Lookup(CDGRegistry<T>& registry, int nIndex, const char* pszOperation) {
  switch (registry.Check(nIndex)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::%s : 負のインデックスが指定されました。\n", pszOperation);
      return nullptr;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::%s : 指定されたインデックス番号が大きすぎます。\n", pszOperation);
      return nullptr;
    // An empty slot goes on to Get like an occupied one. The caller then has to report the null,
    // since nothing is logged for it here.
    case CDGSlot::kEmpty:
    case CDGSlot::kOccupied:
      break;
  }
  return registry.Get(nIndex);
}

// The largest int64_t, 9223372036854775807, has 19 digits. 10^18 is therefore the highest power of
// ten that fits, and 10^19 would overflow.
constexpr int kDecimalDigitsOfInt64 = 19;

}  // namespace

// Builds a cut and enters it in two places: the registry, whose index is returned, and the
// texture's own list, whose ordinal goes to *pnOrdinal. A failing step undoes the earlier ones and
// returns -1, leaving *pnOrdinal untouched.
template <typename T>
int CDGControlBody::AddCut(CDGRegistry<T>& registry, const char* pszOperation, const char* pszName, int nTexture,
                           int* pnOrdinal) {
  const CCutKind& kind = KindOf<T>();
  CDGTexture* pTexture = GetTexture(nTexture);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::%s : テクスチャを取得できませんでした。\n", pszOperation);
    return -1;
  }
  // The nothrow form turns a failed allocation into a null that can be logged and answered with
  // -1, where plain new would throw.
  T* pCut = new (std::nothrow) T();
  if (pCut == nullptr) {
    WriteErrorLog("CDGControlBody::%s : %s", pszOperation, kind.pszObjectNotMade);
    return -1;
  }
  // Create comes before Store so that the registry never receives a cut that could not be built.
  // Until Store succeeds this function is the sole owner and must delete the cut on failure.
  if (!pCut->Create(&m_DeviceInfo, pTexture)) {
    WriteErrorLog("CDGControlBody::%s : %s", pszOperation, kind.pszNotBuilt);
    delete pCut;
    return -1;
  }
  const int nIndex = registry.Store(pCut);
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::%s : %s", pszOperation, kind.pszNoSlot);
    delete pCut;
    return -1;
  }
  // The texture's list stores the registry index, so this step can only come after Store has
  // assigned one.
  const int nOrdinal = (pTexture->*kind.pfnAddIndex)(nIndex);
  if (nOrdinal < 0) {
    WriteErrorLog("CDGControlBody::%s : %s", pszOperation, kind.pszNotListed);
    // The slot is given up before the delete, otherwise the registry would go on pointing at a
    // freed object.
    registry.Vacate(nIndex);
    delete pCut;
    return -1;
  }
  // Naming waits until no step can fail any more. The ordinal is optional, and callers that don't
  // need it pass null.
  registry.Name(nIndex, pszName);
  if (pnOrdinal != nullptr) *pnOrdinal = nOrdinal;
  return nIndex;
}

// Removal by registry index. It gives TRUE both for a cut removed now and for a slot that was
// already empty, so repeating a removal is not an error. A cut without a texture is refused and
// stays registered.
template <typename T>
BOOL CDGControlBody::RemoveCut(CDGRegistry<T>& registry, const char* pszOperation, int nIndex) {
  bool bEmpty;
  if (!CheckRemoval(registry, nIndex, pszOperation, &bEmpty)) return FALSE;
  if (bEmpty) return TRUE;
  const CCutKind& kind = KindOf<T>();
  // Get's result is used without a null test, which relies on CheckRemoval having found the slot
  // occupied.
  CDGTexture* pTexture = registry.Get(nIndex)->GetTexture();
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::%s : %s", pszOperation, kind.pszNoTexture);
    return FALSE;
  }
  (pTexture->*kind.pfnRemoveIndex)(nIndex);
  // This has to come last: the texture pointer was read from the cut, and the texture's list is
  // told to drop the index before the slot behind it goes away.
  registry.Delete(nIndex);
  return TRUE;
}

// Removal by texture and ordinal: translates the pair to a registry index and hands over to the
// overload above. An empty texture slot is an error here, whereas an empty cut slot counts as
// success there.
template <typename T>
BOOL CDGControlBody::RemoveCut(CDGRegistry<T>& registry, const char* pszOperation, int nTexture, int nOrdinal) {
  switch (m_regTextures.Check(nTexture)) {
    case CDGSlot::kNegative:
      WriteErrorLog("CDGControlBody::%s : lTextureIndexに負のインデックス番号が指定されました。\n", pszOperation);
      return FALSE;
    case CDGSlot::kTooLarge:
      WriteErrorLog("CDGControlBody::%s : lTextureIndexに指定されたインデックス番号が大きすぎます。\n",
                    pszOperation);
      return FALSE;
    case CDGSlot::kEmpty:
      WriteErrorLog("CDGControlBody::%s : テクスチャが削除済みです。\n", pszOperation);
      return FALSE;
    case CDGSlot::kOccupied:
      break;
  }
  const CCutKind& kind = KindOf<T>();
  // Only an occupied texture slot gets past the switch, so Get can be dereferenced directly.
  const int nIndex = (m_regTextures.Get(nTexture)->*kind.pfnGetIndex)(nOrdinal);
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::%s : %s", pszOperation, kind.pszNotFound);
    return FALSE;
  }
  // The inner call has already logged the cause under the same operation name; the line below adds
  // that the removal as a whole failed.
  if (!RemoveCut(registry, pszOperation, nIndex)) {
    WriteErrorLog("CDGControlBody::%s : %s", pszOperation, kind.pszNotRemoved);
    return FALSE;
  }
  return TRUE;
}

template <typename T>
int CDGControlBody::GetCutCount(CDGRegistry<T>& registry, const char* pszOperation, int nTexture) {
  // As an argument, -1 asks for the registry's own count, the number GetSpriteNameList uses as its
  // index bound while testing each slot for null. As a result, -1 means the texture could not be
  // had.
  if (nTexture == -1) return registry.GetCount();
  const CDGTexture* pTexture = GetTexture(nTexture);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::%s : テクスチャオブジェクトを取得できませんでした。\n", pszOperation);
    return -1;
  }
  return (pTexture->*KindOf<T>().pfnCount)();
}

// The literal becomes the operation name in AddCut's log lines, and the registry passed in settles
// whether T is CSprite or CGraphic.
int CDGControlBody::AddSprite(const char* pszName, int nTexture, int* pnOrdinal) {
  return AddCut(m_regSprites, "AddSprite", pszName, nTexture, pnOrdinal);
}

BOOL CDGControlBody::RemoveSprite(int nTexture, int nOrdinal) {
  return RemoveCut(m_regSprites, "RemoveSprite", nTexture, nOrdinal);
}

BOOL CDGControlBody::RemoveSprite(int nIndex) { return RemoveCut(m_regSprites, "RemoveSprite", nIndex); }

BOOL CDGControlBody::SetSpriteRect(int nIndex, int nLeft, int nTop, int nRight, int nBottom) {
  const RECT rc{nLeft, nTop, nRight, nBottom};
  return SetSpriteRect(nIndex, &rc);
}

BOOL CDGControlBody::SetSpriteRect(int nIndex, const RECT* pRect) {
  CSprite* pSprite = GetSprite(nIndex);
  // A null rectangle shares the log line of a missing sprite. If GetSprite logged nothing before
  // it, the index was in range and either the slot was empty or pRect was null.
  if (pSprite == nullptr || pRect == nullptr) {
    WriteErrorLog("CDGControlBody::SetSpriteRect : スプライトを取得できませんでした。\n");
    return FALSE;
  }
  return pSprite->SetRect(pRect->left, pRect->top, pRect->right, pRect->bottom);
}

BOOL CDGControlBody::SetSpriteCenter(int nIndex, int nCenterX, int nCenterY) {
  CSprite* pSprite = GetSprite(nIndex);
  if (pSprite == nullptr) {
    WriteErrorLog("CDGControlBody::SetSpriteCenter : スプライトを取得できませんでした。\n");
    return FALSE;
  }
  return pSprite->SetCenter(nCenterX, nCenterY);
}

int CDGControlBody::GetSpriteCount(int nTexture) { return GetCutCount(m_regSprites, "GetSpriteCount", nTexture); }

// Rebuilds the list from scratch in registry order and skips empty slots, so a position in the
// list is not a sprite index. With sprites in slots 0 and 2 only, the name from slot 2 lands
// second. If an Add fails, the names added so far stay in the list.
BOOL CDGControlBody::GetSpriteNameList(DPtrArray<CGString>* pNames) {
  if (pNames == nullptr) return FALSE;
  pNames->Clear();
  for (int i = 0; i < m_regSprites.GetCount(); ++i)
    if (const CSprite* pSprite = m_regSprites.Get(i))
      if (pNames->Add(pSprite->GetName()) < 0) return FALSE;
  return TRUE;
}

// Asks the registry directly instead of through GetSprite, so an empty slot gives the fallback
// string and this method logs nothing.
CGString CDGControlBody::GetSpriteName(int nIndex) {
  const CSprite* pSprite = m_regSprites.Get(nIndex);
  return pSprite != nullptr ? pSprite->GetName() : CGString("");
}

int CDGControlBody::AddGraphic(const char* pszName, int nTexture, int* pnOrdinal) {
  return AddCut(m_regGraphics, "AddGraphic", pszName, nTexture, pnOrdinal);
}

BOOL CDGControlBody::RemoveGraphic(int nTexture, int nOrdinal) {
  return RemoveCut(m_regGraphics, "RemoveGraphic", nTexture, nOrdinal);
}

BOOL CDGControlBody::RemoveGraphic(int nIndex) { return RemoveCut(m_regGraphics, "RemoveGraphic", nIndex); }

BOOL CDGControlBody::SetGraphicRect(int nIndex, const RECT* pRect) {
  CGraphic* pGraphic = GetGraphic(nIndex);
  if (pGraphic == nullptr || pRect == nullptr) {
    WriteErrorLog("CDGControlBody::SetGraphicRect : グラフィックを取得できませんでした。\n");
    return FALSE;
  }
  return pGraphic->SetRect(pRect->left, pRect->top, pRect->right, pRect->bottom);
}

// Adds no line of its own: a bad index is logged by GetGraphic, while an empty slot gives a silent
// FALSE.
BOOL CDGControlBody::SetGraphicWrap(int nIndex, BOOL bWrapX, BOOL bWrapY) {
  CGraphic* pGraphic = GetGraphic(nIndex);
  return pGraphic != nullptr ? pGraphic->SetWrap(bWrapX, bWrapY) : FALSE;
}

int CDGControlBody::GetGraphicCount(int nTexture) { return GetCutCount(m_regGraphics, "GetGraphicCount", nTexture); }

// Lookup always logs under "GetSprite", whoever called, which is why callers add a line with their
// own name.
CSprite* CDGControlBody::GetSprite(int nIndex) { return Lookup(m_regSprites, nIndex, "GetSprite"); }

// Goes from the texture through its list to a registry index, then uses the overload above. Each
// stage that fails logs its own line.
CSprite* CDGControlBody::GetSprite(int nTexture, int nOrdinal) {
  CDGTexture* pTexture = GetTexture(nTexture);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::GetSprite : テクスチャを取得できませんでした。\n");
    return nullptr;
  }
  const int nIndex = pTexture->GetSpriteIndex(nOrdinal);
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::GetSprite : スプライトのインデックス番号を取得できませんでした。\n");
    return nullptr;
  }
  CSprite* pSprite = GetSprite(nIndex);
  // For an empty slot this is the only line from the lookup, since the index overload stays silent
  // there.
  if (pSprite == nullptr) WriteErrorLog("CDGControlBody::GetSprite : スプライトを取得できませんでした。\n");
  return pSprite;
}

CGraphic* CDGControlBody::GetGraphic(int nIndex) { return Lookup(m_regGraphics, nIndex, "GetGraphic"); }

CGraphic* CDGControlBody::GetGraphic(int nTexture, int nOrdinal) {
  CDGTexture* pTexture = GetTexture(nTexture);
  if (pTexture == nullptr) {
    WriteErrorLog("CDGControlBody::GetGraphic : テクスチャを取得できませんでした。\n");
    return nullptr;
  }
  const int nIndex = pTexture->GetGraphicIndex(nOrdinal);
  if (nIndex < 0) {
    WriteErrorLog("CDGControlBody::GetGraphic : グラフィック画面のインデックス番号を取得できませんでした。\n");
    return nullptr;
  }
  CGraphic* pGraphic = GetGraphic(nIndex);
  if (pGraphic == nullptr) WriteErrorLog("CDGControlBody::GetGraphic : グラフィックを取得できませんでした。\n");
  return pGraphic;
}

// The sprite by index, or by texture and ordinal; null after the draw's line.
CSprite* CDGControlBody::SpriteToDraw(const char* pszOperation, int nIndex) {
  CSprite* pSprite = GetSprite(nIndex);
  if (pSprite == nullptr)
    WriteErrorLog("CDGControlBody::%s : スプライトオブジェクトを取得できませんでした。\n", pszOperation);
  return pSprite;
}

CSprite* CDGControlBody::SpriteToDraw(const char* pszOperation, int nTexture, int nOrdinal) {
  CSprite* pSprite = GetSprite(nTexture, nOrdinal);
  if (pSprite == nullptr) WriteErrorLog("CDGControlBody::%s : スプライトを取得できませんでした。\n", pszOperation);
  return pSprite;
}

// Exists for the index form only; DrawGraphic by texture and ordinal does its lookup and logging
// itself.
CGraphic* CDGControlBody::GraphicToDraw(const char* pszOperation, int nIndex) {
  CGraphic* pGraphic = GetGraphic(nIndex);
  if (pGraphic == nullptr)
    WriteErrorLog("CDGControlBody::%s : グラフィックオブジェクトを取得できませんでした。\n", pszOperation);
  return pGraphic;
}

// The DrawSprite overloads are told apart by their arguments, and leading integers mean either
// texture and ordinal or one registry index. Adding or dropping an int can therefore select
// another overload without an error.
BOOL CDGControlBody::DrawSprite(int nTexture, int nOrdinal, int nX, int nY, float fAngle, float fScaleX,
                                float fScaleY, D3DCOLOR color, float fZ) {
  CSprite* pSprite = SpriteToDraw("DrawSprite", nTexture, nOrdinal);
  // The && keeps Draw from being called on null and reduces its result to 0 or 1.
  return pSprite != nullptr && pSprite->Draw(&m_DeviceInfo, nX, nY, fAngle, fScaleX, fScaleY, color, fZ);
}

BOOL CDGControlBody::DrawSprite(int nIndex, int nX, int nY, float fAngle, float fScaleX, float fScaleY,
                                D3DCOLOR color, float fZ) {
  CSprite* pSprite = SpriteToDraw("DrawSprite", nIndex);
  return pSprite != nullptr && pSprite->Draw(&m_DeviceInfo, nX, nY, fAngle, fScaleX, fScaleY, color, fZ);
}

BOOL CDGControlBody::DrawSprite(int nTexture, int nOrdinal, int nX, int nY, D3DCOLOR color, float fZ) {
  CSprite* pSprite = SpriteToDraw("DrawSprite", nTexture, nOrdinal);
  return pSprite != nullptr && pSprite->Draw(&m_DeviceInfo, nX, nY, color, fZ);
}

BOOL CDGControlBody::DrawSprite(int nIndex, int nX, int nY, D3DCOLOR color, float fZ) {
  CSprite* pSprite = SpriteToDraw("DrawSprite", nIndex);
  return pSprite != nullptr && pSprite->Draw(&m_DeviceInfo, nX, nY, color, fZ);
}

BOOL CDGControlBody::DrawSprite(int nIndex, int nX, int nY, int nWidth, int nHeight, float fAngle, float fScaleX,
                                float fScaleY, D3DCOLOR color, float fZ) {
  CSprite* pSprite = SpriteToDraw("DrawSprite", nIndex);
  return pSprite != nullptr &&
         pSprite->Draw(&m_DeviceInfo, nX, nY, nWidth, nHeight, fAngle, fScaleX, fScaleY, color, fZ);
}

// Digits from the most significant, each drawn by its sprite: base sprite + digit. Only digits
// 0 to 9 are ever drawn: a negative value shows as 0, and the positions beyond the 19 digits a
// 64-bit value has show 0.
BOOL CDGControlBody::DrawSpriteNumber(int nBaseSprite, int nX, int nY, int nStepX, int64_t n64Value, int nDigits,
                                      BOOL bZeroFill, D3DCOLOR color, float fZ) {
  // Clamped before any division, because % on a negative value gives a negative remainder, which
  // would select a sprite below nBaseSprite.
  if (n64Value < 0) n64Value = 0;
  // Stays FALSE when nDigits is zero or less, so a call that draws nothing reports failure.
  BOOL bResult = FALSE;
  // Once true it remains true, so zeros after the first shown digit are drawn. Zero fill starts it
  // as true.
  bool bShown = bZeroFill != FALSE;
  for (int k = 0; k < nDigits; ++k) {
    const int nPower = nDigits - 1 - k;
    int nDigit = 0;
    // Keeps the divisor at 10^18 or below; higher positions keep the digit 0 instead of
    // overflowing int64_t.
    if (nPower < kDecimalDigitsOfInt64) {
      int64_t n64Divisor = 1;
      for (int i = 0; i < nPower; ++i) n64Divisor *= 10;
      // For 1207 with nDigits 6 the positions give 0, 0, 1, 2, 0, 7. With nDigits 3 they give 2,
      // 0, 7: digits too high for the field are dropped.
      nDigit = static_cast<int>(n64Value / n64Divisor % 10);
    }
    // The units position is always shown, so a value of 0 without zero fill appears as a single 0.
    bShown = bShown || nDigit != 0 || nPower == 0;
    // A skipped zero still uses up its step, which keeps the number right-aligned. For 1207 in 6
    // digits with nX 100 and nStepX 16, the 1 is drawn at 132 and the 7 at 180.
    if (!bShown) continue;
    // The ten digit sprites must occupy consecutive registry indices, from nBaseSprite for 0 to
    // nBaseSprite + 9 for 9.
    bResult = DrawSprite(nBaseSprite + nDigit, nX + k * nStepX, nY, color, fZ);
    // Stops at the first failure, and digits already drawn are not taken back. The position logged
    // counts from 0 at the left, including skipped zeros.
    if (!bResult) {
      WriteErrorLog("CDGControlBody::DrawSpriteNumber : '%d'桁目、'%d'の描画に失敗しました。\n", k, nDigit);
      return FALSE;
    }
  }
  return bResult;
}

// Both points are passed on as given; they are neither ordered nor checked here.
BOOL CDGControlBody::DrawStretchSprite(int nTexture, int nOrdinal, int nX1, int nY1, int nX2, int nY2, float fAngle,
                                       D3DCOLOR color, float fZ) {
  CSprite* pSprite = SpriteToDraw("DrawStretchSprite", nTexture, nOrdinal);
  return pSprite != nullptr && pSprite->DrawStretch(&m_DeviceInfo, nX1, nY1, nX2, nY2, fAngle, color, fZ);
}

BOOL CDGControlBody::DrawStretchSprite(int nIndex, int nX1, int nY1, int nX2, int nY2, float fAngle,
                                       D3DCOLOR color, float fZ) {
  CSprite* pSprite = SpriteToDraw("DrawStretchSprite", nIndex);
  return pSprite != nullptr && pSprite->DrawStretch(&m_DeviceInfo, nX1, nY1, nX2, nY2, fAngle, color, fZ);
}

BOOL CDGControlBody::DrawGraphic(int nTexture, int nOrdinal, int nScrollX, int nScrollY, D3DCOLOR color, float fZ) {
  CGraphic* pGraphic = GetGraphic(nTexture, nOrdinal);
  if (pGraphic == nullptr) {
    WriteErrorLog("CDGControlBody::DrawGraphic : グラフィックを取得できませんでした。\n");
    return FALSE;
  }
  return pGraphic->Draw(&m_DeviceInfo, nScrollX, nScrollY, color, fZ);
}

BOOL CDGControlBody::DrawGraphic(int nIndex, int nScrollX, int nScrollY, D3DCOLOR color, float fZ) {
  CGraphic* pGraphic = GraphicToDraw("DrawGraphic", nIndex);
  return pGraphic != nullptr && pGraphic->Draw(&m_DeviceInfo, nScrollX, nScrollY, color, fZ);
}

// Shares the index lookup with DrawGraphic but calls DrawMagnified, which also takes the two scale
// factors.
BOOL CDGControlBody::DrawGraphicStretch(int nIndex, int nScrollX, int nScrollY, float fScaleX, float fScaleY,
                                        D3DCOLOR color, float fZ) {
  CGraphic* pGraphic = GraphicToDraw("DrawGraphicStretch", nIndex);
  return pGraphic != nullptr && pGraphic->DrawMagnified(&m_DeviceInfo, nScrollX, nScrollY, fScaleX, fScaleY, color, fZ);
}
