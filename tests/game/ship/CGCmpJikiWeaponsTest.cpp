// The ship's fire control, blade and laser, frame by frame.

#include <cmath>
#include <functional>
#include <map>

#include "CShipFixture.h"
#include "framework/core/CGHitAreaModel.h"
#include "game/CGPlayerStatus.h"
#include "game/CGVorletConfig.h"
#include "game/common/CGCommonResource.h"
#include "game/ship/CGCmpJikiKorune.h"
#include "game/ship/CGCmpJikiMissile.h"
#include "game/ship/CGCmpShot.h"
#include "graphics/CDGControl.h"

namespace {

class CGCmpJikiWeaponsTest : public CShipFixture {
 protected:
  // Shots and missiles that left the ship in the last frame: moved once, drawn once.
  template <class T>
  std::vector<T*> New() const {
    // The order of the stage's list is kept, and the position tests below rely on it when they
    // index shots and missiles.
    std::vector<T*> fresh;
    for (T* p : m_pStage->Live<T>(CGStage::CATEGORY_JIKISHOT))
      if (p->GetFrameCount() == 1) fresh.push_back(p);
    return fresh;
  }
  // Runs frames 1 .. nFrames with the keys of each frame, and notes per frame the shots and
  // missiles fired in it (frames without either are left out).
  std::map<int, std::pair<size_t, size_t>> Run(int nFrames, const std::function<std::vector<BYTE>(int)>& keys) {
    // Leaving out the empty frames lets a test compare the whole map at once: a volley too many,
    // too few or in the wrong frame all fail the same comparison.
    std::map<int, std::pair<size_t, size_t>> fired;
    for (int nFrame = 1; nFrame <= nFrames; nFrame++) {
      Frame(keys(nFrame));
      const size_t nShots = New<CGCmpShot>().size();
      const size_t nMissiles = New<CGCmpJikiMissile>().size();
      if (nShots || nMissiles) fired[nFrame] = {nShots, nMissiles};
    }
    return fired;
  }
  static CGPlayerStatus* Status() { return CGPlayerStatus::GetInstance(); }
  // Builds the map that Run gives when the listed frames fire the same number of shots and no
  // missiles.
  static std::map<int, std::pair<size_t, size_t>> Shots(std::initializer_list<int> frames, size_t nShots) {
    std::map<int, std::pair<size_t, size_t>> expect;
    for (int n : frames) expect[n] = {nShots, 0};
    return expect;
  }
};

TEST_F(CGCmpJikiWeaponsTest, ABurstIsFourVolleysThreeFramesApartSizedByTheShotLevel) {
  // The volley grows by two shots per level up to 8 at level 3; levels 4 and 6 check that it stays
  // there.
  const struct {
    int nLevel;
    size_t nPerVolley;
  } cases[] = {{0, 2}, {1, 4}, {2, 6}, {3, 8}, {4, 8}, {6, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nLevel);
    m_pStage->DestroyMoveCategory(-1);
    Status()->SetShotLevel(c.nLevel);
    NewShip();
    Frame();
    // Reading the sounds also empties the list, so that the check below counts only those of the
    // 20 frames.
    PlayedSounds();
    // The key is down in frame 1 only, so the volleys of frames 4, 7 and 10 come from the burst
    // running on by itself.
    const auto fired = Run(20, [](int n) { return n == 1 ? std::vector<BYTE>{'Z'} : std::vector<BYTE>{}; });
    EXPECT_EQ(fired, Shots({1, 4, 7, 10}, c.nPerVolley));
    // One sound per volley, however many shots it holds.
    EXPECT_EQ(PlayedSounds(), std::vector<std::string>(4, "Shot"));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiWeaponsTest, ShotsOfAVolleyStandWhereTheTableSays) {
  Status()->SetShotLevel(3);
  CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
  Frame();
  Frame({'Z'});
  std::vector<CGCmpShot*> shots = New<CGCmpShot>();
  ASSERT_EQ(shots.size(), 8u);
  // Positions after their first step; straight shots drawn within their spans.
  struct Range {
    // The heights are those at the start, before the first step, while the velocities are those of
    // the step itself.
    float fYLow, fYHigh, fRz, fVelXLow, fVelXHigh, fVelY;
  };
  // The slanted shots fly at speed 24 and 0.2 radians, which gives about 23.52 along x and 4.77
  // along y.
  const float fCos = 24.0f * std::cos(0.2f);
  const float fSin = 24.0f * std::sin(0.2f);
  // Rows follow the order in which the shots are made: two straight ones, then a slanted pair, and
  // the same again with other heights. Straight shots get a range because their speed and height
  // vary; slanted ones are exact, so low equals high.
  const Range expect[] = {
      {8, 24, 0, 22, 26, 0},
      {-20, -12, 0, 22, 26, 0},
      {32, 32, 0.2f, fCos, fCos, fSin},
      {-32, -32, -0.2f, fCos, fCos, -fSin},
      {0, 16, 0, 22, 26, 0},
      {-12, -4, 0, 22, 26, 0},
      {40, 40, 0.2f, fCos, fCos, fSin},
      {-40, -40, -0.2f, fCos, fCos, -fSin},
  };
  for (size_t i = 0; i < shots.size(); i++) {
    SCOPED_TRACE(i);
    CGCmpShot* p = shots[i];
    const float fVelX = p->GetVel(0);
    EXPECT_GE(fVelX, expect[i].fVelXLow - 1e-4f);
    EXPECT_LE(fVelX, expect[i].fVelXHigh + 1e-4f);
    EXPECT_NEAR(p->GetVel(1), expect[i].fVelY, 1e-4);
    // A shot starts 10 ahead of the ship, which stands at 0, and has taken one step.
    EXPECT_NEAR(p->GetPos(0), 10.0f + fVelX, 1e-3);
    // Taking the step back gives the starting height: the third shot stands at about 36.77 and
    // started at 32.
    const float fY = p->GetPos(1) - p->GetVel(1);
    EXPECT_GE(fY, expect[i].fYLow - 1e-4f);
    EXPECT_LE(fY, expect[i].fYHigh + 1e-4f);
    EXPECT_FLOAT_EQ(p->GetPos(5), expect[i].fRz);
    EXPECT_EQ(p->GetPower(), SHOT_POWER);
  }
  // Facing left: mirrored, angles about pi.
  m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKISHOT);
  // One frame with the key turns the ship. The ten idle frames after it let the first burst run
  // out, so the next press begins a new one and its first volley is the only one seen.
  Frame({'X'});
  for (int i = 0; i < 10; i++) Frame();
  ASSERT_EQ(pShip->GetFacing(), 0);
  Frame({'Z'});
  shots = New<CGCmpShot>();
  ASSERT_EQ(shots.size(), 8u);
  EXPECT_LT(shots[0]->GetVel(0), -21.0f);
  EXPECT_NEAR(shots[0]->GetPos(0) - shots[0]->GetVel(0), -10.0f, 1e-3);
  EXPECT_FLOAT_EQ(shots[0]->GetPos(5), 3.14159265f);
  // Mirroring keeps the upper shot going up: its angle becomes pi - 0.2, about 2.94, so the x
  // velocity changes sign and the y velocity does not. The lower shot has the negative of that
  // angle.
  EXPECT_FLOAT_EQ(shots[2]->GetPos(5), 3.14159265f - 0.2f);
  EXPECT_FLOAT_EQ(shots[3]->GetPos(5), -(3.14159265f - 0.2f));
  EXPECT_NEAR(shots[2]->GetVel(0), -fCos, 1e-4);
  EXPECT_NEAR(shots[2]->GetVel(1), fSin, 1e-4);
}

TEST_F(CGCmpJikiWeaponsTest, ARepressInTheFirstFourFramesOfABurstIsIgnored) {
  // A restart drops what is left of the old burst. With the second press in frame 5 the volleys
  // due in 7 and 10 are gone and new ones follow in 5, 8, 11 and 14; with the press in frame 9
  // only the volley of frame 10 is lost.
  const struct {
    int nSecondPress;
    std::initializer_list<int> volleys;
  } cases[] = {
      {3, {1, 4, 7, 10}},
      {4, {1, 4, 7, 10}},
      // Counter 4 at the press: the burst restarts at once.
      {5, {1, 4, 5, 8, 11, 14}},
      {9, {1, 4, 7, 9, 12, 15, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nSecondPress);
    m_pStage->DestroyMoveCategory(-1);
    NewShip();
    Frame();
    const int nSecond = c.nSecondPress;
    const auto fired =
        Run(24, [nSecond](int n) { return n == 1 || n == nSecond ? std::vector<BYTE>{'Z'} : std::vector<BYTE>{}; });
    EXPECT_EQ(fired, Shots(c.volleys, 2));
  }
}

TEST_F(CGCmpJikiWeaponsTest, HeldFireShootsEveryFiveFramesAndMissilesEveryThirteen) {
  // Counts per salvo once held fire has set in. They are smaller than the burst's, and level 0 has
  // no missiles.
  const struct {
    int nLevel;
    size_t nShots, nMissiles;
  } cases[] = {{0, 2, 0}, {1, 2, 2}, {2, 4, 2}, {3, 4, 4}, {4, 4, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nLevel);
    m_pStage->DestroyMoveCategory(-1);
    Status()->SetShotLevel(c.nLevel);
    NewShip();
    Frame();
    const auto fired = Run(50, [](int) { return std::vector<BYTE>{'Z'}; });
    std::map<int, std::pair<size_t, size_t>> expect;
    // Normal mode until frame 19: one burst from the press.
    const size_t nBurst = c.nLevel == 0 ? 2 : c.nLevel == 1 ? 4 : c.nLevel == 2 ? 6 : 8;
    for (int n : {1, 4, 7, 10}) expect[n] = {nBurst, 0};
    // Volleys fall in frames 20, 25 and so on up to 50. The index operator makes a missing entry
    // as a pair of zeros, so either half can be filled in alone.
    for (int n = 20; n <= 50; n += 5) expect[n].first = c.nShots;
    // Missiles fall in frames 20, 33 and 46. The last two are no volley frames, so their entries
    // hold missiles and zero shots.
    for (int n = 20; n <= 50; n += 13) expect[n].second = c.nMissiles;
    // At level 0 frames 33 and 46 are left as pairs of zeros. Run leaves such frames out, so they
    // must go from the expected map too.
    for (auto it = expect.begin(); it != expect.end();)
      it = it->second.first == 0 && it->second.second == 0 ? expect.erase(it) : std::next(it);
    EXPECT_EQ(fired, expect);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGCmpJikiWeaponsTest, HeldFireShotsAndMissilesStartWhereTheyShould) {
  Status()->SetShotLevel(3);
  CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
  // Nineteen held frames stop just short of frame 20, the first in which a held-fire volley and a
  // missile salvo leave together.
  for (int i = 0; i < 19; i++) Frame({'Z'});
  m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKISHOT);
  Frame({'Z'});
  ASSERT_EQ(pShip->IsHoldFire(), 1);
  const std::vector<CGCmpShot*> shots = New<CGCmpShot>();
  ASSERT_EQ(shots.size(), 4u);
  const float afY[] = {8, -8, 16, -16};
  for (size_t i = 0; i < 4; i++) {
    EXPECT_FLOAT_EQ(shots[i]->GetVel(0), 16.0f);
    // The start 10 ahead of the ship plus one step of 16.
    EXPECT_FLOAT_EQ(shots[i]->GetPos(0), 10.0f + 16.0f);
    EXPECT_FLOAT_EQ(shots[i]->GetPos(1), afY[i]);
  }
  const std::vector<CGCmpJikiMissile*> missiles = New<CGCmpJikiMissile>();
  ASSERT_EQ(missiles.size(), 4u);
  // Missiles are thrown backwards first and then speed up forwards; the first pair starts at 10,
  // the second at 8.
  const float afBack[] = {10, 10, 8, 8};
  for (size_t i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    // One step taken: velocity -v + 0.5.
    EXPECT_FLOAT_EQ(missiles[i]->GetVel(0), -afBack[i] + 0.5f);
    EXPECT_FLOAT_EQ(missiles[i]->GetAcc(0), 0.5f);
    EXPECT_EQ(missiles[i]->GetPower(), MISSILE_POWER);
    // Even entries are launched upwards and pulled down, odd ones the reverse, so the acceleration
    // has the opposite sign to the launch speed.
    const bool bUpper = i % 2 == 0;
    // The first step has already added the acceleration once, so taking it off gives the launch
    // speed, which is drawn between 3 and 4.
    const float fVelY0 = missiles[i]->GetVel(1) - missiles[i]->GetAcc(1);
    EXPECT_GE(std::fabs(fVelY0), 3.0f);
    EXPECT_LE(std::fabs(fVelY0), 4.0f);
    EXPECT_EQ(fVelY0 > 0, bUpper);
    EXPECT_GE(std::fabs(missiles[i]->GetAcc(1)), 0.08f);
    EXPECT_LE(std::fabs(missiles[i]->GetAcc(1)), 0.18f + 1e-6f);
    EXPECT_EQ(missiles[i]->GetAcc(1) < 0, bUpper);
  }
  // Missiles play no sound: one "Shot" per held-fire volley only.
  PlayedSounds();
  // These are frames 21 to 25, of which only the last fires a volley.
  for (int i = 0; i < 5; i++) Frame({'Z'});
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"Shot"});
  // Facing left, the second pair starts forward at +8 and accelerates at -0.5.
  m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKISHOT);
  Frame({'Z', 'X'});
  // The salvo after frame 20's comes 13 frames later, in frame 33.
  for (int i = 0; i < 6; i++) Frame({'Z'});
  m_pStage->DestroyMoveCategory(CGStage::CATEGORY_JIKISHOT);
  Frame({'Z'});
  const std::vector<CGCmpJikiMissile*> left = New<CGCmpJikiMissile>();
  ASSERT_EQ(left.size(), 4u);
  // Mirrored in x: the launch at +8 has lost 0.5 in its first step and stands at 7.5.
  EXPECT_FLOAT_EQ(left[2]->GetVel(0), 8.0f - 0.5f);
  EXPECT_FLOAT_EQ(left[2]->GetAcc(0), -0.5f);
  EXPECT_FLOAT_EQ(left[0]->GetVel(0), 10.0f - 0.5f);
}

TEST_F(CGCmpJikiWeaponsTest, NoShotLeavesWhileTheBladeCuts) {
  CGCmpJikiKorune* pShip = NewShip();
  Frame();
  // The press frame still fires: fire control runs before the blade.
  const auto fired = Run(50, [](int n) {
    // Both keys go down together: the first volley gets out, and the rest of its burst falls into
    // the cutting frames.
    if (n == 1) return std::vector<BYTE>{'Z', 'C'};
    // The press in frame 22 comes seven frames after the one in 15, late enough to restart the
    // burst, so volleys follow in both 21 and 22. The swing is still running then; only its
    // cutting part holds the fire back.
    if (n == 7 || n == 13 || n == 15 || n == 22) return std::vector<BYTE>{'Z'};
    return std::vector<BYTE>{};
  });
  // The swing is at 0 .. 11 when fire control runs in frames 2 .. 13: the rest of the burst and
  // the presses of frames 7 and 13 fire nothing; the press of frame 15 starts a burst again.
  EXPECT_EQ(fired, Shots({1, 15, 18, 21, 22, 25, 28, 31}, 2));
  EXPECT_EQ(pShip->IsBladeSwinging(), 0);
}

TEST_F(CGCmpJikiWeaponsTest, BladeEnergyPaysForTheSwing) {
  // BLADE_COST 256 and BLADE_RECOVERY 2: the frame's recovery comes before the press.
  const struct {
    int nEnergy;
    int bSwings;
    int nExpectEnergy;
  } cases[] = {{253, 0, 255}, {254, 1, 0}, {255, 1, 1}, {1024, 1, 768}, {1023, 1, 768}, {0, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nEnergy);
    m_pStage->DestroyMoveCategory(-1);
    CGCmpJikiKorune* pShip = NewShip();
    Frame();
    PlayedSounds();
    // Set right before the press, so that exactly one recovery of 2 lies between this value and
    // the check.
    pShip->SetBladeEnergy(c.nEnergy);
    Frame({'C'});
    EXPECT_EQ(pShip->IsBladeSwinging(), c.bSwings);
    // The swing counter stands at 0 in the frame of the press and at -1 when there is no swing.
    EXPECT_EQ(pShip->GetBladeSwing(), c.bSwings ? 0 : -1);
    EXPECT_EQ(pShip->GetBladeEnergy(), c.nExpectEnergy);
    EXPECT_EQ(PlayedSounds(), c.bSwings ? std::vector<std::string>{"Blade"} : std::vector<std::string>{});
  }
  // 253, then one frame more: the press of the next frame succeeds and leaves 1.
  m_pStage->DestroyMoveCategory(-1);
  CGCmpJikiKorune* pShip = NewShip();
  Frame();
  pShip->SetBladeEnergy(253);
  Frame({'C'});
  EXPECT_EQ(pShip->IsBladeSwinging(), 0);
  // Button 2 goes up between the frames, so that the next frame's press is a new one.
  Input({});
  // 253 became 255 in the refused frame and is now 257, which pays 256 and leaves 1. The key was
  // let go without running a frame, as that would have added another 2.
  Frame({'C'});
  EXPECT_EQ(pShip->IsBladeSwinging(), 1);
  EXPECT_EQ(pShip->GetBladeEnergy(), 1);
}

TEST_F(CGCmpJikiWeaponsTest, ASwingCutsTwelveFramesAndLastsFortyFour) {
  CGCmpJikiKorune* pShip = NewShip();
  Frame();
  std::vector<int> cutting;
  std::vector<int> swinging;
  Frame({'C'});
  for (int n = 0; n < 50; n++) {
    // Read before the next frame runs, so entry 0 is the frame of the press. The stroke covers
    // entries 0 to 11, and the swing goes on without cutting up to entry 43.
    cutting.push_back(pShip->IsBladeSwinging() && !pShip->IsBladeStrokeOver());
    swinging.push_back(pShip->IsBladeSwinging());
    // A press during the swing starts nothing.
    Frame(n % 2 && n < 43 ? std::vector<BYTE>{'C'} : std::vector<BYTE>{});
  }
  for (int n = 0; n < 50; n++) {
    EXPECT_EQ(cutting[n], n < 12 ? 1 : 0) << n;
    EXPECT_EQ(swinging[n], n < 44 ? 1 : 0) << n;
  }
}

TEST_F(CGCmpJikiWeaponsTest, ASwingHeldToItsEndReleasesTheLaserWhichDrainsAndFades) {
  CGCmpJikiKorune* pShip = NewShip();
  Frame();
  for (int n = 0; n < 44; n++) {
    Frame({'C'});
    ASSERT_EQ(pShip->IsLaserActive(), 0) << n;
  }
  PlayedSounds();
  // The 45th frame ends the swing: released with 856 left, its first drain in the same frame.
  Frame({'C'});
  ASSERT_EQ(pShip->IsLaserActive(), 1);
  EXPECT_EQ(PlayedSounds(), std::vector<std::string>{"KoruneBomb"});
  EXPECT_EQ(pShip->IsOverheat(), 1);
  // A full 1024 pays 256 for the swing and wins back 2 in each of the 44 frames after the press,
  // which makes 856; the first drain takes 4.
  EXPECT_EQ(pShip->GetBladeEnergy(), 852);
  EXPECT_FLOAT_EQ(pShip->GetLaserWidth(), 0.1f);
  // Starts at 1 because the frame of the release already counts.
  int nFrames = 1;
  int nWidest = 0;
  // The limit keeps a laser that does not end from hanging the test.
  while (pShip->IsLaserActive() && nFrames < 400) {
    const int nEnergy = pShip->GetBladeEnergy();
    const float fWidth = pShip->GetLaserWidth();
    EXPECT_GE(pShip->GetLaserJitterX(), -8);
    EXPECT_LE(pShip->GetLaserJitterX(), 7);
    // Button 2 no longer matters, nor does the blade recover.
    Frame(nFrames % 3 ? std::vector<BYTE>{'C'} : std::vector<BYTE>{});
    nFrames++;
    EXPECT_EQ(pShip->GetBladeEnergy(), std::max(0, nEnergy - LASER_ENERGY));
    // The width grows only while energy is left; the drain that reaches 0 already makes it shrink.
    if (pShip->GetBladeEnergy() > 0) {
      EXPECT_NEAR(pShip->GetLaserWidth(), std::min(1.0f, fWidth + 0.1f), 1e-5);
    }
    if (pShip->GetLaserWidth() == 1.0f && !nWidest) nWidest = nFrames;
  }
  EXPECT_EQ(nWidest, 10);
  // 214 drains to 0, then the width's 10 frames back to nothing, the first of them with the last drain.
  EXPECT_EQ(nFrames, 214 + 9);
  EXPECT_EQ(pShip->GetBladeEnergy(), 0);
  EXPECT_FLOAT_EQ(pShip->GetLaserWidth(), 0.0f);
  // Overheated: it smokes, and a charged swing releases no laser until the energy is back at half.
  Frame();
  EXPECT_EQ(pShip->IsOverheat(), 1);
  EXPECT_GT(m_pStage->Count(CGStage::CATEGORY_EFFECT), 0);
  // Enough to pay for a swing but below half: about 146 is left after the press, and 46 frames of
  // recovery do not reach 512.
  pShip->SetBladeEnergy(400);
  for (int n = 0; n < 46; n++) Frame({'C'});
  EXPECT_EQ(pShip->IsLaserActive(), 0);
  EXPECT_EQ(pShip->IsOverheat(), 1);
  pShip->SetBladeEnergy(600);
  // This frame clears the overheat and also lets the key go, so that the loop below begins with a
  // new press.
  Frame();
  EXPECT_EQ(pShip->IsOverheat(), 0);
  for (int n = 0; n < 45; n++) Frame({'C'});
  // Paying for the swing takes the energy below half again, to about 436 at the release. That does
  // not matter: only the overheat flag bars the laser, and low energy alone does not set it.
  EXPECT_EQ(pShip->IsLaserActive(), 1);
}

TEST_F(CGCmpJikiWeaponsTest, ReleasingButtonTwoDuringTheSwingCancelsTheLaser) {
  // Frame 0 is the press and frame 44 the end of the swing, so these release right after the
  // start, midway and one frame before the end. The key is down again from the next frame on, but
  // holding it anew does not bring the charge back.
  for (int nRelease : {1, 20, 43}) {
    SCOPED_TRACE(nRelease);
    m_pStage->DestroyMoveCategory(-1);
    CGCmpJikiKorune* pShip = NewShip();
    Frame();
    for (int n = 0; n < 50; n++) Frame(n == nRelease ? std::vector<BYTE>{} : std::vector<BYTE>{'C'});
    EXPECT_EQ(pShip->IsLaserActive(), 0);
    EXPECT_EQ(pShip->IsOverheat(), 0);
  }
}

TEST_F(CGCmpJikiWeaponsTest, BladeAndLaserAreasFollowThePhaseAndTheFacing) {
  CGCmpJikiKorune* pShip = NewShip();
  Frame();
  // One row for every two frames of the stroke, each with the low corner x, y, z and then the high
  // corner. The x values include a shift of 15 towards the facing.
  const float afRight[6][6] = {
      {-20, -41, -100, 30, 14, 100},  {-15, -109, -100, 76, 19, 100}, {-6, -107, -100, 123, 32, 100},
      {-6, -105, -100, 156, 65, 100}, {-6, -54, -100, 159, 110, 100}, {-13, -7, -100, 106, 105, 100},
  };
  Frame({'C'});
  for (int nSwing = 0; nSwing < 14; nSwing++) {
    SCOPED_TRACE(nSwing);
    ASSERT_EQ(pShip->GetBladeSwing(), nSwing);
    const float* v = pShip->GetBladeHitArea()->GetParams();
    for (int i = 0; i < 6; i++) {
      // Once the stroke is over the box shrinks to a point, of which only the shift of 15 remains.
      const float fExpect = nSwing < 12 ? afRight[nSwing / 2][i] : (i == 0 || i == 3 ? 15.0f : 0.0f);
      EXPECT_FLOAT_EQ(v[i], fExpect) << i;
    }
    Frame({'C'});
  }
  const float* pLaser = pShip->GetLaserHitArea()->GetParams();
  // The beam's box is in place although no laser is active, so whoever tests hits must ask
  // IsLaserActive as well.
  const float afLaserRight[6] = {20, -120, -100, 920, 120, 100};
  for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(pLaser[i], afLaserRight[i]) << i;
  // Facing left: mirrored in x, then moved the other way.
  m_pStage->DestroyMoveCategory(-1);
  pShip = NewShip();
  Frame({'X'});
  Frame({'C'});
  Frame();
  Frame();
  ASSERT_EQ(pShip->GetBladeSwing(), 2);
  const float* v = pShip->GetBladeHitArea()->GetParams();
  // Second row, as the swing is at 2: without the shift it spans -30 to 61, mirrored -61 to 30,
  // and moved by -15 it becomes -76 to 15.
  const float afLeft[6] = {-76, -109, -100, 15, 19, 100};
  for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(v[i], afLeft[i]) << i;
  pLaser = pShip->GetLaserHitArea()->GetParams();
  const float afLaserLeft[6] = {-920, -120, -100, -20, 120, 100};
  for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(pLaser[i], afLaserLeft[i]) << i;
}

TEST_F(CGCmpJikiWeaponsTest, FacingLeftTheBeamIsDrawnFortyBehindWhileItsBoxStartsTwenty) {
  for (int bLeft : {0, 1}) {
    SCOPED_TRACE(bLeft);
    m_pStage->DestroyMoveCategory(-1);
    CGCmpJikiKorune* pShip = NewShip(0.0f, 0.0f);
    Frame(bLeft ? std::vector<BYTE>{'X'} : std::vector<BYTE>{});
    for (int n = 0; n < 45; n++) Frame({'C'});
    ASSERT_EQ(pShip->IsLaserActive(), 1);
    // The beam gains 0.1 of width a frame, so twelve more frames make sure it is at its full 1.0,
    // which the y scale below relies on.
    for (int n = 0; n < 12; n++) Frame();
    IDirect3DDevice9* pDevice = m_pDG->GetDeviceInfo()->m_pD3DDevice;
    // Drops the draws of the frames before, so that the first recorded one belongs to DrawLaser.
    D3D9Testing::ClearRecording(pDevice);
    ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
    // Both modes are set to a known value first, so that the checks after the draw can tell
    // whether they were put back.
    m_pDG->SetCullMode(1);
    m_pDG->SetAlphaMode(1);
    ASSERT_EQ(pShip->DrawLaser(), 1);
    EXPECT_EQ(m_pDG->GetCullMode(), 1);
    EXPECT_EQ(m_pDG->GetAlphaMode(), 1);
    ASSERT_EQ(m_pDG->EndToDraw(), TRUE);
    const std::vector<D3D9Testing::CRecordedDraw>* pDraws = D3D9Testing::GetRecordedDraws(pDevice);
    ASSERT_FALSE(pDraws->empty());
    const D3DMATRIX& world = pDraws->front().world;
    const float fOffset = bLeft ? -40.0f : 20.0f;
    EXPECT_FLOAT_EQ(world._41, pShip->GetPos(0) + static_cast<float>(pShip->GetLaserJitterX()) + fOffset);
    EXPECT_FLOAT_EQ(world._42, pShip->GetPos(1) + static_cast<float>(pShip->GetLaserJitterY()));
    // The picture is mirrored by a negative x scale, which turns its triangles over; hence the
    // drawing without culling.
    EXPECT_FLOAT_EQ(world._11, bLeft ? -1.0f : 1.0f);
    EXPECT_FLOAT_EQ(world._22, 1.0f);
    // Drawn additively, without culling, both put back afterwards.
    EXPECT_EQ(pDraws->front().renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_NONE));
    EXPECT_EQ(pDraws->front().renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_ONE));
    const float* pBox = pShip->GetLaserHitArea()->GetParams();
    // The edge nearest the ship is the high x when facing left and the low x when facing right.
    EXPECT_FLOAT_EQ(bLeft ? pBox[3] : pBox[0], bLeft ? -20.0f : 20.0f);
  }
}

TEST_F(CGCmpJikiWeaponsTest, ZeroOrNegativeCostsAreTakenAsOne) {
  const struct {
    int nCost, nLaser;
    const char* pszLines;
  } cases[] = {
      {256, 4, ""},
      {0, 4, "CGCmpJikiKorune::GetBladeCost : BLADE_COST 0 は 0 以下なので 1 として扱います。\n"},
      {-5, -1,
       "CGCmpJikiKorune::GetBladeCost : BLADE_COST -5 は 0 以下なので 1 として扱います。\n"
       "CGCmpJikiKorune::GetLaserEnergy : LASER_ENERGY -1 は 0 以下なので 1 として扱います。\n"},
  };
  // The log only grows, so each case compares just the part written after this mark.
  size_t nMark = DebugLog().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nCost);
    m_pStage->DestroyMoveCategory(-1);
    // The costs must be set before the ship is made, since the lines are expected in the log
    // before a single frame has run.
    BLADE_COST = c.nCost;
    LASER_ENERGY = c.nLaser;
    CGCmpJikiKorune* pShip = NewShip();
    const std::string log = DebugLog();
    EXPECT_EQ(log.substr(nMark), c.pszLines);
    nMark = log.size();
    Frame();
    // A swing from 0 energy: the frame's recovery of 2 pays a cost of 1, not a free one.
    pShip->SetBladeEnergy(0);
    Frame({'C'});
    EXPECT_EQ(pShip->IsBladeSwinging(), c.nCost <= 0 ? 1 : 0);
    if (c.nCost <= 0) {
      EXPECT_EQ(pShip->GetBladeEnergy(), 1);
    }
    // With the press this makes 45 held frames, enough to end the swing and release the laser. In
    // the case with cost 256 no swing began, so it stops here.
    for (int n = 0; n < 44; n++) Frame({'C'});
    if (c.nCost > 0) continue;
    ASSERT_EQ(pShip->IsLaserActive(), 1);
    // The laser drains: it ends once the energy is gone and the beam has faded.
    int nFrames = 0;
    // About 89 energy is there at the release, so even a drain of 1 a frame and the fade end far
    // below the limit. A drain of zero or less would run into it.
    while (pShip->IsLaserActive() && nFrames < 2000) {
      Frame();
      nFrames++;
    }
    EXPECT_LT(nFrames, 2000);
  }
}

}  // namespace
