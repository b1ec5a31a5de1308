#pragma once
// WAV files for the sound tests, written byte by byte, and a recording sound device.

#include <cstdint>
#include <string>

#include "../platform/winmm/MmioRiff.h"
#include "platform/testing.h"

inline std::string PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const std::string& samples) {
  return riff::Form("WAVE", riff::Chunk("fmt ", riff::Format(1, channels, rate, bits, false)) +
                                riff::Chunk("data", samples));
}

// Any handle serves: the sound device only needs one to be given.
inline HWND TestWindow() { return reinterpret_cast<HWND>(uintptr_t{1}); }

// Points DirectSoundCreate at a recorder for the life of the object.
class CRecordingSound {
 public:
  CRecordingSound() { DSoundTesting_SetRecorder(&m_recorder); }
  ~CRecordingSound() { DSoundTesting_Reset(); }
  CRecordingSound(const CRecordingSound&) = delete;
  CRecordingSound& operator=(const CRecordingSound&) = delete;

  // The plays, rewinds and stops, in order, without the loading calls.
  std::vector<CDSoundRecorder::SCall> Playback() const {
    std::vector<CDSoundRecorder::SCall> calls;
    for (const CDSoundRecorder::SCall& c : m_recorder.m_calls)
      if (c.eCall == CDSoundRecorder::CALL_PLAY || c.eCall == CDSoundRecorder::CALL_STOP ||
          c.eCall == CDSoundRecorder::CALL_SET_POSITION)
        calls.push_back(c);
    return calls;
  }
  // The voices that Play was called on, in order.
  std::vector<int> PlayedVoices() const {
    std::vector<int> voices;
    for (const CDSoundRecorder::SCall& c : m_recorder.m_calls)
      if (c.eCall == CDSoundRecorder::CALL_PLAY) voices.push_back(c.iVoice);
    return voices;
  }

  CDSoundRecorder m_recorder;
};
