// The checked hold on a remembered enemy: it answers the enemy only while it is alive and linked
// in its category, and after the stage's sweep it has let go of an enemy the sweep deleted, so a
// later enemy made at the same address is never taken for it.

#include <gtest/gtest.h>

#include <vector>

#include "../../framework/StageTestSupport.h"
#include "game/common/CGEnemyHandle.h"

namespace {

class CEnemyHandleTest : public CStageTest {
 protected:
  CProbe* Request(int nCategory) {
    CProbe* pProbe = new CProbe("enemy", nullptr);
    EXPECT_EQ(m_stage.Request(nCategory, pProbe), 1);
    return pProbe;
  }
  CTestStage m_stage;
};

TEST_F(CEnemyHandleTest, AnswersTheEnemyWhileItIsAliveInItsCategory) {
  CProbe* pEnemy = Request(CGStage::CATEGORY_ENEMY);
  CGEnemyHandle handle;
  EXPECT_EQ(handle.Get(&m_stage), nullptr);
  handle.Set(pEnemy, CGStage::CATEGORY_ENEMY);
  EXPECT_EQ(handle.Get(&m_stage), pEnemy);
  EXPECT_EQ(handle.IsHeld(), 1);
  handle.Reset();
  EXPECT_EQ(handle.Get(&m_stage), nullptr);
  EXPECT_EQ(handle.IsHeld(), 0);
}

// Dead, unlinked, held for another category, or asked of another stage: never answered.
TEST_F(CEnemyHandleTest, AnswersNullForAnEnemyNotAliveInItsCategory) {
  struct SCase {
    const char* name;
    int nHeldCategory;
    bool bKill;
    bool bUnlink;
    bool bOtherStage;
  };
  const SCase cases[] = {
      {"dead, not yet swept", CGStage::CATEGORY_ENEMY, true, false, false},
      {"taken out of its category", CGStage::CATEGORY_ENEMY, false, true, false},
      {"held for the enemy-shot category", CGStage::CATEGORY_ENESHOT, false, false, false},
      {"held for a category outside the stage", 40, false, false, false},
      {"asked of another stage", CGStage::CATEGORY_ENEMY, false, false, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CTestStage stage;
    CProbe* pEnemy = new CProbe("enemy", nullptr);
    ASSERT_EQ(stage.Request(CGStage::CATEGORY_ENEMY, pEnemy), 1);
    CGEnemyHandle handle;
    handle.Set(pEnemy, c.nHeldCategory);
    if (c.bKill) pEnemy->SetExist(0);
    if (c.bUnlink) stage.GetMoveCategory(CGStage::CATEGORY_ENEMY)->Remove(pEnemy);
    EXPECT_EQ(handle.Get(c.bOtherStage ? &m_stage : &stage), nullptr);
    if (c.bUnlink) delete pEnemy;
  }
}

// The sweep deletes the dead enemy; the handle's own sweep lets go of it, and enemies made after
// it (one may reuse its address) are not answered.
TEST_F(CEnemyHandleTest, LetsGoOfAnEnemyTheSweepDeleted) {
  std::vector<std::string> deleted;
  CProbe* pEnemy = Request(CGStage::CATEGORY_ENEMY);
  pEnemy->m_pDeleted = &deleted;
  CGEnemyHandle handle;
  handle.Set(pEnemy, CGStage::CATEGORY_ENEMY);
  pEnemy->SetExist(0);
  ASSERT_EQ(m_stage.RemoveDeadComponents(), 1);
  ASSERT_EQ(deleted.size(), 1u);
  handle.Sweep(&m_stage);
  EXPECT_EQ(handle.IsHeld(), 0);
  for (int i = 0; i < 8; i++) Request(CGStage::CATEGORY_ENEMY);
  EXPECT_EQ(handle.Get(&m_stage), nullptr);
}

// A sweep that leaves the enemy standing leaves the hold as it was.
TEST_F(CEnemyHandleTest, KeepsAnEnemyTheSweepLeft) {
  CProbe* pEnemy = Request(CGStage::CATEGORY_ENEMY);
  CProbe* pOther = Request(CGStage::CATEGORY_ENEMY);
  CGEnemyHandle handle;
  handle.Set(pEnemy, CGStage::CATEGORY_ENEMY);
  pOther->SetExist(0);
  ASSERT_EQ(m_stage.RemoveDeadComponents(), 1);
  handle.Sweep(&m_stage);
  EXPECT_EQ(handle.Get(&m_stage), pEnemy);
}

}  // namespace
