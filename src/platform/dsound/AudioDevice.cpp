/*
 * Shares one OpenAL device and context among counted users and lends out sources from two limited
 * pools. The first successful acquire opens the device and fixes the pool sizes; the last release
 * deletes the sources still lent and closes it. The state lives in one process-wide record, and
 * the public functions take its mutex before touching it. The helpers above them rely on that lock
 * already being held and must not take it again.
 */
#include "platform/dsound/AudioDevice.h"

#include <AL/alext.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// 128 effects of up to eight voices each, and the music and movie sound tracks.
constexpr int kEffectSourcesWanted = 128 * 8;
// Taken from the total before the effects get theirs.
constexpr int kStreamSourcesWanted = 16;

struct SAllocated {
  ALuint source;
  EAudioSourceUse use;
};

// pContext is null exactly while the device is closed, and grant is then zero for both pools.
struct SAudioDevice {
  std::mutex mutex;
  int iUsers = 0;
  int iNoDevice = 0;
  ALCdevice* pDevice = nullptr;
  ALCcontext* pContext = nullptr;
  AudioDeviceGrant grant{0, 0};
  int iDirectChannels = 0;
  std::vector<SAllocated> allocated;
};

// A local static is built on first use, so callers in other files' static initialisers find it
// ready.
SAudioDevice& State() {
  static SAudioDevice s_device;
  return s_device;
}

int PoolSize(const SAudioDevice& d, EAudioSourceUse use) {
  return use == AUDIO_SOURCE_EFFECT ? d.grant.iEffectSources : d.grant.iStreamSources;
}

// Counted from the list itself, so there is no separate counter to keep in step.
int InUse(const SAudioDevice& d, EAudioSourceUse use) {
  return static_cast<int>(std::count_if(d.allocated.begin(), d.allocated.end(),
                                        [use](const SAllocated& a) { return a.use == use; }));
}

// Returns 1 with device, context and grant set, or 0 with both pointers null again, so a later
// acquire can retry.
int Open(SAudioDevice& d) {
  d.pDevice = alcOpenDevice(nullptr);
  if (!d.pDevice) return 0;
  // The attribute list consists of name and value pairs and must end with 0.
  const ALCint attributes[] = {ALC_MONO_SOURCES, kEffectSourcesWanted, ALC_STEREO_SOURCES,
                               kStreamSourcesWanted, 0};
  d.pContext = alcCreateContext(d.pDevice, attributes);
  if (!d.pContext || !alcMakeContextCurrent(d.pContext)) {
    if (d.pContext) alcDestroyContext(d.pContext);
    alcCloseDevice(d.pDevice);
    d.pContext = nullptr;
    d.pDevice = nullptr;
    return 0;
  }
  // The split between mono and stereo sources is only a hint to the mixer: what counts is the
  // total, which the streams get their share of first.
  ALCint mono = 0;
  ALCint stereo = 0;
  alcGetIntegerv(d.pDevice, ALC_MONO_SOURCES, 1, &mono);
  alcGetIntegerv(d.pDevice, ALC_STEREO_SOURCES, 1, &stereo);
  const int total = std::max(0, mono) + std::max(0, stereo);
  // With 255 mono and 1 stereo granted, the total is 256: streams get 16 and effects 240. With a
  // total of 10, streams get all 10 and effects none.
  d.grant.iStreamSources = std::min(kStreamSourcesWanted, total);
  d.grant.iEffectSources = total - d.grant.iStreamSources;
  d.iDirectChannels = alIsExtensionPresent("AL_SOFT_direct_channels") ? 1 : 0;
  return 1;
}

void Close(SAudioDevice& d) {
  // Sources must be deleted while their context is still current; the context is then detached
  // before it is destroyed.
  for (const SAllocated& a : d.allocated) alDeleteSources(1, &a.source);
  d.allocated.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(d.pContext);
  alcCloseDevice(d.pDevice);
  d.pContext = nullptr;
  d.pDevice = nullptr;
  d.grant = AudioDeviceGrant{0, 0};
  d.iDirectChannels = 0;
}

}  // namespace

int AudioDevice_Acquire() {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  // The switch also refuses callers while the device is open, but leaves existing users alone.
  if (d.iNoDevice) return 0;
  if (d.iUsers == 0 && !Open(d)) return 0;
  // Counted on success only: a caller that got 0 must not release, or it would take away another
  // user's hold.
  ++d.iUsers;
  return 1;
}

void AudioDevice_Release() {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  if (d.iUsers == 0) return;
  if (--d.iUsers == 0) Close(d);
}

AudioDeviceGrant AudioDevice_GetGrant() {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  return d.grant;
}

ALuint AudioDevice_AllocSource(EAudioSourceUse use) {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  if (!d.pContext || InUse(d, use) >= PoolSize(d, use)) return 0;
  // OpenAL keeps an error until it is read, so an old one is cleared first or it would be blamed
  // on alGenSources.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Relative to the listener at zero distance and without rolloff, the source plays the same
  // wherever the listener is.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  if (d.iDirectChannels) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  d.allocated.push_back(SAllocated{source, use});
  return source;
}

void AudioDevice_FreeSource(ALuint source) {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  auto it = std::find_if(d.allocated.begin(), d.allocated.end(),
                         [source](const SAllocated& a) { return a.source == source; });
  // Unknown names, including 0 and sources already deleted by Close, are ignored.
  if (it == d.allocated.end()) return;
  // OpenAL refuses to change the buffer of a playing source, so the stop must come first.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  d.allocated.erase(it);
}

int AudioDevice_HasDirectChannels() {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  return d.iDirectChannels;
}

int AudioDevice_CountPlaying(EAudioSourceUse use) {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  int playing = 0;
  for (const SAllocated& a : d.allocated) {
    if (a.use != use) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(a.source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) ++playing;
  }
  return playing;
}

void AudioDevice_SetNoDevice(int noDevice) {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.iNoDevice = noDevice;
}

double AudioDevice_GetMixedSeconds() {
  SAudioDevice& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  // The mixer's clock is an extension; without it the answer is -1 rather than an estimate.
  if (!d.pDevice || !alcIsExtensionPresent(d.pDevice, "ALC_SOFT_device_clock")) return -1.0;
  auto getInteger64 = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(d.pDevice, "alcGetInteger64vSOFT"));
  if (!getInteger64) return -1.0;
  ALCint64SOFT nanoseconds = 0;
  getInteger64(d.pDevice, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
  // The clock counts nanoseconds: 2500000000 gives 2.5.
  return double(nanoseconds) / 1e9;
}
