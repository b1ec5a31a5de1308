#pragma once
// The title's menu: START, CONFIG, REPLAY and QUIT, of which the stick reaches only START and
// QUIT, one move per push; a cursor gem that flips as it spins and a bar that runs out under the
// chosen word once the cursor has arrived there.

#include "framework/core/CGComponent.h"
#include "framework/core/CGCoordinate.h"

class CGCmpTitleMenu : public CGComponent {
 public:
  enum {
    LAYER = 16,
    ITEM_COUNT = 4,
    BAR_MAX = 300,
  };
  enum {
    START = 0,
    CONFIG = 1,
    REPLAY = 2,
    QUIT = 3,
  };

  CGCmpTitleMenu();
  ~CGCmpTitleMenu() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;
  virtual int GetSelection();
  // The choice is taken: the stick moves the cursor no more.
  virtual int Decide();

  int IsDecided() const { return m_bDecided; }
  int GetBarLength() const { return m_nBarLength; }
  float GetCursorScale() const { return m_fCursorScale; }
  const CGCoordinate* GetCursorCoordinate() const { return &m_CursorCoord; }
  int GetItemX(int i) const { return i >= 0 && i < ITEM_COUNT ? m_anItemPos[i][0] : 0; }
  int GetItemY(int i) const { return i >= 0 && i < ITEM_COUNT ? m_anItemPos[i][1] : 0; }

 private:
  void ResetMenuMembers();
  void MoveCursor();

  int m_nCursor;
  int m_bDecided;
  int m_bStickLatch;
  CGCoordinate m_CursorCoord;
  int m_nBarLength;
  float m_fCursorScale;
  float m_fCursorScaleVel;
  int m_anItemPos[ITEM_COUNT][2];
  int m_anCursorOffset[2];
};
