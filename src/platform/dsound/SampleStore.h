#pragma once
// The memory of one sound buffer, shared by the buffer and its duplicates as DirectSound shares
// it: the bytes the game locks and writes, and the OpenAL buffer every voice plays.

#include <AL/al.h>

#include <memory>
#include <vector>

#include "platform/dsound/DirectSound.h"

class CDSoundRecorder;

class CSampleStore {
 public:
  // Zero-filled samples of the given format; with a recorder the store keeps its contents there
  // and never touches OpenAL. Null when memory or the OpenAL buffer cannot be had.
  static std::shared_ptr<CSampleStore> Create(const DSBUFFERDESC& desc, CDSoundRecorder* pRecorder);
  ~CSampleStore();
  CSampleStore(const CSampleStore&) = delete;
  CSampleStore& operator=(const CSampleStore&) = delete;

  const WAVEFORMATEX& Format() const { return m_format; }
  DWORD Size() const { return m_dwSize; }
  int RecordIndex() const { return m_iRecord; }

  // Voices playing this store; each is attached as it is made.
  void Attach(ALuint source);
  void Detach(ALuint source);

  HRESULT Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
               LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD dwFlags);
  HRESULT Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2, DWORD dwAudioBytes2);
  void MarkLost() { m_bLost = true; }
  void Restore() { m_bLost = false; }

 private:
  CSampleStore() = default;
  // Hands the bytes to OpenAL. A buffer cannot change under a source, so every voice is detached
  // and attached again, keeping where it was and whether it played.
  HRESULT Upload();

  WAVEFORMATEX m_format{};
  DWORD m_dwSize = 0;
  std::unique_ptr<BYTE[]> m_pBytes;
  ALuint m_alBuffer = 0;
  std::vector<ALuint> m_sources;
  CDSoundRecorder* m_pRecorder = nullptr;
  int m_iRecord = -1;
  bool m_bLost = false;
  bool m_bLocked = false;
  LPVOID m_pLock1 = nullptr;
  DWORD m_dwLock1 = 0;
  DWORD m_dwLock2 = 0;
};
