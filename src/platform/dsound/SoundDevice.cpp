/*
 * Checks what the game asks for and turns it into voices, each a store of samples paired with an
 * OpenAL source, or with source 0 when recording. SetCooperativeLevel has to succeed before
 * CreateSoundBuffer will make anything. A duplicate takes a new source but the original's store,
 * so no samples are copied. Both creation methods clear the result pointer before their other
 * checks and give back what they took when a later step fails.
 */
#include "platform/dsound/SoundDevice.h"

#include <new>

#include "platform/dsound/AudioDevice.h"
#include "platform/dsound/SampleStore.h"
#include "platform/dsound/SoundBuffer.h"
#include "platform/dsound/Testing.h"

namespace {

// The frequency range DirectSound accepts for secondary buffers.
constexpr DWORD kMinFrequency = 100;
constexpr DWORD kMaxFrequency = 200000;

bool IsPlayableFormat(const WAVEFORMATEX& f) {
  if (f.wFormatTag != WAVE_FORMAT_PCM) return false;
  if (f.nChannels != 1 && f.nChannels != 2) return false;
  if (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) return false;
  if (f.nSamplesPerSec < kMinFrequency || f.nSamplesPerSec > kMaxFrequency) return false;
  // The derived fields must agree with the basic ones: 44100 Hz 16-bit stereo needs a block of 4
  // and 176400 bytes per second. At the highest rate the product is 800000, far below overflow.
  return f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 &&
         f.nAvgBytesPerSec == f.nSamplesPerSec * f.nBlockAlign;
}

}  // namespace

CSoundDevice* CSoundDevice::Create(CDSoundRecorder* pRecorder) {
  // The hold on the audio device is taken before the object exists. The destructor gives it back,
  // or the line after the allocation does when that fails.
  if (!pRecorder && !AudioDevice_Acquire()) return nullptr;
  CSoundDevice* device = new (std::nothrow) CSoundDevice(pRecorder);
  if (!device && !pRecorder) AudioDevice_Release();
  return device;
}

CSoundDevice::~CSoundDevice() {
  if (!m_pRecorder) AudioDevice_Release();
}

HRESULT CSoundDevice::GetCaps(LPDSCAPS pDSCaps) {
  if (!pDSCaps || pDSCaps->dwSize != sizeof(DSCAPS)) return DSERR_INVALIDPARAM;
  DWORD statics = 0;
  DWORD streams = 0;
  if (m_pRecorder) {
    statics = m_pRecorder->m_dwStaticVoices;
    streams = m_pRecorder->m_dwStreamingVoices;
  } else {
    const AudioDeviceGrant grant = AudioDevice_GetGrant();
    statics = static_cast<DWORD>(grant.iEffectSources);
    streams = static_cast<DWORD>(grant.iStreamSources);
  }
  pDSCaps->dwFlags = 0;
  pDSCaps->dwMaxHwMixingStaticBuffers = statics;
  pDSCaps->dwMaxHwMixingStreamingBuffers = streams;
  pDSCaps->dwMaxHwMixingAllBuffers = statics + streams;
  return DS_OK;
}

HRESULT CSoundDevice::SetCooperativeLevel(HWND hwnd, DWORD dwLevel) {
  if (!hwnd || dwLevel != DSSCL_NORMAL) return DSERR_INVALIDPARAM;
  m_dwLevel = dwLevel;
  return DS_OK;
}

HRESULT CSoundDevice::CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc,
                                        LPDIRECTSOUNDBUFFER* ppDSBuffer, LPUNKNOWN pUnkOuter) {
  if (!ppDSBuffer) return DSERR_INVALIDPARAM;
  *ppDSBuffer = nullptr;
  // Aggregation is refused, position notification is the one flag let through, and both size
  // limits are themselves allowed.
  if (!pcDSBufferDesc || pUnkOuter || pcDSBufferDesc->dwSize != sizeof(DSBUFFERDESC) ||
      (pcDSBufferDesc->dwFlags & ~DSBCAPS_CTRLPOSITIONNOTIFY) || !pcDSBufferDesc->lpwfxFormat ||
      pcDSBufferDesc->dwBufferBytes < DSBSIZE_MIN || pcDSBufferDesc->dwBufferBytes > DSBSIZE_MAX)
    return DSERR_INVALIDPARAM;
  if (!IsPlayableFormat(*pcDSBufferDesc->lpwfxFormat)) return DSERR_BADFORMAT;
  // Level 0 means no cooperative level has been accepted yet. A bad format is reported ahead of
  // this.
  if (m_dwLevel == 0) return DSERR_PRIOLEVELNEEDED;
  if (m_pRecorder && m_pRecorder->m_bFailCreate) return DSERR_OUTOFMEMORY;

  std::shared_ptr<CSampleStore> store = CSampleStore::Create(*pcDSBufferDesc, m_pRecorder);
  if (!store) return DSERR_OUTOFMEMORY;
  ALuint source = 0;
  // A recording device skips the allocation and keeps source 0. When no source is left, the new
  // store is destroyed on return.
  if (!m_pRecorder && !(source = AudioDevice_AllocSource(AUDIO_SOURCE_EFFECT)))
    return DSERR_ALLOCATED;
  CSoundBuffer* buffer = new (std::nothrow) CSoundBuffer(this, std::move(store), source, m_pRecorder);
  if (!buffer) {
    // No voice was made to own the source, so it is freed here; otherwise the voice's destructor
    // does it.
    if (source) AudioDevice_FreeSource(source);
    return DSERR_OUTOFMEMORY;
  }
  *ppDSBuffer = buffer;
  return DS_OK;
}

HRESULT CSoundDevice::DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER pDSBufferOriginal,
                                           LPDIRECTSOUNDBUFFER* ppDSBufferDuplicate) {
  if (!ppDSBufferDuplicate) return DSERR_INVALIDPARAM;
  *ppDSBufferDuplicate = nullptr;
  // The cast gives null both for a null pointer and for a buffer of another class. A buffer of
  // another device is refused as well.
  CSoundBuffer* original = dynamic_cast<CSoundBuffer*>(pDSBufferOriginal);
  if (!original || original->Device() != this) return DSERR_INVALIDPARAM;
  // A count of 0 refuses and -1 never runs out. It drops only after a success, so with 2 left two
  // duplicates are made and the third gets DSERR_ALLOCATED.
  if (m_pRecorder && m_pRecorder->m_iDuplicatesLeft == 0) return DSERR_ALLOCATED;
  ALuint source = 0;
  if (!m_pRecorder && !(source = AudioDevice_AllocSource(AUDIO_SOURCE_EFFECT)))
    return DSERR_ALLOCATED;
  CSoundBuffer* duplicate = new (std::nothrow) CSoundBuffer(this, original->Store(), source, m_pRecorder);
  if (!duplicate) {
    if (source) AudioDevice_FreeSource(source);
    return DSERR_OUTOFMEMORY;
  }
  if (m_pRecorder && m_pRecorder->m_iDuplicatesLeft > 0) --m_pRecorder->m_iDuplicatesLeft;
  *ppDSBufferDuplicate = duplicate;
  return DS_OK;
}
