// The effects of kills and flow breaks on the recording device: the score popup's digits, the
// flow break's rings, caption and blows, the refusals of a bad ring mode and banner code, the
// lifetimes, and the draws' failure lines.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CObjectsFixture.h"
#include "foundation/Random.h"
#include "game/objects/CGCmpBlastRing.h"
#include "game/objects/CGCmpEnemyCommon.h"
#include "game/objects/CGCmpFlowBreakBlast.h"
#include "game/objects/CGCmpFlowBreakCaption.h"
#include "game/objects/CGCmpMessage.h"
#include "game/objects/CGCmpPiece.h"
#include "game/objects/CGCmpScorePopup.h"
#include "game/objects/CGCmpSmoke.h"
#include "graphics/CDGControl.h"

namespace {

class EffectsTest : public CObjectsFixture {
 protected:
  void SetUp() override {
    CObjectsFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(m_pDG->SetView(0, 0, 600, 0, 0, 0, 0, 1, 0), TRUE);
    ASSERT_EQ(m_pDG->SetPers(45.0f, 800, 480, 1.0f, 10000.0f), TRUE);
  }
  // The same draws: the same vertices from the same texture.
  static void ExpectSameDraws(const std::vector<D3D9Testing::CRecordedDraw>& got,
                              const std::vector<D3D9Testing::CRecordedDraw>& expected) {
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i++) {
      SCOPED_TRACE(i);
      EXPECT_EQ(got[i].vertices, expected[i].vertices);
      EXPECT_EQ(got[i].texture, expected[i].texture);
      EXPECT_EQ(0, std::memcmp(&got[i].world, &expected[i].world, sizeof(D3DMATRIX)));
    }
  }
  int Sprite(const char* pszName) { return m_pDG->GetSpriteIndex(pszName); }
};

// Five places, leading zeros skipped but their places kept: 320 starts two places in. A score of
// six digits keeps only its last five, as the popup is written.
TEST_F(EffectsTest, ThePopupDrawsTheScoresLastFiveDigitsTwelvePixelsApart) {
  struct Case {
    int nScore;
    std::vector<std::pair<int, int>> digits;  // (place offset in pixels, digit)
  };
  const Case cases[] = {
      {320, {{24, 3}, {36, 2}, {48, 0}}},
      {123456, {{0, 2}, {12, 3}, {24, 4}, {36, 5}, {48, 6}}},
      {0, {{48, 0}}},
      {99999, {{0, 9}, {12, 9}, {24, 9}, {36, 9}, {48, 9}}},
      {100000, {{48, 0}}},
  };
  const int nBase = Sprite("ESPSCORE_0");
  ASSERT_GE(nBase, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nScore);
    CGCmpScorePopup popup;
    ASSERT_EQ(popup.Initialize(), 1);
    popup.SetScore(c.nScore);
    popup.SetPos(-40.0f, 25.0f, 0.0f);
    popup.SetAlpha(0.5f);
    ASSERT_EQ(popup.Draw(16, 1.0f, CGCmpScorePopup::LAYER_POPUP), 1);
    const std::vector<D3D9Testing::CRecordedDraw> got = Draws();
    int nX = 0, nY = 0;
    ASSERT_EQ(m_pDG->WorldToScreen(-40.0f, 25.0f, 0.0f, &nX, &nY), TRUE);
    for (const auto& [nOffset, nDigit] : c.digits)
      ASSERT_EQ(m_pDG->DrawSprite(nBase + nDigit, nX + nOffset, nY, 0x7FFFFFFFu, 0.0f), TRUE);
    ExpectSameDraws(got, Draws());
    // Only on its layer.
    ASSERT_EQ(popup.Draw(16, 1.0f, 12), 1);
    EXPECT_TRUE(Draws().empty());
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EffectsTest, EachEffectLivesItsOwnNumberOfFrames) {
  struct Case {
    const char* what;
    std::function<CGComponent*()> make;
    int nFrames;
  };
  const Case cases[] = {
      {"popup: rises while alpha falls by 0.03", [] {
         auto* p = new CGCmpScorePopup();
         p->Initialize();
         p->SetAlpha(1.0f);
         return p;
       }, 34},
      // A hundred steps of 0.01 in float leave a trace of alpha: the hundred-and-first ends it.
      {"2D ring: alpha falls by 0.01", [] {
         auto* p = new CGCmpBlastRing();
         p->Initialize();
         p->SetMode(CGCmpBlastRing::MODE_2D);
         return p;
       }, 101},
      {"3D ring: alpha falls by 0.03", [] {
         auto* p = new CGCmpBlastRing();
         p->Initialize();
         p->SetMode(CGCmpBlastRing::MODE_3D);
         return p;
       }, 34},
      {"ring without a mode: its first move", [] {
         auto* p = new CGCmpBlastRing();
         p->Initialize();
         p->SetMode(2);
         return p;
       }, 1},
      {"smoke", [] {
         auto* p = new CGCmpSmoke();
         p->Initialize();
         return p;
       }, 64},
      {"flow break blast: frame counter 0 to 31", [] {
         auto* p = new CGCmpFlowBreakBlast();
         p->Initialize();
         return p;
       }, 32},
      // 18 moves from 600 to 320; the hold counts from the move of arrival to 41, then 20 of fading.
      {"banner", [] {
         auto* p = new CGCmpMessage();
         p->Initialize();
         p->SetCode(CGCmpMessage::CODE_FLOW_BREAK_READY);
         return p;
       }, 18 + 40 + 20 - 1},
      {"banner without a code: its first move", [] {
         auto* p = new CGCmpMessage();
         p->Initialize();
         p->SetCode(3);
         return p;
       }, 1},
      // 30 moves in, the hold counts from the move of arrival to 41, then 20 of fading.
      {"flow break caption", [] {
         auto* p = new CGCmpFlowBreakCaption();
         p->Initialize();
         p->Enter(0.0f, 304.0f);
         return p;
       }, 30 + 40 + 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGComponent* pEffect = c.make();
    ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_EFFECT, pEffect), 1);
    int nFrames = 0;
    while (pEffect->IsExist() == 1 && nFrames < 1000) {
      ASSERT_EQ(pEffect->Move(16, 1.0f), 1);
      nFrames++;
    }
    EXPECT_EQ(nFrames, c.nFrames);
  }
  // Pieces: until the speed of 1 to 5 is used up by 0.05 a frame.
  SRand(123456);
  for (int i = 0; i < 50; i++) {
    CGCmpPiece piece;
    ASSERT_EQ(piece.Initialize(), 1);
    EXPECT_GE(piece.GetPieceIndex(), 0);
    EXPECT_LT(piece.GetPieceIndex(), 4);
    const float fSpeed = piece.GetVel(0);
    int nFrames = 0;
    while (piece.IsExist() == 1 && nFrames < 1000) {
      ASSERT_EQ(piece.Move(16, 1.0f), 1);
      nFrames++;
    }
    EXPECT_NEAR(nFrames, fSpeed / 0.05f, 1.01f);
    EXPECT_GE(nFrames, 20);
    EXPECT_LE(nFrames, 101);
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EffectsTest, TheBannerSlidesToTheMiddleHoldsThenSwellsAndFades) {
  CGCmpMessage banner;
  ASSERT_EQ(banner.Initialize(), 1);
  ASSERT_EQ(banner.SetCode(CGCmpMessage::CODE_FLOW_BREAK_READY), 1);
  EXPECT_FLOAT_EQ(banner.GetPos(0), 600.0f);
  EXPECT_FLOAT_EQ(banner.GetPos(1), 180.0f);
  for (int i = 1; i <= 17; i++) banner.Move(16, 1.0f);
  EXPECT_FLOAT_EQ(banner.GetPos(0), 600.0f - 17 * 16.0f);
  EXPECT_EQ(banner.GetHoldCount(), 0);
  banner.Move(16, 1.0f);
  EXPECT_FLOAT_EQ(banner.GetPos(0), 320.0f);
  EXPECT_EQ(banner.GetHoldCount(), 1);
  for (int i = 0; i < 40; i++) banner.Move(16, 1.0f);
  EXPECT_EQ(banner.GetHoldCount(), 41);
  EXPECT_NEAR(banner.GetScale(), 1.2f, 1e-5);
  EXPECT_NEAR(banner.GetAlpha(), 0.95f, 1e-5);
  // Drawn centred at its truncated place with the code's sprite.
  for (int nCode : {0, 1, 2}) {
    SCOPED_TRACE(nCode);
    ASSERT_EQ(banner.SetCode(nCode), 1);
    banner.SetPos(0, 321.7f);
    ASSERT_EQ(banner.Draw(16, 1.0f, CGCmpMessage::LAYER_BANNER), 1);
    const std::vector<D3D9Testing::CRecordedDraw> got = Draws();
    const char* apszNames[3] = {"FlowBreakReady", "PowerUp", "MaxPower"};
    const D3DCOLOR color = static_cast<D3DCOLOR>(banner.GetAlphaByte()) << 24 | 0xFFFFFFu;
    ASSERT_EQ(m_pDG->DrawSprite(Sprite(apszNames[nCode]), 321, 180, 0.0f, banner.GetScale(), banner.GetScale(), color,
                                0.0f),
              TRUE);
    ExpectSameDraws(got, Draws());
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EffectsTest, ARingRefusesAModeOutsideItsTwoAndABannerACodeOutsideItsThree) {
  auto* pRing = new CGCmpBlastRing();
  ASSERT_EQ(pRing->Initialize(), 1);
  EXPECT_FLOAT_EQ(pRing->GetScale(), 0.5f);
  EXPECT_EQ(pRing->GetAlphaMode(), 2);
  EXPECT_EQ(pRing->SetMode(2), 0);
  EXPECT_EQ(pRing->SetMode(-1), 0);
  EXPECT_EQ(pRing->GetMode(), CGCmpBlastRing::MODE_NONE);
  auto* pBanner = new CGCmpMessage();
  ASSERT_EQ(pBanner->Initialize(), 1);
  EXPECT_EQ(pBanner->SetCode(3), 0);
  EXPECT_EQ(pBanner->SetCode(-1), 0);
  EXPECT_EQ(pBanner->GetCode(), CGCmpMessage::CODE_NONE);
  ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_EFFECT, pRing), 1);
  ASSERT_EQ(m_pStage->Request(CGStage::CATEGORY_EFFECT, pBanner), 1);
  // Neither queues itself nor draws; each ends itself in its first move.
  ASSERT_EQ(m_pStage->DrawQueue(), 1);
  EXPECT_TRUE(m_pStage->GetDrawQueue(CGCmpBlastRing::LAYER_RING)->empty());
  EXPECT_TRUE(m_pStage->GetDrawQueue(CGCmpMessage::LAYER_BANNER)->empty());
  ASSERT_EQ(pRing->Draw(16, 1.0f, CGCmpBlastRing::LAYER_RING), 1);
  EXPECT_TRUE(Draws().empty());
  ASSERT_EQ(m_pStage->Frame(), 1);
  EXPECT_EQ(m_pStage->Count(CGStage::CATEGORY_EFFECT), 0);
  EXPECT_EQ(TakeErrorLog(), "");
}

// The ship is hit in the frame's hit checks and lets the blast go there: it moves once at once
// and strikes in the same frame's bomb passes, then once in each frame in which it moves with a
// frame counter of 1 to 30. At 31 it ends itself before the passes: 31 frames of blows, not 32.
// Each blow is a hit pass's: a target standing in k cells of the grid takes it k times.
TEST_F(EffectsTest, AFlowBreakRingsThreeTimesShowsOneCaptionAndStrikesEveryFrameOfItsLife) {
  // The enemy inside one cell of the 20 x 20 grid over the 800 x 480 view; the shot across four.
  CGCmpEnemyCommon* pEnemy = m_pStage->Enemy("Anvil", 100.0f, 36.0f);
  ASSERT_NE(pEnemy, nullptr);
  CGCmpScript* pEneShot = m_pStage->Fire("Anvil", CGStage::CATEGORY_ENESHOT, -200.0f, -100.0f);
  ASSERT_NE(pEneShot, nullptr);
  const int nShield = pEnemy->GetShield();
  const int nFirst = 3;
  m_pStage->m_onShipPass = [&](CObjectStage* pStage) {
    if (pStage->GetProgressFrame() != nFirst) return;
    auto* pBlast = new CGCmpFlowBreakBlast();
    ASSERT_EQ(pBlast->Initialize(), 1);
    pBlast->SetPos(-120.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(pStage->Request(CGStage::CATEGORY_BOMB, pBlast, CGStage::CATEGORY_OUTSIDE, 16, 0), 1);
  };
  std::vector<int> blows, eneShotBlows, rings, captions;
  int nLastShield = nShield, nLastEneShot = pEneShot->GetShield();
  size_t nRings = 0;
  for (int nFrame = 0; nFrame < 60; nFrame++) {
    ASSERT_EQ(m_pStage->Frame(), 1);
    if (pEnemy->GetShield() != nLastShield) {
      EXPECT_EQ(nLastShield - pEnemy->GetShield(), 100);
      blows.push_back(nFrame - nFirst);
      nLastShield = pEnemy->GetShield();
    }
    if (pEneShot->GetShield() != nLastEneShot) {
      EXPECT_EQ(nLastEneShot - pEneShot->GetShield(), 4 * 100);
      eneShotBlows.push_back(nFrame - nFirst);
      nLastEneShot = pEneShot->GetShield();
    }
    // Only the 2D rings of the blast stand in the effects.
    const std::vector<CGCmpBlastRing*> live = m_pStage->Of<CGCmpBlastRing>(CGStage::CATEGORY_EFFECT);
    for (size_t i = nRings; i < live.size(); i++) {
      EXPECT_EQ(live[i]->GetMode(), CGCmpBlastRing::MODE_2D);
      EXPECT_FLOAT_EQ(live[i]->GetPos(0), -120.0f);
      rings.push_back(nFrame - nFirst);
    }
    nRings = live.size();
    if (!m_pStage->Of<CGCmpFlowBreakCaption>(CGStage::CATEGORY_EFFECT).empty()) captions.push_back(nFrame - nFirst);
  }
  std::vector<int> expected;
  for (int i = 0; i < 31; i++) expected.push_back(i);
  EXPECT_EQ(blows, expected);
  EXPECT_EQ(eneShotBlows, expected);
  EXPECT_EQ(rings, (std::vector<int>{0, 10, 20}));
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.front(), 0);
  EXPECT_EQ(m_pStage->Of<CGCmpFlowBreakCaption>(CGStage::CATEGORY_EFFECT).size(), 1u);
  EXPECT_TRUE(m_pStage->Of<CGCmpFlowBreakBlast>(CGStage::CATEGORY_BOMB).empty());
  // The blast draws nothing: the rings and the caption do.
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EffectsTest, TheRingsDrawAtTheirScaleWithTheZBufferOffAndBack) {
  struct Case {
    int nMode;
  };
  for (int nMode : {CGCmpBlastRing::MODE_2D, CGCmpBlastRing::MODE_3D}) {
    SCOPED_TRACE(nMode);
    CGCmpBlastRing ring;
    ring.Initialize();
    ring.SetMode(nMode);
    ring.SetPos(30.0f, -20.0f, 5.0f, 0.4f, 0.0f, 0.0f);
    for (int i = 0; i < 5; i++) ring.Move(16, 1.0f);
    ASSERT_EQ(m_pDG->SetZBufferMode(1), TRUE);
    ASSERT_EQ(ring.Draw(16, 1.0f, CGCmpBlastRing::LAYER_RING), 1);
    EXPECT_EQ(m_pDG->GetZBufferMode(), 1);
    const std::vector<D3D9Testing::CRecordedDraw> got = Draws();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].renderStates[D3DRS_ZENABLE], 0u);
    m_pDG->SetZBufferMode(0);
    if (nMode == CGCmpBlastRing::MODE_2D) {
      EXPECT_NEAR(ring.GetScale(), 0.5f + 5 * 0.15f, 1e-5);
      int nX = 0, nY = 0;
      m_pDG->WorldToScreen(30.0f, -20.0f, 5.0f, &nX, &nY);
      m_pDG->DrawSprite(Sprite("Pulse"), nX, nY, 0.0f, ring.GetScale(), ring.GetScale(),
                        static_cast<D3DCOLOR>(ring.GetAlphaByte()) << 24 | 0xFFFFFFu, 0.0f);
    } else {
      EXPECT_NEAR(ring.GetScale(), 0.5f + 5 * 0.1f, 1e-5);
      m_pDG->Draw3DObject(m_pDG->Get3DObjectIndex("MiddlePulse"), 30.0f, -20.0f, 5.0f, 0.4f, 0.0f, 0.0f,
                          ring.GetAlphaByte(), 1.0f, 1.0f, 1.0f, ring.GetScale());
    }
    ExpectSameDraws(got, Draws());
    m_pDG->SetZBufferMode(0);
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

// A ring that cannot draw says so under the banner's name, as the ring's draw is written.
TEST_F(EffectsTest, AFailedRingOrBannerDrawFailsWithTheBannersLine) {
  CGCmpBlastRing flat, solid;
  flat.Initialize();
  flat.SetMode(CGCmpBlastRing::MODE_2D);
  solid.Initialize();
  solid.SetMode(CGCmpBlastRing::MODE_3D);
  CGCmpMessage banner;
  banner.Initialize();
  banner.SetCode(CGCmpMessage::CODE_POWER_UP);
  // Every sprite and 3D object gone, as after a release of the screen's resources.
  ASSERT_EQ(m_pDG->ReleaseAllObjects(), TRUE);
  TakeErrorLog();
  m_pDG->DrawSprite(0, 0, 0, 0.0f, 1.0f, 1.0f, 0xFFFFFFFF, 0.0f);
  const std::string strSpriteLine = TakeErrorLog();
  m_pDG->Draw3DObject(0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255, 1.0f, 1.0f, 1.0f, 1.0f);
  const std::string strObjectLine = TakeErrorLog();
  const std::string strOwn = ErrorLine("CGCmpMessage::Draw : 描画に失敗しました\n");
  EXPECT_EQ(flat.Draw(16, 1.0f, CGCmpBlastRing::LAYER_RING), 0);
  EXPECT_EQ(TakeErrorLog(), strSpriteLine + strOwn);
  EXPECT_EQ(solid.Draw(16, 1.0f, CGCmpBlastRing::LAYER_RING), 0);
  EXPECT_EQ(TakeErrorLog(), strObjectLine + strOwn);
  EXPECT_EQ(banner.Draw(16, 1.0f, CGCmpMessage::LAYER_BANNER), 0);
  EXPECT_EQ(TakeErrorLog(), strSpriteLine + strOwn);
}

TEST_F(EffectsTest, SmokeThinsThroughItsEightPicturesInGrey) {
  SRand(99);
  CGCmpSmoke smoke;
  ASSERT_EQ(smoke.Initialize(), 1);
  EXPECT_FLOAT_EQ(smoke.GetAlpha(), 0.6f);
  EXPECT_GE(smoke.GetScale(), 0.5f);
  EXPECT_LT(smoke.GetScale(), 2.0f);
  EXPECT_GE(smoke.GetVel(0), 1.0f);
  EXPECT_LT(smoke.GetVel(0), 4.0f);
  const int nFirst = Sprite("SmokeM0");
  for (int nFrame = 1; nFrame < CGCmpSmoke::LIFETIME; nFrame++) {
    SCOPED_TRACE(nFrame);
    ASSERT_EQ(smoke.Move(16, 1.0f), 1);
    // The speed runs down to 0.5 and stays.
    EXPECT_GE(smoke.GetVel(0), 0.5f);
    if (nFrame % 8 != 1) continue;
    ASSERT_EQ(smoke.Draw(16, 1.0f, CGCmpSmoke::LAYER_SMOKE), 1);
    const std::vector<D3D9Testing::CRecordedDraw> got = Draws();
    int nX = 0, nY = 0;
    m_pDG->WorldToScreen(smoke.GetPos(0), smoke.GetPos(1), smoke.GetPos(2), &nX, &nY);
    const D3DCOLOR color = static_cast<D3DCOLOR>(smoke.GetAlphaByte()) << 24 | 0x707070u;
    m_pDG->DrawSprite(nFirst + nFrame / 8, nX, nY, 0.0f, smoke.GetScale(), smoke.GetScale(), color, 0.0f);
    ExpectSameDraws(got, Draws());
  }
  EXPECT_FLOAT_EQ(smoke.GetVel(0), 0.5f);
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(EffectsTest, APieceTumblesWithItsOwnModelCullingOffAndBack) {
  SRand(5);
  for (int i = 0; i < 8; i++) {
    CGCmpPiece piece;
    ASSERT_EQ(piece.Initialize(), 1);
    EXPECT_GE(piece.GetScale(), 0.5f);
    EXPECT_LT(piece.GetScale(), 1.5f);
    for (int nAxis = 3; nAxis < 6; nAxis++) {
      EXPECT_GE(piece.GetVel(nAxis), 0.05f);
      EXPECT_LT(piece.GetVel(nAxis), 0.15f);
    }
    piece.Move(16, 1.0f);
    m_pDG->SetCullMode(1);
    ASSERT_EQ(piece.Draw(16, 1.0f, CGCmpPiece::LAYER_PIECE), 1);
    EXPECT_EQ(m_pDG->GetCullMode(), 1);
    const std::vector<D3D9Testing::CRecordedDraw> got = Draws();
    m_pDG->SetCullMode(0);
    const std::string name = "Piece" + std::to_string(piece.GetPieceIndex());
    m_pDG->Draw3DObject(m_pDG->Get3DObjectIndex(name.c_str()), piece.GetPos(0), piece.GetPos(1), piece.GetPos(2),
                        piece.GetPos(3), piece.GetPos(4), piece.GetPos(5), piece.GetAlphaByte(), 1.0f, 1.0f, 1.0f,
                        piece.GetScale());
    ExpectSameDraws(got, Draws());
  }
  EXPECT_EQ(TakeErrorLog(), "");
}

}  // namespace
