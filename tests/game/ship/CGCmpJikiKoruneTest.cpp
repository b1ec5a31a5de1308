// The ship's states, steering, roll, invincibility, damage, miss and flow gauge.

#include <cmath>

#include "CShipFixture.h"
#include "framework/components/CGCmp2DAnim.h"
#include "framework/core/CGComSet.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/objects/CGCmpFlowBreakBlast.h"
#include "game/objects/CGCmpMessage.h"
#include "game/objects/CGCmpSmoke.h"
#include "game/ship/CGCmpJikiKorune.h"

namespace {

// Plays the ship one frame at a time on a stage and checks what the player would notice: place,
// roll, state, drawing, sounds and score. A test usually gets its ship from the fixture, feeds
// held keys through Frame, and sends hits and items as command sets through ExecComSet. Flow, shot
// level and score sit in one shared status object, so tests that depend on them set them first.
// Reading the played sounds also empties the list, which is why some tests read it just to discard
// what came before.
class CGCmpJikiKoruneTest : public CShipFixture {
 protected:
  // A Damage of the amount through the command interface, as the hit exchange sends it.
  static int Damage(CGCmpJikiKorune* pShip, int nAmount) {
    // The command set lives for this one call and is freed on return. The result tells whether the
    // command was taken, not whether it hurt: a hit on an invincible ship also returns 1, so
    // callers check the state as well.
    std::unique_ptr<CGComSet> pDamage(CreateComSet_Damage(nAmount));
    return pShip->ExecComSet(pDamage.get());
  }
  static int Flow(CGCmpJikiKorune* pShip, int nAmount) {
    std::unique_ptr<CGComSet> pFlow(CreateComSet_ImaginationFlow(nAmount));
    return pShip->ExecComSet(pFlow.get());
  }
  static CGPlayerStatus* Status() { return CGPlayerStatus::GetInstance(); }
};

TEST_F(CGCmpJikiKoruneTest, AppearsOverSixtyFramesThenSteers) {
  // Built by hand instead of through NewShip, because the approach and the state have to be set
  // before the stage first moves the ship.
  auto* pShip = new CGCmpJikiKorune;
  ASSERT_EQ(pShip->Initialize(), 1);
  // The common stage's approach: from the left at 80 per frame to (-120, 0) in 60 frames.
  const float afStart[6] = {80, 0, 0, 0, 0, 0};
  // The roll of -1.2 is the rest angle, so the ship has no roll to correct when steering begins.
  const float afTarget[6] = {-120, 0, 0, -1.2f, 0, 0};
  const float afEnd[6] = {};
  ASSERT_EQ(pShip->SetFrameInCondition(60, afStart, afTarget, afEnd), 1);
  ASSERT_EQ(pShip->SetState(JIKISTATE_APPEAR), 1);
  ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_JIKI, pShip), 1);
  // The state is read before the frame runs, so the approach must still be on after 59 steps. Up
  // and fire are held throughout to show that the approach ignores them. Draining the sounds in
  // each pass pins the single sound to i = 25, the 26th frame.
  for (int i = 0; i < 60; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pShip->GetState(), JIKISTATE_APPEAR);
    Frame({VK_UP, 'Z'});
    EXPECT_EQ(PlayedSounds(), i == 25 ? std::vector<std::string>{"JikiAppear"} : std::vector<std::string>{});
  }
  // The 61st step of the approach ends it.
  Frame();
  EXPECT_EQ(pShip->GetState(), JIKISTATE_NORMAL);
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_JIKISHOT), 0) << "no weapon before the normal state";
  const float fX = pShip->GetPos(0);
  Frame({VK_RIGHT});
  EXPECT_FLOAT_EQ(pShip->GetPos(0), fX + 10.0f);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiKoruneTest, MovesTenPerDirectionDiagonalsUnnormalisedAndThreeInHeldFire) {
  // The axes are independent: up and right together give 10 on both, a path of about 14.1. The
  // last row holds fire for a single frame, which must not slow the ship yet.
  const struct {
    std::vector<BYTE> keys;
    float fDx, fDy;
  } cases[] = {
      {{VK_RIGHT}, 10, 0},
      {{VK_LEFT}, -10, 0},
      {{VK_UP}, 0, 10},
      {{VK_DOWN}, 0, -10},
      {{VK_UP, VK_RIGHT}, 10, 10},
      {{VK_DOWN, VK_LEFT}, -10, -10},
      {{VK_UP, VK_RIGHT, 'Z'}, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fDx << "," << c.fDy << " keys " << c.keys.size());
    CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
    Frame(c.keys);
    EXPECT_FLOAT_EQ(pShip->GetPos(0), c.fDx);
    EXPECT_FLOAT_EQ(pShip->GetPos(1), c.fDy);
    // Retires this case's ship and runs a frame before the next one is made, so that two ships do
    // not answer the same keys.
    pShip->SetExist(0);
    Frame();
  }
  // Button 0 held: the 20th frame is the first in held-fire mode, at speed 3.
  CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
  // Nineteen frames with fire alone leave the ship at 0. The twentieth adds directions and already
  // moves 3 instead of 10, so the fire mode has to be updated before the steering within a frame.
  for (int i = 1; i < 20; i++) Frame({'Z'});
  EXPECT_EQ(pShip->IsHoldFire(), 0);
  EXPECT_FLOAT_EQ(pShip->GetPos(0), 0.0f);
  Frame({'Z', VK_UP, VK_RIGHT});
  EXPECT_EQ(pShip->IsHoldFire(), 1);
  EXPECT_FLOAT_EQ(pShip->GetPos(0), 3.0f);
  EXPECT_FLOAT_EQ(pShip->GetPos(1), 3.0f);
}

TEST_F(CGCmpJikiKoruneTest, StaysInsideTheView) {
  // 800 x 480: x within -400 .. 400, y within -240 .. 240.
  const struct {
    // The step is taken first and then clamped: 395 + 10 = 405 becomes 400. The last two rows sit
    // around the edge: 390 lands exactly on 400, while 389 reaches 399 and must not be pulled to
    // the limit.
    float fX, fY;
    BYTE key;
    float fExpectX, fExpectY;
  } cases[] = {
      {395, 0, VK_RIGHT, 400, 0},  {-398, 0, VK_LEFT, -400, 0}, {0, 235, VK_UP, 0, 240},
      {0, -238, VK_DOWN, 0, -240}, {390, 0, VK_RIGHT, 400, 0},  {389, 0, VK_RIGHT, 399, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fX << "," << c.fY);
    CGCmpJikiKorune* pShip = NewShip(c.fX, c.fY);
    Frame({c.key});
    EXPECT_FLOAT_EQ(pShip->GetPos(0), c.fExpectX);
    EXPECT_FLOAT_EQ(pShip->GetPos(1), c.fExpectY);
    pShip->SetExist(0);
    Frame();
  }
}

TEST_F(CGCmpJikiKoruneTest, RollsAroundItsRestAngleWithinItsLimits) {
  const struct {
    // Without keys the roll moves 0.06 toward -1.2 and snaps when less than that remains: -1.25 is
    // 0.05 away and lands on -1.2, where a full step would overshoot to -1.19. Up subtracts 0.06
    // and down adds it, held within -1.6 and -0.8: -1.58 - 0.06 = -1.64 becomes -1.6.
    float fRoll;
    std::vector<BYTE> keys;
    float fExpect;
  } cases[] = {
      {-1.23f, {}, -1.2f},      {-1.6f, {}, -1.54f},        {-0.8f, {}, -0.86f},      {-1.25f, {}, -1.2f},
      {-1.2f, {VK_UP}, -1.26f}, {-1.2f, {VK_DOWN}, -1.14f}, {-1.58f, {VK_UP}, -1.6f}, {-0.82f, {VK_DOWN}, -0.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fRoll);
    CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
    pShip->SetPos(3, c.fRoll);
    Frame(c.keys);
    EXPECT_NEAR(pShip->GetPos(3), c.fExpect, 1e-5);
    pShip->SetExist(0);
    Frame();
  }
  // From the limit back to rest: 0.06 a frame, the last step a snap.
  CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
  pShip->SetPos(3, -1.6f);
  // Six steps give -1.6 + 0.36 = -1.24. The remaining 0.04 is shorter than a step, so the seventh
  // frame sets the rest angle itself and leaves no rounding error behind.
  for (int i = 0; i < 6; i++) Frame();
  EXPECT_NEAR(pShip->GetPos(3), -1.24f, 1e-5);
  Frame();
  EXPECT_FLOAT_EQ(pShip->GetPos(3), -1.2f);
}

TEST_F(CGCmpJikiKoruneTest, TurnsWithButtonOneAtFourTenthsARadianAFrame) {
  CGCmpJikiKorune* pShip = NewShip();
  // The facing flips at once, while the angle has made just its first step. That is why the frame
  // count below starts at 1.
  Frame({'X'});
  EXPECT_EQ(pShip->GetFacing(), 0);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"KoruneSwing"});
  EXPECT_FLOAT_EQ(pShip->GetPos(5), 0.4f);
  EXPECT_EQ(pShip->IsTurning(), 1);
  int nFrames = 1;
  // The bound of 20 ends the test with a failure instead of a hang if the turn never finishes.
  while (pShip->IsTurning() && nFrames < 20) {
    Frame();
    nFrames++;
  }
  // Pi in eight steps of 0.4, the last one short.
  EXPECT_EQ(nFrames, 8);
  EXPECT_FLOAT_EQ(pShip->GetPos(5), 3.14159265f);
  // A change of state faces it right again and stops the blade.
  Frame({'C'});
  EXPECT_EQ(pShip->IsBladeSwinging(), 1);
  pShip->SetState(JIKISTATE_CLEARTURN);
  EXPECT_EQ(pShip->GetFacing(), 1);
  EXPECT_EQ(pShip->IsBladeSwinging(), 0);
}

TEST_F(CGCmpJikiKoruneTest, ClearTurnsThenLeavesRightAccelerating) {
  CGCmpJikiKorune* pShip = NewShip();
  // From 1.0 the angle goes to 0.6, 0.2 and 0, the last step cut short, so the third frame
  // completes the turn and switches to leaving.
  pShip->SetPos(5, 1.0f);
  pShip->SetState(JIKISTATE_CLEARTURN);
  Frame();
  EXPECT_FLOAT_EQ(pShip->GetPos(5), 0.6f);
  EXPECT_EQ(pShip->GetState(), JIKISTATE_CLEARTURN);
  EXPECT_EQ(pShip->GetEnableDamaging(), 0);
  Frame();
  Frame();
  EXPECT_EQ(pShip->GetState(), JIKISTATE_CLEARLEAVE);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"JikiAppear"});
  const float fX = pShip->GetPos(0);
  Frame();
  Frame();
  // The speed grows by 0.4 a frame and is raised before the move: 0.4 in the first frame and 0.8
  // in the second, 1.2 together.
  EXPECT_FLOAT_EQ(pShip->GetPos(0), fX + 0.4f + 0.8f);
  // Never hit while leaving, even after its invincibility.
  for (int i = 0; i < 200; i++) Frame();
  EXPECT_EQ(pShip->GetEnableDamaging(), 0);
  EXPECT_EQ(Damage(pShip, 1), 1);
  EXPECT_EQ(pShip->GetState(), JIKISTATE_CLEARLEAVE);
}

TEST_F(CGCmpJikiKoruneTest, IgnoresDamageForItsFirst180FramesBlinkingAndShrinkingItsField) {
  CGCmpJikiKorune* pShip = NewShip();
  EXPECT_FLOAT_EQ(pShip->GetFieldScale(), 1.0f);
  std::vector<int> shown;
  // Stops at 179 because the 180th frame is the one that ends the invincibility; it is checked
  // after the loop.
  for (int nFrame = 1; nFrame < 180; nFrame++) {
    SCOPED_TRACE(nFrame);
    // Drops the draws recorded so far, so that an empty recording below means the body was hidden
    // in this very frame.
    D3D9Testing::ClearRecording(m_pDG->GetDeviceInfo()->m_pD3DDevice);
    Input({});
    ASSERT_EQ(m_pStage->MoveComponents(16), 1);
    // The scale falls in a straight line: frame 60 gives 120 / 180 * 3 = 2, and frame 179 gives
    // about 0.017. The 1.0 read before the first frame is not on this line.
    EXPECT_FLOAT_EQ(pShip->GetFieldScale(), static_cast<float>(180 - nFrame) * (1.0f / 180.0f) * 3.0f);
    EXPECT_EQ(pShip->GetEnableDamaging(), 0);
    ASSERT_EQ(Damage(pShip, 1000), 1);
    EXPECT_EQ(pShip->GetState(), JIKISTATE_NORMAL);
    // The body alone, on its layer.
    ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
    ASSERT_EQ(pShip->Draw(16, 1.0f, 13), 1);
    ASSERT_EQ(m_pDG->EndToDraw(), TRUE);
    // Index i belongs to frame i + 1, and the body is hidden when (i + 1) / 2 is odd. Frame 1
    // gives 0 and shows it, frames 2 and 3 give 1 and hide it, frames 4 and 5 give 2 and show it,
    // so the opening "on" lasts one frame instead of two.
    shown.push_back(D3D9Testing::GetRecordedDraws(m_pDG->GetDeviceInfo()->m_pD3DDevice)->empty() ? 0 : 1);
  }
  // Frames in state 1, 2, 3, ... at drawing: two on, two off.
  for (size_t i = 0; i < shown.size(); i++) EXPECT_EQ(shown[i], ((i + 1) / 2) % 2 == 1 ? 0 : 1) << i;
  // The 180th frame brings the field to 0 and lets hits through. The hit below loses the ship only
  // with no flow level in stock; with one, it would be a flow break.
  Frame();
  EXPECT_FLOAT_EQ(pShip->GetFieldScale(), 0.0f);
  EXPECT_EQ(pShip->GetEnableDamaging(), 1);
  EXPECT_EQ(Damage(pShip, 1), 1);
  EXPECT_EQ(pShip->GetState(), JIKISTATE_LOST);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiKoruneTest, LayerFifteenShowsTheFieldWhileInvincibleAndTheHitBoxInHeldFire) {
  CGCmpJikiKorune* pShip = NewShip();
  IDirect3DDevice9* pDevice = m_pDG->GetDeviceInfo()->m_pD3DDevice;
  // The draws of layer 15 alone: the field's two meshes, the hit box's twelve edges.
  auto layer15 = [&](int* pnLines) {
    D3D9Testing::ClearRecording(pDevice);
    EXPECT_EQ(m_pDG->StartToDraw(), TRUE);
    EXPECT_EQ(pShip->Draw(16, 1.0f, 15), 1);
    EXPECT_EQ(m_pDG->EndToDraw(), TRUE);
    int nOthers = 0;
    *pnLines = 0;
    // The conditional picks which counter to increment. It counts draw calls, not lines, so the
    // twelve expected below mean one line-list call per edge of the box.
    for (const D3D9Testing::CRecordedDraw& draw : *D3D9Testing::GetRecordedDraws(pDevice))
      (draw.type == D3DPT_LINELIST ? *pnLines : nOthers)++;
    return nOthers;
  };
  int nLines = 0;
  Frame();
  EXPECT_GT(layer15(&nLines), 0) << "the field while invincible";
  EXPECT_EQ(nLines, 0);
  for (int n = 0; n < 180; n++) Frame();
  ASSERT_EQ(pShip->GetEnableDamaging(), 1);
  EXPECT_EQ(layer15(&nLines), 0);
  EXPECT_EQ(nLines, 0);
  // One short of the twenty frames that start held fire, so the hit box must still be missing here
  // and appear with the next frame.
  for (int n = 0; n < 19; n++) Frame({'Z'});
  EXPECT_EQ(layer15(&nLines), 0);
  EXPECT_EQ(nLines, 0) << "19 frames held: not yet held fire";
  Frame({'Z'});
  EXPECT_EQ(layer15(&nLines), 0);
  EXPECT_EQ(nLines, 12);
}

TEST_F(CGCmpJikiKoruneTest, MissesOrBreaksTheFlowByWhatIsInStock) {
  // With no level in stock the hit costs the ship, held fire or not. Otherwise it sets off one
  // blast, whose price depends on the mode: normal fire spends the whole stock (3 becomes 0), held
  // fire a single level (2 becomes 1).
  const struct {
    int nFlowLevel;
    bool bHeldFire;
    int nExpectState;
    int nExpectFlowLevel;
    int nExpectInvincibility;
    int nExpectBlasts;
    int nExpectExplosions;
    const char* pszSound;
  } cases[] = {
      {0, false, JIKISTATE_LOST, 0, 0, 0, 7 + 15, "KoruneDown"},
      {0, true, JIKISTATE_LOST, 0, 0, 0, 7 + 15, "KoruneDown"},
      {2, false, JIKISTATE_NORMAL, 0, 270, 1, 0, "KoruneBomb"},
      {2, true, JIKISTATE_NORMAL, 1, 270, 1, 0, "KoruneBomb"},
      {1, true, JIKISTATE_NORMAL, 0, 270, 1, 0, "KoruneBomb"},
      {3, false, JIKISTATE_NORMAL, 0, 270, 1, 0, "KoruneBomb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flow " << c.nFlowLevel << (c.bHeldFire ? " held fire" : " normal"));
    // Clears away the previous case's ship, blast and explosions, which would otherwise be counted
    // again below.
    m_pStage->DestroyMoveCategory(-1);
    Status()->SetFlowLevel(c.nFlowLevel);
    // A gauge that is neither empty nor full separates the outcomes: a flow break resets it to 0,
    // a miss leaves the 100.
    Status()->SetFlowGauge(100);
    CGCmpJikiKorune* pShip = NewShip();
    // Past the invincibility, held fire or not.
    for (int i = 0; i < 180; i++) Frame(c.bHeldFire ? std::vector<BYTE>{'Z'} : std::vector<BYTE>{});
    ASSERT_EQ(pShip->IsHoldFire(), c.bHeldFire ? 1 : 0);
    // Removes the shots and effects of the 180 frames flown so far, and the next calls drain their
    // sounds, so that the checks see just what the hit causes.
    m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKISHOT);
    m_pStage->DestroyMoveCategory(CGStage::CATEGORY_EFFECT);
    PlayedSounds();
    ASSERT_EQ(Damage(pShip, 1), 1);
    EXPECT_EQ(pShip->GetState(), c.nExpectState);
    EXPECT_EQ(Status()->GetFlowLevel(), c.nExpectFlowLevel);
    EXPECT_EQ(Status()->GetFlowGauge(), c.nExpectBlasts ? 0 : 100);
    // Read straight after the hit with no frame in between, so the full 270 is still there. A
    // frame later it is 269, a field scale of about 4.48.
    EXPECT_EQ(pShip->GetInvincibility(), c.nExpectInvincibility);
    EXPECT_EQ(pShip->GetEnableDamaging(), 0);
    EXPECT_EQ(m_pStage->Live<CGCmpFlowBreakBlast>(CGStage::CATEGORY_BOMB).size(), size_t(c.nExpectBlasts));
    EXPECT_EQ(m_pStage->Live<CGCmp2DAnim>(CGStage::CATEGORY_EXPLOSION).size() +
                  m_pStage->Live<CGCmpSmoke>(CGStage::CATEGORY_EXPLOSION).size(),
              size_t(c.nExpectExplosions));
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>{c.pszSound});
    if (c.nExpectBlasts) {
      // A flow break grants 270 frames: the field starts at 4.5.
      Frame();
      EXPECT_NEAR(pShip->GetFieldScale(), 269.0f / 180.0f * 3.0f, 1e-5);
      EXPECT_EQ(pShip->GetEnableDamaging(), 0);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiKoruneTest, LostShipRemovesItselfAfterFortyFrames) {
  CGCmpJikiKorune* pShip = NewShip();
  // Calls the miss directly, so neither the starting invincibility nor a flow level in stock can
  // prevent it.
  ASSERT_EQ(pShip->Miss(), 1);
  ASSERT_EQ(pShip->GetState(), JIKISTATE_LOST);
  // Frames in state 0 .. 40 at its moves: still there.
  for (int i = 0; i < 41; i++) {
    Frame({VK_RIGHT, 'Z'});
    ASSERT_EQ(pShip->IsExist(), 1) << i;
  }
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_JIKISHOT), 0);
  // Damage reaching the lost ship changes nothing.
  EXPECT_EQ(Damage(pShip, 1), 1);
  EXPECT_EQ(pShip->GetState(), JIKISTATE_LOST);
  Input({});
  // The 42nd move finds 41 frames in the state and clears the exist flag. The ship is still read
  // on the next line, so it must not have been freed by then.
  ASSERT_EQ(m_pStage->MoveComponents(16), 1);
  EXPECT_EQ(pShip->IsExist(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiKoruneTest, FillsTheFlowGaugeAndOverflowsIntoLevels) {
  // The gauge fills at 316: 310 + 5 = 315 stays, while 311 + 5 = 316 resets it to 0 and adds a
  // flow level, a shot level up to 4, 10000 points and a message. The excess is dropped: 300 + 100
  // = 400 still gives one level and a gauge of 0.
  const struct {
    int nGauge, nFlowLevel, nShotLevel, nItem;
    int nExpectGauge, nExpectFlowLevel, nExpectShotLevel;
    int64_t llExpectScore;
    size_t nExpectMessages;
    std::vector<std::string> sounds;
  } cases[] = {
      {0, 0, 0, 5, 5, 0, 0, 0, 0, {"ItemGet"}},
      {310, 0, 0, 5, 315, 0, 0, 0, 0, {"ItemGet"}},
      {314, 0, 0, 5, 0, 1, 1, 10000, 1, {"FlowStock", "ItemGet"}},
      {311, 1, 4, 5, 0, 2, 4, 10000, 1, {"FlowStock", "ItemGet"}},
      {300, 2, 3, 100, 0, 3, 4, 10000, 1, {"FlowStock", "ItemGet"}},
      // At three levels the gauge stays full and every item raises the shot level, up to 4.
      {316, 3, 2, 1, 316, 3, 3, 0, 0, {"ItemGet"}},
      {316, 3, 4, 1, 316, 3, 4, 0, 0, {"ItemGet"}},
      // A value near the int range is capped, not wrapped.
      {10, 0, 0, 2147483647, 0, 1, 1, 10000, 1, {"FlowStock", "ItemGet"}},
  };
  CGCmpJikiKorune* pShip = NewShip();
  // One ship serves all the cases, so whatever an item changes is set anew here, including the
  // score and the messages left in the effect category.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gauge " << c.nGauge << " flow " << c.nFlowLevel << " item " << c.nItem);
    m_pStage->DestroyMoveCategory(CGStage::CATEGORY_EFFECT);
    Status()->SetFlowGauge(c.nGauge);
    Status()->SetFlowLevel(c.nFlowLevel);
    Status()->SetShotLevel(c.nShotLevel);
    Status()->SetScore(0);
    pShip->SetBladeEnergy(100);
    PlayedSounds();
    ASSERT_EQ(Flow(pShip, c.nItem), 1);
    EXPECT_EQ(Status()->GetFlowGauge(), c.nExpectGauge);
    EXPECT_EQ(Status()->GetFlowLevel(), c.nExpectFlowLevel);
    EXPECT_EQ(Status()->GetShotLevel(), c.nExpectShotLevel);
    EXPECT_EQ(Status()->GetScore(), c.llExpectScore);
    // The blade gains the same fixed amount whether the item is worth 1 or 100.
    EXPECT_EQ(pShip->GetBladeEnergy(), 100 + BLADE_ITEM_RECOVERY);
    const std::vector<CGCmpMessage*> messages = m_pStage->Live<CGCmpMessage>(CGStage::CATEGORY_EFFECT);
    ASSERT_EQ(messages.size(), c.nExpectMessages);
    if (!messages.empty()) {
      EXPECT_EQ(messages[0]->GetCode(), CGCmpMessage::CODE_FLOW_BREAK_READY);
    }
    EXPECT_EQ(PlayedSounds(), c.sounds);
  }
  // The blade's share is capped at its capacity.
  pShip->SetBladeEnergy(BLADE_CAPACITY);
  ASSERT_EQ(Flow(pShip, 1), 1);
  EXPECT_EQ(pShip->GetBladeEnergy(), BLADE_CAPACITY);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiKoruneTest, RefusesANullCommand) {
  CGCmpJikiKorune* pShip = NewShip();
  // A null command is refused with 0 and logged, unlike a hit that is taken and then ignored,
  // which returns 1.
  EXPECT_EQ(pShip->ExecComSet(nullptr), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGCmpJikiKorune::ExecComSet : ComSet に NULL が指定されました。\n");
}

TEST_F(CGCmpJikiKoruneTest, NumberPadKeysSetTheShotLevelTheHighestHeldWinning) {
  const struct {
    // The level starts at 2, so a 2 afterwards means nothing was set, as with key 7, which has no
    // level. Keys 5 and 6 go past the 4 at which items stop raising the level.
    std::vector<BYTE> pad;
    int nExpect;
  } cases[] = {
      // A headless run has every key up: the level stays.
      {{}, 2},
      {{VK_NUMPAD0}, 0},
      {{VK_NUMPAD4}, 4},
      {{VK_NUMPAD1, VK_NUMPAD3}, 3},
      {{VK_NUMPAD6, VK_NUMPAD5}, 6},
      {{VK_NUMPAD7}, 2},
  };
  // The ship has to be on the stage although the test never uses the pointer: the keys take effect
  // while a frame runs.
  CGCmpJikiKorune* pShip = NewShip();
  (void)pShip;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nExpect);
    Status()->SetShotLevel(2);
    for (BYTE vk : c.pad) Win32_Test_SetKeyState(vk, true, true);
    Frame();
    EXPECT_EQ(Status()->GetShotLevel(), c.nExpect);
    // Releases the keys again, since the simulated key state persists and a higher key left down
    // would win in the next case.
    for (BYTE vk : c.pad) Win32_Test_SetKeyState(vk, false, false);
  }
}

}  // namespace
