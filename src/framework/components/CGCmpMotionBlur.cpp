/*
 * Builds a trail by feeding the previous frame's picture back into the current one.
 * SetRenderTargets has to come before Start, which clears both targets and switches the effect on.
 * From then on Draw swaps the targets on the early layer and blends them on the late one, while
 * Move glides the strength toward its target. Stop, or a glide that ends at 0, sends drawing back
 * to the back buffer.
 */
#include "framework/components/CGCmpMotionBlur.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

CGCmpMotionBlur::CGCmpMotionBlur() { ResetBlurMembers(); }

CGCmpMotionBlur::~CGCmpMotionBlur() { CGCmpMotionBlur::Release(); }

void CGCmpMotionBlur::ResetBlurMembers() {
  m_bActive = 0;
  m_nTarget[0] = -1;
  m_nTarget[1] = -1;
  m_nStrength = -1;
  m_nCurrent = 0;
  m_nTargetStrength = -1;
  m_nStep = 0;
  m_bStopAtZero = 0;
}

int CGCmpMotionBlur::ResetMembers() {
  CGComponent::ResetMembers();
  ResetBlurMembers();
  return 1;
}

int CGCmpMotionBlur::Release() {
  ResetBlurMembers();
  return CGComponent::Release();
}

int CGCmpMotionBlur::Initialize() {
  // The two target indices are left alone, so render targets chosen earlier stay valid for the
  // next Start.
  m_nTargetStrength = -1;
  m_bActive = 0;
  m_nCurrent = 0;
  m_nStep = 0;
  m_bStopAtZero = 0;
  return 1;
}

int CGCmpMotionBlur::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  // A target strength of -1 means that no glide is set.
  if (m_bActive != 1 || m_nTargetStrength == -1) return 1;
  // Wide enough for any step: the strength never passes its target.
  long long llStep = m_nStep < 0 ? -static_cast<long long>(m_nStep) : m_nStep;
  // The sign of the step comes from the direction to the target, so callers may pass either sign.
  if (m_nTargetStrength < m_nStrength) llStep = -llStep;
  if (llStep != 0 && m_nStrength != m_nTargetStrength) {
    const long long llNext = m_nStrength + llStep;
    // From 200 toward 255 with a step of 30 the strength goes to 230, then 260 is cut to 255.
    m_nStrength = (llStep > 0 ? llNext > m_nTargetStrength : llNext < m_nTargetStrength) ? m_nTargetStrength
                                                                                          : static_cast<int>(llNext);
  }
  if (m_nStrength == 0 && m_bStopAtZero == 1) Stop();
  return 1;
}

int CGCmpMotionBlur::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  if (m_bActive != 1) {
    pDG->SetRenderTargetAsBackBuffer();
    return 1;
  }
  if (nLayer == LAYER_PRE) {
    // After Start the index is 0, so the first frame draws into target 1 and blends with target 0,
    // which Start cleared.
    m_nCurrent = 1 - m_nCurrent;
    if (!pDG->SetRenderTarget(m_nTarget[m_nCurrent]))
      WriteErrorLog("CGCmpMotionBlur::Draw : 描画先変更に失敗しました。\n");
    pDG->Clear();
  } else if (nLayer == LAYER_AFTER) {
    // The old picture goes into the current target before the switch to the back buffer, so the
    // blend itself becomes next frame's old picture. At strength 128 a picture fades to roughly a
    // half, then a quarter.
    pDG->DrawRenderTargetTexture(m_nTarget[1 - m_nCurrent], m_nStrength);
    pDG->SetRenderTargetAsBackBuffer();
    pDG->DrawRenderTargetTexture(m_nTarget[m_nCurrent], 255);
  }
  return 1;
}

int CGCmpMotionBlur::DrawQueue() {
  if (!m_pStage) return 1;
  m_pStage->RegistDrawQueue(LAYER_PRE, this);
  m_pStage->RegistDrawQueue(LAYER_AFTER, this);
  return 1;
}

int CGCmpMotionBlur::SetRenderTargets(int nTargetA, int nTargetB) {
  m_nTarget[0] = nTargetA;
  m_nTarget[1] = nTargetB;
  return 1;
}

int CGCmpMotionBlur::Start(int nStrength) {
  // One target blended with itself would show no trail: a name that found no target yields the
  // same index for both.
  if (m_nTarget[0] < 0 || m_nTarget[1] < 0 || m_nTarget[0] == m_nTarget[1]) {
    WriteErrorLog("CGCmpMotionBlur::Start : 描画先のレンダーターゲットが２つ指定されていません。\n");
    return 0;
  }
  if (nStrength > 255) nStrength = 255;
  // Raising negative values to 0 also keeps -1 free as the mark for no glide.
  if (nStrength < 0) nStrength = 0;
  m_bActive = 1;
  m_nStrength = nStrength;
  // Target and strength start equal, so the blur holds its level. SetTargetStrength has to follow
  // Start, or its target is overwritten here.
  m_nTargetStrength = nStrength;
  m_nCurrent = 0;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 1;
  for (int nTarget : m_nTarget) {
    // Without this clear the first blend would show whatever the targets held before.
    if (pDG->SetRenderTarget(nTarget)) pDG->Clear();
  }
  pDG->SetRenderTargetAsBackBuffer();
  return 1;
}

int CGCmpMotionBlur::Stop() {
  m_nTargetStrength = -1;
  m_bActive = 0;
  m_nCurrent = 0;
  return 1;
}

int CGCmpMotionBlur::SetTargetStrength(int nTarget, int nStep, int bStopAtZero) {
  m_nTargetStrength = nTarget;
  m_nStep = nStep;
  m_bStopAtZero = bStopAtZero;
  return 1;
}

int CGCmpMotionBlur::GetStrength() { return m_nStrength; }
