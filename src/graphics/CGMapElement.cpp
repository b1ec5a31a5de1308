#include "graphics/CGMapElement.h"

#include "foundation/CGLogFile.h"

CGMapElement::CGMapElement() { Initialize(); }

CGMapElement::CGMapElement(const CGMapElement& other) : CGObject() {
  Initialize();
  if (CopyMembers(other) == 0)
    WriteErrorLog("CGMapElement::CGMapElement : オブジェクトの内容を複製できませんでした。\n");
}

CGMapElement::~CGMapElement() = default;

CGMapElement& CGMapElement::operator=(const CGMapElement& other) {
  if (CopyMembers(other) == 0) WriteErrorLog("CGMapElement::operator= : オブジェクトの内容を複製できませんでした。\n");
  return *this;
}

int CGMapElement::Initialize() {
  D3DXMatrixIdentity(&m_matWorld);
  for (float& value : m_afPose) value = 0.0f;
  for (float& value : m_afScale) value = 0.0f;
  m_strObjectName.SetString("");
  m_nIndex = 0;
  m_bMirrored = 0;
  m_Attribute.Initialize();
  return 1;
}

int CGMapElement::CopyMembers(const CGMapElement& other) {
  if (&other == this) return 1;
  m_matWorld = other.m_matWorld;
  for (int i = 0; i < 6; ++i) m_afPose[i] = other.m_afPose[i];
  for (int i = 0; i < 3; ++i) m_afScale[i] = other.m_afScale[i];
  m_nIndex = other.m_nIndex;
  m_bMirrored = other.m_bMirrored;
  m_Attribute = other.m_Attribute;
  return m_strObjectName.Assign(other.m_strObjectName);
}

int CGMapElement::SetPose(const D3DXMATRIX& world, float px, float py, float pz, float rx, float ry, float rz,
                          float sx, float sy, float sz) {
  m_matWorld = world;
  const float pose[6] = {px, py, pz, rx, ry, rz};
  for (int i = 0; i < 6; ++i) m_afPose[i] = pose[i];
  m_afScale[0] = sx;
  m_afScale[1] = sy;
  m_afScale[2] = sz;
  return 1;
}

int CGMapElement::SetIndex(int nIndex) {
  m_nIndex = nIndex;
  return 1;
}

int CGMapElement::SetObjectName(const CGString& name) {
  return m_strObjectName.Assign(name);
}

int CGMapElement::SetMirrored(int bMirrored) {
  m_bMirrored = bMirrored;
  return 1;
}

int CGMapElement::SetPartsAttribute(const CGPartsAttribute& attribute) {
  m_Attribute = attribute;
  return 1;
}

float CGMapElement::GetPose(int i) const { return i >= 0 && i < 6 ? m_afPose[i] : 0.0f; }

float CGMapElement::GetScale(int i) const { return i >= 0 && i < 3 ? m_afScale[i] : 0.0f; }
