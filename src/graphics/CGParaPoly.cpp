/*
 * Stores three vertices with a normal and a bounding box derived from them, and answers side,
 * inside and height queries. The derived values are not kept up to date: MakeNormal and
 * MakeBoundingBox must run again after SetVertex or Scaling. GetSideValue, IsOnUpperSide and
 * GetHeight read the stored normal, whereas IsInsideXY works from the vertices alone.
 */
#include "graphics/CGParaPoly.h"

#include "foundation/CGLogFile.h"
#include "graphics/CDGControl.h"

CGParaPoly::CGParaPoly() { Initialize(); }

CGParaPoly::CGParaPoly(const CGParaPoly& other) : CGObject() { CopyMembers(other); }

CGParaPoly::~CGParaPoly() = default;

CGParaPoly& CGParaPoly::operator=(const CGParaPoly& other) {
  CopyMembers(other);
  return *this;
}

int CGParaPoly::Initialize() {
  for (auto& vertex : m_afVertex)
    for (float& value : vertex) value = 0.0f;
  m_nAttributeFlag = 0;
  for (int axis = 0; axis < 3; ++axis) {
    m_afMin[axis] = 0.0f;
    m_afMax[axis] = 0.0f;
    m_afNormal[axis] = 0.0f;
  }
  return 1;
}

int CGParaPoly::CopyMembers(const CGParaPoly& other) {
  for (int i = 0; i < 3; ++i)
    for (int axis = 0; axis < 3; ++axis) m_afVertex[i][axis] = other.m_afVertex[i][axis];
  m_nAttributeFlag = other.m_nAttributeFlag;
  for (int axis = 0; axis < 3; ++axis) {
    m_afMin[axis] = other.m_afMin[axis];
    m_afMax[axis] = other.m_afMax[axis];
    m_afNormal[axis] = other.m_afNormal[axis];
  }
  return 1;
}

int CGParaPoly::SetVertex(int i, float x, float y, float z) {
  if (i < 0 || i > 2) {
    WriteErrorLog("CGParaPoly::SetVertex : 不正番号 %d が指定されました。\n", i);
    return 0;
  }
  m_afVertex[i][0] = x;
  m_afVertex[i][1] = y;
  m_afVertex[i][2] = z;
  return 1;
}

const float* CGParaPoly::GetVertex(int i) const { return i >= 0 && i <= 2 ? m_afVertex[i] : nullptr; }

int CGParaPoly::SetAttributeFlag(int flag) {
  m_nAttributeFlag = flag;
  return 1;
}

int CGParaPoly::Scaling(float factor) {
  for (auto& vertex : m_afVertex)
    for (float& value : vertex) value *= factor;
  return 1;
}

// Crosses the second edge with the first, in that order, so a triangle clockwise from +z points
// up: (0,0,0), (0,1,0), (1,0,0) gives a = (0,1,0), b = (1,-1,0) and the normal (0,0,1). A triangle
// with no area gets a zero normal.
int CGParaPoly::MakeNormal() {
  const float* p0 = m_afVertex[0];
  const float* p1 = m_afVertex[1];
  const float* p2 = m_afVertex[2];
  const float ax = p1[0] - p0[0], ay = p1[1] - p0[1], az = p1[2] - p0[2];
  const float bx = p2[0] - p1[0], by = p2[1] - p1[1], bz = p2[2] - p1[2];
  m_afNormal[0] = by * az - bz * ay;
  m_afNormal[1] = bz * ax - bx * az;
  m_afNormal[2] = bx * ay - by * ax;
  return 1;
}

int CGParaPoly::MakeBoundingBox() {
  for (int axis = 0; axis < 3; ++axis) {
    // Starting from vertex 0 keeps the zeros of Initialize, or an older box, out of the result.
    m_afMin[axis] = m_afVertex[0][axis];
    m_afMax[axis] = m_afVertex[0][axis];
    for (int i = 1; i < 3; ++i) {
      if (m_afVertex[i][axis] < m_afMin[axis]) m_afMin[axis] = m_afVertex[i][axis];
      if (m_afVertex[i][axis] > m_afMax[axis]) m_afMax[axis] = m_afVertex[i][axis];
    }
  }
  return 1;
}

float CGParaPoly::GetSideValue(float x, float y, float z) const {
  const float* n = m_afNormal;
  const float* p0 = m_afVertex[0];
  return n[0] * x + n[1] * y + n[2] * z - (n[0] * p0[0] + n[1] * p0[1] + n[2] * p0[2]);
}

// A point in the plane counts as upper, and so does any finite point while the normal is still
// zero.
int CGParaPoly::IsOnUpperSide(float x, float y, float z) const { return GetSideValue(x, y, z) >= 0.0f ? 1 : 0; }

int CGParaPoly::IsInsideXY(float x, float y) const {
  for (int i = 0; i < 3; ++i) {
    const float* from = m_afVertex[i];
    const float* to = m_afVertex[(i + 1) % 3];
    const float ex = to[0] - from[0];
    const float ey = to[1] - from[1];
    // Positive means left of the edge, which is outside for a clockwise triangle. With (0,0),
    // (0,1), (1,0) the point (1,1) gives 0 * 1 - 1 * -1 = 1 on the second edge and is refused. A
    // counterclockwise triangle would refuse its own interior.
    if ((y - from[1]) * ex - (x - from[0]) * ey > 0.0f) return 0;
  }
  return 1;
}

int CGParaPoly::GetHeight(float* pfZ, float x, float y) const {
  const float* n = m_afNormal;
  // Solving the plane equation for z divides by n[2]. On this exit *pfZ is not written, so callers
  // must check the result first.
  if (n[2] == 0.0f) return 0;
  const float* p0 = m_afVertex[0];
  *pfZ = (n[0] * p0[0] + n[1] * p0[1] + n[2] * p0[2] - n[0] * x - n[1] * y) / n[2];
  return 1;
}

int CGParaPoly::Draw() const {
  CDGControl* pGraphics = CDGControl::GetInstance();
  if (pGraphics == nullptr) {
    WriteErrorLog("CGParaPoly::Draw : DGControl オブジェクトを取得できませんでした。\n");
    return 0;
  }
  if (pGraphics->DrawTriangle(m_afVertex, 0xffff0000, 0xff00ff00, 0xff0000ff) == FALSE) {
    WriteErrorLog("CGParaPoly::Draw : 描画に失敗しました。\n");
    return 0;
  }
  return 1;
}
