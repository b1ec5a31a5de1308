/*
 * Routes a voice's memory calls to the sample store it shares with its duplicates, and its
 * playback calls to an OpenAL source of its own. Each interface method logs its call before
 * checking anything, so a recorder also sees calls that are then refused. With source 0 the
 * playback methods still check their arguments but leave OpenAL alone and report success.
 * Position, looping and play state belong to the voice, while a lost mark belongs to the store and
 * so touches every voice on it.
 */
#include "platform/dsound/SoundBuffer.h"

#include "platform/dsound/AudioDevice.h"
#include "platform/dsound/SampleStore.h"
#include "platform/dsound/SoundDevice.h"
#include "platform/dsound/Testing.h"

CSoundBuffer::CSoundBuffer(CSoundDevice* pDevice, std::shared_ptr<CSampleStore> pStore,
                           ALuint source, CDSoundRecorder* pRecorder)
    : m_pDevice(pDevice), m_pStore(std::move(pStore)), m_source(source), m_pRecorder(pRecorder) {
  m_pDevice->AddRef();
  m_pStore->Attach(m_source);
  if (m_pRecorder) {
    // The voice's number is the index of the entry pushed next, so the size is read first. Entries
    // are marked released and stay in place, which keeps later numbers valid.
    m_iVoice = static_cast<int>(m_pRecorder->m_voices.size());
    m_pRecorder->m_voices.push_back(CDSoundRecorder::SVoice{m_pStore->RecordIndex(), false});
  }
}

CSoundBuffer::~CSoundBuffer() {
  if (m_pRecorder) m_pRecorder->m_voices[m_iVoice].bReleased = true;
  if (m_source) {
    // Detached before it is freed, so the store keeps no source name that this voice has given up.
    m_pStore->Detach(m_source);
    AudioDevice_FreeSource(m_source);
  }
  // The samples and their OpenAL buffer go with the last voice, before the device may close.
  m_pStore.reset();
  // Last, because this may drop the final reference and destroy the device.
  m_pDevice->Release();
}

void CSoundBuffer::Record(int call, DWORD arg) {
  if (m_pRecorder)
    m_pRecorder->m_calls.push_back(
        CDSoundRecorder::SCall{m_iVoice, static_cast<CDSoundRecorder::ECall>(call), arg});
}

HRESULT CSoundBuffer::Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1,
                           LPDWORD pdwAudioBytes1, LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2,
                           DWORD dwFlags) {
  Record(CDSoundRecorder::CALL_LOCK, 0);
  // Each injected loss uses up one count. The mark lands on the shared store and stays until
  // Restore is called.
  if (m_pRecorder && m_pRecorder->m_iLostLocks > 0) {
    --m_pRecorder->m_iLostLocks;
    m_pStore->MarkLost();
  }
  return m_pStore->Lock(dwOffset, dwBytes, ppvAudioPtr1, pdwAudioBytes1, ppvAudioPtr2,
                        pdwAudioBytes2, dwFlags);
}

HRESULT CSoundBuffer::Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2,
                             DWORD dwAudioBytes2) {
  Record(CDSoundRecorder::CALL_UNLOCK, 0);
  return m_pStore->Unlock(pvAudioPtr1, dwAudioBytes1, pvAudioPtr2, dwAudioBytes2);
}

HRESULT CSoundBuffer::Restore() {
  Record(CDSoundRecorder::CALL_RESTORE, 0);
  m_pStore->Restore();
  return DS_OK;
}

HRESULT CSoundBuffer::Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags) {
  Record(CDSoundRecorder::CALL_PLAY, dwFlags);
  if (dwReserved1 != 0 || dwPriority != 0 || (dwFlags & ~DSBPLAY_LOOPING)) return DSERR_INVALIDPARAM;
  if (!m_source) return DS_OK;
  alSourcei(m_source, AL_LOOPING, (dwFlags & DSBPLAY_LOOPING) ? AL_TRUE : AL_FALSE);
  // Play on a playing buffer only changes its looping; it does not restart.
  ALint state = AL_INITIAL;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(m_source);
  return DS_OK;
}

HRESULT CSoundBuffer::Stop() {
  Record(CDSoundRecorder::CALL_STOP, 0);
  if (!m_source) return DS_OK;
  ALint state = AL_INITIAL;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  // Only a playing source is paused. One that ran to its end stays stopped, and OpenAL plays it
  // from the beginning next time unless an offset is set.
  if (state == AL_PLAYING) alSourcePause(m_source);
  return DS_OK;
}

HRESULT CSoundBuffer::SetCurrentPosition(DWORD dwNewPosition) {
  Record(CDSoundRecorder::CALL_SET_POSITION, dwNewPosition);
  // Positions are bytes, and the size itself is already out of range. OpenAL counts sample frames,
  // so the division rounds down: byte 4002 of 16-bit stereo, with blocks of 4, becomes frame 1000.
  if (dwNewPosition >= m_pStore->Size()) return DSERR_INVALIDPARAM;
  if (!m_source) return DS_OK;
  // Stopped and fresh sources keep the offset for their next play.
  alSourcei(m_source, AL_SAMPLE_OFFSET,
            static_cast<ALint>(dwNewPosition / m_pStore->Format().nBlockAlign));
  return DS_OK;
}
