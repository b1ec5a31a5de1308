/*
 * Gathers the pose of one scene block and turns it into a placed part on request. Moves and
 * scalings are multiplied onto two running matrices, while the position, angles and scale last
 * given are kept as plain numbers beside them. GetMapElement hands both forms on, so the setters
 * have to run before it.
 */
#include "graphics/CGL2PElement.h"

#include "foundation/CGLogFile.h"

CGL2PElement::CGL2PElement() { Initialize(); }

CGL2PElement::~CGL2PElement() {
  if (Initialize() == 0) WriteErrorLog("CGL2PElement::~CGL2PElement : オブジェクトの内容解放に失敗しました。\n");
}

int CGL2PElement::Initialize() {
  D3DXMatrixIdentity(&m_matTranslation);
  D3DXMatrixIdentity(&m_matScale);
  m_strName.SetString("");
  for (int axis = 0; axis < 3; ++axis) {
    m_afPosition[axis] = 0.0f;
    m_afRotation[axis] = 0.0f;
    m_afScale[axis] = 1.0f;
  }
  return 1;
}

int CGL2PElement::SetPosition(float x, float y, float z) {
  m_afPosition[0] = x;
  m_afPosition[1] = y;
  m_afPosition[2] = z;
  D3DXMATRIX translation;
  D3DXMatrixTranslation(&translation, x, y, z);
  // Moves add up: x 1 and then x 2 leave 3 in the matrix, while m_afPosition holds the latest
  // value, 2.
  D3DXMatrixMultiply(&m_matTranslation, &m_matTranslation, &translation);
  return 1;
}

int CGL2PElement::SetRotX(float radians) {
  m_afRotation[0] = radians;
  return 1;
}

int CGL2PElement::SetRotY(float radians) {
  m_afRotation[1] = radians;
  return 1;
}

int CGL2PElement::SetRotZ(float radians) {
  m_afRotation[2] = radians;
  return 1;
}

int CGL2PElement::SetScale(float x, float y, float z) {
  m_afScale[0] = x;
  m_afScale[1] = y;
  m_afScale[2] = z;
  D3DXMATRIX scaling;
  D3DXMatrixScaling(&scaling, x, y, z);
  D3DXMatrixMultiply(&m_matScale, &m_matScale, &scaling);
  return 1;
}

int CGL2PElement::SetName(const CGString& name) { return m_strName.Assign(name); }

D3DXMATRIX CGL2PElement::GetMatrix() const {
  D3DXMATRIX rotX, rotY, rotZ, out;
  D3DXMatrixRotationZ(&rotZ, m_afRotation[2]);
  D3DXMatrixRotationY(&rotY, m_afRotation[1]);
  D3DXMatrixRotationX(&rotX, m_afRotation[0]);
  // With row vectors the leftmost factor acts first, so the part is scaled, turned and then moved,
  // whatever order the commands came in.
  D3DXMatrixMultiply(&out, &m_matScale, &rotX);
  D3DXMatrixMultiply(&out, &out, &rotY);
  D3DXMatrixMultiply(&out, &out, &rotZ);
  D3DXMatrixMultiply(&out, &out, &m_matTranslation);
  return out;
}

int CGL2PElement::IsMirrored() const {
  int negative = 0;
  // Two negative axes amount to a half turn, so (-1, 1, 1) gives 1 but (-1, -1, 1) gives 0. The
  // fourth diagonal entry stays 1 under pure scalings.
  for (int i = 0; i < 4; ++i)
    if (m_matScale.m[i][i] < 0.0f) ++negative;
  return negative % 2;
}

CGMapElement CGL2PElement::GetMapElement(CGStringHash<int>* pObjectTable) const {
  CGMapElement element;
  element.SetPose(GetMatrix(), m_afPosition[0], m_afPosition[1], m_afPosition[2], m_afRotation[0], m_afRotation[1],
                  m_afRotation[2], m_afScale[0], m_afScale[1], m_afScale[2]);
  element.SetMirrored(IsMirrored());
  if (element.SetIndex(pObjectTable != nullptr ? pObjectTable->Get(m_strName) : 0) == 0)
    WriteErrorLog("CGL2PElement::GetMapElement : インデックスの設定に失敗しました。\n");
  if (element.SetObjectName(m_strName) == 0)
    WriteErrorLog("CGL2PElement::GetMapElement : オブジェクト名の設定に失敗しました。\n");
  return element;
}
