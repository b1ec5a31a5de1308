#pragma once
// The frontmost overlay of every screen: a black veil with the mode's panel on it (fade picture,
// stage result, continue question, pause menu) and a full-view cover above everything that fades
// the whole screen out. It runs the continue and pause menus from the input device.

#include <cstdint>

#include "framework/components/CGCmpScript.h"

// The last stage's result, kept for the whole run: clear, flow-level, no-miss and item bonus,
// then the score's low and high 32 bits.
extern int g_anStageResult[6];
// The continues left in this game.
extern int g_nCreditLast;
// Zeroes the stage result and gives the next game DEFAULT_CREDIT_LAST continues.
int ResetResults();
int64_t GetStageResultScore();

class CGCmpBlackMask : public CGCmpScript {
 public:
  enum {
    MODE_OFF = 0,
    MODE_FADE = 1,
    MODE_RESULT = 2,
    MODE_CONTINUE = 3,
    MODE_PAUSE = 4,
  };
  enum { DRAW_LAYER = 28 };

  CGCmpBlackMask();
  ~CGCmpBlackMask() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  // The stage passes what only it knows: whether it was cleared without a miss and how many
  // items were taken.
  virtual int StoreStageResult(int nNoMiss, int nItemCount);
  virtual int SetMode(int nMode);
  virtual int GetMode();
  virtual int SetAlpha(int nAlpha);
  virtual int GetAlpha();
  virtual int SetCoverAlpha(int nAlpha);
  virtual int GetCoverAlpha();
  virtual int FadeIn(int nStep);
  virtual int FadeOut(int nStep);
  virtual int SetCoverFade(int nStep);
  virtual int CoverFadeOut(int nStep);
  virtual int IsFadeDone();
  virtual int IsCovered();
  virtual int ControlContinue(DWORD dwElapsed, float fTimeScale);
  virtual int ControlPause(DWORD dwElapsed, float fTimeScale);
  virtual int DrawFade(DWORD dwElapsed, float fTimeScale, int nLayer);
  virtual int DrawResult(DWORD dwElapsed, float fTimeScale, int nLayer);
  virtual int DrawContinue(DWORD dwElapsed, float fTimeScale, int nLayer);
  virtual int DrawPause(DWORD dwElapsed, float fTimeScale, int nLayer);

  int GetMaskStep() const { return m_nMaskStep; }
  int GetCoverStep() const { return m_nCoverStep; }
  int GetContinueCursor() const { return m_nContinueCursor; }
  int GetPauseCursor() const { return m_nPauseCursor; }

 private:
  void ResetMaskMembers();
  // A menu takes no input while a fade runs, once the cover is closed or the veil is gone: the
  // choice is made.
  int IsMenuLocked() const;

  int m_nMode;
  int m_nMaskAlpha;
  int m_nMaskStep;
  int m_nCoverAlpha;
  int m_nCoverStep;
  int m_nContinueCursor;
  int m_nPauseCursor;
};
