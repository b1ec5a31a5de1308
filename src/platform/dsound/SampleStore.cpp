/*
 * Holds the sample bytes of a sound and mirrors them in one OpenAL buffer that several sources can
 * play. A caller fills the bytes between Lock and Unlock, and Unlock then uploads the whole block.
 * Attach and Detach maintain the list of sources that Upload must take off the buffer and put
 * back. With a recorder, the bytes go into its record instead and no OpenAL buffer is made.
 */
#include "platform/dsound/SampleStore.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/dsound/AudioDevice.h"
#include "platform/dsound/Testing.h"

std::shared_ptr<CSampleStore> CSampleStore::Create(const DSBUFFERDESC& desc,
                                                   CDSoundRecorder* pRecorder) {
  std::shared_ptr<CSampleStore> store(new (std::nothrow) CSampleStore());
  if (!store) return nullptr;
  store->m_format = *desc.lpwfxFormat;
  store->m_dwSize = desc.dwBufferBytes;
  // The parentheses zero the bytes, so the first upload below has defined contents.
  store->m_pBytes.reset(new (std::nothrow) BYTE[desc.dwBufferBytes]());
  if (!store->m_pBytes) return nullptr;
  store->m_pRecorder = pRecorder;
  if (pRecorder) {
    // An index is kept rather than a pointer, because the vector may move its elements when it
    // grows.
    store->m_iRecord = static_cast<int>(pRecorder->m_samples.size());
    // The caller's format block may not outlive the call: the record keeps its copy instead.
    DSBUFFERDESC kept = desc;
    kept.lpwfxFormat = nullptr;
    pRecorder->m_samples.push_back(CDSoundRecorder::SSamples{
        kept, store->m_format, std::vector<BYTE>(desc.dwBufferBytes, 0)});
    return store;
  }
  alGetError();
  alGenBuffers(1, &store->m_alBuffer);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  // If this fails, dropping the store deletes the buffer just made.
  if (FAILED(store->Upload())) return nullptr;
  return store;
}

// The sources must be detached by now, since OpenAL does not delete a buffer that is still
// attached to one.
CSampleStore::~CSampleStore() {
  if (m_alBuffer) alDeleteBuffers(1, &m_alBuffer);
}

void CSampleStore::Attach(ALuint source) {
  if (!source) return;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(m_alBuffer));
  m_sources.push_back(source);
}

void CSampleStore::Detach(ALuint source) {
  auto it = std::find(m_sources.begin(), m_sources.end(), source);
  if (it == m_sources.end()) return;
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  m_sources.erase(it);
}

HRESULT CSampleStore::Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1,
                           LPDWORD pdwAudioBytes1, LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2,
                           DWORD dwFlags) {
  if (!ppvAudioPtr1 || !pdwAudioBytes1 || (dwFlags & ~DSBLOCK_ENTIREBUFFER)) return DSERR_INVALIDPARAM;
  // The flag replaces the length but not the offset, so a whole-buffer lock at a nonzero offset
  // still wraps.
  if (dwFlags & DSBLOCK_ENTIREBUFFER) dwBytes = m_dwSize;
  if (dwOffset >= m_dwSize || dwBytes == 0 || dwBytes > m_dwSize) return DSERR_INVALIDPARAM;
  // A range past the end continues at the start: in 1000 bytes, offset 800 with length 500 gives
  // 200 bytes at 800 and 300 at 0.
  const DWORD first = std::min(dwBytes, m_dwSize - dwOffset);
  const DWORD second = dwBytes - first;
  if (second && (!ppvAudioPtr2 || !pdwAudioBytes2)) return DSERR_INVALIDPARAM;
  if (m_bLost) return DSERR_BUFFERLOST;
  if (m_bLocked) return DSERR_INVALIDCALL;
  m_bLocked = true;
  m_pLock1 = m_pBytes.get() + dwOffset;
  m_dwLock1 = first;
  m_dwLock2 = second;
  *ppvAudioPtr1 = m_pLock1;
  *pdwAudioBytes1 = first;
  if (ppvAudioPtr2) *ppvAudioPtr2 = second ? m_pBytes.get() : nullptr;
  if (pdwAudioBytes2) *pdwAudioBytes2 = second;
  return DS_OK;
}

HRESULT CSampleStore::Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2,
                             DWORD dwAudioBytes2) {
  if (!m_bLocked) return DSERR_INVALIDCALL;
  // The pointers must be those Lock returned, and the counts may be smaller. A mismatch leaves the
  // lock in force, so the caller can try again.
  if (pvAudioPtr1 != m_pLock1 || dwAudioBytes1 > m_dwLock1) return DSERR_INVALIDPARAM;
  if (pvAudioPtr2 && (pvAudioPtr2 != m_pBytes.get() || dwAudioBytes2 > m_dwLock2))
    return DSERR_INVALIDPARAM;
  // Cleared before the upload, so the buffer is unlocked even when the upload fails.
  m_bLocked = false;
  if (!m_pRecorder) return Upload();
  std::vector<BYTE>& data = m_pRecorder->m_samples[m_iRecord].data;
  std::memcpy(data.data(), m_pBytes.get(), m_dwSize);
  return DS_OK;
}

// Replaces the contents of the OpenAL buffer while preserving what its sources were doing. The
// format's nBlockAlign must not be zero, since it divides the size.
HRESULT CSampleStore::Upload() {
  const WORD channels = m_format.nChannels;
  const WORD bytesPerSample = m_format.wBitsPerSample / 8;
  // Rounding down drops an incomplete last frame: 1001 bytes at 4 per frame give 250 frames, and
  // 1000 bytes are uploaded.
  const DWORD frames = m_dwSize / m_format.nBlockAlign;

  // DirectSound plays a mono buffer at full level on both speakers; OpenAL pans it down by
  // several decibels. Doubling the channel keeps the level when stereo bypasses panning.
  const bool widen = channels == 1 && AudioDevice_HasDirectChannels();
  const bool stereo = channels == 2 || widen;
  const ALenum format = bytesPerSample == 1 ? (stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8)
                                            : (stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
  std::unique_ptr<BYTE[]> widened;
  const BYTE* data = m_pBytes.get();
  DWORD bytes = frames * m_format.nBlockAlign;
  if (widen) {
    widened.reset(new (std::nothrow) BYTE[static_cast<size_t>(bytes) * 2]);
    // Returning here is still harmless to playback, as no source has been touched yet.
    if (!widened) return DSERR_OUTOFMEMORY;
    for (DWORD f = 0; f < frames; ++f) {
      const BYTE* sample = data + f * bytesPerSample;
      // Each sample is written twice side by side: with 2 bytes per sample, frame 3 is read at
      // byte 6 and written at 12 and 14.
      std::memcpy(&widened[f * 2 * bytesPerSample], sample, bytesPerSample);
      std::memcpy(&widened[(f * 2 + 1) * bytesPerSample], sample, bytesPerSample);
    }
    data = widened.get();
    bytes *= 2;
  }

  struct SKept {
    ALint state;
    ALint offset;
  };
  std::vector<SKept> kept;
  // OpenAL rejects new data for a buffer attached to a source, so the sources are detached first.
  // State and offset are read before the stop, which would reset them.
  for (ALuint source : m_sources) {
    SKept k{AL_INITIAL, 0};
    alGetSourcei(source, AL_SOURCE_STATE, &k.state);
    // The offset counts sample frames, so it stays valid when mono data has been widened.
    alGetSourcei(source, AL_SAMPLE_OFFSET, &k.offset);
    kept.push_back(k);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
  }
  alGetError();
  alBufferData(m_alBuffer, format, data, static_cast<ALsizei>(bytes),
               static_cast<ALsizei>(m_format.nSamplesPerSec));
  // The result is taken before the sources are restored, so their calls cannot affect it, and they
  // are reattached even after a failure.
  const HRESULT result = alGetError() == AL_NO_ERROR ? DS_OK : DSERR_GENERIC;
  for (size_t i = 0; i < m_sources.size(); ++i) {
    alSourcei(m_sources[i], AL_BUFFER, static_cast<ALint>(m_alBuffer));
    // Sources that were idle just get the buffer back and will start from the beginning.
    if (kept[i].state != AL_PLAYING && kept[i].state != AL_PAUSED) continue;
    // A stopped source takes the offset when it next plays.
    alSourcei(m_sources[i], AL_SAMPLE_OFFSET, kept[i].offset);
    // Playing comes after the offset is set, so the sound continues where it was; a paused source
    // stays silent.
    if (kept[i].state == AL_PLAYING) alSourcePlay(m_sources[i]);
  }
  return result;
}
