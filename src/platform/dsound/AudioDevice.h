#pragma once
// The one OpenAL device and context of the process, shared by the sound effects and the music and
// movie sound tracks. Platform-internal: game code never sees OpenAL.
//
// The device opens on the first Acquire and closes at the last Release; while it is open, its
// context is current on every thread. Its sources come from two pools fixed at open time, so
// that effects with many voices can never take the sources the streams need. Every source is left unspatialised: relative to the listener, at its position,
// without distance attenuation, and multichannel data goes straight to the matching speakers.

#include <AL/al.h>
#include <AL/alc.h>

enum EAudioSourceUse {
  AUDIO_SOURCE_EFFECT,
  AUDIO_SOURCE_STREAM,
};

// How many sources each pool holds, as far as the context granted them.
struct AudioDeviceGrant {
  int iEffectSources;
  int iStreamSources;
};

// 1 when the device is open for this caller (opened now or already open), 0 when there is none.
int AudioDevice_Acquire();
void AudioDevice_Release();

AudioDeviceGrant AudioDevice_GetGrant();

// A fresh source from the pool, 0 when the pool is used up or the device is closed.
ALuint AudioDevice_AllocSource(EAudioSourceUse use);
// Stops the source, detaches its buffer and returns it to its pool.
void AudioDevice_FreeSource(ALuint source);

// 1 when multichannel buffers bypass panning. Without it a stereo buffer is panned like two
// speakers, so callers that want the channels as recorded can tell.
int AudioDevice_HasDirectChannels();

// Sources of the pool currently playing.
int AudioDevice_CountPlaying(EAudioSourceUse use);

// Seconds of sound the mixer has produced since the device opened, -1 when it cannot tell.
double AudioDevice_GetMixedSeconds();

// Test seam: while set, Acquire answers 0 as on a machine without a sound device.
void AudioDevice_SetNoDevice(int noDevice);
