// What the ship asks of the common stage: the no-miss flag and the motion blur.

#include <string>
#include <vector>

#include "CShipFixture.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGStageCommon.h"
#include "game/ship/CGCmpJikiKorune.h"

namespace {

// A common stage that only notes the calls the ship makes on it.
class CCallStage : public CGStageCommon {
 public:
  CCallStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
  }
  int ExecEvent(int /*nStep*/) override { return 1; }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  int SetNoMiss(int bFlag) override {
    m_calls.push_back("SetNoMiss " + std::to_string(bFlag));
    return 1;
  }
  int StartMotionBlur(int nStrength) override {
    m_calls.push_back("StartMotionBlur " + std::to_string(nStrength));
    return 1;
  }
  int SetMotionBlur(int nTarget, int nStep, int bStopAtZero) override {
    m_calls.push_back("SetMotionBlur " + std::to_string(nTarget) + " " + std::to_string(nStep) + " " +
                      std::to_string(bStopAtZero));
    return 1;
  }
  // Swapping with an empty vector hands out the notes gathered since the last call and leaves the
  // log empty, so a check sees only the calls made since the one before it.
  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    calls.swap(m_calls);
    return calls;
  }

 private:
  std::vector<std::string> m_calls;
};

class CGCmpJikiStageCallsTest : public CShipFixture {
 protected:
  // The stage is destroyed first, while the set-up of the base class that it was built on still
  // stands.
  void TearDown() override {
    m_pCallStage.reset();
    CShipFixture::TearDown();
  }
  // Every call puts a new stage in place of the last one, so the log starts empty and a ship from
  // an earlier call must not be used any more.
  CGCmpJikiKorune* Ship() {
    m_pCallStage = std::make_unique<CCallStage>();
    auto* pShip = new CGCmpJikiKorune;
    EXPECT_EQ(pShip->Initialize(), 1);
    pShip->SetPos(-120.0f, 0.0f, 0.0f, -1.2f, 0.0f, 0.0f);
    pShip->SetState(JIKISTATE_NORMAL);
    pShip->SetFrameCount(60);
    EXPECT_EQ(m_pCallStage->Request(CGStage::CATEGORY_JIKI, pShip), 1);
    return pShip;
  }
  // Moves without drawing. A failed ASSERT here leaves only this helper, not the test that called
  // it.
  void Move(const std::vector<BYTE>& keys = {}) {
    Input(keys);
    ASSERT_EQ(m_pCallStage->MoveComponents(16), 1);
    ASSERT_EQ(m_pCallStage->RemoveDeadComponents(), 1);
  }
  std::unique_ptr<CCallStage> m_pCallStage;
};

TEST_F(CGCmpJikiStageCallsTest, ALossClearsTheNoMissFlagAndEndsInABlurBackToNothing) {
  CGCmpJikiKorune* pShip = Ship();
  ASSERT_EQ(pShip->Miss(), 1);
  EXPECT_EQ(m_pCallStage->Calls(), std::vector<std::string>{"SetNoMiss 0"});
  // 41 silent moves and one more pin the blur call to exactly the 42nd move after the loss.
  for (int n = 0; n < 41; n++) Move();
  EXPECT_TRUE(m_pCallStage->Calls().empty());
  Move();
  EXPECT_EQ(m_pCallStage->Calls(), std::vector<std::string>{"SetMotionBlur 0 8 1"});
  // A flow break is no loss.
  CGPlayerStatus::GetInstance()->SetFlowLevel(1);
  pShip = Ship();
  // With the flow level at 1 the same call must leave the no-miss flag alone.
  ASSERT_EQ(pShip->Miss(), 1);
  EXPECT_TRUE(m_pCallStage->Calls().empty());
}

TEST_F(CGCmpJikiStageCallsTest, TheLaserBlursAsTheSettingSaysAndFadesTheBlurAtItsEnd) {
  for (int bBlur : {0, 1}) {
    SCOPED_TRACE(bBlur);
    BOMB_MOTION_BLUR = bBlur;
    CGCmpJikiKorune* pShip = Ship();
    // The first frame starts the swing and the 45th, with the key still down, ends it and releases
    // the laser.
    for (int n = 0; n < 45; n++) Move({'C'});
    ASSERT_EQ(pShip->IsLaserActive(), 1);
    EXPECT_EQ(m_pCallStage->Calls(),
              bBlur ? std::vector<std::string>{"StartMotionBlur 160"} : std::vector<std::string>{});
    while (pShip->IsLaserActive()) Move();
    // The fade is asked for under either setting, even when no blur was started.
    EXPECT_EQ(m_pCallStage->Calls(), std::vector<std::string>{"SetMotionBlur 0 8 1"});
  }
}

}  // namespace
