/*
 * Opens one DirectSound device and lends it to a table of effects that Load fills from front to
 * back. Initialize has to run before Load. Play and Stop check the entry first, so the -1 of a
 * failed Load can be passed to them and gives 0.
 */
#include "media/CDSoundPlayer.h"

#include <new>

#include "foundation/CGLogFile.h"

CDSoundPlayer::CDSoundPlayer(HWND hWndOwner)
    : m_hWndOwner(hWndOwner), m_nCapacity(0), m_nCount(0), m_pDevice(nullptr) {}

CDSoundPlayer::~CDSoundPlayer() { Release(); }

// Returns 1 without a device too, leaving the table empty; 0 means that the device opened but
// could not be set up.
int CDSoundPlayer::Initialize(int entries) {
  Release();
  if (FAILED(DirectSoundCreate(nullptr, &m_pDevice, nullptr))) {
    m_pDevice = nullptr;
    WriteDebugLog("CDSoundPlayer::Initialize : サウンドデバイスを開けませんでした。効果音なしで動作します。\n");
    return 1;
  }
  if (FAILED(m_pDevice->SetCooperativeLevel(m_hWndOwner, DSSCL_NORMAL)) || entries < 0) {
    Release();
    return 0;
  }
  m_pEntries.reset(new (std::nothrow) CDSoundWave[entries]);
  if (!m_pEntries) {
    Release();
    return 0;
  }
  m_nCapacity = entries;
  for (int i = 0; i < entries; ++i) m_pEntries[i].SetDevice(m_pDevice);

  DSCAPS caps{};
  caps.dwSize = sizeof(DSCAPS);
  if (SUCCEEDED(m_pDevice->GetCaps(&caps)))
    WriteDebugLog("CDSoundPlayer::Initialize : 同時発音数を確保しました。効果音 %u、ストリーム %u\n",
                  caps.dwMaxHwMixingStaticBuffers, caps.dwMaxHwMixingStreamingBuffers);
  return 1;
}

int CDSoundPlayer::Load(const char* file, int voices) {
  if (!m_pEntries || m_nCount >= m_nCapacity) return -1;
  if (!m_pEntries[m_nCount].Load(file, voices)) return -1;
  // Only a successful load uses up an entry, so after a failure the next one tries the same place.
  return m_nCount++;
}

void CDSoundPlayer::FreeFrom(int first) {
  if (first < 0) first = 0;
  for (int i = first; i < m_nCount; ++i) {
    m_pEntries[i].Stop();
    m_pEntries[i].Release();
  }
  // With 5 effects loaded, FreeFrom(3) frees entries 3 and 4, and the next Load returns 3.
  if (first < m_nCount) m_nCount = first;
}

void CDSoundPlayer::Release() {
  // The effects' buffers are released before the device that created them.
  FreeFrom(0);
  m_pEntries.reset();
  m_nCapacity = 0;
  if (m_pDevice != nullptr) m_pDevice->Release();
  m_pDevice = nullptr;
}

int CDSoundPlayer::IsLoaded(int entry) const {
  return m_pDevice != nullptr && m_pEntries && entry >= 0 && entry < m_nCount ? 1 : 0;
}

int CDSoundPlayer::Play(int entry, int loop) { return IsLoaded(entry) ? m_pEntries[entry].Play(loop) : 0; }

int CDSoundPlayer::Stop(int entry) { return IsLoaded(entry) ? m_pEntries[entry].Stop() : 0; }
