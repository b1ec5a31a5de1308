#pragma once

#include <memory>

#include "foundation/CGString.h"
#include "platform/DSound.h"

// One effect loaded from a RIFF WAVE file: a sound buffer and duplicates of it as extra voices,
// used in turn so that the effect can overlap itself. The samples live only in the buffer.
class CDSoundWave {
 public:
  // The most voices one effect may have. The count comes from a resource list: a larger one is
  // refused before an array and a duplicate per voice are made for it.
  static constexpr int kMaxVoices = 64;

  CDSoundWave();
  ~CDSoundWave();
  CDSoundWave(const CDSoundWave&) = delete;
  CDSoundWave& operator=(const CDSoundWave&) = delete;

  // The device the buffers are made from; not owned.
  void SetDevice(IDirectSound* pDevice);
  int Load(const char* file, int voices);
  void Release();
  int Play(int loop);
  int Stop();

  int IsEmpty() const { return m_pVoices == nullptr ? 1 : 0; }
  int GetVoiceCount() const { return m_nVoiceCount; }

 private:
  // The format chunk and the whole "data" chunk of the file.
  static int ReadFile(const char* file, WAVEFORMATEX* pFormat, std::unique_ptr<BYTE[]>* pData,
                      DWORD* pSize);
  int FillFirstVoice(const BYTE* data, DWORD size);

  IDirectSound* m_pDevice;
  std::unique_ptr<LPDIRECTSOUNDBUFFER[]> m_pVoices;
  int m_nVoiceCount;
  int m_nVoicePos;
  CGString m_strFileName;
};
