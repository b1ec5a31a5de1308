/*
 * Holds one placed part and draws it through the graphics object. The placement is kept twice: as
 * a world matrix for ordinary 3D objects, and as separate position, angle and scale numbers for
 * billboards and for code that builds its own matrix. Draw may switch culling and lighting for the
 * part and sets them again afterwards, since the graphics object is shared.
 */
#include "graphics/CGMapElement.h"

#include "foundation/CGLogFile.h"
#include "graphics/CDGControl.h"

CGMapElement::CGMapElement() { Initialize(); }

CGMapElement::CGMapElement(const CGMapElement& other) : CGObject() {
  // Gives the members defined values before the copy, which can fail at the name.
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
  // The scale starts at 0, not 1, so a billboard has no size until SetPose is called, although the
  // world matrix is already the identity.
  for (float& value : m_afScale) value = 0.0f;
  m_strObjectName.SetString("");
  m_nIndex = 0;
  m_bMirrored = 0;
  m_Attribute.Initialize();
  return 1;
}

// The name goes last because it is the one step that can report failure; the other members are
// already copied by then.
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

// The matrix and the numbers are stored as given, without a check that they agree, so the caller
// has to pass values of the same pose.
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

// 0 to 2 are the position, 3 to 5 the angles about x, y and z in radians; other indices give 0.
float CGMapElement::GetPose(int i) const { return i >= 0 && i < 6 ? m_afPose[i] : 0.0f; }

float CGMapElement::GetScale(int i) const { return i >= 0 && i < 3 ? m_afScale[i] : 0.0f; }

// A mirroring scale turns front faces into back faces, so the part is culled the other way round;
// counter-clockwise culling, the normal one, follows it whatever was set before.
int CGMapElement::Draw(const D3DXMATRIX& matrix, int nAlpha) const {
  CDGControl* pGraphics = CDGControl::GetInstance();
  if (pGraphics == nullptr) {
    WriteErrorLog("CGMapElement::Draw : DGControl オブジェクトを取得できませんでした。\n");
    return 0;
  }
  // A hidden part counts as drawn, so the map does not log it as a failure. Leaving here comes
  // before any state is changed.
  if (m_Attribute.IsVisible() == 0) return 1;
  if (m_bMirrored == 1) pGraphics->SetReverseCullMode(1);
  const BOOL bLighting = pGraphics->GetLightingState();
  // Lighting is touched only if it is on now; with it already off there is nothing to switch or
  // restore.
  const bool bUnlit = m_Attribute.IsNoLight() == 1 && bLighting == TRUE;
  BOOL bDrawn = FALSE;
  // If lighting cannot be switched off, the part is not drawn at all and the result is 0.
  if (!bUnlit || pGraphics->SetLightingState(FALSE)) {
    if (m_Attribute.IsBillBoard() == 1) {
      // The position as a point, without the divide by w; the world matrix and the turn about z
      // play no part.
      const D3DXVECTOR3 position(m_afPose[0], m_afPose[1], m_afPose[2]);
      D3DXVECTOR4 placed;
      D3DXVec3Transform(&placed, &position, &matrix);
      bDrawn = pGraphics->DrawBillBoardAxisZ(m_nIndex, placed.x, placed.y, placed.z, m_afPose[3], m_afPose[4], 0.0f,
                                             nAlpha, m_afScale[0], m_afScale[1], m_afScale[2], 1.0f);
    } else {
      D3DXMATRIX world;
      // The part's own placement acts first, then the matrix for the whole map.
      D3DXMatrixMultiply(&world, &m_matWorld, &matrix);
      bDrawn = pGraphics->Draw3DObject(m_nIndex, nAlpha, &world);
    }
    if (bUnlit) pGraphics->SetLightingState(bLighting);
  }
  if (m_bMirrored == 1) pGraphics->SetCullMode(1);
  return bDrawn ? 1 : 0;
}
