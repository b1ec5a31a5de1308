/*
 * Plays a conversation from a table of steps, bringing in faces and balloons, filling in lines and
 * waiting for arrivals and buttons. Move uses the frame counter as the index into the table and
 * hands the step to RunStep, which either counts on to the next or returns to run the same step
 * again next frame. Faces and balloons are components of their own, requested from the stage and
 * reached through handles in numbered slots. One that fails to be made leaves its slot empty and
 * the scene carries on. StartScene is the way in; the end step advances the stage's event.
 */
#include "game/common/CGCmpTalkScene.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"
#include "game/common/CGCommonResource.h"
#include "game/overlays/COverlayDraw.h"
#include "graphics/CDGControl.h"
#include "media/DICONTROL.h"

namespace {

const char* const kFaceNames[CGCmpTalkScene::FACE_COUNT] = {"FaceKorune", "FaceTelira", "FaceTeliraR", "FaceOtoko"};
// The balloon pictures in the order of the common indexes.
const int kPatternIndexes[] = {CGCommonResource::SPR_BALOON_N_NORMAL, CGCommonResource::SPR_BALOON_N_FLASH,
                               CGCommonResource::SPR_BALOON_B_NORMAL, CGCommonResource::SPR_BALOON_B_FLASH};
constexpr int kPatternCount = static_cast<int>(sizeof kPatternIndexes / sizeof kPatternIndexes[0]);

// What the stage stored; -1 until then.
int g_anFaceSprites[CGCmpTalkScene::FACE_COUNT] = {-1, -1, -1, -1};

int SpriteIndex(const char* pszName) {
  CDGControl* pDG = CDGControl::GetInstance();
  return pDG ? pDG->GetSpriteIndex(pszName) : -1;
}

int FaceSprite(int nFace) {
  if (nFace < 0 || nFace >= CGCmpTalkScene::FACE_COUNT) return -1;
  // A stored index takes precedence over the lookup by name. Since -1 means not stored, storing -1
  // brings the lookup back.
  if (g_anFaceSprites[nFace] != -1) return g_anFaceSprites[nFace];
  return SpriteIndex(kFaceNames[nFace]);
}

int PatternSprite(int nPattern) {
  if (nPattern < 0 || nPattern >= kPatternCount) return -1;
  return CGCommonResource::Get(kPatternIndexes[nPattern]);
}

}  // namespace

CGCmpTalkScene::CGCmpTalkScene(const CScript* pScript) : m_pScript(pScript), m_abFaceFromRight{}, m_bEnded(0) {}

CGCmpTalkScene::~CGCmpTalkScene() { CGCmpTalkScene::ResetSlots(); }

// Lets go of the handles without closing or deleting what they refer to; faces and balloons
// already given to the stage go on there.
void CGCmpTalkScene::ResetSlots() {
  for (int i = 0; i < FACE_SLOTS; i++) {
    m_aFaces[i].Reset();
    m_abFaceFromRight[i] = 0;
  }
  for (CGCmpHandle<CGCmpBalloon>& balloon : m_aBalloons) balloon.Reset();
  m_bEnded = 0;
}

int CGCmpTalkScene::ResetMembers() {
  ResetSlots();
  return 1;
}

int CGCmpTalkScene::Release() {
  ResetSlots();
  return CGComponent::Release();
}

int CGCmpTalkScene::Initialize() {
  ResetSlots();
  return CGCmpConversation::Initialize();
}

CGCmpFace* CGCmpTalkScene::GetFace(int nSlot) const {
  // Slot -1, which RunStep uses for an out-of-range slot, gives null like an empty slot, so
  // callers need only one check.
  return nSlot >= 0 && nSlot < FACE_SLOTS ? m_aFaces[nSlot].Get() : nullptr;
}

CGCmpBalloon* CGCmpTalkScene::GetBalloon(int nSlot) const {
  return nSlot >= 0 && nSlot < BALLOON_SLOTS ? m_aBalloons[nSlot].Get() : nullptr;
}

int CGCmpTalkScene::SetFaceSprite(int nFace, int nSprite) {
  if (nFace < 0 || nFace >= FACE_COUNT) return 0;
  // The table is shared by all talk scenes and outlives them, so an index stays in force until
  // ResetFaceSprites clears it.
  g_anFaceSprites[nFace] = nSprite;
  return 1;
}

int CGCmpTalkScene::GetFaceSprite(int nFace) { return nFace >= 0 && nFace < FACE_COUNT ? g_anFaceSprites[nFace] : -1; }

void CGCmpTalkScene::ResetFaceSprites() {
  for (int& nSprite : g_anFaceSprites) nSprite = -1;
}

int CGCmpTalkScene::IsTalking(CGStage* pStage) {
  CGFContCategory* pCategory = pStage ? pStage->GetMoveCategory(CATEGORY) : nullptr;
  for (CGComponent* p = pCategory ? pCategory->GetHead() : nullptr; p; p = p->GetNextInCategory()) {
    // Faces and balloons are requested into this same category, so the cast is needed to pick out
    // the scenes. A scene that has ended no longer counts, even while it is still in the list.
    const CGCmpTalkScene* pScene = dynamic_cast<const CGCmpTalkScene*>(p);
    if (pScene && pScene->IsExist() == 1 && pScene->IsEnded() == 0) return 1;
  }
  return 0;
}

int CGCmpTalkScene::StartScene(CGCmpTalkScene* pScene, CGStage* pStage, const char* pszClass) {
  // This function takes over the scene: if any part fails, the scene is deleted and the caller
  // must not use its pointer again. A null scene also ends up here, as deleting null does nothing.
  if (pScene && pStage && pScene->Initialize() && pStage->Request(CATEGORY, pScene)) return 1;
  delete pScene;
  WriteErrorLog("%s::Start : 会話シーンを開始できませんでした。\n", pszClass);
  return 0;
}

int CGCmpTalkScene::AdvanceStepOnButton(int nStep) {
  // The decide button has to be newly pressed, while the skip button works as long as it is held,
  // so holding it runs through page after page.
  const int bTurn = g_DIControl.IsTrigger(BUTTON_DECIDE) || g_DIControl.IsHold(BUTTON_SKIP);
  return AdvanceStep(nStep, bTurn ? 0 : 1);
}

int CGCmpTalkScene::OpenBalloonA(int nStep) { return OpenBalloon(nStep, BALLOON_A); }

int CGCmpTalkScene::OpenBalloonB(int nStep) { return OpenBalloon(nStep, BALLOON_B); }

int CGCmpTalkScene::OpenBalloonC(int nStep) { return OpenBalloon(nStep, BALLOON_C); }

int CGCmpTalkScene::OpenBalloon(int nStep, int nSlot) {
  if (m_nFrameCount != nStep) return 0;
  // The step is counted before the balloon is made, so every failure below still moves the scene
  // on. For the same reason the result is 1 without a balloon; 0 only means that another step is
  // current.
  CountFrame();
  // The previous balloon of the slot goes on by itself; the slot is empty unless this one opens.
  m_aBalloons[nSlot].Reset();
  const CBalloonKind* pKind = m_pScript ? m_pScript->apKinds[nSlot] : nullptr;
  CGCmpBalloon* pBalloon = pKind && m_pStage ? new (std::nothrow) CGCmpBalloon() : nullptr;
  if (!pBalloon) return 1;
  // With the edge flag, nX is measured back from the right side: 200 in a view 640 wide gives x
  // 440.
  const float fX = static_cast<float>(pKind->bXFromEdge ? COverlayDraw::ViewWidth() - pKind->nX : pKind->nX);
  // Each setting is tried only if the one before succeeded, and Open comes last so that the
  // balloon does not open half set up.
  int bMade = pBalloon->Initialize() && pBalloon->SetPattern(PatternSprite(pKind->nPattern)) &&
              pBalloon->SetTextWindow(CGCommonResource::Get(CGCommonResource::TW_BALOON_FONT)) &&
              pBalloon->SetTextOffsetX(pKind->nTextOffsetX) && pBalloon->SetTextColor(pKind->textColor) &&
              pBalloon->SetShadowColor(0xFF000000);
  if (bMade && pKind->bFlipHorizontal) bMade = pBalloon->FlipHorizontal();
  if (bMade && pKind->bFlipVertical) bMade = pBalloon->FlipVertical();
  if (bMade) bMade = pBalloon->Open(fX, static_cast<float>(pKind->nY));
  // Until the stage accepts the request, the balloon belongs to this function and has to be
  // deleted here. The slot is filled only afterwards, so it does not refer to a deleted balloon.
  if (!bMade || !m_pStage->Request(CATEGORY, pBalloon)) {
    delete pBalloon;
    return 1;
  }
  m_aBalloons[nSlot].Set(pBalloon);
  return 1;
}

int CGCmpTalkScene::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  const int nStep = m_nFrameCount;
  if (!m_pScript || nStep < 0 || nStep >= m_pScript->nSteps) {
    // A table without its end still lets the stage go on.
    return RunStep(End());
  }
  return RunStep(m_pScript->pSteps[nStep]);
}

// A case that breaks is done and is counted once at the bottom. A case that returns is either
// still waiting or has had its step counted already; breaking there would skip a step.
int CGCmpTalkScene::RunStep(const CStep& step) {
  const int nStep = m_nFrameCount;
  // A slot outside the range becomes -1. Faces and balloons are checked separately because the
  // same number may be valid for one and not for the other.
  const int nFace = step.nSlot >= 0 && step.nSlot < FACE_SLOTS ? step.nSlot : -1;
  const int nBalloon = step.nSlot >= 0 && step.nSlot < BALLOON_SLOTS ? step.nSlot : -1;
  switch (step.eOp) {
    case OP_START:
      break;
    case OP_ENTER_FACE: {
      if (nFace < 0) break;
      // The slot is emptied first, so if the new face cannot be made, a following wait step finds
      // nothing and passes on instead of waiting for the old face.
      m_aFaces[nFace].Reset();
      // The side is remembered because MakeFaceLeave sends the face out the way it came in.
      m_abFaceFromRight[nFace] = (step.nFlags & FROM_RIGHT) ? 1 : 0;
      CGCmpFace* pFace = m_pStage ? new (std::nothrow) CGCmpFace() : nullptr;
      if (!pFace) break;
      const float fX = static_cast<float>((step.nFlags & X_FROM_EDGE) ? COverlayDraw::ViewWidth() - step.nX : step.nX);
      const float fY = static_cast<float>(step.nY);
      int bMade = pFace->Initialize() && pFace->SetPattern(FaceSprite(step.nValue));
      // Mirroring is set before the face enters, so it is not seen turning round on its way in.
      if (bMade && (step.nFlags & MIRRORED)) bMade = pFace->SetScaleX(-1.0f);
      if (bMade) bMade = (step.nFlags & FROM_RIGHT) ? pFace->EnterFromRight(fX, fY) : pFace->EnterFromLeft(fX, fY);
      if (!bMade || !m_pStage->Request(CATEGORY, pFace)) {
        delete pFace;
        break;
      }
      m_aFaces[nFace].Set(pFace);
      break;
    }
    case OP_WAIT_FACE:
      // A face or balloon that could not be made holds nothing up.
      if (!GetFace(nFace)) break;
      AdvanceStep(nStep, m_aFaces[nFace]);
      return 1;
    case OP_OPEN_BALLOON:
      if (nBalloon == BALLOON_A) {
        OpenBalloonA(nStep);
      } else if (nBalloon == BALLOON_B) {
        OpenBalloonB(nStep);
      } else if (nBalloon == BALLOON_C) {
        OpenBalloonC(nStep);
      } else {
        break;
      }
      return 1;
    case OP_WAIT_BALLOON:
      if (!GetBalloon(nBalloon)) break;
      AdvanceStep(nStep, m_aBalloons[nBalloon]);
      return 1;
    case OP_PAGE:
      if (CGCmpBalloon* pBalloon = GetBalloon(nBalloon)) {
        // A page replaces the former lines instead of adding to them; null entries in the step are
        // skipped.
        pBalloon->ClearLines();
        for (const char* pszLine : step.apszLines)
          if (pszLine) pBalloon->AddLine(pszLine);
      }
      break;
    case OP_BUTTON:
      if (!AdvanceStepOnButton(nStep)) return 1;
      // The value is a bit mask of balloon slots to close with this press: 5 closes slots 0 and 2,
      // and 0 leaves them all open for the next page. A balloon already closing is left alone.
      for (int i = 0; i < BALLOON_SLOTS; i++) {
        CGCmpBalloon* pBalloon = (step.nValue & (1 << i)) ? GetBalloon(i) : nullptr;
        if (pBalloon && pBalloon->GetMode() != CGCmpBalloon::MODE_CLOSING) pBalloon->Close();
      }
      return 1;
    case OP_SET_BALLOON_PATTERN:
      if (CGCmpBalloon* pBalloon = GetBalloon(nBalloon)) pBalloon->SetPattern(PatternSprite(step.nValue));
      break;
    case OP_SET_FACE_PATTERN:
      if (CGCmpFace* pFace = GetFace(nFace)) pFace->SetPattern(FaceSprite(step.nValue));
      break;
    case OP_SET_FACE_SCALE:
      // Only the sign counts: a negative value mirrors the face, while 0 and above show it
      // unmirrored.
      if (CGCmpFace* pFace = GetFace(nFace)) pFace->SetScaleX(step.nValue < 0 ? -1.0f : 1.0f);
      break;
    case OP_LEAVE_FACE:
      MakeFaceLeave(nFace);
      break;
    case OP_LEAVE:
      // Faces and balloons are only told to go here; the scene does not wait for them and takes
      // its next step in the following Move.
      for (int i = 0; i < FACE_SLOTS; i++) MakeFaceLeave(i);
      for (int i = 0; i < BALLOON_SLOTS; i++) {
        CGCmpBalloon* pBalloon = GetBalloon(i);
        if (pBalloon && pBalloon->GetMode() != CGCmpBalloon::MODE_CLOSING) pBalloon->Close();
      }
      break;
    case OP_END:
      // If Move runs again after the end, this guard keeps the stage's event from being advanced
      // twice. The ended flag is also set before NextEventStep, so IsTalking no longer counts this
      // scene when the stage moves on.
      if (m_bEnded) return 1;
      m_bEnded = 1;
      SetExist(0);
      CountFrame();
      if (m_pStage) m_pStage->NextEventStep();
      return 1;
  }
  CountFrame();
  return 1;
}

void CGCmpTalkScene::MakeFaceLeave(int nSlot) {
  CGCmpFace* pFace = GetFace(nSlot);
  // A face already leaving is skipped, so a leave step for one face followed by one for all does
  // not start its exit again. The null check also covers slot -1, which must not reach the array
  // below.
  if (!pFace || pFace->GetMode() == CGCmpFace::MODE_LEAVING) return;
  if (m_abFaceFromRight[nSlot])
    pFace->LeaveToRight();
  else
    pFace->LeaveToLeft();
}

int CGCmpTalkScene::DrawQueue() {
  if (!m_pStage) return 1;
  return m_pStage->RegistDrawQueue(CGStage::LAYER_DEBUG, this);
}

int CGCmpTalkScene::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  // The scene has only debug output of its own; its faces and balloons are separate components.
  // Other layers report success, so that being called for them does not count as a failed draw.
  return nLayer == CGStage::LAYER_DEBUG ? DrawDebugInfo2D() : 1;
}
