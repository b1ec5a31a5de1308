#pragma once
// Test seams of the DirectSound stand-in: a device without sound hardware, a recording device
// that plays nothing but keeps every call the game made on its buffers, and a look at how many
// effect voices are sounding on the real device.

#include <vector>

#include "platform/dsound/DirectSound.h"

// What a recording device saw. Voices are numbered in the order they were made, duplicates
// included; a voice's samples are shared with the buffer it was duplicated from.
class CDSoundRecorder {
 public:
  enum ECall {
    CALL_LOCK,
    CALL_UNLOCK,
    CALL_RESTORE,
    CALL_SET_POSITION,
    CALL_STOP,
    CALL_PLAY,
  };
  struct SCall {
    int iVoice;
    ECall eCall;
    DWORD dwArg;  // the position of SetCurrentPosition, the flags of Play, else 0
  };
  struct SVoice {
    int iSamples;  // index into m_samples
    bool bReleased;
  };
  struct SSamples {
    DSBUFFERDESC desc;  // without its format pointer
    WAVEFORMATEX format;
    std::vector<BYTE> data;  // the contents after the last Unlock
  };

  // Calls, in order; creation, duplication and release show in m_voices instead.
  std::vector<SCall> m_calls;
  std::vector<SVoice> m_voices;
  std::vector<SSamples> m_samples;

  // Failure injection: the number of duplicates that still succeed (-1: all), how many Lock calls
  // answer DSERR_BUFFERLOST, whether CreateSoundBuffer refuses.
  int m_iDuplicatesLeft = -1;
  int m_iLostLocks = 0;
  bool m_bFailCreate = false;

  // The capacity GetCaps reports.
  DWORD m_dwStaticVoices = 1024;
  DWORD m_dwStreamingVoices = 16;

  int LiveVoices() const {
    int live = 0;
    for (const SVoice& v : m_voices)
      if (!v.bReleased) ++live;
    return live;
  }
};

// While a recorder is set, DirectSoundCreate makes recording devices instead of opening the sound
// device. Null goes back to the real device.
void DSoundTesting_SetRecorder(CDSoundRecorder* pRecorder);
// While set, DirectSoundCreate fails as on a machine without a sound device.
void DSoundTesting_SetNoDevice(bool noDevice);
// Effect voices of the real device that are playing now.
int DSoundTesting_PlayingVoices();
// The real device's mixer clock: seconds of sound mixed since it opened, -1 when it cannot tell.
double DSoundTesting_MixedSeconds();
// Back to the real device, no recorder.
void DSoundTesting_Reset();
