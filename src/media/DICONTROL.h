#pragma once
// The input device: the keyboard and joystick 0 turned into four directions and up to 32 logical
// buttons, each bound to a joystick button number and to the key of that number.

#include "foundation/CGObject.h"
#include "media/DICONTROLBindings.h"
#include "platform/Win32.h"
#include "platform/WinMM.h"

#include <memory>

class DIRecordBuffer;

class DICONTROL : public CGObject {
 public:
  DICONTROL();
  ~DICONTROL() override;
  DICONTROL(const DICONTROL&) = delete;
  DICONTROL& operator=(const DICONTROL&) = delete;

  void SetKeys(BYTE byUp, BYTE byDown, BYTE byLeft, BYTE byRight, const BYTE abyButtonKey[DI_BUTTON_MAX]);
  void SetButtonKey(int nButton, BYTE byKey);
  void SetSemantics(const DISemantics& semantics);

  void OpenJoystick(UINT uJoyID);
  void Update();

  int IsUp() const { return m_nUp; }
  int IsDown() const { return m_nDown; }
  int IsLeft() const { return m_nLeft; }
  int IsRight() const { return m_nRight; }
  int IsHold(int i) const { return IsButton(i) ? m_anHold[i] : 0; }
  int IsTrigger(int i) const { return IsButton(i) ? m_anTrigger[i] : 0; }

  void ClearState();
  void ResetTrigger();

  // Recording appends one record per Update and writes the file when it ends; playback reads the
  // file and replays it until its end or until a logical button is held.
  int StartRecord(const char* pszPath);
  int StartPlay(const char* pszPath);
  int EndRecordPlay();

 private:
  static bool IsButton(int i) { return i >= 0 && i < DI_BUTTON_MAX; }
  void SetAbsentJoystick();
  void CountButtons();
  void Record();
  void Play();
  int WriteRecordFile();

  int m_nPlaying = 0;
  int m_nRecording = 0;
  int m_nCursor = 0;
  std::unique_ptr<DIRecordBuffer> m_pRecordBuffer;
  char m_szRecordPath[260] = {};

  int m_nJoyPresent = 0;
  int m_nButtonCount = 0;
  JOYCAPSA m_JoyCaps = {};
  UINT m_uJoyID = 0;

  WORD m_wCenterX = 0;
  WORD m_wCenterY = 0;
  WORD m_wThresholdX = 0;
  WORD m_wThresholdY = 0;
  WORD m_wPosY = 0;
  WORD m_wPosX = 0;

  int m_nUp = 0;
  int m_nDown = 0;
  int m_nLeft = 0;
  int m_nRight = 0;
  int m_anHold[DI_BUTTON_MAX] = {};
  int m_anTrigger[DI_BUTTON_MAX] = {};
  int m_anReleased[DI_BUTTON_MAX] = {};

  BYTE m_byUpKey = 0;
  BYTE m_byDownKey = 0;
  BYTE m_byLeftKey = 0;
  BYTE m_byRightKey = 0;
  BYTE m_abyButtonKey[DI_BUTTON_MAX] = {};
  DISemantics m_Semantics = {};
};

// The one input device of the process.
extern DICONTROL g_DIControl;
