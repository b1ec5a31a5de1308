/*
 * Plays a title sequence that is driven by the component's frame counter. Initialize sets the
 * starting places and the flight conditions of the pictures, Move advances positions, alphas and
 * scales by one frame, and Draw reads them back for each layer. The card uses the component's own
 * coordinate, while the story, the character and the logo have one each. Initialize must run
 * before Move, since it supplies the flights that MovePicture steps through.
 */
#include "game/overlays/CGCmpStageCaption.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "game/overlays/COverlayDraw.h"

CGCmpStageCaption::CGCmpStageCaption() : m_fCharaScale(0.1f), m_fLogoScale(0.1f) {}

CGCmpStageCaption::~CGCmpStageCaption() { CGCmpStageCaption::Release(); }

int CGCmpStageCaption::ResetMembers() {
  m_fCharaScale = 0.1f;
  m_fLogoScale = 0.1f;
  return 1;
}

int CGCmpStageCaption::Release() { return CGComponent::Release(); }

int CGCmpStageCaption::Initialize() {
  if (!CGComponent::Initialize()) return 0;
  m_fCharaScale = 0.1f;
  m_fLogoScale = 0.1f;
  const int nHalfW = COverlayDraw::ViewWidth() / 2;
  const int nHalfH = COverlayDraw::ViewHeight() / 2;
  const int nW = COverlayDraw::ViewWidth();
  const int nH = COverlayDraw::ViewHeight();
  // The card starts 420 left of the centre, so in a view 640 wide its x begins at -100.
  SetPos(static_cast<float>(nHalfW - 420), 0.0f, 0.0f);
  m_StoryCoord.Initiailze();
  m_StoryCoord.SetPos(static_cast<float>(nHalfW), static_cast<float>(nHalfH), 0.0f);
  const float afLogoStart[6] = {-40, 0, 0, 0, 0, 0.8f};
  const float afLogoTarget[6] = {220, 110, 0, 0, 0, 0};
  const float afLogoEnd[6] = {-1, 0, 0, 0, 0, 0};
  m_LogoCoord.Initiailze();
  // Slot 5 is the angle that Draw hands to the sprite. The logo's and the character's values have
  // opposite signs in slots 0 and 5, so the two pictures come from opposite sides and spin against
  // each other.
  m_LogoCoord.SetFrameInCondition(ARRIVAL_FRAME, afLogoStart, afLogoTarget, afLogoEnd);
  const float afCharaStart[6] = {40, 0, 0, 0, 0, -0.8f};
  // The target is measured from the right and bottom edges: a 640 by 480 view gives (422, 432).
  const float afCharaTarget[6] = {static_cast<float>(nW - 218), static_cast<float>(nH - 48), 0, 0, 0, 0};
  const float afCharaEnd[6] = {1, 0, 0, 0, 0, 0};
  m_CharaCoord.Initiailze();
  m_CharaCoord.SetFrameInCondition(ARRIVAL_FRAME, afCharaStart, afCharaTarget, afCharaEnd);
  return 1;
}

// Shared by both flying pictures so that they keep the same timing; each brings its own coordinate
// and scale.
void CGCmpStageCaption::MovePicture(CGCoordinate* pCoord, float* pfScale, int nFrame, float fTimeScale) {
  pCoord->CaluculateNextState(fTimeScale);
  // The flight's last step lands the picture upright: from the arrival frame on it only drifts.
  if (nFrame == ARRIVAL_FRAME - 1) {
    for (int nAxis = 0; nAxis < CGCoordinate::AXIS_COUNT; nAxis++) pCoord->SetAcc(nAxis, 0.0f);
    pCoord->SetVel(5, 0.0f);
    pCoord->SetPos(5, 0.0f);
  }
  // The scale is the sprite's height: the picture flies as a thin strip of 0.1 and unfolds from
  // frame 41, reaching 1.0 after about nine steps.
  if (nFrame > 40) {
    *pfScale += 0.1f;
    if (*pfScale > 1.0f) *pfScale = 1.0f;
    if (*pfScale < 0.0f) *pfScale = 0.0f;
  }
  if (nFrame == 0) pCoord->SetAlpha(0.0f);
  // Sixty steps of 0.012 bring the picture to 0.72, so it stays slightly transparent. The fade
  // from frame 251 takes 0.01 a step and uses that up in 72 frames.
  if (nFrame < ARRIVAL_FRAME) pCoord->AddAlpha(0.012f);
  if (nFrame > 250) pCoord->AddAlpha(-0.01f);
}

int CGCmpStageCaption::Move(DWORD /*dwElapsed*/, float fTimeScale) {
  const int nFrame = GetFrameCount();
  // Frames 0 to 200 move the card by 1 each; after that it creeps at 0.4 while its trail spreads
  // and its alpha falls.
  AddPos(0, nFrame <= 200 ? 1.0f : 0.4f);
  if (nFrame == 0) SetAlpha(0.0f);
  AddAlpha(nFrame <= 200 ? 0.005f : -0.005f);
  if (nFrame == 0) m_StoryCoord.SetAlpha(0.0f);
  // Frames 151 to 249 add 0.99 in all; frame 250 holds that value before the fade out begins.
  if (nFrame > 150 && nFrame < 250) m_StoryCoord.AddAlpha(0.01f);
  if (nFrame > 250) m_StoryCoord.AddAlpha(-0.01f);
  MovePicture(&m_CharaCoord, &m_fCharaScale, nFrame, fTimeScale);
  MovePicture(&m_LogoCoord, &m_fLogoScale, nFrame, fTimeScale);
  // Counted last, so the frame 0 branches above run on the first move.
  CountFrame();
  return 1;
}

// The step grows by one every two frames once the card fades: frame 201 gives 0, 202 gives 1 and
// 220 gives 10.
int CGCmpStageCaption::GetTrailStep(int nFrame) { return nFrame >= 201 ? (nFrame - 200) / 2 : 0; }

int CGCmpStageCaption::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  if (nLayer == LAYER_TRAIL) {
    const int nA = GetTrailStep(GetFrameCount());
    const int nX = static_cast<int>(GetPos(0));
    const int nY = static_cast<int>(GetPos(1));
    const int nAlpha = GetAlphaByte();
    const int nCard = pDG->GetSpriteIndex("TTBack_korune");
    // The echoes lie 1, 1.5 and 2 steps behind the card, at 10, 15 and 20 units for step 10, and
    // get fainter with distance. The card follows them so that it is painted over its trail.
    pDG->DrawSprite(nCard, nX - nA, nY, COverlayDraw::WhiteUnder(nAlpha / 2), 0.0f);
    pDG->DrawSprite(nCard, nX - nA - nA / 2, nY, COverlayDraw::WhiteUnder(nAlpha / 3), 0.0f);
    pDG->DrawSprite(nCard, nX - 2 * nA, nY, COverlayDraw::WhiteUnder(nAlpha / 4), 0.0f);
    pDG->DrawSprite(nCard, nX, nY, COverlayDraw::WhiteUnder(nAlpha), 0.0f);
  } else if (nLayer == LAYER_PICTURES) {
    pDG->DrawSprite(pDG->GetSpriteIndex("story_summ"), static_cast<int>(m_StoryCoord.GetPos(0)),
                    static_cast<int>(m_StoryCoord.GetPos(1)), 0.0f, 1.0f, 1.0f,
                    COverlayDraw::WhiteUnder(m_StoryCoord.GetAlphaByte()), 0.0f);
    pDG->DrawSprite(pDG->GetSpriteIndex("chara_desc"), static_cast<int>(m_CharaCoord.GetPos(0)),
                    static_cast<int>(m_CharaCoord.GetPos(1)), m_CharaCoord.GetPos(5), 1.0f, m_fCharaScale,
                    COverlayDraw::WhiteUnder(m_CharaCoord.GetAlphaByte()), 0.0f);
    pDG->DrawSprite(pDG->GetSpriteIndex("stage_logo"), static_cast<int>(m_LogoCoord.GetPos(0)),
                    static_cast<int>(m_LogoCoord.GetPos(1)), m_LogoCoord.GetPos(5), 1.0f, m_fLogoScale,
                    COverlayDraw::WhiteUnder(m_LogoCoord.GetAlphaByte()), 0.0f);
  } else if (nLayer == LAYER_DEBUG) {
    DrawDebugInfo(static_cast<int>(GetPos(0)), static_cast<int>(GetPos(1)));
  }
  return 1;
}

int CGCmpStageCaption::DrawQueue() {
  const int anLayers[3] = {LAYER_PICTURES, LAYER_TRAIL, LAYER_DEBUG};
  for (int nLayer : anLayers) {
    // The first layer that is refused ends the loop with a failure; layers registered before it
    // are not taken back.
    if (!m_pStage || !m_pStage->RegistDrawQueue(nLayer, this)) {
      WriteErrorLog("CGCmpStageCaption::DrawQueue : 描画レイヤーのキューイングに失敗しました。\n");
      return 0;
    }
  }
  return 1;
}
