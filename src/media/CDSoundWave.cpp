/*
 * Reads a PCM wave file into one DirectSound buffer and duplicates it, so that an effect can
 * overlap itself. Duplicates share the sound memory of the first voice, which is why only that one
 * is filled. Play then uses the voices in rotation. SetDevice must come before Load, and the
 * device is only borrowed here, never released.
 */
#include "media/CDSoundWave.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/CRT.h"
#include "platform/WinMM.h"

namespace {

// The size of the named file; -1 for anything but a regular file.
long long FileSize(const char* file) {
  struct stat info;
  if (stat(AnsiPathToHost(file).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return info.st_size;
}

// Block alignment and byte rate must fit their fields: bits x channels / 8 in 16 bits, and that
// times the sample rate in 32.
bool IsDescribable(const WAVEFORMATEX& format) {
  // 16 bits with 2 channels give a block of 4 bytes, and at 44100 samples per second 176400 bytes
  // per second. The rate is computed in 64 bits because the product can exceed 32.
  const uint32_t blockAlign = uint32_t{format.wBitsPerSample} * format.nChannels / 8;
  return blockAlign <= 0xFFFF && uint64_t{blockAlign} * format.nSamplesPerSec <= 0xFFFFFFFF;
}

}  // namespace

CDSoundWave::CDSoundWave() : m_pDevice(nullptr), m_nVoiceCount(0), m_nVoicePos(0) {}

CDSoundWave::~CDSoundWave() { Release(); }

void CDSoundWave::SetDevice(IDirectSound* pDevice) { m_pDevice = pDevice; }

// Returns 1 only when all sample bytes were read; after 0 the outputs may be partly filled and
// must not be used. Leaving the format chunk moves to its end wherever reading stopped, and the
// search for the data chunk skips other chunks in between.
int CDSoundWave::ReadFile(const char* file, WAVEFORMATEX* pFormat, std::unique_ptr<BYTE[]>* pData,
                          DWORD* pSize) {
  const long long fileSize = FileSize(file);
  if (fileSize < 0) return 0;
  HMMIO mmio = mmioOpenA(const_cast<LPSTR>(file), nullptr, MMIO_ALLOCBUF | MMIO_READ);
  if (mmio == nullptr) return 0;
  int ok = 0;
  MMCKINFO riff{};
  MMCKINFO format{};
  MMCKINFO data{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  // The first chunk of the form is taken as the format, whatever it is called; a 16-byte format
  // chunk lends the two bytes after it to the unused extra size.
  if (mmioDescend(mmio, &riff, nullptr, MMIO_FINDRIFF) == MMSYSERR_NOERROR &&
      mmioDescend(mmio, &format, &riff, 0) == MMSYSERR_NOERROR &&
      mmioRead(mmio, reinterpret_cast<HPSTR>(pFormat), sizeof(WAVEFORMATEX)) == sizeof(WAVEFORMATEX) &&
      pFormat->wFormatTag == WAVE_FORMAT_PCM && IsDescribable(*pFormat) &&
      mmioAscend(mmio, &format, 0) == MMSYSERR_NOERROR &&
      mmioDescend(mmio, &data, &riff, MMIO_FINDCHUNK) == MMSYSERR_NOERROR &&
      // A size the file cannot hold fails before anything is allocated for it; a tool writing to
      // a pipe leaves 0xFFFFFFFF there.
      static_cast<long long>(data.dwDataOffset) + data.cksize <= fileSize) {
    pData->reset(new (std::nothrow) BYTE[data.cksize]);
    ok = *pData && mmioRead(mmio, reinterpret_cast<HPSTR>(pData->get()), static_cast<LONG>(data.cksize)) ==
                       static_cast<LONG>(data.cksize);
    *pSize = data.cksize;
  }
  mmioClose(mmio, 0);
  return ok;
}

int CDSoundWave::FillFirstVoice(const BYTE* data, DWORD size) {
  LPDIRECTSOUNDBUFFER voice = m_pVoices[0];
  LPVOID part1 = nullptr;
  LPVOID part2 = nullptr;
  DWORD bytes1 = 0;
  DWORD bytes2 = 0;
  HRESULT hr = voice->Lock(0, size, &part1, &bytes1, &part2, &bytes2, 0);
  // A lost buffer is restored and locked once more; a second failure gives up.
  if (hr == DSERR_BUFFERLOST) {
    voice->Restore();
    hr = voice->Lock(0, size, &part1, &bytes1, &part2, &bytes2, 0);
  }
  if (FAILED(hr)) return 0;
  // The two parts together never take more than size bytes from the data: with size 1000 and both
  // parts reported as 600, 600 and 400 are copied.
  bytes1 = std::min(bytes1, size);
  bytes2 = std::min(bytes2, size - bytes1);
  std::memcpy(part1, data, bytes1);
  if (part2 != nullptr) std::memcpy(part2, data + bytes1, bytes2);
  return SUCCEEDED(voice->Unlock(part1, bytes1, part2, bytes2)) ? 1 : 0;
}

// Drops the previous sound first, even if the new one then fails, and each later failure leaves
// the effect empty.
int CDSoundWave::Load(const char* file, int voices) {
  Release();
  if (m_pDevice == nullptr || voices <= 0 || voices > kMaxVoices || file == nullptr) return 0;
  if (m_strFileName.SetString(file) == 0) return 0;

  WAVEFORMATEX fileFormat{};
  std::unique_ptr<BYTE[]> data;
  DWORD size = 0;
  if (!ReadFile(file, &fileFormat, &data, &size)) {
    Release();
    return 0;
  }

  // The trailing parentheses set the pointers to null, so Release can walk the whole table while
  // only some voices exist.
  m_pVoices.reset(new (std::nothrow) LPDIRECTSOUNDBUFFER[voices]());
  if (!m_pVoices) {
    Release();
    return 0;
  }
  // Set before any buffer is created, so that a failure below still lets Release reach voice 0.
  m_nVoiceCount = voices;

  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = fileFormat.nChannels;
  format.nSamplesPerSec = fileFormat.nSamplesPerSec;
  format.wBitsPerSample = fileFormat.wBitsPerSample;
  // Block size and byte rate are computed afresh instead of taken from the file; IsDescribable has
  // made sure that both fit.
  format.nBlockAlign = static_cast<WORD>(uint32_t{format.wBitsPerSample} * format.nChannels / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  DSBUFFERDESC desc{};
  desc.dwSize = sizeof(DSBUFFERDESC);
  desc.dwFlags = DSBCAPS_CTRLPOSITIONNOTIFY;
  desc.dwBufferBytes = size;
  desc.lpwfxFormat = &format;
  if (FAILED(m_pDevice->CreateSoundBuffer(&desc, &m_pVoices[0], nullptr)) ||
      !FillFirstVoice(data.get(), size)) {
    Release();
    return 0;
  }

  // Fewer voices than asked for still make a usable effect.
  for (int i = 1; i < voices; ++i) {
    if (FAILED(m_pDevice->DuplicateSoundBuffer(m_pVoices[0], &m_pVoices[i]))) {
      m_pVoices[i] = nullptr;
      // If the duplicate for i = 2 fails out of 4 voices, the count becomes 2 and Play rotates
      // over voices 0 and 1.
      m_nVoiceCount = i;
      break;
    }
  }
  return 1;
}

// Keeps the device pointer, since Load calls this first and needs the device afterwards.
void CDSoundWave::Release() {
  if (m_pVoices) {
    for (int i = 0; i < m_nVoiceCount; ++i) {
      if (m_pVoices[i] != nullptr) m_pVoices[i]->Release();
    }
  }
  m_pVoices.reset();
  m_nVoiceCount = 0;
  m_nVoicePos = 0;
  m_strFileName.Release();
}

// With 3 voices, successive plays use 0, 1, 2 and 0 again, so a fourth play cuts off the first if
// it is still sounding.
int CDSoundWave::Play(int loop) {
  if (m_pDevice == nullptr || !m_pVoices || m_nVoicePos >= m_nVoiceCount) return 0;
  LPDIRECTSOUNDBUFFER voice = m_pVoices[m_nVoicePos];
  if (voice == nullptr) return 0;
  // Stopping a DirectSound buffer does not rewind it, so the position is set explicitly.
  if (FAILED(voice->SetCurrentPosition(0))) return 0;
  voice->Stop();
  if (FAILED(voice->Play(0, 0, loop ? DSBPLAY_LOOPING : 0))) return 0;
  // Moves on only after a successful start; a failed play tries the same voice next time.
  m_nVoicePos = (m_nVoicePos + 1) % m_nVoiceCount;
  return 1;
}

// Silences every voice, not just the latest, and returns 1 even when no sound is loaded.
int CDSoundWave::Stop() {
  if (m_pDevice == nullptr) return 0;
  if (m_pVoices) {
    for (int i = 0; i < m_nVoiceCount; ++i)
      if (m_pVoices[i] != nullptr) m_pVoices[i]->Stop();
  }
  return 1;
}
