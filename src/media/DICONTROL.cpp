/*
 * Merges a joystick and the keyboard into one input state per frame, and can save that state to a
 * file or replay it. Update reads the stick, lays the keys over it, derives directions and button
 * edges, then lets a replay overwrite the result or a recording append it. Logical button i leads
 * through the semantics to a joystick button number, which also selects its key. Recording and
 * replay share one buffer, and starting either ends the other.
 */
#include "media/DICONTROL.h"

#include "foundation/CGLogFile.h"
#include "media/DICONTROLTesting.h"
#include "media/DIRecordBuffer.h"
#include "platform/CRT.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

DICONTROL g_DIControl;

namespace {

const int kRecordGrowth = 0x5000;

enum : int { DIR_UP = 1, DIR_DOWN = 2, DIR_LEFT = 4, DIR_RIGHT = 8 };

// Each key is asked once per poll: asking clears its pressed-since-last-query bit, so a second
// question in the same poll would miss a tap between polls.
class CKeySnapshot {
 public:
  int IsDown(BYTE byKey) {
    // Key code 0 stands for no key assigned and is not asked.
    if (byKey == 0) return 0;
    // A nonzero answer covers both a key that is down now and one tapped since the last query, so
    // short taps count.
    if (m_abyState[byKey] == UNASKED) m_abyState[byKey] = GetAsyncKeyState(byKey) != 0 ? DOWN : UP;
    return m_abyState[byKey] == DOWN;
  }

 private:
  enum : BYTE { UNASKED, UP, DOWN };
  BYTE m_abyState[256] = {};
};

bool ReadJoystick(UINT uJoyID, JOYINFOEX& info) {
  info = {};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
  return joyGetPosEx(uJoyID, &info) == JOYERR_NOERROR;
}

WORD Center(UINT uMin, UINT uMax) { return static_cast<WORD>((static_cast<uint64_t>(uMin) + uMax) >> 1); }

// Half the way from the centre to the maximum. For a range of 0 to 65535 the centre is 32767 and
// the threshold 16384, so right begins above 49151 and left below 16383.
WORD Threshold(UINT uMax, WORD wCenter) {
  long long nHalf = std::llabs(static_cast<long long>(uMax) - wCenter) / 2;
  if (nHalf == 0) return 1;
  return static_cast<WORD>(nHalf);
}

// Flag i becomes bit i: {1, 0, 1} gives 5. Bit reads the same layout back during replay.
int Mask(const int anFlag[], int nCount) {
  uint32_t uMask = 0;
  for (int i = 0; i < nCount; ++i)
    if (anFlag[i]) uMask |= 1u << i;
  return static_cast<int>(uMask);
}

int Bit(int nMask, int i) { return static_cast<uint32_t>(nMask) >> i & 1u; }

// Writes the lowest byte first whatever the host's byte order, so record files match what GetLE32
// reads.
void PutLE32(unsigned char* p, int32_t n) {
  uint32_t u = static_cast<uint32_t>(n);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

int32_t GetLE32(const unsigned char* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

} // namespace

DICONTROL::DICONTROL() {
  for (DITrigger& trigger : m_Semantics.aTrigger) trigger = {-1, 0};
  SetAbsentJoystick();
  // If this allocation fails, the pointer stays null and the constructor ends early. StartRecord
  // and StartPlay test for that, so Play and Record run only with a buffer.
  m_pRecordBuffer.reset(new (std::nothrow) DIRecordBuffer(kRecordGrowth));
  if (!m_pRecordBuffer) {
    WriteErrorLog("DICONTROL::DICONTROL : 入力情報オブジェクトの構築に失敗しました。\n");
    return;
  }
  const BYTE abyNone[DI_BUTTON_MAX] = {};
  SetKeys(VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, abyNone);
  ResetTrigger();
}

DICONTROL::~DICONTROL() { EndRecordPlay(); }

void DICONTROL::SetKeys(BYTE byUp, BYTE byDown, BYTE byLeft, BYTE byRight,
                        const BYTE abyButtonKey[DI_BUTTON_MAX]) {
  m_byUpKey = byUp;
  m_byDownKey = byDown;
  m_byLeftKey = byLeft;
  m_byRightKey = byRight;
  std::memcpy(m_abyButtonKey, abyButtonKey, sizeof m_abyButtonKey);
  CountButtons();
}

void DICONTROL::SetButtonKey(int nButton, BYTE byKey) {
  if (!IsButton(nButton)) {
    WriteErrorLog("DICONTROL::SetButtonKey : ジョイスティックのボタン番号 %d は範囲外です。\n", nButton);
    return;
  }
  m_abyButtonKey[nButton] = byKey;
  CountButtons();
}

void DICONTROL::SetSemantics(const DISemantics& semantics) {
  m_Semantics = semantics;
  // Keys are stored by joystick button number, not by place in the set: a trigger {3, 0x20} at
  // place 0 puts the key at index 3. Places with button -1 are unused.
  for (const DITrigger& trigger : m_Semantics.aTrigger)
    if (trigger.nButton != -1) SetButtonKey(trigger.nButton, static_cast<BYTE>(trigger.nKey & 0xFF));
}

// Counts the buttons that have a key. Update, Play and Record handle logical buttons from 0 up to
// this count, so each key change must recount.
void DICONTROL::CountButtons() {
  m_nButtonCount = 0;
  for (BYTE byKey : m_abyButtonKey)
    if (byKey != 0) ++m_nButtonCount;
}

void DICONTROL::SetAbsentJoystick() {
  m_nJoyPresent = 0;
  m_uJoyID = 0;
  m_JoyCaps = {};
  // Keys are applied as stick positions, so a range is needed even without a stick. Here right
  // begins above 190 and left below 64, and a key's 255 or 0 lies beyond them.
  m_wCenterX = m_wCenterY = 127;
  m_wThresholdX = m_wThresholdY = 63;
  m_JoyCaps.wXmin = m_JoyCaps.wYmin = 0;
  m_JoyCaps.wXmax = m_JoyCaps.wYmax = 255;
}

void DICONTROL::OpenJoystick(UINT uJoyID) {
  // Ends a recording or replay first, which also writes a pending recording to its file.
  EndRecordPlay();
  SetAbsentJoystick();

  JOYINFOEX info;
  if (!ReadJoystick(uJoyID, info)) return;
  // Without its ranges a stick cannot be centred; it is taken as absent.
  JOYCAPSA caps = {};
  if (joyGetDevCapsA(uJoyID, &caps, sizeof caps) != JOYERR_NOERROR) return;

  m_nJoyPresent = 1;
  m_uJoyID = uJoyID;
  m_JoyCaps = caps;
  m_wCenterX = Center(caps.wXmin, caps.wXmax);
  m_wCenterY = Center(caps.wYmin, caps.wYmax);
  m_wThresholdX = Threshold(caps.wXmax, m_wCenterX);
  m_wThresholdY = Threshold(caps.wYmax, m_wCenterY);
}

void DICONTROL::Update() {
  const int nCount = m_nButtonCount;
  auto JoyButton = [this](int i) {
    int nButton = m_Semantics.aTrigger[i].nButton;
    return IsButton(nButton) ? nButton : -1;
  };

  // A failed read is a centred stick with no buttons, never the previous frame's values.
  JOYINFOEX info;
  // info is filled only when a stick is present and read; the later uses are guarded by bRead for
  // that reason.
  const bool bRead = m_nJoyPresent && ReadJoystick(m_uJoyID, info);
  if (bRead) {
    m_wPosX = static_cast<WORD>(info.dwXpos);
    m_wPosY = static_cast<WORD>(info.dwYpos);
  } else {
    m_wPosX = m_wCenterX;
    m_wPosY = m_wCenterY;
  }
  for (int i = 0; i < nCount; ++i) {
    int nButton = JoyButton(i);
    m_anHold[i] = bRead && nButton >= 0 && (info.dwButtons >> nButton & 1u) ? 1 : 0;
  }

  CKeySnapshot keys;
  // Keys overwrite the stick's position with an end of its range, so both kinds of input pass the
  // same direction tests below. When opposite keys are held, the later line wins: down over up,
  // right over left.
  if (keys.IsDown(m_byUpKey)) m_wPosY = static_cast<WORD>(m_JoyCaps.wYmin);
  if (keys.IsDown(m_byDownKey)) m_wPosY = static_cast<WORD>(m_JoyCaps.wYmax);
  if (keys.IsDown(m_byLeftKey)) m_wPosX = static_cast<WORD>(m_JoyCaps.wXmin);
  if (keys.IsDown(m_byRightKey)) m_wPosX = static_cast<WORD>(m_JoyCaps.wXmax);
  for (int i = 0; i < nCount; ++i) {
    int nButton = JoyButton(i);
    if (nButton >= 0 && keys.IsDown(m_abyButtonKey[nButton])) m_anHold[i] = 1;
  }

  m_nRight = m_wPosX > m_wCenterX + m_wThresholdX;
  m_nLeft = m_wPosX < m_wCenterX - m_wThresholdX;
  m_nDown = m_wPosY > m_wCenterY + m_wThresholdY;
  m_nUp = m_wPosY < m_wCenterY - m_wThresholdY;

  for (int i = 0; i < nCount; ++i) {
    // m_anReleased still holds the previous frame here, so it must be read before the next line
    // replaces it. A button held for frames 2 and 3 after being up in frame 1 triggers in frame 2
    // only.
    m_anTrigger[i] = m_anReleased[i] ? m_anHold[i] : 0;
    m_anReleased[i] = !m_anHold[i];
  }

  // Replay comes after the live input because a live button must be able to stop it.
  if (m_nPlaying) Play();
  if (m_nRecording) Record();

  WriteDetailLog("DIControl : 右:%d 左:%d 上:%d 下:%d Ａ:%d Ｂ:%d Ｃ:%d ａ:%d ｂ:%d ｃ:%d\n", m_nRight,
                 m_nLeft, m_nUp, m_nDown, m_anHold[0], m_anHold[1], m_anHold[2], m_anTrigger[0],
                 m_anTrigger[1], m_anTrigger[2]);
}

void DICONTROL::Play() {
  const int nCount = m_nButtonCount;
  for (int i = 0; i < nCount; ++i) {
    // A button held by the user ends the replay, and this frame keeps its live state.
    if (m_anHold[i]) {
      EndRecordPlay();
      return;
    }
  }
  const DIRecord* pRecord = m_pRecordBuffer->GetAt(m_nCursor++);
  if (pRecord) {
    m_wPosX = static_cast<WORD>(static_cast<uint32_t>(pRecord->nPosition) >> 16);
    m_wPosY = static_cast<WORD>(pRecord->nPosition & 0xFFFF);
    // Directions come from the record and are not worked out again from the position, so a stick
    // with another range replays them unchanged.
    m_nUp = (pRecord->nDirection & DIR_UP) != 0;
    m_nDown = (pRecord->nDirection & DIR_DOWN) != 0;
    m_nLeft = (pRecord->nDirection & DIR_LEFT) != 0;
    m_nRight = (pRecord->nDirection & DIR_RIGHT) != 0;
    for (int i = 0; i < nCount; ++i) {
      m_anHold[i] = Bit(pRecord->nHold, i);
      m_anTrigger[i] = Bit(pRecord->nTrigger, i);
      m_anReleased[i] = Bit(pRecord->nReleased, i);
    }
  }
  // The cursor has already moved on, so the replay ends in the same frame that used the last
  // record.
  if (m_nCursor >= m_pRecordBuffer->GetCount()) EndRecordPlay();
}

void DICONTROL::Record() {
  const int nCount = m_nButtonCount;
  int nDirection = (m_nUp ? DIR_UP : 0) | (m_nDown ? DIR_DOWN : 0) | (m_nLeft ? DIR_LEFT : 0) |
                   (m_nRight ? DIR_RIGHT : 0);
  // X fills the upper 16 bits and Y the lower: 255 and 127 pack into 0x00FF007F.
  int nPosition = static_cast<int>(static_cast<uint32_t>(m_wPosX) << 16 | m_wPosY);
  if (m_pRecordBuffer->Push(nPosition, nDirection, Mask(m_anHold, nCount), Mask(m_anTrigger, nCount),
                            Mask(m_anReleased, nCount)) < 0) {
    WriteErrorLog("DICONTROL::Update : 入力記録を追加できませんでした。記録を終了します。\n");
    // Recording is still flagged on, so the frames gathered before the failure are written to the
    // file.
    EndRecordPlay();
  }
}

void DICONTROL::ClearState() {
  m_wPosX = m_wPosY = 0;
  m_nUp = m_nDown = m_nLeft = m_nRight = 0;
  std::memset(m_anHold, 0, sizeof m_anHold);
  std::memset(m_anTrigger, 0, sizeof m_anTrigger);
  std::memset(m_anReleased, 0, sizeof m_anReleased);
}

// With no button marked as released, one that is already down gives no trigger until an Update has
// seen it up.
void DICONTROL::ResetTrigger() { std::memset(m_anReleased, 0, sizeof m_anReleased); }

int DICONTROL::StartRecord(const char* pszPath) {
  // Must come before the path is copied, since it clears the path after writing out an earlier
  // recording. The new file is created only when the recording ends.
  EndRecordPlay();
  if (!m_pRecordBuffer || !pszPath || pszPath[0] == '\0' || std::strlen(pszPath) >= sizeof m_szRecordPath) {
    WriteErrorLog("DICONTROL::StartRecord : 入力記録ファイル名が不正です。\n");
    return 0;
  }
  std::strcpy(m_szRecordPath, pszPath);
  m_nRecording = 1;
  return 1;
}

int DICONTROL::StartPlay(const char* pszPath) {
  EndRecordPlay();
  if (!m_pRecordBuffer || !pszPath) {
    WriteErrorLog("DICONTROL::StartPlay : 入力記録ファイル名が不正です。\n");
    return 0;
  }
  FILE* pFile = AnsiFileOpen(pszPath, "rb");
  if (!pFile) {
    WriteErrorLog("DICONTROL::StartPlay : 入力記録ファイル[%s]を開けませんでした。\n", pszPath);
    return 0;
  }
  unsigned char abyRecord[sizeof(DIRecord)];
  size_t nRead = 0;
  int nResult = 1;
  while ((nRead = std::fread(abyRecord, 1, sizeof abyRecord, pFile)) == sizeof abyRecord) {
    int32_t an[5];
    for (int k = 0; k < 5; ++k) an[k] = GetLE32(abyRecord + 4 * k);
    if (m_pRecordBuffer->Push(an[0], an[1], an[2], an[3], an[4]) < 0) {
      WriteErrorLog("DICONTROL::StartPlay : 入力記録を読み込むためのメモリが確保できませんでした。\n");
      nResult = 0;
      break;
    }
  }
  // After a clean end the last read returns 0 bytes; a remainder means the file was cut inside a
  // record. nResult is tested first because a failed Push leaves nRead at a full record and has
  // already been logged.
  if (nResult && (nRead != 0 || std::ferror(pFile))) {
    WriteErrorLog("DICONTROL::StartPlay : 入力記録ファイル[%s]が壊れています。\n", pszPath);
    nResult = 0;
  }
  std::fclose(pFile);
  if (!nResult) {
    m_pRecordBuffer->Clear();
    return 0;
  }
  // An empty file is a success that starts no replay.
  m_nPlaying = m_pRecordBuffer->GetCount() > 0;
  return 1;
}

int DICONTROL::WriteRecordFile() {
  FILE* pFile = AnsiFileOpen(m_szRecordPath, "wb");
  if (!pFile) {
    WriteErrorLog("DICONTROL::EndRecordPlay : 入力記録ファイル[%s]を作成できませんでした。\n", m_szRecordPath);
    return 0;
  }
  int nResult = 1;
  for (int i = 0; i < m_pRecordBuffer->GetCount() && nResult; ++i) {
    const DIRecord* pRecord = m_pRecordBuffer->GetAt(i);
    const int32_t an[5] = {pRecord->nPosition, pRecord->nDirection, pRecord->nHold, pRecord->nTrigger,
                           pRecord->nReleased};
    unsigned char abyRecord[sizeof(DIRecord)];
    for (int k = 0; k < 5; ++k) PutLE32(abyRecord + 4 * k, an[k]);
    nResult = std::fwrite(abyRecord, 1, sizeof abyRecord, pFile) == sizeof abyRecord;
  }
  // Buffered data may reach the disk only on closing, so a failed close counts as a failed write.
  if (std::fclose(pFile) != 0) nResult = 0;
  if (!nResult)
    WriteErrorLog("DICONTROL::EndRecordPlay : 入力記録ファイル[%s]に書き込めませんでした。\n", m_szRecordPath);
  return nResult;
}

// Writes before clearing, because the file is made from the buffer and the path. With the flags
// down a second call writes nothing, so the start methods and the destructor can call it freely.
int DICONTROL::EndRecordPlay() {
  if (m_nRecording) WriteRecordFile();
  if (m_pRecordBuffer) m_pRecordBuffer->Clear();
  m_szRecordPath[0] = '\0';
  m_nRecording = 0;
  m_nPlaying = 0;
  m_nCursor = 0;
  return 0;
}

void DICONTROL_Test_Reset() {
  // The destructor runs first and saves a pending recording. Building the new object in the same
  // storage keeps pointers to g_DIControl usable.
  g_DIControl.~DICONTROL();
  new (&g_DIControl) DICONTROL();
}
