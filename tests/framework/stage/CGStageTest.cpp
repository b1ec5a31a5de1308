/*
 * Drives a stage without calling Initialize and follows components from entry to deletion. Request
 * links a component into one of 16 move categories, Move walks the categories in order, DrawQueue
 * puts the living on their draw layers, and RemoveDeadComponents deletes the dead. Probes write
 * their names into a CallLog as they move or are deleted, so order is checked by comparing whole
 * lists. A death during a frame only clears the exist flag; the component stays linked until the
 * sweep, and several tests look at the stage in between. Failing calls are checked by return value
 * and by the exact text they log.
 */
#include "framework/stage/CGStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageTestSupport.h"
#include "framework/stage/CGFContCategory.h"

namespace {

class StageTest : public CStageTest {};

TEST_F(StageTest, CategoryListLinksAppendRemoveAndNth) {
  CallLog log;
  // The links live in the components themselves and the list does not own them, so probes on the
  // stack will do. Each is removed again before the test ends.
  CProbe a("a", &log), b("b", &log), c("c", &log);
  CGFContCategory list;
  EXPECT_EQ(list.IsEmpty(), 1);
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetNth(0), &a);
  EXPECT_EQ(list.GetNth(2), &c);
  EXPECT_EQ(list.GetNth(3), nullptr);
  EXPECT_EQ(list.GetNth(-1), nullptr);
  list.Remove(&b);  // middle
  EXPECT_EQ(a.GetNextInCategory(), &c);
  EXPECT_EQ(c.GetPrevInCategory(), &a);
  // A removed component keeps no link to its former neighbours, so nothing can walk from it back
  // into the list.
  EXPECT_EQ(b.GetNextInCategory(), nullptr);
  EXPECT_EQ(b.GetPrevInCategory(), nullptr);
  list.Remove(&a);  // head
  EXPECT_EQ(list.GetHead(), &c);
  list.Remove(&c);  // tail and last
  EXPECT_EQ(list.IsEmpty(), 1);
  EXPECT_EQ(list.GetTail(), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
}

// Which components move at once when requested from inside another category's move.
struct RequestCase {
  const char* name;
  int nCategory;
  int nFrom;
  int bForce;
  // The moves of the frame, in order: the requester in category 9 or 11, then the newcomer.
  std::vector<std::string> moves;
  // The newcomer's frame count after the first Move. A 1 also shows that a component moved at once
  // is not moved again when the loop reaches it.
  int nMovesOfNewcomer;
};

const RequestCase kRequestCases[] = {
    // Requested into 9 from 11: 9 has been moved this frame, so it moves at once.
    {"LowerCategoryMovesAtOnce", 9, 11, 0, {"owner", "new"}, 1},
    // Requested into 11 from 9: 11 is still ahead, so it moves when the loop reaches 11.
    {"HigherCategoryMovesLaterInTheFrame", 11, 9, 0, {"owner", "new"}, 1},
    // Into the category being moved: it stands at the tail and moves in the same pass.
    {"SameCategoryMovesAtTheTail", 9, 9, 0, {"owner", "new"}, 1},
    // From -1 without force: never at once, though 5 has passed already: next frame.
    {"NoRequesterWaitsForTheNextFrame", 5, -1, 0, {"owner"}, 0},
    // Force moves at once.
    {"ForceMovesAtOnce", 5, -1, 1, {"owner", "new"}, 1},
};

class RequestTest : public CStageTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTest, ImmediateMoveRules) {
  const RequestCase& c = GetParam();
  CTestStage stage;
  CallLog log;
  CProbe* pNew = new CProbe("new", &log);
  CProbe* pOwner = new CProbe("owner", &log);
  // A case without a requester still needs someone to make the call. The owner then stands in 9,
  // so category 5 has already been passed when the newcomer enters it.
  const int nOwnerCategory = c.nFrom == -1 ? 9 : c.nFrom;
  pOwner->m_onMove = [&](CProbe*) {
    // The owner moves again in the second frame. By then the newcomer has a stage, and this keeps
    // it from being requested twice.
    if (pNew->GetStage()) return 1;
    return stage.Request(c.nCategory, pNew, c.nFrom, 16, c.bForce);
  };
  ASSERT_EQ(stage.Request(nOwnerCategory, pOwner), 1);
  ASSERT_EQ(stage.Move(16), 1);
  EXPECT_EQ(log, c.moves);
  EXPECT_EQ(pNew->GetFrameCount(), c.nMovesOfNewcomer);
  EXPECT_EQ(pNew->GetMoveCategory(), c.nCategory);
  EXPECT_EQ(pNew->GetStage(), &stage);
  log.clear();
  ASSERT_EQ(stage.Move(16), 1);
  // An ordinary frame adds exactly one move in each case: 0 becomes 1 for the one that waited, 1
  // becomes 2 for the others.
  EXPECT_EQ(pNew->GetFrameCount(), c.nMovesOfNewcomer + 1);
}

// The case's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Stage, RequestTest, ::testing::ValuesIn(kRequestCases),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

TEST_F(StageTest, RequestOutsideTheCategoriesEntersNothing) {
  CTestStage stage;
  // A stack probe works here because a refused request leaves the component with the caller. Had
  // it been linked, the stage would be left holding a pointer to a destroyed object.
  CProbe probe("p", nullptr);
  EXPECT_EQ(stage.Request(16, &probe), 0);
  EXPECT_EQ(stage.Request(-1, &probe), 0);
  EXPECT_EQ(probe.GetStage(), nullptr);
  EXPECT_EQ(probe.GetMoveCategory(), -1);
  EXPECT_EQ(DebugLog(),
            "CGStage::Request : Moveカテゴリ数 16 に対し、Moveカテゴリインデックス 16 が指定されました。\n"
            "CGStage::Request : Moveカテゴリ数 16 に対し、Moveカテゴリインデックス -1 が指定されました。\n");
}

TEST_F(StageTest, AFailedImmediateMoveUnlinksTheComponentBeforeItIsDeleted) {
  CTestStage stage;
  CallLog deleted;
  CProbe* pFailing = new CProbe("failing", nullptr);
  pFailing->m_nMoveResult = 0;
  pFailing->m_pDeleted = &deleted;
  // Force makes the component move inside Request, and its result of 0 becomes the result of
  // Request. The component must be out of its category by then, since on failure it is the caller
  // who deletes it.
  EXPECT_EQ(stage.Request(9, pFailing, -1, 0, 1), 0);
  EXPECT_EQ(stage.Count(9), 0);
  EXPECT_EQ(stage.IsMoveCategoryEmpty(9), 1);
  delete pFailing;  // the caller's one delete
  EXPECT_EQ(deleted, CallLog{"failing"});
  // A link left behind would make this Move and the sweep below touch the deleted component.
  EXPECT_EQ(stage.Move(0), 1);
  EXPECT_EQ(stage.RemoveDeadComponents(), 1);
}

TEST_F(StageTest, RequestCopiesTheDebugSetting) {
  CTestStage stage;
  stage.SetDebugInfo(1);
  CProbe* pProbe = new CProbe("p", nullptr);
  stage.Request(3, pProbe);
  EXPECT_EQ(pProbe->GetDebugInfo(), 1);
}

TEST_F(StageTest, MoveOrderIsByCategoryThenRequestOrderAndCountsMoves) {
  CTestStage stage;
  CallLog log;
  // Requested out of category order on purpose. The expected log sorts by category and keeps e1
  // before e2, the order of their requests within category 9.
  const std::vector<std::pair<const char*, int>> requests = {{"e1", 9}, {"ship", 1}, {"e2", 9}, {"bg", 0}, {"fx", 12}};
  for (const auto& [name, category] : requests) stage.Request(category, new CProbe(name, &log));
  ASSERT_EQ(stage.Move(16), 1);
  EXPECT_EQ(log, (CallLog{"bg", "ship", "e1", "e2", "fx"}));
  EXPECT_EQ(stage.GetJiki(0)->GetMoveCount(), 1);
  EXPECT_EQ(stage.GetProgressFrame(), 1);
  EXPECT_EQ(stage.GetEventFrame(), 1);
}

TEST_F(StageTest, AFailingMoveStopsTheFrame) {
  CTestStage stage;
  CallLog log;
  CProbe* pBad = new CProbe("bad", &log);
  pBad->m_nMoveResult = 0;
  stage.Request(3, new CProbe("before", &log));
  stage.Request(5, pBad);
  stage.Request(9, new CProbe("after", &log));
  EXPECT_EQ(stage.Move(16), 0);
  EXPECT_EQ(log, (CallLog{"before", "bad"}));
  // Move returns before it counts the frame, so progress stays at 0. The failed component's own
  // move is not counted either.
  EXPECT_EQ(stage.GetProgressFrame(), 0);
  EXPECT_EQ(pBad->GetMoveCount(), 0);
}

TEST_F(StageTest, PauseMovesAndEvaluatesOnlyCamerasAndTheFrameControl) {
  CTestStage stage;
  CallLog log;
  for (int n = 0; n < CGStage::MOVE_CATEGORY_COUNT; n++) {
    CProbe* pProbe = new CProbe(std::to_string(n).c_str(), &log);
    pProbe->m_bNoteEvaluate = true;
    // Probe n draws on layer n, so after DrawQueue each of the first 16 queues should hold exactly
    // one entry.
    pProbe->m_Layers = {n};
    stage.Request(n, pProbe);
  }
  stage.SetProgressFrame(7);
  stage.SetEventStep(2);
  // Brings the event frame to 1 before the pause, so that a frame held still can be told from one
  // reset to 0.
  stage.CountEventFrame();
  stage.SetPause(1);
  ASSERT_EQ(stage.Move(16), 1);
  // The evaluations come after all the moves as a pass of their own, not directly after each
  // component's move.
  EXPECT_EQ(log, (CallLog{"4", "15", "eval:4", "eval:15"}));
  EXPECT_EQ(stage.GetProgressFrame(), 7);
  EXPECT_EQ(stage.GetEventFrame(), 1);
  // Every alive component still queues itself.
  ASSERT_EQ(stage.DrawQueue(), 1);
  for (int n = 0; n < CGStage::MOVE_CATEGORY_COUNT; n++) EXPECT_EQ(stage.GetDrawQueue(n)->size(), 1u) << n;
  stage.SetPause(0);
  log.clear();
  ASSERT_EQ(stage.Move(16), 1);
  // 16 moves and 16 evaluations, now that no category is held back.
  EXPECT_EQ(log.size(), 32u);
  EXPECT_EQ(stage.GetProgressFrame(), 8);
  EXPECT_EQ(stage.GetEventFrame(), 2);
}

TEST_F(StageTest, ProgressCountingHoldsAndEventStepsResetTheirFrame) {
  CTestStage stage;
  // Holds only the progress frame. The event frame goes on counting, as the 1 below shows, and
  // returns to 0 when the next step begins.
  stage.SetProgressCounting(0);
  stage.Move(0);
  EXPECT_EQ(stage.GetProgressFrame(), 0);
  EXPECT_EQ(stage.GetEventFrame(), 1);
  stage.NextEventStep();
  EXPECT_EQ(stage.GetEventStep(), 1);
  EXPECT_EQ(stage.GetEventFrame(), 0);
}

TEST_F(StageTest, ADeathDuringTheMoveIsNeitherQueuedNorDrawnAndIsSweptAfterDrawing) {
  CTestStage stage;
  CallLog log;
  CallLog deleted;
  CProbe* pShip = new CProbe("ship", &log);
  pShip->m_pDeleted = &deleted;
  pShip->m_Layers = {13};
  // The result of SetExist serves as the result of the move, so dying does not count as a failed
  // move and the frame goes on.
  pShip->m_onMove = [](CProbe* p) { return p->SetExist(0); };
  stage.Request(1, pShip);
  ASSERT_EQ(stage.Move(16), 1);
  EXPECT_EQ(stage.GetJiki(0), pShip);  // still there until the sweep
  ASSERT_EQ(stage.DrawQueue(), 1);
  EXPECT_TRUE(stage.GetDrawQueue(13)->empty());
  EXPECT_TRUE(deleted.empty());
  ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  EXPECT_EQ(deleted, CallLog{"ship"});
  EXPECT_EQ(stage.GetJiki(0), nullptr);
  EXPECT_EQ(stage.IsMoveCategoryEmpty(1), 1);
}

TEST_F(StageTest, TheSweepEmptiesTheQueueEntriesOfTheDead) {
  CTestStage stage;
  CProbe* pA = new CProbe("a", nullptr);
  CProbe* pB = new CProbe("b", nullptr);
  pA->m_Layers = {16, 20};
  pB->m_Layers = {16};
  stage.Request(12, pA);
  stage.Request(12, pB);
  ASSERT_EQ(stage.DrawQueue(), 1);
  // Dies after being queued, so entries for it stand on both layers when the sweep deletes it.
  pA->SetExist(0);
  ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  // The entry is set to null, not erased, so pB keeps its place. Whoever walks a queue has to
  // expect null entries.
  EXPECT_EQ(*stage.GetDrawQueue(16), (std::vector<CGComponent*>{nullptr, pB}));
  EXPECT_EQ(*stage.GetDrawQueue(20), (std::vector<CGComponent*>{nullptr}));
}

TEST_F(StageTest, DestroyMoveCategoryEmptiesOneOrEvery) {
  CTestStage stage;
  for (int n : {3, 9, 12, 12}) stage.Request(n, new CProbe("p", nullptr));
  // Called outside a move, this takes effect at once: the count is 0 without any sweep.
  EXPECT_EQ(stage.DestroyMoveCategory(12), 1);
  EXPECT_EQ(stage.Count(12), 0);
  EXPECT_EQ(stage.Count(3), 1);
  EXPECT_EQ(stage.Count(9), 1);
  // -1 stands for every category, including 12, which is already empty.
  EXPECT_EQ(stage.DestroyMoveCategory(-1), 1);
  for (int n = 0; n < CGStage::MOVE_CATEGORY_COUNT; n++) EXPECT_EQ(stage.IsMoveCategoryEmpty(n), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageTest, DestroyMoveCategoryFromInsideAMoveWaitsForTheSweep) {
  CTestStage stage;
  CallLog log;
  CallLog deleted;
  CProbe* pBomb = new CProbe("bomb", &log);
  pBomb->m_pDeleted = &deleted;
  // The bomb stands in one of the categories it empties. Deleting it here would free the component
  // whose move is still running, so the call only marks components dead and leaves the deleting to
  // the sweep.
  pBomb->m_onMove = [&stage](CProbe*) { return stage.DestroyMoveCategory(-1); };
  CProbe* pEnemy = new CProbe("enemy", &log);
  pEnemy->m_pDeleted = &deleted;
  stage.Request(8, pBomb);
  stage.Request(9, pEnemy);
  ASSERT_EQ(stage.Move(16), 1);
  // The bomb went on with its own move; the enemy, dead, was passed over.
  EXPECT_EQ(log, CallLog{"bomb"});
  EXPECT_TRUE(deleted.empty());
  ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  EXPECT_EQ(deleted, (CallLog{"bomb", "enemy"}));
}

TEST_F(StageTest, IndexTakingCallsCheckTheirCategoryOrLayer) {
  CTestStage stage;
  CProbe probe("p", nullptr);
  EXPECT_EQ(stage.RegistDrawQueue(30, &probe), 0);
  EXPECT_EQ(stage.RegistDrawQueue(-1, &probe), 0);
  // An index out of range answers 0, the same as a category that holds something, so a 0 alone
  // does not prove there are components.
  EXPECT_EQ(stage.IsMoveCategoryEmpty(16), 0);
  // -2 is the first negative index that is refused, since -1 means every category.
  EXPECT_EQ(stage.DestroyMoveCategory(-2), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGStage::RegistDrawQueue : 描画レイヤー数 30 に対し、描画レイヤー 30 が指定されました。\n"
            "[error] CGStage::RegistDrawQueue : 描画レイヤー数 30 に対し、描画レイヤー -1 が指定されました。\n"
            "[error] CGStage::IsMoveCategoryEmpty : Moveカテゴリ数 16 に対し、Moveカテゴリインデックス 16 が指定されました。\n"
            "[error] CGStage::DestroyMoveCategory : Moveカテゴリ数 16 に対し、Moveカテゴリインデックス -2 が指定されました。\n");
}

TEST_F(StageTest, AStageWithoutCategoriesAnswersNoPlayerWithALine) {
  CGStage* pStage = new CTestStage();
  // With a category count of 0, even the fixed indices of the player and camera categories, 1 and
  // 4, are out of range. The answer is null plus an error line.
  pStage->Release();  // deletes the categories
  EXPECT_EQ(pStage->GetJiki(0), nullptr);
  EXPECT_EQ(pStage->GetCamera(0), nullptr);
  EXPECT_EQ(ErrorLog(),
            "[error] CGStage::GetJiki : Moveカテゴリ数 0 に対し、Moveカテゴリインデックス 1 が指定されました。\n"
            "[error] CGStage::GetCamera : Moveカテゴリ数 0 に対し、Moveカテゴリインデックス 4 が指定されました。\n");
  delete pStage;
}

TEST_F(StageTest, JikiAndCameraAreTheNthOfTheirCategories) {
  CTestStage stage;
  CProbe* pShip = new CProbe("ship", nullptr);
  CProbe* pCam0 = new CProbe("c0", nullptr);
  CProbe* pCam1 = new CProbe("c1", nullptr);
  stage.Request(1, pShip);
  stage.Request(4, pCam0);
  stage.Request(4, pCam1);
  EXPECT_EQ(stage.GetJiki(0), pShip);
  // Asking past the last component of an existing category gives null too, but logs nothing, as
  // the empty error log below confirms.
  EXPECT_EQ(stage.GetJiki(1), nullptr);
  EXPECT_EQ(stage.GetCamera(1), pCam1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageTest, ReleaseDeletesEveryComponentAndKeepsTheNextStage) {
  CallLog deleted;
  CTestStage stage;
  for (int n : {0, 9, 15}) {
    CProbe* p = new CProbe(std::to_string(n).c_str(), nullptr);
    p->m_pDeleted = &deleted;
    p->m_Layers = {3};
    stage.Request(n, p);
  }
  // Fills the queues first, so that Release has queued pointers to drop as well as components to
  // delete.
  stage.DrawQueue();
  stage.m_nNextStage = 0;
  stage.SetTimeScale(0.5f);
  EXPECT_EQ(stage.Release(), 1);
  EXPECT_EQ(deleted, (CallLog{"0", "9", "15"}));
  EXPECT_EQ(stage.GetMoveCategoryCount(), 0);
  EXPECT_EQ(stage.GetDrawLayerCount(), 0);
  // Code 0 is a next stage like any other: it ends the game.
  EXPECT_EQ(stage.IsFinished(), 1);
  EXPECT_EQ(stage.GetNextStage(), 0);
  EXPECT_EQ(stage.GetTimeScale(), 0.5f);
}

// A slave queued on a layer whose owner dies: the queue must not keep it past its deletion.
TEST_F(StageTest, ReleaseEmptiesTheQueuesBeforeDeletingSlaves) {
  CallLog deleted;
  CTestStage stage;
  CProbe* pOwner = new CProbe("owner", nullptr);
  CProbe* pSlave = new CProbe("slave", nullptr);
  pSlave->m_pDeleted = &deleted;
  pSlave->m_Layers = {16};
  stage.Request(12, pOwner);
  // The slave is in no move category; it reaches the queue through its owner and is deleted along
  // with it.
  pOwner->AddSlave(pSlave, 1);
  ASSERT_EQ(stage.DrawQueue(), 1);
  ASSERT_EQ(stage.GetDrawQueue(16)->size(), 1u);
  // Only the owner is marked dead. The slave's own flag still says alive, so its queue entry
  // cannot be found by looking for dead components.
  pOwner->SetExist(0);
  EXPECT_EQ(stage.Release(), 1);
  EXPECT_EQ(deleted, CallLog{"slave"});
}

TEST_F(StageTest, TheSweepForgetsTheQueuedSlavesOfADeletedOwner) {
  CallLog deleted;
  CTestStage stage;
  CProbe* pOwner = new CProbe("owner", nullptr);
  CProbe* pSlave = new CProbe("slave", nullptr);
  pSlave->m_pDeleted = &deleted;
  pSlave->m_Layers = {16};
  stage.Request(12, pOwner);
  pOwner->AddSlave(pSlave, 1);
  ASSERT_EQ(stage.DrawQueue(), 1);
  pOwner->SetExist(0);
  ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  EXPECT_EQ(deleted, CallLog{"slave"});
  // The slave goes with its owner although it was never marked dead itself, so the sweep has to
  // clear its entry too.
  EXPECT_EQ(*stage.GetDrawQueue(16), std::vector<CGComponent*>{nullptr});
  // A second sweep without a frame between reads no deleted entry.
  EXPECT_EQ(stage.RemoveDeadComponents(), 1);
}

TEST_F(StageTest, DeadSlavesAreRemovedAndDeletedAfterTheFrame) {
  CallLog log;
  CallLog deleted;
  CTestStage stage;
  CProbe* pOwner = new CProbe("owner", &log);
  stage.Request(9, pOwner);
  CProbe* pKept = new CProbe("kept", &log);
  CProbe* pDying = new CProbe("dying", &log);
  CProbe* pGrandchild = new CProbe("grandchild", &log);
  pDying->m_pDeleted = &deleted;
  pGrandchild->m_pDeleted = &deleted;
  pOwner->AddSlave(pDying, 1);
  pOwner->AddSlave(pKept, 1);
  pKept->AddSlave(pGrandchild, 1);
  pDying->m_onMove = [](CProbe* p) { return p->SetExist(0); };
  pGrandchild->m_onMove = [](CProbe* p) { return p->SetExist(0); };
  ASSERT_EQ(stage.Move(16), 1);
  // Slaves move right after their owner and depth first: kept is followed by its own slave
  // grandchild.
  EXPECT_EQ(log, (CallLog{"owner", "dying", "kept", "grandchild"}));
  // The dying slave is still in the list after Move. Like components in categories, slaves leave
  // only in the sweep.
  EXPECT_EQ(pOwner->GetSlaves()->GetCount(), 2);
  ASSERT_EQ(stage.RemoveDeadComponents(), 1);
  // The sweep goes down through living slaves as well: grandchild is found under kept, which
  // itself stays.
  EXPECT_EQ(deleted, (CallLog{"dying", "grandchild"}));
  ASSERT_EQ(pOwner->GetSlaves()->GetCount(), 1);
  EXPECT_EQ(pOwner->GetSlaves()->GetAt(0), pKept);
  EXPECT_EQ(pKept->GetSlaves()->GetCount(), 0);
  log.clear();
  ASSERT_EQ(stage.Move(16), 1);
  EXPECT_EQ(log, (CallLog{"owner", "kept"}));
}

TEST_F(StageTest, QueuesStartWithRoomFor500AndGrowBy500) {
  CTestStage stage;
  EXPECT_EQ(stage.GetDrawQueue(0)->capacity(), 500u);
  CProbe probe("p", nullptr);
  // The same probe is entered 501 times, so a queue does not refuse duplicates. The 501st entry is
  // the one that exceeds the first 500 places.
  for (int i = 0; i < 501; i++) ASSERT_EQ(stage.RegistDrawQueue(0, &probe), 1);
  EXPECT_EQ(stage.GetDrawQueue(0)->capacity(), 1000u);
  stage.ClearDrawQueue();
  EXPECT_EQ(stage.GetDrawQueue(0)->size(), 0u);
  // Clearing drops the entries but keeps the memory, so a queue that has grown once need not grow
  // again for the next frame.
  EXPECT_EQ(stage.GetDrawQueue(0)->capacity(), 1000u);
}

TEST_F(StageTest, ReadPropDataEmptiesTheManagerAndReadsTheFile) {
  CTestStage stage;
  // The property manager is shared by the whole process. This entry shows that reading a file
  // replaces what was there instead of adding to it.
  CGPropManager::GetInstance()->AddProp("Leftover");
  ASSERT_EQ(stage.ReadPropData((std::string(VORLET_FIXTURES_DIR) + "/framework/MotionProp.cfg").c_str()), 1);
  EXPECT_EQ(CGPropManager::GetInstance()->GetPropIndex("Leftover"), -1);
  EXPECT_GE(CGPropManager::GetInstance()->GetPropIndex("Dart"), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(StageTest, ReadPropDataOfAMissingOrBrokenFileFailsWithItsLine) {
  CTestStage stage;
  EXPECT_EQ(stage.ReadPropData(m_folder.Path("missing.cfg").c_str()), 0);
  const std::string missing = ErrorLog();
  // Compares from the last error line on, because other lines may have been logged before the
  // stage's own. With no error line at all, substr would throw on npos.
  EXPECT_EQ(missing.substr(missing.rfind("[error]")),
            "[error] CGStage::ReadPropData : ファイルの読み込みに失敗しました。\n");
  // This file exists and can be read, but its content cannot be interpreted, so the second of the
  // two messages is expected.
  const std::string broken = m_folder.Write("broken.cfg", "ComponentProperty\n{\n\tBogus ( A )\n}\n");
  EXPECT_EQ(stage.ReadPropData(broken.c_str()), 0);
  const std::string log = ErrorLog();
  EXPECT_EQ(log.substr(log.rfind("[error]")), "[error] CGStage::ReadPropData : ファイルの解釈に失敗しました。\n");
}

TEST_F(StageTest, LayerTables) {
  std::string clearZ, unlit, noZ, noCull;
  // Character n of each string stands for layer n. The clearZ string, for example, marks layers 0,
  // 3, 5, 6, 7 and 13. Layer 29 is left out here and checked separately below.
  for (int n = 0; n < 29; n++) {
    clearZ += CGStage::IsClearZLayer(n) ? '1' : '0';
    unlit += CGStage::IsUnlitLayer(n) ? '1' : '0';
    noZ += CGStage::IsNoZBufferLayer(n) ? '1' : '0';
    noCull += CGStage::IsNoCullLayer(n) ? '1' : '0';
  }
  EXPECT_EQ(clearZ, "10010111000001000000000000000");
  EXPECT_EQ(unlit, "00001000011110110111111101111");
  EXPECT_EQ(noZ, "00100000011110011011111101111");
  EXPECT_EQ(noCull, "00000000000000001011000000000");
  EXPECT_EQ(CGStage::IsNoZBufferLayer(29), 1);
  EXPECT_EQ(CGStage::IsUnlitLayer(29), 0);
  EXPECT_EQ(CGStage::IsSortedLayer(17), 1);
  EXPECT_EQ(CGStage::IsSortedLayer(16), 0);
  EXPECT_STREQ(CGStage::GetMoveCategoryName(10), "敵弾");
  // An index past the last category gives an empty string and not null, so the result can be
  // printed without a check.
  EXPECT_STREQ(CGStage::GetMoveCategoryName(16), "");
}

}  // namespace
