#pragma once
// The ending (stage code 9): over its tune two pictures cross-fade, then one page per stage of a
// picture, a monologue and the credit chips flies in and fades, then the closing sign; then the
// title (code 2).

#include "game/common/CGStageCommon.h"

class CGEnding : public CGStageCommon {
 public:
  enum {
    PAGE_COUNT = 6,
    CHIP_LAYER = 16,
    CHIP_LIFE = 125,
  };

  CGEnding();
  ~CGEnding() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  int Release() override;
  CGComponent* BuildEmbeddedComponent(CGProp* pProp) override;
  int ResetMembers() override;
  int ExecEvent(int nStep) override;

  int ReadResouce(const char* pszFileName);
  int FirstRequest();

  int IsStarted() const { return m_bStarted; }
  int GetBGMIndex() const { return m_nBGM; }

 private:
  // One page's chips in order; the first that cannot be made stops the rest of the page.
  int RequestPage(int nPage);
  int RequestChip(const char* pszSprite, int nX, int nY, float fScaleX, float fScaleY);

  int m_bStarted;
  int m_nBGM;
};
