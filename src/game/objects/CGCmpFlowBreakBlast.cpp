/*
 * Strikes the whole field for a fixed number of frames while showing rings and a caption.
 * Initialize arms the blast with its power and one huge hit box; Move then works from the frame
 * count, sending out three rings at even intervals and the caption on frame 0, and ends the blast
 * at LAST_FRAME. The blast draws nothing itself, as the rings and the caption are components of
 * their own in the stage.
 */
#include "game/objects/CGCmpFlowBreakBlast.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/stage/CGStage.h"
#include "game/objects/CGCmpBlastRing.h"
#include "game/objects/CGCmpFlowBreakCaption.h"

namespace {

// Far beyond the field on every side: the blast overlaps everything.
constexpr float kReach = 50000.0f;

// Where the caption comes to rest, in screen pixels.
constexpr float kCaptionX = 0.0f;
constexpr float kCaptionY = 304.0f;

}  // namespace

CGCmpFlowBreakBlast::CGCmpFlowBreakBlast() = default;

CGCmpFlowBreakBlast::~CGCmpFlowBreakBlast() { CGCmpFlowBreakBlast::Release(); }

int CGCmpFlowBreakBlast::ResetMembers() { return 1; }

int CGCmpFlowBreakBlast::Release() { return CGCmpScript::Release(); }

int CGCmpFlowBreakBlast::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  SetShield(1);
  SetPower(BLAST_POWER);
  SetEnableAttacking(1);
  // Attacking on and damaging off make the blast deal damage without taking any, so its shield of
  // 1 is not worn down.
  SetEnableDamaging(0);
  CGHitAreaModel* pModel = new (std::nothrow) CGHitAreaModel();
  if (!pModel) return 0;
  // The box spans 100,000 units on each axis. The model is deleted here unless SetHitAreaModel
  // accepts it.
  if (!pModel->SetBox(-kReach, -kReach, -kReach, kReach, kReach, kReach) || !SetHitAreaModel(0, pModel)) {
    delete pModel;
    return 0;
  }
  return 1;
}

int CGCmpFlowBreakBlast::Move(DWORD dwElapsed, float /*fTimeScale*/) {
  // Read before CountFrame at the end, so the first Move sees frame 0 and the ring and caption
  // tests can match it.
  const int nFrame = GetFrameCount();
  if (m_pStage && (nFrame == 0 || nFrame == RING_INTERVAL || nFrame == 2 * RING_INTERVAL)) {
    CGCmpBlastRing* pRing = new (std::nothrow) CGCmpBlastRing();
    if (pRing) {
      // A ring that cannot be set up or placed is deleted and the blast goes on, since the visuals
      // do not decide whether it hits.
      if (!pRing->Initialize() || !pRing->SetMode(CGCmpBlastRing::MODE_2D) ||
          !pRing->SetPos(GetPos(0), GetPos(1), GetPos(2), 0.0f, 0.0f, 0.0f) ||
          !m_pStage->Request(CGStage::CATEGORY_EFFECT, pRing, CGStage::CATEGORY_OUTSIDE, dwElapsed, 0))
        delete pRing;
    }
  }
  if (m_pStage && nFrame == 0) {
    CGCmpFlowBreakCaption* pCaption = new (std::nothrow) CGCmpFlowBreakCaption();
    if (pCaption) {
      // Enter receives the resting place before the stage takes the caption over.
      if (!pCaption->Initialize() || !pCaption->Enter(kCaptionX, kCaptionY) ||
          !m_pStage->Request(CGStage::CATEGORY_EFFECT, pCaption))
        delete pCaption;
    }
  }
  if (nFrame == LAST_FRAME) SetExist(0);
  CountFrame();
  return 1;
}

// Answers success without registering for a layer, so the stage does not see a failure.
int CGCmpFlowBreakBlast::DrawQueue() { return 1; }

int CGCmpFlowBreakBlast::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 1; }
