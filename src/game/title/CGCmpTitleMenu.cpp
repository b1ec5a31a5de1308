/*
 * Keeps a menu cursor, moves it by the stick and draws the entries with an animated marker. Move
 * first lets MoveCursor change m_nCursor, then glides the marker toward that entry, grows the bar
 * once it has arrived and steps the gem's scale; Draw only reads the results. The owner reads
 * GetSelection and calls Decide, which freezes the choice while the animation goes on.
 */
#include "game/title/CGCmpTitleMenu.h"

#include "framework/stage/CGStage.h"
#include "game/overlays/COverlayDraw.h"
#include "game/title/CGTitleResource.h"
#include "graphics/CDGControl.h"
#include "media/CGWaveManager.h"
#include "media/DICONTROL.h"

CGCmpTitleMenu::CGCmpTitleMenu() { ResetMenuMembers(); }

// The qualified call names this class's Release outright, as a virtual call in a destructor would
// not reach a derived one anyway.
CGCmpTitleMenu::~CGCmpTitleMenu() { CGCmpTitleMenu::Release(); }

void CGCmpTitleMenu::ResetMenuMembers() {
  m_nCursor = -1;
  m_bDecided = 0;
  // The latch starts closed, so a stick already held when the menu opens moves nothing until it
  // has been centred.
  m_bStickLatch = 1;
  m_CursorCoord.Initiailze();
  m_nBarLength = 0;
  m_fCursorScale = 1.0f;
  m_fCursorScaleVel = -0.03f;
  for (int(&pos)[2] : m_anItemPos) pos[0] = pos[1] = 0;
  m_anCursorOffset[0] = -25;
  m_anCursorOffset[1] = 40;
}

int CGCmpTitleMenu::ResetMembers() {
  CGComponent::ResetMembers();
  ResetMenuMembers();
  return 1;
}

int CGCmpTitleMenu::Release() { return CGComponent::Release(); }

int CGCmpTitleMenu::Initialize() {
  if (!CGComponent::Initialize()) return 0;
  const int W = COverlayDraw::ViewWidth();
  const int anItems[ITEM_COUNT][2] = {{W - 240, 270}, {W - 210, 320}, {W - 180, 370}, {W - 150, 420}};
  for (int i = 0; i < ITEM_COUNT; ++i) {
    m_anItemPos[i][0] = anItems[i][0];
    m_anItemPos[i][1] = anItems[i][1];
  }
  m_anCursorOffset[0] = -25;
  m_anCursorOffset[1] = 40;
  m_nCursor = START;
  m_bDecided = 0;
  m_bStickLatch = 1;
  m_CursorCoord.Initiailze();
  // This is START's resting place: W - 240 - 25 = W - 265 and 270 + 40 = 310. The marker has no
  // way to travel at first, and the offsets must change together with these numbers.
  m_CursorCoord.SetPos(static_cast<float>(W - 265), 310.0f, 0.0f);
  m_fCursorScale = 1.0f;
  m_fCursorScaleVel = -0.03f;
  m_nBarLength = 0;
  return 1;
}

// Down goes to QUIT from anywhere but QUIT, and from QUIT round to START; up is the mirror. So the
// cursor rests only on the two entries that can be chosen.
void CGCmpTitleMenu::MoveCursor() {
  if (!g_DIControl.IsUp() && !g_DIControl.IsDown() && !g_DIControl.IsLeft() && !g_DIControl.IsRight())
    m_bStickLatch = 0;
  // Tested after the latch is released, so the latch still follows the stick once the choice is
  // taken.
  if (m_bDecided) return;
  if (g_DIControl.IsDown() && !m_bStickLatch) {
    // From START this gives QUIT; from QUIT it gives 4, which the next line brings round to START.
    // The latch set below also keeps the up branch from undoing the move in the same call.
    m_nCursor = m_nCursor == QUIT ? QUIT + 1 : QUIT;
    if (m_nCursor > QUIT) m_nCursor = START;
    CGWaveManager::GetInstance()->Play(CGTitleResource::Get().nCursor, 0);
    m_bStickLatch = 1;
  }
  if (g_DIControl.IsUp() && !m_bStickLatch) {
    // From START this gives -1, which ends as QUIT two lines down; from QUIT it goes straight to
    // START.
    m_nCursor = m_nCursor == QUIT ? START : m_nCursor - 1;
    if (m_nCursor == CONFIG) m_nCursor = START;
    if (m_nCursor < START) m_nCursor = QUIT;
    CGWaveManager::GetInstance()->Play(CGTitleResource::Get().nCursor, 0);
    m_bStickLatch = 1;
  }
}

int CGCmpTitleMenu::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  MoveCursor();
  // Keeps m_nCursor a valid index for m_anItemPos below; the -1 it holds before Initialize would
  // become QUIT.
  if (m_nCursor < START) m_nCursor = QUIT;
  if (m_nCursor > QUIT) m_nCursor = START;

  int bArrivedX = 0, bArrivedY = 0;
  // From START to QUIT the target shifts 90 in x and 150 in y, so the axes may arrive at different
  // times; the bar waits for both.
  m_CursorCoord.PosTo(0, static_cast<float>(m_anItemPos[m_nCursor][0] + m_anCursorOffset[0]), 5.0f, &bArrivedX);
  m_CursorCoord.PosTo(1, static_cast<float>(m_anItemPos[m_nCursor][1] + m_anCursorOffset[1]), 5.0f, &bArrivedY);
  if (bArrivedX && bArrivedY) {
    // Grows 32 a frame: 288 after nine frames, then 320 cut to BAR_MAX, so the full 300 is reached
    // on the tenth. Leaving the entry drops it to 0 at once.
    m_nBarLength += 32;
    if (m_nBarLength > BAR_MAX) m_nBarLength = BAR_MAX;
  } else {
    m_nBarLength = 0;
  }

  // The scale swings between 1 and -1 and turns at either end, about 67 frames each way at 0.03 a
  // frame. Below zero the gem is drawn mirrored top to bottom.
  m_fCursorScale += m_fCursorScaleVel;
  if (m_fCursorScaleVel > 0.0f && m_fCursorScale > 1.0f) {
    m_fCursorScale = 1.0f;
    m_fCursorScaleVel = -m_fCursorScaleVel;
  } else if (m_fCursorScaleVel < 0.0f && m_fCursorScale < -1.0f) {
    m_fCursorScale = -1.0f;
    m_fCursorScaleVel = -m_fCursorScaleVel;
  }
  return CountFrame();
}

int CGCmpTitleMenu::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  const CGTitleResource& res = CGTitleResource::Get();
  const int anItems[ITEM_COUNT] = {CGTitleResource::SP_START, CGTitleResource::SP_CONFIG, CGTitleResource::SP_REPLAY,
                                   CGTitleResource::SP_QUIT};
  for (int i = 0; i < ITEM_COUNT; ++i)
    pDG->DrawSprite(res.anSprite[anItems[i]], m_anItemPos[i][0], m_anItemPos[i][1], 0.0f, 1.0f, 1.0f, 0xFFFFFFFF,
                    0.0f);
  const int cx = static_cast<int>(m_CursorCoord.GetPos(0));
  const int cy = static_cast<int>(m_CursorCoord.GetPos(1));
  const int nBarLeft = res.anSprite[CGTitleResource::SP_BARLEFT];
  pDG->DrawSprite(nBarLeft, cx - 3, cy - 4, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f);
  // The bar length serves as the horizontal scale of the sprite.
  pDG->DrawSprite(res.anSprite[CGTitleResource::SP_BAR], cx, cy - 4, 0.0f, static_cast<float>(m_nBarLength), 1.0f,
                  0xFFFFFFFF, 0.0f);
  // The right cap is the left cap mirrored by the -1 scale; at full length it stands at cx + 304.
  pDG->DrawSprite(nBarLeft, cx + m_nBarLength + 4, cy - 4, 0.0f, -1.0f, 1.0f, 0xFFFFFFFF, 0.0f);
  pDG->DrawSprite(res.anSprite[CGTitleResource::SP_CURSOR], cx, cy, 0.0f, 1.0f, m_fCursorScale, 0xFFFFFFFF, 0.0f);
  return 1;
}

int CGCmpTitleMenu::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}

int CGCmpTitleMenu::GetSelection() { return m_nCursor; }

int CGCmpTitleMenu::Decide() {
  m_bDecided = 1;
  return 1;
}
