/*
 * Holds a list of triangles, copies it deeply and changes all of its vertices at once. Triangles
 * come in through PushParaPoly and belong to the array from then on, while GetParaPoly lends
 * pointers that end with the array's contents. Scaling and Transform touch only vertices, so
 * normals and boxes made earlier no longer fit afterwards.
 */
#include "graphics/CGParaObj.h"

#include <new>

#include "foundation/CGLogFile.h"

CGParaObj::CGParaObj() : m_aParaPoly(10) {}

CGParaObj::CGParaObj(const CGParaObj& other) : CGObject(), m_aParaPoly(10) {
  if (CopyMembers(other) == 0) WriteErrorLog("CGParaObj::CGParaObj : オブジェクトの内容を複製できませんでした。\n");
}

CGParaObj::~CGParaObj() = default;

CGParaObj& CGParaObj::operator=(const CGParaObj& other) {
  if (CopyMembers(other) == 0) WriteErrorLog("CGParaObj::operator= : オブジェクトの内容を複製できませんでした。\n");
  return *this;
}

int CGParaObj::Initialize() {
  m_aParaPoly.Clear();
  return 1;
}

int CGParaObj::PushParaPoly(CGParaPoly* pPoly) { return m_aParaPoly.AddOwned(pPoly); }

CGParaPoly* CGParaObj::GetParaPoly(int i) const {
  if (i < 0) {
    WriteErrorLog("CGParaPoly::GetParaPoly : 負のインデックス[%d]が指定されました。\n", i);
    return nullptr;
  }
  if (i >= m_aParaPoly.GetCount()) {
    WriteErrorLog("CGParaPoly::GetParaPoly : 不正なインデックス[%d]が指定されました。\n", i);
    return nullptr;
  }
  return m_aParaPoly.GetAt(i);
}

int CGParaObj::CopyMembers(const CGParaObj& other) {
  // Emptying itself first would lose the triangles it is asked to copy.
  if (&other == this) return 1;
  // Emptying first makes the new indexes start at 0, which the comparison with i below relies on.
  Initialize();
  for (int i = 0; i < other.m_aParaPoly.GetCount(); ++i) {
    CGParaPoly* copy = new (std::nothrow) CGParaPoly(*other.m_aParaPoly.GetAt(i));
    if (copy == nullptr) {
      WriteErrorLog("CGParaObj::CopyMembers : ParaPolyオブジェクトの作成に失敗しました。\n");
      return 0;
    }
    const int index = PushParaPoly(copy);
    // A refused copy is still ours to free; one stored at an unexpected index belongs to the array
    // and must not be deleted here.
    if (index < 0) delete copy;
    if (index != i) {
      WriteErrorLog(
          "CGParaObj::CopyMembers : ロジックエラー 追加後のインデックス[%d]がオリジナルのインデックス[%d]と異なります。\n",
          index, i);
      return 0;
    }
  }
  return 1;
}

int CGParaObj::Scaling(float factor) {
  for (int i = 0; i < m_aParaPoly.GetCount(); ++i) {
    if (m_aParaPoly.GetAt(i)->Scaling(factor) == 0) {
      WriteErrorLog("CGParaObj::Scaling : [%d]番目のポリゴンのスケーリングに失敗しました。\n", i);
      return 0;
    }
  }
  return 1;
}

int CGParaObj::Transform(const D3DXMATRIX& m) {
  for (int i = 0; i < m_aParaPoly.GetCount(); ++i) {
    CGParaPoly* poly = m_aParaPoly.GetAt(i);
    for (int v = 0; v < 3; ++v) {
      const float* p = poly->GetVertex(v);
      // p points into the triangle itself, so the old coordinates are taken out before SetVertex
      // overwrites them.
      const float x = p[0], y = p[1], z = p[2];
      poly->SetVertex(v, m._11 * x + m._12 * y + m._13 * z + m._41, m._21 * x + m._22 * y + m._23 * z + m._42,
                      m._31 * x + m._32 * y + m._33 * z + m._43);
    }
  }
  return 1;
}
