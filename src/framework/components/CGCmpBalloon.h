#pragma once
// A speech balloon in a talk scene: pops open vertically over 10 frames, shows its lines with a
// shadow, centred on its y, and closes over 10 frames until it removes itself. Its position is in
// viewport pixels.

#include <memory>

#include "foundation/CGString.h"
#include "foundation/DPtrArray.h"
#include "framework/core/CGComponent.h"

class CDGControl;

class CGCmpBalloon : public CGComponent {
 public:
  enum {
    MODE_NONE = -1,
    MODE_OPENING = 0,
    MODE_SHOWN = 1,
    MODE_CLOSING = 2,
  };
  enum {
    LAYER = 21,
    OPEN_FRAMES = 10,
    // Pixels between one line's character cell and the next line.
    LINE_GAP = 3,
  };

  CGCmpBalloon();
  ~CGCmpBalloon() override;

  int ResetMembers() override;
  int Release() override;
  int Initialize() override;
  int Move(DWORD dwElapsed, float fTimeScale) override;
  int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) override;
  int DrawQueue() override;

  virtual int GetMode();
  virtual int SetPattern(int nIndex);
  virtual int SetTextWindow(int nIndex);
  virtual int SetTextColor(D3DCOLOR color);
  virtual int SetShadowColor(D3DCOLOR color);
  virtual int SetTextOffsetX(int nOffset);
  virtual int FlipVertical();
  virtual int FlipHorizontal();
  // Copies of the list's texts replace the lines.
  virtual int SetLines(const DPtrArray<CGString>* pLines);
  virtual int ClearLines();
  virtual int AddLine(const char* pszText);
  virtual int Open(float fX, float fY);
  virtual int Close();

  int GetLineCount() const { return m_aLines.GetCount(); }
  float GetScaleY() const { return m_fScaleY; }
  int GetPattern() const { return m_nPattern; }
  // Expires when the balloon is deleted; what handles watch.
  std::weak_ptr<const char> GetLifeToken() const { return m_spLife; }

 protected:
  void ResetBalloonMembers();
  void DrawLines(CDGControl* pDG);

  int m_nMode;
  int m_bFlipVertical;
  int m_bFlipHorizontal;
  int m_nPattern;
  float m_fScaleX;
  float m_fScaleY;
  int m_nTextWindow;
  D3DCOLOR m_TextColor;
  D3DCOLOR m_ShadowColor;
  int m_nTextOffsetX;
  DPtrArray<CGString> m_aLines;
  std::shared_ptr<const char> m_spLife;
};
