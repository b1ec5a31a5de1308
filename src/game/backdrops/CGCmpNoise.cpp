/*
 * Plays a noise sound and flickers through four pictures, either fading out or staying until
 * released. Initialize looks up the sprites and the sound, but the sound starts in the first Move,
 * so SetFading must be called between the two to choose a looping sound. Move lowers the alpha
 * that Draw puts into the sprite color, and the frame counter picks the picture.
 */
#include "game/backdrops/CGCmpNoise.h"

#include "foundation/CGLogFile.h"
#include "framework/core/CGCoordinate.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"
#include "media/CGWaveManager.h"

namespace {

const char* const kPictures[CGCmpNoise::PICTURE_COUNT] = {"noise1", "noise2", "noise3", "noise4"};

}  // namespace

CGCmpNoise::CGCmpNoise() : m_nAlpha(255), m_bFading(1), m_nSound(-1), m_bSounding(0), m_bLooping(0) {
  for (int& nSprite : m_anSprite) nSprite = -1;
}

CGCmpNoise::~CGCmpNoise() { CGCmpNoise::Release(); }

int CGCmpNoise::ResetMembers() { return 1; }

int CGCmpNoise::Release() {
  // A looping sound would outlive the flicker it belongs to.
  StopSound();
  m_nAlpha = 255;
  m_bFading = 1;
  return CGCmpScript::Release();
}

int CGCmpNoise::Initialize() {
  if (!CGCmpScript::Initialize()) return 0;
  m_nAlpha = 255;
  m_bFading = 1;
  if (!SetCoordType(CGCoordinate::XYPOLAR)) {
    WriteErrorLog("CGCmpNoise : 座標系設定に失敗しました。\n");
    return 0;
  }
  CDGControl* pDG = CDGControl::GetInstance();
  // Names the screen does not register yield index 0.
  for (int i = 0; i < PICTURE_COUNT; i++) {
    const int nSprite = pDG ? pDG->GetSpriteIndex(kPictures[i]) : -1;
    m_anSprite[i] = nSprite < 0 ? 0 : nSprite;
  }
  CGWaveManager* pWave = CGWaveManager::GetInstance();
  const int nSound = pWave ? pWave->GetIndex("Noise") : -1;
  m_nSound = nSound < 0 ? 0 : nSound;
  return 1;
}

int CGCmpNoise::SetFading(int bFading) {
  m_bFading = bFading;
  return 1;
}

// Only a looping sound is stopped; a one-shot is left to play out. Both flags are cleared, so the
// second call, when the destructor follows a Release, stops nothing.
int CGCmpNoise::StopSound() {
  if (m_bSounding && m_bLooping) {
    CGWaveManager* pWave = CGWaveManager::GetInstance();
    if (pWave) pWave->Stop(m_nSound);
  }
  m_bSounding = 0;
  m_bLooping = 0;
  return 1;
}

int CGCmpNoise::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) {
  if (m_nFrameCount == 0) {
    CGWaveManager* pWave = CGWaveManager::GetInstance();
    // The loop choice is fixed here. A later SetFading changes the fade but not the sound already
    // started.
    m_bLooping = m_bFading != 1 ? 1 : 0;
    if (pWave && pWave->Play(m_nSound, m_bLooping)) m_bSounding = 1;
  }
  if (m_bFading == 1) {
    m_nAlpha -= FADE_STEP;
    // From 255 in steps of 6, alpha is 3 after 42 moves; the 43rd would make it -3, so it is held
    // at 0 and the noise ends. A negative value would spoil the shift in Draw.
    if (m_nAlpha < 0) {
      m_nAlpha = 0;
      SetExist(0);
    }
  }
  CountFrame();
  return 1;
}

int CGCmpNoise::DrawQueue() {
  if (m_pStage) m_pStage->RegistDrawQueue(LAYER, this);
  return 1;
}

int CGCmpNoise::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) {
  if (nLayer != LAYER) return 1;
  CDGControl* pDG = CDGControl::GetInstance();
  // Each picture stays for two frames: counts 0 and 1 show the first, 2 and 3 the second, and
  // count 8 starts over.
  const int nSprite = m_anSprite[(m_nFrameCount / 2) % PICTURE_COUNT];
  const D3DCOLOR color = (static_cast<D3DCOLOR>(m_nAlpha) << 24) | 0x00FFFFFFu;
  if (!pDG || !pDG->DrawSprite(nSprite, 0, 0, 0.0f, 1.0f, 1.0f, color, 1.0f)) {
    WriteErrorLog("CGCmpNoise::Draw : スプライトの描画に失敗しました。\n");
    return 0;
  }
  return 1;
}
