/*
 * Keeps the placed parts of a scene under one name and draws them in the order they were added.
 * The parser fills the list through AddMapElement, and readers walk it by count and index.
 */
#include "graphics/CGMapData.h"

#include "foundation/CGLogFile.h"

CGMapData::CGMapData() : m_aMapElement(10) {
  if (Initialize() == 0) WriteErrorLog("CGMapData::CGMapData : オブジェクトに初期値を設定できませんでした。\n");
}

CGMapData::CGMapData(const CGMapData& other) : CGObject(), m_strName(other.m_strName), m_aMapElement(10) {
  m_aMapElement.Copy(other.m_aMapElement);
}

CGMapData::~CGMapData() {
  if (ClearMapElements() == 0) WriteErrorLog("CGMapData::~CGMapData : オブジェクトの内容を破棄できませんでした。\n");
}

// Self-assignment is skipped, so the list is never copied onto itself.
CGMapData& CGMapData::operator=(const CGMapData& other) {
  if (&other != this) {
    m_strName = other.m_strName;
    m_aMapElement.Copy(other.m_aMapElement);
  }
  return *this;
}

int CGMapData::Initialize() {
  m_strName.SetString("");
  return ClearMapElements();
}

int CGMapData::ClearMapElements() {
  m_aMapElement.Clear();
  return 1;
}

// Empties the list but keeps the name, unlike Initialize.
int CGMapData::Release() { return ClearMapElements(); }

int CGMapData::AddMapElement(const CGMapElement& element) {
  if (m_aMapElement.Add(element) < 0) {
    WriteErrorLog("CGMapData::AddMapElement : MapElement を追加できませんでした。\n");
    return 0;
  }
  return 1;
}

// Points at the stored element, not at a copy, so changes made through it show in the next Draw.
CGMapElement* CGMapData::GetMapElement(int i) const {
  return i >= 0 && i < m_aMapElement.GetCount() ? m_aMapElement.GetAt(i) : nullptr;
}

int CGMapData::Draw(const D3DXMATRIX& matrix, int nAlpha) const {
  for (int i = 0; i < m_aMapElement.GetCount(); ++i)
    if (m_aMapElement.GetAt(i)->Draw(matrix, nAlpha) == 0)
      WriteErrorLog("CGMapData::Draw : [%d]番目のMapElementの描画に失敗しました。\n", i);
  return 1;
}
