/*
 * Creates the DirectSound device and offers test hooks that swap in a recorder or simulate a
 * missing sound device.
 */
#include "platform/dsound/DirectSound.h"

#include "platform/dsound/AudioDevice.h"
#include "platform/dsound/SoundDevice.h"
#include "platform/dsound/Testing.h"

namespace {
// Borrowed from the test; nothing here frees it. It is read when a device is created, so it must
// be set before that.
CDSoundRecorder* g_pRecorder = nullptr;
}

HRESULT DirectSoundCreate(LPCGUID pcGuidDevice, LPDIRECTSOUND* ppDS, LPUNKNOWN pUnkOuter) {
  if (!ppDS || pUnkOuter) return DSERR_INVALIDPARAM;
  *ppDS = nullptr;
  // Just the default device exists, so a request for a specific one counts as no driver.
  if (pcGuidDevice) return DSERR_NODRIVER;
  CSoundDevice* device = CSoundDevice::Create(g_pRecorder);
  if (!device) return DSERR_NODRIVER;
  *ppDS = device;
  return DS_OK;
}

void DSoundTesting_SetRecorder(CDSoundRecorder* pRecorder) { g_pRecorder = pRecorder; }

void DSoundTesting_SetNoDevice(bool noDevice) { AudioDevice_SetNoDevice(noDevice ? 1 : 0); }

int DSoundTesting_PlayingVoices() { return AudioDevice_CountPlaying(AUDIO_SOURCE_EFFECT); }

double DSoundTesting_MixedSeconds() { return AudioDevice_GetMixedSeconds(); }

void DSoundTesting_Reset() {
  g_pRecorder = nullptr;
  AudioDevice_SetNoDevice(0);
}
