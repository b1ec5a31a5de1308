// The event scripts of stages 1 to 3, step by step, on each stage's own class with the stage's
// categories and a small property file: the talk steps without conversations, the waits, the
// thresholds, building and replacing the appear forms by name (a missing property writes the
// step's line and the script goes on; a remembered enemy that is gone counts as replaced), the
// waits for an empty enemy category, the ship's exit without a ship, and the next stage code.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../framework/StageTestSupport.h"
#include "framework/components/CGCmpScript.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/stage1/CGStage1.h"
#include "game/stage2/CGStage2.h"
#include "game/stage3/CGStage3.h"

namespace {

// What a test needs of a stage beyond its public interface.
class CScriptAccess {
 public:
  virtual ~CScriptAccess() = default;
  virtual void SetConversation(int bFlag) = 0;
  virtual int IsCounting() = 0;
};

// A stage with its categories and layers, without a screen; enemies of the framework's own class.
template <class TStage>
class CScriptStage : public TStage, public CScriptAccess {
 public:
  CScriptStage() {
    this->AddMoveCategory(CGStage::MOVE_CATEGORY_COUNT);
    this->AddDrawCategory(CGStage::DRAW_LAYER_COUNT);
  }
  CGCmpEnemy* NewEnemy() override { return CGStage::NewEnemy(); }
  void SetConversation(int bFlag) override { this->m_bConversationEvent = bFlag; }
  int IsCounting() override { return this->m_bProgressCounting; }
};

struct SBuild {
  int nStep;
  const char* pszProp;
  float x, y;
  int nSlot;
  const char* pszLine;
};

struct SReplace {
  int nStep;
  int nSlot;
  const char* pszProp;
  const char* pszLine;
};

// A wait on the remembered enemy's own frame count (frames above nFrames), with or without the
// event frame (above nEventFrames, -1 for none).
struct SFormWait {
  int nStep;
  int nSlot;
  int nFrames;
  int nEventFrames;
};

struct SScript {
  const char* pszName;
  std::function<CGPlayStage*()> make;
  std::vector<int> talkSteps;
  int nMBossThresholdStep;
  int* pnMBossThreshold;
  int nBossThresholdStep;
  int* pnBossThreshold;
  SBuild mboss, boss;
  SReplace mbossMain, bossMain;
  std::vector<SFormWait> waits;
  std::vector<int> clearSteps;
  int nExitStep;
  int nNextStep;
  int nNextCode;
};

const SScript kScripts[] = {
    {"Stage1", [] { return new CScriptStage<CGStage1>(); }, {1, 3, 5, 7, 14, 22}, 9, &STAGE1_MBOSS, 18, &STAGE1_BOSS,
     {11, "MBoss_Appear", 550, 0, CGPlayStage::REMEMBER_MBOSS, "Stage1::ExecEvent : 中ボス出現に失敗しました。\n"},
     {20, "Boss_Appear", -550, 180, CGPlayStage::REMEMBER_BOSS, "Stage1::ExecEvent : ボス出現に失敗しました。\n"},
     {16, CGPlayStage::REMEMBER_MBOSS, "MBoss", "Stage1::ExecEvent : 中ボス(Main)出現に失敗しました。\n"},
     {23, CGPlayStage::REMEMBER_BOSS, "Boss1", "Stage1::ExecEvent : ボス(Main)出現に失敗しました。\n"},
     {{15, CGPlayStage::REMEMBER_MBOSS, 270, 120}},
     {17, 24},
     27,
     33,
     CGVorlet::STAGE_2},
    {"Stage2", [] { return new CScriptStage<CGStage2>(); }, {1, 3, 5, 7, 14}, 9, &STAGE2_MBOSS, 18, &STAGE2_BOSS,
     {11, "MBoss_Appear", 500, 0, CGPlayStage::REMEMBER_MBOSS, "Stage2::ExecEvent : 中ボス出現に失敗しました。\n"},
     {19, "Boss_Appear", 500, 0, CGPlayStage::REMEMBER_BOSS, "Stage2::ExecEvent : ボス出現に失敗しました。\n"},
     {16, CGPlayStage::REMEMBER_MBOSS, "MBoss", "Stage2::ExecEvent : 中ボス(Main)出現に失敗しました。\n"},
     {22, CGPlayStage::REMEMBER_BOSS, "Boss1", "Stage2::ExecEvent : ボス(Main)出現に失敗しました。\n"},
     {{15, CGPlayStage::REMEMBER_MBOSS, 270, 120}, {21, CGPlayStage::REMEMBER_BOSS, 250, -1}},
     {17, 23},
     26,
     32,
     CGVorlet::STAGE_3},
    {"Stage3", [] { return new CScriptStage<CGStage3>(); }, {1, 3, 5, 7}, 9, &STAGE3_MBOSS, 14, &STAGE3_BOSS,
     {10, "MBoss_Appear", 600, 0, CGPlayStage::REMEMBER_MBOSS, "Stage3::ExecEvent : 中ボス出現に失敗しました。\n"},
     {15, "Boss_Appear", 500, 0, CGPlayStage::REMEMBER_BOSS, "Stage3::ExecEvent : ボス出現に失敗しました。\n"},
     {12, CGPlayStage::REMEMBER_MBOSS, "MBoss3", "Stage3::ExecEvent : 中ボス(Main)出現に失敗しました。\n"},
     {18, CGPlayStage::REMEMBER_BOSS, "BossA2Boss1", "Stage3::ExecEvent : ボス(Main)出現に失敗しました。\n"},
     {{17, CGPlayStage::REMEMBER_BOSS, 300, -1}},
     {13, 19},
     22,
     28,
     CGVorlet::STAGE_4},
};

void PrintTo(const SScript& script, std::ostream* os) { *os << script.pszName; }

const char* PropName(CGComponent* pComponent) {
  CGCmpScript* pScript = dynamic_cast<CGCmpScript*>(pComponent);
  return pScript && pScript->GetProp() ? pScript->GetProp()->GetName().GetString() : "";
}

// The property manager's own line for a name it does not hold.
std::string Missing(const char* pszProp) {
  return std::string("[error] CGPropManager::GetProp : 特性 ") + pszProp + " は登録されていません。\n";
}

class StageScriptTest : public CStageTest, public ::testing::WithParamInterface<SScript> {
 protected:
  void SetUp() override {
    CStageTest::SetUp();
    m_pStage.reset(GetParam().make());
    m_pAccess = dynamic_cast<CScriptAccess*>(m_pStage.get());
    m_pAccess->SetConversation(0);
  }
  void TearDown() override {
    m_pStage.reset();
    CGVorletConfig::ResetSettings();
    CStageTest::TearDown();
  }
  int ReadProps(const char* pszFile) {
    return m_pStage->ReadPropData((std::string(VORLET_FIXTURES_DIR) + "/game/stages/" + pszFile).c_str());
  }
  // Runs nStep once, nEventFrames unpaused frames after it began.
  int Run(int nStep, int nEventFrames = 0) {
    m_pStage->SetEventStep(nStep);
    for (int i = 0; i < nEventFrames; i++) m_pStage->CountEventFrame();
    return m_pStage->ExecEvent(nStep);
  }
  // Whether nStep went on to the next step when run nEventFrames frames after it began.
  bool Advances(int nStep, int nEventFrames = 0) {
    EXPECT_EQ(Run(nStep, nEventFrames), 1);
    return m_pStage->GetEventStep() == nStep + 1;
  }
  int Count(int n) { return m_pStage->GetMoveCategory(n)->GetCount(); }
  CGComponent* Enemy(int n) { return m_pStage->GetMoveCategory(CGStage::CATEGORY_ENEMY)->GetNth(n); }
  void Sweep() { ASSERT_EQ(m_pStage->RemoveDeadComponents(), 1); }

  std::unique_ptr<CGPlayStage> m_pStage;
  CScriptAccess* m_pAccess = nullptr;
};

TEST_P(StageScriptTest, WithoutConversationsTheTalkStepsPassAtOnceAndMakeNothing) {
  for (int nStep : GetParam().talkSteps) {
    SCOPED_TRACE(nStep);
    EXPECT_TRUE(Advances(nStep));
  }
  EXPECT_TRUE(Advances(2));
  EXPECT_TRUE(Advances(6));
  EXPECT_EQ(Count(CGStage::CATEGORY_EFFECT), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(StageScriptTest, WithConversationsTheOpeningWaitsCountUnpausedFrames) {
  m_pAccess->SetConversation(1);
  struct SWait {
    int nStep;
    int nFrames;
  };
  for (const SWait& wait : {SWait{1, 120}, SWait{3, 380}, SWait{5, 120}}) {
    SCOPED_TRACE(wait.nStep);
    EXPECT_FALSE(Advances(wait.nStep, wait.nFrames - 1));
    EXPECT_TRUE(Advances(wait.nStep, wait.nFrames));
  }
}

// Below the threshold the step holds; at it, counting and dispatch stop and the script goes on.
TEST_P(StageScriptTest, TheThresholdsWaitForTheProgressFrameTheSettingsName) {
  const SScript& script = GetParam();
  struct SThreshold {
    int nStep;
    int* pnSetting;
  };
  for (const SThreshold& t : {SThreshold{script.nMBossThresholdStep, script.pnMBossThreshold},
                              SThreshold{script.nBossThresholdStep, script.pnBossThreshold}}) {
    SCOPED_TRACE(t.nStep);
    *t.pnSetting = 500;
    m_pStage->SetProgressCounting(1);
    m_pStage->SetProgressFrame(499);
    EXPECT_FALSE(Advances(t.nStep));
    EXPECT_EQ(m_pAccess->IsCounting(), 1);
    m_pStage->SetProgressFrame(500);
    EXPECT_TRUE(Advances(t.nStep));
    EXPECT_EQ(m_pAccess->IsCounting(), 0);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(StageScriptTest, TheAppearFormsAreBuiltWhereTheScriptSaysAndRemembered) {
  ASSERT_EQ(ReadProps("ScriptProp.cfg"), 1) << ErrorLog();
  for (const SBuild& build : {GetParam().mboss, GetParam().boss}) {
    SCOPED_TRACE(build.pszProp);
    const int nBefore = Count(CGStage::CATEGORY_ENEMY);
    EXPECT_TRUE(Advances(build.nStep));
    ASSERT_EQ(Count(CGStage::CATEGORY_ENEMY), nBefore + 1);
    CGComponent* pEnemy = Enemy(nBefore);
    EXPECT_STREQ(PropName(pEnemy), build.pszProp);
    EXPECT_EQ(pEnemy->GetPos(0), build.x);
    EXPECT_EQ(pEnemy->GetPos(1), build.y);
    EXPECT_EQ(m_pStage->GetRemembered(build.nSlot), pEnemy);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The main form takes the appear form's place and slot; the appear form is cleared.
TEST_P(StageScriptTest, TheMainFormsReplaceTheAppearFormsWhereTheyStand) {
  ASSERT_EQ(ReadProps("ScriptProp.cfg"), 1) << ErrorLog();
  const SBuild builds[] = {GetParam().mboss, GetParam().boss};
  const SReplace replaces[] = {GetParam().mbossMain, GetParam().bossMain};
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(replaces[i].pszProp);
    ASSERT_TRUE(Advances(builds[i].nStep));
    CGComponent* pAppear = m_pStage->GetRemembered(builds[i].nSlot);
    ASSERT_NE(pAppear, nullptr);
    ASSERT_EQ(pAppear->SetPos(120.0f, -40.0f, 0.0f, 0.1f, 0.2f, 0.3f), 1);
    EXPECT_TRUE(Advances(replaces[i].nStep));
    EXPECT_EQ(pAppear->IsExist(), 0);
    CGComponent* pMain = m_pStage->GetRemembered(replaces[i].nSlot);
    ASSERT_NE(pMain, nullptr);
    EXPECT_STREQ(PropName(pMain), replaces[i].pszProp);
    const float expected[6] = {120.0f, -40.0f, 0.0f, 0.1f, 0.2f, 0.3f};
    for (int k = 0; k < 6; k++) EXPECT_EQ(pMain->GetPos(k), expected[k]) << k;
    Sweep();
  }
  EXPECT_EQ(Count(CGStage::CATEGORY_ENEMY), 2);
  EXPECT_EQ(ErrorLog(), "");
}

// An appear form already gone (shot down by a blast, or left its clip box) and swept: nothing
// is built in its place, no line, and the script goes on.
TEST_P(StageScriptTest, AReplaceOfAnAppearFormThatIsGoneBuildsNothing) {
  ASSERT_EQ(ReadProps("ScriptProp.cfg"), 1) << ErrorLog();
  const SBuild builds[] = {GetParam().mboss, GetParam().boss};
  const SReplace replaces[] = {GetParam().mbossMain, GetParam().bossMain};
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(replaces[i].pszProp);
    ASSERT_TRUE(Advances(builds[i].nStep));
    m_pStage->GetRemembered(builds[i].nSlot)->SetExist(0);
    Sweep();
    EXPECT_TRUE(Advances(replaces[i].nStep));
    EXPECT_EQ(Count(CGStage::CATEGORY_ENEMY), 0);
    EXPECT_EQ(m_pStage->GetRemembered(replaces[i].nSlot), nullptr);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// A property file without the property a step builds: the step's own line, nothing built, the
// script goes on, and the following wait for an empty enemy category passes at once.
TEST_P(StageScriptTest, AMissingPropertyWritesTheStepsLineAndTheScriptGoesOn) {
  const SScript& script = GetParam();
  for (const SBuild& build : {script.mboss, script.boss}) {
    SCOPED_TRACE(build.pszProp);
    EXPECT_TRUE(Advances(build.nStep));
    EXPECT_EQ(m_pStage->GetRemembered(build.nSlot), nullptr);
  }
  const std::string strLines = Missing(script.mboss.pszProp) + "[error] " + script.mboss.pszLine +
                               Missing(script.boss.pszProp) + "[error] " + script.boss.pszLine;
  EXPECT_EQ(ErrorLog(), strLines);
  ASSERT_EQ(ReadProps("ScriptAppearsOnly.cfg"), 1) << ErrorLog();
  ASSERT_TRUE(Advances(script.boss.nStep));
  ASSERT_EQ(Count(CGStage::CATEGORY_ENEMY), 1);
  EXPECT_TRUE(Advances(script.bossMain.nStep));
  EXPECT_EQ(ErrorLog(), strLines + Missing(script.bossMain.pszProp) + "[error] " + script.bossMain.pszLine);
  Sweep();
  EXPECT_EQ(Count(CGStage::CATEGORY_ENEMY), 0);
  EXPECT_TRUE(Advances(script.clearSteps.back()));
}

TEST_P(StageScriptTest, TheFormChangesWaitForTheAppearFormsOwnFrames) {
  ASSERT_EQ(ReadProps("ScriptProp.cfg"), 1) << ErrorLog();
  ASSERT_TRUE(Advances(GetParam().mboss.nStep));
  ASSERT_TRUE(Advances(GetParam().boss.nStep));
  for (const SFormWait& wait : GetParam().waits) {
    SCOPED_TRACE(wait.nStep);
    CGComponent* pAppear = m_pStage->GetRemembered(wait.nSlot);
    ASSERT_NE(pAppear, nullptr);
    const int nEventFrames = wait.nEventFrames < 0 ? 0 : wait.nEventFrames + 1;
    pAppear->SetFrameCount(wait.nFrames);
    EXPECT_FALSE(Advances(wait.nStep, nEventFrames));
    pAppear->SetFrameCount(wait.nFrames + 1);
    if (wait.nEventFrames >= 0) {
      EXPECT_FALSE(Advances(wait.nStep, wait.nEventFrames));
    }
    EXPECT_TRUE(Advances(wait.nStep, nEventFrames));
    // Gone, the appear form's frames count as reached.
    pAppear->SetExist(0);
    Sweep();
    EXPECT_TRUE(Advances(wait.nStep, nEventFrames));
  }
}

// A straggler of the waves holds the script until it is gone from the enemy category.
TEST_P(StageScriptTest, AStragglerInTheEnemyCategoryHoldsTheScript) {
  ASSERT_EQ(ReadProps("ScriptProp.cfg"), 1) << ErrorLog();
  const float at[6] = {300, 0, 0, 0, 0, 0};
  ASSERT_EQ(m_pStage->BuildEnemy("Straggler", at, -1, "unused\n"), 1);
  for (int nStep : GetParam().clearSteps) {
    SCOPED_TRACE(nStep);
    EXPECT_FALSE(Advances(nStep, 1000));
  }
  Enemy(0)->SetExist(0);
  EXPECT_FALSE(Advances(GetParam().clearSteps[0]));
  Sweep();
  for (int nStep : GetParam().clearSteps) {
    SCOPED_TRACE(nStep);
    EXPECT_TRUE(Advances(nStep));
  }
  EXPECT_EQ(ErrorLog(), "");
}

// With no ship the exit step passes; the step before it stops nothing.
TEST_P(StageScriptTest, WithoutAShipTheShipsExitPasses) {
  EXPECT_TRUE(Advances(GetParam().nExitStep - 1));
  EXPECT_TRUE(Advances(GetParam().nExitStep));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(StageScriptTest, TheLastStepStoresTheNextStagesCode) {
  EXPECT_EQ(m_pStage->IsFinished(), 0);
  EXPECT_TRUE(Advances(GetParam().nNextStep));
  EXPECT_EQ(m_pStage->GetNextStage(), GetParam().nNextCode);
  EXPECT_EQ(m_pStage->IsFinished(), 1);
  // Past the script every step holds.
  EXPECT_FALSE(Advances(GetParam().nNextStep + 1));
}

INSTANTIATE_TEST_SUITE_P(FirstStages, StageScriptTest, ::testing::ValuesIn(kScripts),
                         [](const ::testing::TestParamInfo<SScript>& info) { return info.param.pszName; });

}  // namespace
