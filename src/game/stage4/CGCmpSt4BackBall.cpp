/*
 * Blends three background scenes by alpha and fog colour while turning the view and reversing the
 * ground scroll. UpdateState walks m_nStep: steps 0 to 3 are the opening and end by themselves,
 * step 4 waits for the first NotifyMBoss, and from step 5 on the ball is moved by ticks. The
 * chosen mode is kept in the static s_nMode, and Fade brings the alphas and the fog toward it a
 * little in each call. The index of a ball or ground is also its mode number, so they must be
 * added in mode order.
 */
#include "game/stage4/CGCmpSt4BackBall.h"

#include "foundation/CGLogFile.h"
#include "foundation/Random.h"
#include "framework/stage/CGStage.h"
#include "graphics/CGChipMap.h"

namespace {

constexpr CGCmpStageBackBall::TiltSpec kTilt = {0.15f, 0.0016666667f, 0.0f, 0.0005f};
constexpr int kSceneCount = 3;
constexpr int kFadeStep = 2;

// One channel two steps toward its target, not past it.
int StepChannel(int nValue, int nTarget) {
  // The result is held at the target: 254 toward 255 would give 256 and returns 255.
  if (nValue < nTarget) return nValue + kFadeStep > nTarget ? nTarget : nValue + kFadeStep;
  if (nValue > nTarget) return nValue - kFadeStep < nTarget ? nTarget : nValue - kFadeStep;
  return nValue;
}

}  // namespace

int CGCmpSt4BackBall::s_nMode = 0;

CGCmpSt4BackBall::CGCmpSt4BackBall() : m_nRed(255), m_nGreen(255), m_nBlue(255), m_nMBossCount(0) {}

CGCmpSt4BackBall::~CGCmpSt4BackBall() = default;

int CGCmpSt4BackBall::ResetMembers() {
  m_nRed = 255;
  m_nGreen = 255;
  m_nBlue = 255;
  m_nMBossCount = 0;
  return CGCmpStageBackBall::ResetMembers();
}

int CGCmpSt4BackBall::GetMode() { return s_nMode; }

int CGCmpSt4BackBall::GetFogChannel(int i) const {
  switch (i) {
    case 0:
      return m_nRed;
    case 1:
      return m_nGreen;
    case 2:
      return m_nBlue;
    default:
      return -1;
  }
}

int CGCmpSt4BackBall::Initialize() {
  if (!CGCmpStageBackBall::Initialize()) return 0;
  m_Coordinate.SetPos(0.0f, 0.0f, 0.0f, 0.28f, -1.57f, 0.0f);
  m_Ground.SetPos(0.0f, 0.0f, 0.0f, 0.28f, -1.57f, 0.0f);
  m_Ground.SetVel(0, 9.0f);
  m_nRed = 255;
  m_nGreen = 255;
  m_nBlue = 255;
  m_nMBossCount = 0;
  // Every play of the stage starts by day.
  s_nMode = MODE_DAY;
  if (!ApplyFog()) {
    WriteErrorLog("CGCmpSt4BackBall::Initialize : フォグの設定に失敗しました。\n");
    return 0;
  }
  if (!SetReverseScroll(1)) {
    WriteErrorLog("CGCmpSt4BackBall:Initialize : 逆向きスクロール許可設定に失敗しました。\n");
    return 0;
  }
  SetShiftMode(1);
  return 1;
}

int CGCmpSt4BackBall::DrawQueue() {
  if (!m_pStage) return 1;
  // The same component is queued on three layers, so each scene can be drawn at its own depth.
  m_pStage->RegistDrawQueue(LAYER, this);
  m_pStage->RegistDrawQueue(LAYER_TWILIGHT, this);
  m_pStage->RegistDrawQueue(LAYER_NIGHT, this);
  return 1;
}

int CGCmpSt4BackBall::NotifyMBoss() { return ++m_nMBossCount; }

int CGCmpSt4BackBall::IsTickStep(int nStep) const { return nStep >= 5; }

int CGCmpSt4BackBall::ApplyFog() {
  // The sums act as bit fields because each channel stays within 0 to 255. The night values 32,
  // 32, 48 give 0xFF202030.
  const D3DCOLOR color = 0xFF000000u + static_cast<D3DCOLOR>(m_nRed) * 65536u + static_cast<D3DCOLOR>(m_nGreen) * 256u +
                         static_cast<D3DCOLOR>(m_nBlue);
  return SetGroundFog(0.0f, 1500.0f, color);
}

int CGCmpSt4BackBall::Fade(int nMode) {
  for (int i = 0; i < kSceneCount; i++) {
    // Scene 0 stays opaque under the others. For night the targets are 255, 0, 255; for day both
    // overlays go to 0.
    const int nTarget = i == 0 || i == nMode ? 255 : 0;
    if (i < GetBallCount()) MoveBallAlpha(i, nTarget, kFadeStep);
    if (i < GetGroundCount()) MoveGroundAlpha(i, nTarget, kFadeStep);
  }
  const int bNight = nMode == MODE_NIGHT;
  // From 255, red and green need 112 calls to reach 32, and blue needs 104 to reach 48.
  m_nRed = StepChannel(m_nRed, bNight ? 32 : 255);
  m_nGreen = StepChannel(m_nGreen, bNight ? 32 : 255);
  m_nBlue = StepChannel(m_nBlue, bNight ? 48 : 255);
  return ApplyFog();
}

int CGCmpSt4BackBall::UpdateState() {
  int nArrived = 0;
  if (m_nStep == 0 && GetEventFrame() > 250) AdvanceStep();
  if (m_nStep == 1) {
    m_bClamp = 0;
    BallRyVelTo(-0.0003f, 0.00003f, nullptr);
    RotateTo(0.0f, -1.12f, 0.28f, 0.0002f, 0.0002f, 0.0002f, 0, &nArrived);
    if (nArrived) AdvanceStep();
  }
  if (m_nStep == 2) {
    m_bClamp = 0;
    BallRyVelTo(-0.0003f, 0.00003f, nullptr);
    GroundVelTo(-5.5f, 0.03f, nullptr);
    RotateTo(0.0f, 0.0f, 0.0f, 0.0002f, 0.0002f, 0.0002f, 1, &nArrived);
    if (nArrived) AdvanceStep();
  }
  if (m_nStep == 3) {
    m_bClamp = 0;
    int nReached = 0;
    BallRyVelTo(0.0006f, 0.00003f, nullptr);
    // Step 2 can end with its turn before the ground is up to speed, so this step waits for -5.5
    // at a larger rate.
    GroundVelTo(-5.5f, 0.1f, &nReached);
    if (nReached) AdvanceStep();
  }
  if (m_nStep == 4) {
    m_bClamp = 1;
    s_nMode = MODE_TWILIGHT;
    Fade(s_nMode);
    Tilt(kTilt);
    // The count is kept, so a mid-boss announced before step 4 still releases it.
    if (m_nMBossCount > 0) AdvanceStep();
  }
  int nFixed = -1;
  if (m_nStep == 5) nFixed = MODE_DAY;
  if (m_nStep == 6 || m_nStep == 9) nFixed = MODE_NIGHT;
  if (m_nStep == 7) nFixed = MODE_TWILIGHT;
  if (nFixed >= 0) {
    m_bClamp = 1;
    s_nMode = nFixed;
    Fade(s_nMode);
    Tilt(kTilt);
  }
  if (m_nStep == 8) {
    m_bClamp = 1;
    if (GetEventFrame() == 0) {
      int nMode = Rand() % kSceneCount;
      // A draw equal to the current mode moves on by one, so the scene always changes: from
      // twilight, 0 gives day, while 1 and 2 both give night.
      if (nMode == s_nMode) nMode = (nMode + 1) % kSceneCount;
      s_nMode = nMode;
    }
    Fade(s_nMode);
    Tilt(kTilt);
  }
  return 1;
}

int CGCmpSt4BackBall::MoveScenery(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  IntegrateByHand();
  const float fWidth = GetFirstChipWidth();
  WrapGround(fWidth, GetGroundCount());
  // The ground starts at +9 and so can run past the positive end too. At width 1000, position 1004
  // becomes 4.
  if (fWidth > 0.0f && m_Ground.GetPos(0) > fWidth) m_Ground.AddPos(0, -fWidth);
  return 1;
}
