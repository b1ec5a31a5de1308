/*
 * Draws a fixed set of title sprites on one layer. DrawQueue registers the component for that
 * layer, Draw places the sprites from a table, and Move does nothing but count the frame. The
 * sprite indexes come from the shared CGTitleResource, which has to be filled before the first
 * Draw.
 */
#include "game/title/CGCmpTitleLogo.h"

#include "framework/stage/CGStage.h"
#include "game/overlays/COverlayDraw.h"
#include "game/title/CGTitleResource.h"
#include "graphics/CDGControl.h"

CGCmpTitleLogo::CGCmpTitleLogo() = default;

CGCmpTitleLogo::~CGCmpTitleLogo() { CGComponent::Release(); }

int CGCmpTitleLogo::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return CountFrame(); }

int CGCmpTitleLogo::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  const CGTitleResource& res = CGTitleResource::Get();
  // Four places are measured from the middle of the view and move with its width: at a width of
  // 640, X is 320 and SP_QUASSIVERS stands at 326. SP_PORVA keeps x 15 at any width.
  const int X = COverlayDraw::ViewWidth() / 2;
  const struct {
    int nSprite, nX, nY;
  } kPlaces[] = {
      {CGTitleResource::SP_QUASSIVERS, X + 6, 184}, {CGTitleResource::SP_PALLIDORNE, X - 70, 100},
      {CGTitleResource::SP_WENDLE, X - 60, 210},    {CGTitleResource::SP_KORUNE, X + 199, 72},
      {CGTitleResource::SP_PORVA, 15, 450},
  };
  for (const auto& place : kPlaces)
    pDG->DrawSprite(res.anSprite[place.nSprite], place.nX, place.nY, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f);
  return 1;
}

int CGCmpTitleLogo::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}
