// The ship's shots, missiles and smoke on their own.

#include <cmath>

#include "CShipFixture.h"
#include "foundation/CGScreenMode.h"
#include "framework/components/CGCmp2DAnim.h"
#include "game/CGVorletConfig.h"
#include "game/ship/CGCmpJikiMissile.h"
#include "game/ship/CGCmpKoruneSmoke.h"
#include "game/ship/CGCmpMissileSmoke.h"
#include "game/ship/CGCmpShot.h"

namespace {

class CGCmpShotTest : public CShipFixture {
 protected:
  // Position, velocity and acceleration are set before the request, so the first move already uses
  // them. The stage's sweep deletes the component once it is dead, so the returned pointer is good
  // only until then. The checks are EXPECTs because an ASSERT cannot leave a function that returns
  // a value.
  template <class T>
  T* Launch(float fX, float fY, float fVelX, float fVelY, float fAccX = 0.0f) {
    auto* p = new T;
    EXPECT_EQ(p->Initialize(), 1);
    p->SetPos(fX, fY, 0.0f, 0.0f, 0.0f, 0.0f);
    p->SetVel(0, fVelX);
    p->SetVel(1, fVelY);
    p->SetAcc(0, fAccX);
    EXPECT_EQ(m_pStage->Request(CGStage::CATEGORY_JIKISHOT, p, CGStage::CATEGORY_JIKI, 16, 0), 1);
    return p;
  }
};

TEST_F(CGCmpShotTest, ShotsLeaveEightyBeyondTheSidesAndFortyBeyondTopAndBottom) {
  // The 800 x 480 view: shots go at x beyond 480 and y beyond 280; missiles at the same values,
  // fixed, whatever the view.
  const struct {
    float fX, fY, fVelX, fVelY;
    int bShotStays, bMissileStays;
  } cases[] = {
      {470, 0, 10, 0, 1, 1}, {470, 0, 11, 0, 0, 0}, {-470, 0, -10, 0, 1, 1}, {-470, 0, -11, 0, 0, 0},
      {0, 270, 0, 10, 1, 1}, {0, 270, 0, 11, 0, 0}, {0, -270, 0, -10, 1, 1}, {0, -270, 0, -11, 0, 0},
  };
  // A start at 470 with velocity 10 ends on exactly 480 and stays, while 11 takes it to 481 and
  // out. Vertically 270 + 10 = 280 stays and 281 goes, so the bounds themselves still count as
  // inside.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fX << "," << c.fY << " +" << c.fVelX << "," << c.fVelY);
    CGCmpShot* pShot = Launch<CGCmpShot>(c.fX, c.fY, c.fVelX, c.fVelY);
    CGCmpJikiMissile* pMissile = Launch<CGCmpJikiMissile>(c.fX, c.fY, c.fVelX, c.fVelY);
    Input({});
    // Just the move is run, not Frame(), whose sweep would delete whatever has left and leave its
    // pointer dangling before IsExist() is read.
    ASSERT_EQ(m_pStage->MoveComponents(16), 1);
    EXPECT_EQ(pShot->IsExist(), c.bShotStays);
    EXPECT_EQ(pMissile->IsExist(), c.bMissileStays);
    m_pStage->DestroyMoveCategory(-1);
  }
  // A wider view takes the shots' bounds along; the missiles' stay.
  CGScreenMode::GetInstance()->SetViewRect(0, 60, 1024, 480);
  // One move brings both to 510: inside the wider shot bound of 1024 / 2 + 80 = 592, but past the
  // missile's 480.
  CGCmpShot* pShot = Launch<CGCmpShot>(500, 0, 10, 0);
  CGCmpJikiMissile* pMissile = Launch<CGCmpJikiMissile>(500, 0, 10, 0);
  ASSERT_EQ(m_pStage->MoveComponents(16), 1);
  EXPECT_EQ(pShot->IsExist(), 1);
  EXPECT_EQ(pMissile->IsExist(), 0);
  // The view rectangle lives in a singleton, so it is put back rather than left at 1024 for later
  // tests.
  CGScreenMode::GetInstance()->SetViewRect(0, 60, 800, 480);
}

TEST_F(CGCmpShotTest, AMissileFiredRightBoostsAtItsTwentyFifthDrawnFrame) {
  CGCmpJikiMissile* pMissile = Launch<CGCmpJikiMissile>(0, 0, -10, 0, 0.5f);
  // Each frame adds 0.5 to the velocity, so 25 of them turn -10 into 2.5. The missile drifts left
  // on the way but stays well inside 480.
  for (int n = 0; n < 25; n++) {
    Frame();
    ASSERT_EQ(pMissile->IsExist(), 1) << n;
  }
  EXPECT_EQ(pMissile->GetFrameCount(), 25);
  EXPECT_FLOAT_EQ(pMissile->GetVel(0), 2.5f);
  // The boost, before this frame's acceleration: 14.5 (seen at time scale 0).
  ASSERT_EQ(pMissile->Move(16, 0.0f), 1);
  EXPECT_FLOAT_EQ(pMissile->GetVel(0), 14.5f);
  // Its trail: a puff a move, 24 behind while it accelerates right.
  const std::vector<CGCmpMissileSmoke*> puffs = m_pStage->Live<CGCmpMissileSmoke>(CGStage::CATEGORY_EFFECT);
  ASSERT_FALSE(puffs.empty());
  EXPECT_FLOAT_EQ(puffs.back()->GetPos(0), pMissile->GetPos(0) - 24.0f);
  // Moved again without a draw, its counter is still 25 and it boosts again: the count is the
  // frames drawn, not moved.
  ASSERT_EQ(pMissile->Move(16, 0.0f), 1);
  EXPECT_FLOAT_EQ(pMissile->GetVel(0), 26.5f);
  // Drawing by hand raises the count to 26, past the boost, so the next frame adds only its 0.5 to
  // 26.5 and its own draw makes the count 27.
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  ASSERT_EQ(pMissile->Draw(16, 1.0f, 13), 1);
  ASSERT_EQ(m_pDG->EndToDraw(), TRUE);
  Frame();
  EXPECT_EQ(pMissile->GetFrameCount(), 27);
  EXPECT_FLOAT_EQ(pMissile->GetVel(0), 27.0f);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpShotTest, TheMuzzleFlashAndTheFlickerFollowTheFramesDrawn) {
  CGCmpShot* pShot = Launch<CGCmpShot>(0, 0, 20, 0);
  Frame();
  std::vector<CGCmp2DAnim*> flashes = m_pStage->Live<CGCmp2DAnim>(CGStage::CATEGORY_EFFECT);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_FLOAT_EQ(flashes[0]->GetPos(0), 0.0f);
  EXPECT_EQ(flashes[0]->GetAlphaMode(), 2);
  EXPECT_EQ(pShot->GetFrameCount(), 1);
  // The second move finds the count at 1, so no new flash joins the first.
  Frame();
  EXPECT_EQ(m_pStage->Live<CGCmp2DAnim>(CGStage::CATEGORY_EFFECT).size(), 1u);
  // Moved without being drawn, a shot stays in its first frame and flashes again.
  m_pStage->DestroyMoveCategory(-1);
  pShot = Launch<CGCmpShot>(0, 0, 20, 0);
  for (int n = 0; n < 3; n++) ASSERT_EQ(m_pStage->MoveComponents(16), 1);
  EXPECT_EQ(pShot->GetFrameCount(), 0);
  EXPECT_EQ(m_pStage->Live<CGCmp2DAnim>(CGStage::CATEGORY_EFFECT).size(), 3u);
}

TEST_F(CGCmpShotTest, SmokeDriftsLeftAndLivesItsFrames) {
  const struct {
    bool bKorune;
    int nLife;
  } cases[] = {{false, 16}, {true, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bKorune);
    // The cast gives both branches a common type, since pointers to two sibling classes cannot
    // meet in a conditional expression.
    CGCmpScript* pSmoke = c.bKorune ? static_cast<CGCmpScript*>(new CGCmpKoruneSmoke) : new CGCmpMissileSmoke;
    ASSERT_EQ(pSmoke->Initialize(), 1);
    pSmoke->SetPos(0.0f, 0.0f, 0.0f);
    ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_EFFECT, pSmoke), 1);
    // Velocity 0 is read here as a speed and velocity 1 as a heading in radians: half a radian
    // either side of pi still points left, so x must fall.
    const float fHeading = pSmoke->GetVel(1);
    EXPECT_GE(fHeading, 3.14159265f - 0.5f);
    EXPECT_LE(fHeading, 3.14159265f + 0.5f);
    // A life of 16 means alive after 15 frames and dead on the 16th move. That last move is made
    // without Frame(), since the sweep would delete the smoke before it is checked.
    for (int n = 1; n < c.nLife; n++) {
      Frame();
      ASSERT_EQ(pSmoke->IsExist(), 1) << n;
      EXPECT_GE(pSmoke->GetVel(0), 0.5f);
    }
    EXPECT_LT(pSmoke->GetPos(0), 0.0f);
    Input({});
    ASSERT_EQ(m_pStage->MoveComponents(16), 1);
    EXPECT_EQ(pSmoke->IsExist(), 0);
    m_pStage->DestroyMoveCategory(-1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace

namespace {

TEST_F(CGCmpShotTest, AFailedDrawIsLoggedAndCountsNoFrame) {
  CGCmpShot* pShot = Launch<CGCmpShot>(0, 0, 20, 0);
  CGCmpJikiMissile* pMissile = Launch<CGCmpJikiMissile>(0, 0, 20, 0);
  // Without its meshes the graphics object cannot draw either.
  ASSERT_EQ(m_pDG->ReleaseAllObjects(), TRUE);
  ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  EXPECT_EQ(pShot->Draw(16, 1.0f, 14), 0);
  EXPECT_EQ(pMissile->Draw(16, 1.0f, 13), 0);
  ASSERT_EQ(m_pDG->EndToDraw(), TRUE);
  EXPECT_EQ(pShot->GetFrameCount(), 0);
  EXPECT_EQ(pMissile->GetFrameCount(), 0);
  // Each failed draw logs this pair from the graphics object first and then its own class's line,
  // so the pair appears twice, in the order of the calls.
  const std::string strObject =
      "[error] CDGControlBody::Get3DObject : 指定インデックスが大きすぎます。\n"
      "[error] CDGControlBody::Draw3DObject : ３Ｄオブジェクトを取得できませんでした。\n";
  EXPECT_EQ(ErrorLog(), strObject + "[error] CGDrwShot::Draw : 描画に失敗しました。\n" + strObject +
                            "[error] CGDrwMissile::Draw : 描画に失敗しました。\n");
}

}  // namespace
