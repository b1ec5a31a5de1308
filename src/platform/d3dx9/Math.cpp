/*
 * Implements the vector operators and builds world, view and projection matrices as plain float
 * arithmetic, with no state kept between calls. Each builder fills *out and returns the same
 * pointer, so a call can stand as an argument of another. The two view builders share one helper
 * and differ in the z axis they hand it, and both matrix product operators go through
 * D3DXMatrixMultiply. Points go through D3DXVec3Transform, to which D3DXVec3TransformCoord adds
 * the divide by w.
 */
#include "platform/d3dx9/Math.h"

#include <cmath>

namespace {

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A zero vector stays zero, as D3DX leaves it.
D3DXVECTOR3 Normalized(const D3DXVECTOR3& v) {
  float length = std::sqrt(Dot(v, v));
  // The exact test keeps 0 / 0 from filling the result with NaN.
  if (length == 0.0f) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  return D3DXVECTOR3(v.x / length, v.y / length, v.z / length);
}

// zaxis must already be unit length. The camera axes fill the columns, so v * M yields the dot
// product of v with each axis, and the last row moves the eye to the origin. With eye (0, 0, 5),
// zaxis (0, 0, 1) and up (0, 1, 0) the axes are the world's and the last row is (0, 0, -5, 1), so
// the eye itself maps to (0, 0, 0).
D3DXMATRIX* LookAtFromAxes(D3DXMATRIX* out, const D3DXVECTOR3& eye, const D3DXVECTOR3& zaxis,
                           const D3DXVECTOR3& up) {
  // An up parallel to zaxis gives a zero cross product, so xaxis and yaxis both become zero and
  // the view flattens every point onto the z axis.
  D3DXVECTOR3 xaxis = Normalized(Cross(up, zaxis));
  // Needs no normalizing: the cross product of two perpendicular unit vectors has length 1.
  D3DXVECTOR3 yaxis = Cross(zaxis, xaxis);
  *out = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0.0f, xaxis.y, yaxis.y, zaxis.y, 0.0f, xaxis.z, yaxis.z,
                    zaxis.z, 0.0f, -Dot(xaxis, eye), -Dot(yaxis, eye), -Dot(zaxis, eye), 1.0f);
  return out;
}

}  // namespace

D3DXVECTOR3& D3DXVECTOR3::operator+=(const D3DXVECTOR3& v) {
  x += v.x;
  y += v.y;
  z += v.z;
  return *this;
}

D3DXVECTOR3& D3DXVECTOR3::operator-=(const D3DXVECTOR3& v) {
  x -= v.x;
  y -= v.y;
  z -= v.z;
  return *this;
}

D3DXVECTOR3& D3DXVECTOR3::operator*=(float f) {
  x *= f;
  y *= f;
  z *= f;
  return *this;
}

D3DXVECTOR3 D3DXVECTOR3::operator+(const D3DXVECTOR3& v) const { return D3DXVECTOR3(x + v.x, y + v.y, z + v.z); }
D3DXVECTOR3 D3DXVECTOR3::operator-(const D3DXVECTOR3& v) const { return D3DXVECTOR3(x - v.x, y - v.y, z - v.z); }
D3DXVECTOR3 D3DXVECTOR3::operator*(float f) const { return D3DXVECTOR3(x * f, y * f, z * f); }
D3DXVECTOR3 D3DXVECTOR3::operator-() const { return D3DXVECTOR3(-x, -y, -z); }
// Exact comparison without tolerance: 0 equals -0, and a vector holding a NaN is unequal even to
// itself.
bool D3DXVECTOR3::operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }

D3DXMATRIX::D3DXMATRIX(float f11, float f12, float f13, float f14, float f21, float f22, float f23,
                       float f24, float f31, float f32, float f33, float f34, float f41, float f42,
                       float f43, float f44) {
  _11 = f11, _12 = f12, _13 = f13, _14 = f14;
  _21 = f21, _22 = f22, _23 = f23, _24 = f24;
  _31 = f31, _32 = f32, _33 = f33, _34 = f34;
  _41 = f41, _42 = f42, _43 = f43, _44 = f44;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& b) {
  // Passing this as both output and left operand works because the product is built in a
  // temporary.
  D3DXMatrixMultiply(this, this, &b);
  return *this;
}

D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& b) const {
  D3DXMATRIX out;
  D3DXMatrixMultiply(&out, this, &b);
  return out;
}

bool D3DXMATRIX::operator==(const D3DXMATRIX& b) const {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (m[r][c] != b.m[r][c]) return false;
  return true;
}

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  // Writing straight into *out would overwrite elements that later rows or columns still read when
  // out is a or b.
  D3DXMATRIX product;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      product.m[r][c] = a->m[r][0] * b->m[0][c] + a->m[r][1] * b->m[1][c] + a->m[r][2] * b->m[2][c] +
                        a->m[r][3] * b->m[3][c];
  *out = product;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
  return out;
}

// Angles are in radians. A positive angle turns +Y towards +Z: at a quarter turn (0, 1, 0) becomes
// (0, 0, 1).
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  float s = std::sin(angle), c = std::cos(angle);
  *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
  return out;
}

// A positive angle turns +Z towards +X, which is why the minus sign sits in the first row here.
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  float s = std::sin(angle), c = std::cos(angle);
  *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
  return out;
}

// A positive angle turns +X towards +Y.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  float s = std::sin(angle), c = std::cos(angle);
  *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  return out;
}

// The product RotationZ(roll) * RotationX(pitch) * RotationY(yaw) multiplied out, which saves two
// matrix multiplications. A change to the sign or order in one of those three must be repeated
// here.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* out, float yaw, float pitch, float roll) {
  float sy = std::sin(yaw), cy = std::cos(yaw);
  float sp = std::sin(pitch), cp = std::cos(pitch);
  float sr = std::sin(roll), cr = std::cos(roll);
  *out = D3DXMATRIX(cr * cy + sr * sp * sy, sr * cp, sr * sp * cy - cr * sy, 0,  //
                    cr * sp * sy - sr * cy, cr * cp, sr * sy + cr * sp * cy, 0,  //
                    cp * sy, -sp, cp * cy, 0,                                    //
                    0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  // The z axis points from the target back to the eye, so what lies ahead of the camera has
  // negative z.
  return LookAtFromAxes(out, *eye, Normalized(*eye - *at), *up);
}

D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up) {
  // The z axis points from the eye to the target, so what lies ahead has positive z.
  return LookAtFromAxes(out, *eye, Normalized(*at - *eye), *up);
}

// Maps view z of -zNear to depth 0 and -zFar to depth 1, with w = -z. With planes 1 and 101 both
// depth terms are -1.01: z = -1 gives 0, and z = -101 gives 101 / 101 = 1. The planes must differ
// and aspect must not be 0.
D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                       float zFar) {
  // Cotangent of the half angle: a 90 degree field gives a scale of 1.
  float yScale = 1.0f / std::tan(fovY * 0.5f);
  float xScale = yScale / aspect;
  *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zFar / (zNear - zFar), -1, 0, 0,
                    zNear * zFar / (zNear - zFar), 0);
  return out;
}

// Takes positive z ahead of the camera, so w = z and the depth terms change sign: with planes 1
// and 101 they are 1.01 and -1.01.
D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear,
                                       float zFar) {
  float yScale = 1.0f / std::tan(fovY * 0.5f);
  float xScale = yScale / aspect;
  *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, zFar / (zFar - zNear), 1, 0, 0,
                    -zNear * zFar / (zFar - zNear), 0);
  return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  D3DXVECTOR4 r;
  r.x = v->x * m->_11 + v->y * m->_21 + v->z * m->_31 + m->_41;
  r.y = v->x * m->_12 + v->y * m->_22 + v->z * m->_32 + m->_42;
  r.z = v->x * m->_13 + v->y * m->_23 + v->z * m->_33 + m->_43;
  r.w = v->x * m->_14 + v->y * m->_24 + v->z * m->_34 + m->_44;
  *out = r;
  return out;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  // The full result is held in r before the divide, so out may be the same vector as v.
  D3DXVECTOR4 r;
  D3DXVec3Transform(&r, v, m);
  // D3DX divides unconditionally; a w of 0 gives infinities the same way.
  *out = D3DXVECTOR3(r.x / r.w, r.y / r.w, r.z / r.w);
  return out;
}
