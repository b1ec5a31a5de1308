/*
 * Draws a sky object and a patch of ground tiles that share one position and tilt. Move turns the
 * component about its y axis and slides m_fPhase; Draw builds the matrices from both, giving the y
 * turn to the sky alone and the phase to the ground alone. The ground is drawn between
 * StartFogLiner and StopFog, so the fog leaves the sky untouched.
 */
#include "game/title/CGCmpTitleObject.h"

#include <cmath>

#include "framework/stage/CGStage.h"
#include "game/title/CGTitleResource.h"
#include "graphics/CDGControl.h"
#include "platform/D3DX9.h"

CGCmpTitleObject::CGCmpTitleObject() : m_fPhase(0.0f) {}

CGCmpTitleObject::~CGCmpTitleObject() { CGCmpTitleObject::Release(); }

int CGCmpTitleObject::ResetMembers() {
  CGComponent::ResetMembers();
  m_fPhase = 0.0f;
  return 1;
}

int CGCmpTitleObject::Release() { return CGComponent::Release(); }

int CGCmpTitleObject::Initialize() {
  if (!CGComponent::Initialize()) return 0;
  m_fPhase = 0.0f;
  return 1;
}

int CGCmpTitleObject::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  SetVel(4, 0.0005f);
  CalculateNextState(fTimeScale);
  m_fPhase -= 0.07f;
  // The phase only falls, by 0.07 a frame, so it is the next line that wraps it, about every 3658
  // frames. Shifting by exactly one TILE puts each tile where its neighbour was, which hides the
  // jump.
  if (m_fPhase > static_cast<float>(TILE)) m_fPhase -= static_cast<float>(TILE);
  if (m_fPhase < -static_cast<float>(TILE)) m_fPhase += static_cast<float>(TILE);
  return CountFrame();
}

int CGCmpTitleObject::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  const CGTitleResource& res = CGTitleResource::Get();
  const int nAlpha = GetAlphaByte();
  const float fX = GetPos(0), fY = GetPos(1), fZ = GetPos(2);
  D3DXMATRIX lay, rx, ry, rz, move, m1, m2;
  // Turns the models a quarter turn about x before any other rotation, for the sky and the ground
  // alike.
  D3DXMatrixRotationX(&lay, -static_cast<float>(M_PI) / 2.0f);
  D3DXMatrixRotationX(&rx, GetPos(3));
  D3DXMatrixRotationY(&ry, GetPos(4));
  D3DXMatrixRotationZ(&rz, GetPos(5));
  D3DXMatrixTranslation(&move, fX, fY, fZ);

  D3DXMATRIX ball;
  // D3DX applies the left matrix first, so the order is lay, y, x, z and then the move. Swapping
  // factors would turn the sky about the wrong axis.
  D3DXMatrixMultiply(&m1, &lay, &ry);
  D3DXMatrixMultiply(&m2, &m1, &rx);
  D3DXMatrixMultiply(&m1, &m2, &rz);
  D3DXMatrixMultiply(&ball, &m1, &move);
  pDG->Draw3DObject(res.nBackBall, nAlpha, &ball);

  // The ground does not turn with the sky.
  D3DXMATRIX base;
  D3DXMatrixMultiply(&m1, &lay, &rx);
  D3DXMatrixMultiply(&m2, &m1, &rz);
  D3DXMatrixMultiply(&base, &m2, &move);
  pDG->StartFogLiner(0.0f, 500.0f, 0xFFFFFFFF);
  // Offsets run from -512 to 512 in steps of 256 on both axes. The tile shift is multiplied in
  // last, so it slides along the world axes whatever the tilt.
  for (int j = -2; j <= 2; ++j) {
    for (int i = -2; i <= 2; ++i) {
      D3DXMATRIX tile, world;
      D3DXMatrixTranslation(&tile, static_cast<float>(TILE * i) + m_fPhase, 0.0f, static_cast<float>(TILE * j));
      D3DXMatrixMultiply(&world, &base, &tile);
      pDG->Draw3DObject(res.nGround, nAlpha, &world);
    }
  }
  pDG->StopFog();
  return 1;
}

int CGCmpTitleObject::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}
