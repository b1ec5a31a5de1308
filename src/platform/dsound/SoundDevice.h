#pragma once
// The DirectSound device: holds the shared audio device open while it or any of its buffers
// lives, or records what the game does when a test has set a recorder.

#include "platform/com/Unknown.h"
#include "platform/dsound/DirectSound.h"

class CDSoundRecorder;

class CSoundDevice : public CUnknownImpl<IDirectSound> {
 public:
  // Null without a sound device (or a recorder to stand in for one).
  static CSoundDevice* Create(CDSoundRecorder* pRecorder);

  HRESULT GetCaps(LPDSCAPS pDSCaps) override;
  HRESULT SetCooperativeLevel(HWND hwnd, DWORD dwLevel) override;
  HRESULT CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc, LPDIRECTSOUNDBUFFER* ppDSBuffer,
                            LPUNKNOWN pUnkOuter) override;
  HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER pDSBufferOriginal,
                               LPDIRECTSOUNDBUFFER* ppDSBufferDuplicate) override;

 protected:
  ~CSoundDevice() override;

 private:
  explicit CSoundDevice(CDSoundRecorder* pRecorder) : m_pRecorder(pRecorder) {}

  CDSoundRecorder* m_pRecorder;
  DWORD m_dwLevel = 0;
};
