/*
 * Holds how a component is drawn: the kind of graphic, its pattern, scale, layers, animation
 * counts and a force flag and value per axis. A Configure method clears the description and fills
 * it, and NameResolve then turns the pattern name into a code. Setting another pattern name does
 * not refresh the code, so NameResolve has to run again after it. The description's own name is
 * separate from the pattern name.
 */
#include "framework/data/CGDrawerDesc.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGGraphicsNameLookup.h"

namespace {

// 1 for an axis 0-5, else 0 after the line of the operation.
int CheckAxis(int nAxis, const char* pszNegative, const char* pszTooLarge) {
  // Each caller hands in its own two texts, so the log names the operation that got the bad axis.
  if (nAxis < 0) {
    WriteErrorLog("%s", pszNegative);
    return 0;
  }
  if (nAxis >= CGDrawerDesc::AXIS_COUNT) {
    WriteErrorLog("%s", pszTooLarge);
    return 0;
  }
  return 1;
}

}  // namespace

CGDrawerDesc::CGDrawerDesc() : m_aLayers(10) { Clear(); }

CGDrawerDesc::~CGDrawerDesc() { Release(); }

// Leaves m_strName alone, so a named description can be configured again; ResetMembers drops the
// name too. Scales and the two pattern counters start at 1, not 0.
int CGDrawerDesc::Clear() {
  m_nType = -1;
  m_strPatternName.SetString("");
  m_nPatternCode = -1;
  for (float& fScale : m_fScale) fScale = 1.0f;
  m_aLayers.RemoveAll();
  m_nFrames = 0;
  m_nPatternCount = 1;
  m_nPatternInterval = 1;
  for (int i = 0; i < AXIS_COUNT; i++) {
    m_bForceCoord[i] = 0;
    m_fForceCoordValue[i] = 0.0f;
  }
  return 1;
}

int CGDrawerDesc::ResetMembers() {
  Clear();
  m_strName.Release();
  return 1;
}

int CGDrawerDesc::Release() { return ResetMembers(); }

int CGDrawerDesc::Initialize() { return Release(); }

// The string assignments can fail and so come first: a failure returns 0 before a number or layer
// has changed, though the name may already be the new one.
int CGDrawerDesc::CopyMembers(const CGDrawerDesc& source) {
  // Without this test, copying an object to itself would empty the layer list before reading it.
  if (&source == this) return 1;
  if (!m_strName.Assign(source.m_strName) || !m_strPatternName.Assign(source.m_strPatternName)) return 0;
  m_nType = source.m_nType;
  m_nPatternCode = source.m_nPatternCode;
  for (int i = 0; i < 4; i++) m_fScale[i] = source.m_fScale[i];
  m_aLayers.RemoveAll();
  for (int i = 0; i < source.m_aLayers.GetCount(); i++) {
    if (m_aLayers.Add(source.m_aLayers.GetAt(i)) < 0) break;
  }
  m_nFrames = source.m_nFrames;
  m_nPatternCount = source.m_nPatternCount;
  m_nPatternInterval = source.m_nPatternInterval;
  for (int i = 0; i < AXIS_COUNT; i++) {
    m_bForceCoord[i] = source.m_bForceCoord[i];
    m_fForceCoordValue[i] = source.m_fForceCoordValue[i];
  }
  return 1;
}

// The operator has no way to return a failure, so it is logged; callers that must know use
// CopyMembers.
CGDrawerDesc& CGDrawerDesc::operator=(const CGDrawerDesc& source) {
  if (!CopyMembers(source)) WriteErrorLog("CGDrawerDesc::operator= : オブジェクトの内容複製に失敗しました。\n");
  return *this;
}

int CGDrawerDesc::SetType(int nType) {
  m_nType = nType;
  return 1;
}

int CGDrawerDesc::GetType() const { return m_nType; }

int CGDrawerDesc::SetPatternName(const CGString& strName) { return m_strPatternName.Assign(strName); }

// Null is stored as an empty name.
int CGDrawerDesc::SetPatternName(const char* pszName) { return m_strPatternName.SetString(pszName ? pszName : ""); }

const CGString& CGDrawerDesc::GetPatternName() const { return m_strPatternName; }

int CGDrawerDesc::SetPatternCode(int nCode) {
  m_nPatternCode = nCode;
  return 1;
}

int CGDrawerDesc::GetPatternCode() const { return m_nPatternCode; }

int CGDrawerDesc::SetScale(float fX, float fY, float fZ, float fAll) {
  m_fScale[0] = fX;
  m_fScale[1] = fY;
  m_fScale[2] = fZ;
  m_fScale[3] = fAll;
  return 1;
}

// Indices 0-2 are the x, y and z scales and 3 is fAll; others give 0.0.
float CGDrawerDesc::GetScale(int i) const { return i >= 0 && i < 4 ? m_fScale[i] : 0.0f; }

// Passes on the list's result; the Configure methods treat a negative one as failure.
int CGDrawerDesc::AddLayer(int nLayer) { return m_aLayers.Add(nLayer); }

// An index outside the list gives -1 and no log line.
int CGDrawerDesc::GetLayer(int i) const { return i >= 0 && i < m_aLayers.GetCount() ? m_aLayers.GetAt(i) : -1; }

int CGDrawerDesc::GetLayerCount() const { return m_aLayers.GetCount(); }

int CGDrawerDesc::SetFrames(int nFrames) {
  m_nFrames = nFrames;
  return 1;
}

int CGDrawerDesc::GetFrames() const { return m_nFrames; }

int CGDrawerDesc::SetPatternCount(int nCount) {
  m_nPatternCount = nCount;
  return 1;
}

int CGDrawerDesc::GetPatternCount() const { return m_nPatternCount; }

int CGDrawerDesc::SetPatternInterval(int nInterval) {
  m_nPatternInterval = nInterval;
  return 1;
}

int CGDrawerDesc::GetPatternInterval() const { return m_nPatternInterval; }

// Finds the first axis whose flag is exactly 1: flags 0, 0, 1, 0, 1, 0 give axis 2. With none it
// returns 0 and writes 6 to *pnAxis, which is no valid axis, so test the return value before using
// it.
int CGDrawerDesc::FindForceCoord(int* pnAxis) const {
  int nAxis = 0;
  while (nAxis < AXIS_COUNT && m_bForceCoord[nAxis] != 1) nAxis++;
  if (pnAxis) *pnAxis = nAxis;
  return nAxis < AXIS_COUNT ? 1 : 0;
}

// The flag is stored as given, but FindForceCoord recognises only 1.
int CGDrawerDesc::SetForceCoord(int nAxis, int bForce) {
  if (!CheckAxis(nAxis, "CGDrawerDesc::SetForceCoord : 負のインデックスが指定されました。\n",
                 "CGDrawerDesc::SetForceCoord : 指定されたインデックスが大きすぎます。\n")) {
    return 0;
  }
  m_bForceCoord[nAxis] = bForce;
  return 1;
}

// A refused axis answers 0, just like an unset flag; only the log line tells them apart.
int CGDrawerDesc::GetForceCoord(int nAxis) const {
  if (!CheckAxis(nAxis, "CGDrawerDesc::GetForceCoord : 負のインデックスが指定されました。\n",
                 "CGDrawerDesc::GetForceCoord : 指定されたインデックスが大きすぎます。\n")) {
    return 0;
  }
  return m_bForceCoord[nAxis];
}

const int* CGDrawerDesc::GetForceCoordArray() const { return m_bForceCoord; }

// Value and flag are independent: storing a value does not set the axis's flag.
int CGDrawerDesc::SetForceCoordValue(int nAxis, float fValue) {
  if (!CheckAxis(nAxis, "CGDrawerDesc::SetForceCoordValue : 負のインデックスが指定されました。\n",
                 "CGDrawerDesc::SetForceCoordValue : 指定されたインデックスが大きすぎます。\n")) {
    return 0;
  }
  m_fForceCoordValue[nAxis] = fValue;
  return 1;
}

float CGDrawerDesc::GetForceCoordValue(int nAxis) const {
  if (!CheckAxis(nAxis, "CGDrawerDesc::GetForceCoordValue : 負のインデックスが指定されました。\n",
                 "CGDrawerDesc::GetForceCoordValue : 指定されたインデックスが大きすぎます。\n")) {
    return 0.0f;
  }
  return m_fForceCoordValue[nAxis];
}

const float* CGDrawerDesc::GetForceCoordValueArray() const { return m_fForceCoordValue; }

// The type decides which registry is asked. A null registry counts as an unresolved name and
// fails. Types other than SOLID and SPRITE have nothing to look up and succeed with code -1, so
// the return value, not the code, tells whether resolving failed.
int CGDrawerDesc::NameResolve(CGGraphicsNameLookup* pGraphics) {
  const char* pszPattern = m_strPatternName.GetString();
  switch (m_nType) {
    case SOLID:
      m_nPatternCode = pGraphics && pszPattern ? pGraphics->Get3DObjectIndex(pszPattern) : -1;
      if (m_nPatternCode == -1) {
        WriteErrorLog("CGDrawerDesc::NameResolve : ３Ｄオブジェクトのパターンコードの解決に失敗しました。（%s）\n",
                      pszPattern ? pszPattern : "NULL");
        return 0;
      }
      return 1;
    case SPRITE:
      m_nPatternCode = pGraphics && pszPattern ? pGraphics->GetSpriteIndex(pszPattern) : -1;
      if (m_nPatternCode == -1) {
        WriteErrorLog("CGDrawerDesc::NameResolve : スプライトのパターンコードの解決に失敗しました。\n");
        return 0;
      }
      return 1;
    default:
      m_nPatternCode = -1;
      return 1;
  }
}

// Clear also settles what the parameters do not cover, such as the frame count of 0. strPattern
// must not be this object's own pattern name, since Clear empties that before it is copied. A
// failure leaves the description partly filled.
int CGDrawerDesc::Configure3DObject(const CGString& strPattern, float fScaleX, float fScaleY, float fScaleZ,
                                    float fScale, int nPatternCount, int nPatternInterval, int nLayer,
                                    const int* pbForce, const float* pfForceValues) {
  Clear();
  m_nType = SOLID;
  if (!SetPatternName(strPattern)) {
    WriteErrorLog("CGDrawerDesc::Configure3DObject : パターン値の追加登録に失敗しました。\n");
    return 0;
  }
  SetScale(fScaleX, fScaleY, fScaleZ, fScale);
  if (AddLayer(nLayer) < 0) {
    WriteErrorLog("CGDrawerDesc::Configure3DObject : 描画レイヤーの追加登録に失敗しました。\n");
    return 0;
  }
  m_nPatternCount = nPatternCount;
  m_nPatternInterval = nPatternInterval;
  // A null array means zeros for all axes; otherwise it must hold six elements.
  for (int i = 0; i < AXIS_COUNT; i++) {
    m_bForceCoord[i] = pbForce ? pbForce[i] : 0;
    m_fForceCoordValue[i] = pfForceValues ? pfForceValues[i] : 0.0f;
  }
  return 1;
}

// Works like Configure3DObject, with the same rule for strPattern, but takes a frame count. The
// force flags and values stay at the zeros set by Clear.
int CGDrawerDesc::Configure2DAnim(const CGString& strPattern, float fScaleX, float fScaleY, int nLayer, int nFrames,
                                  int nPatternCount, int nPatternInterval) {
  Clear();
  m_nType = SPRITE;
  if (!SetPatternName(strPattern)) {
    WriteErrorLog("CGDrawerDesc::Configure2DAnim : パターン値の追加登録に失敗しました。\n");
    return 0;
  }
  // A sprite is scaled in x and y only, so the other two factors stay neutral at 1.0.
  SetScale(fScaleX, fScaleY, 1.0f, 1.0f);
  if (AddLayer(nLayer) < 0) {
    WriteErrorLog("CGDrawerDesc::Configure2DAnim : 描画レイヤーの追加登録に失敗しました。\n");
    return 0;
  }
  m_nFrames = nFrames;
  m_nPatternCount = nPatternCount;
  m_nPatternInterval = nPatternInterval;
  return 1;
}

// Returns the result of the string assignment, as the pattern name setters do.
int CGDrawerDesc::SetName(const CGString& strName) { return m_strName.Assign(strName); }
