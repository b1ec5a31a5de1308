#pragma once
// One voice: an OpenAL source playing the shared samples of its buffer. Stop keeps the position,
// as DirectSound does, so the source is paused rather than stopped.

#include <AL/al.h>

#include <memory>

#include "platform/com/Unknown.h"
#include "platform/dsound/DirectSound.h"

class CSampleStore;
class CSoundDevice;
class CDSoundRecorder;

class CSoundBuffer : public CUnknownImpl<IDirectSoundBuffer> {
 public:
  // Takes a reference on the device; source is 0 on a recording device.
  CSoundBuffer(CSoundDevice* pDevice, std::shared_ptr<CSampleStore> pStore, ALuint source,
               CDSoundRecorder* pRecorder);

  CSoundDevice* Device() const { return m_pDevice; }
  const std::shared_ptr<CSampleStore>& Store() const { return m_pStore; }

  HRESULT Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
               LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD dwFlags) override;
  HRESULT Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2,
                 DWORD dwAudioBytes2) override;
  HRESULT Restore() override;
  HRESULT Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags) override;
  HRESULT Stop() override;
  HRESULT SetCurrentPosition(DWORD dwNewPosition) override;

 protected:
  ~CSoundBuffer() override;

 private:
  void Record(int call, DWORD arg);

  CSoundDevice* m_pDevice;
  std::shared_ptr<CSampleStore> m_pStore;
  ALuint m_source;
  CDSoundRecorder* m_pRecorder;
  int m_iVoice = -1;
};
