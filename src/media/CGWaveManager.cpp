/*
 * Owns the sound player and the table that ties names to its entries, and passes calls on to the
 * player. SetWindow must come before Initialize, which refuses to build a player without a window.
 * Initialize and Release both drop the previous player and its names, so old indexes must not be
 * used afterwards.
 */
#include "media/CGWaveManager.h"

#include <new>

#include "media/CDSoundPlayer.h"

bool CGWaveManager::s_bDestroyed = false;
CGWaveManager CGWaveManager::s_instance;

// Null once the static instance has been destroyed, so code that runs late at exit must test the
// result.
CGWaveManager* CGWaveManager::GetInstance() { return s_bDestroyed ? nullptr : &s_instance; }

CGWaveManager::CGWaveManager() : m_pPlayer(nullptr), m_hWnd(nullptr) {}

CGWaveManager::~CGWaveManager() {
  Release();
  s_bDestroyed = true;
}

void CGWaveManager::SetWindow(HWND hWnd) { m_hWnd = hWnd; }

int CGWaveManager::Initialize(int entries) {
  Release();
  if (m_hWnd == nullptr) return 0;
  m_table.Clear();
  m_pPlayer = new (std::nothrow) CDSoundPlayer(m_hWnd);
  if (m_pPlayer == nullptr) return 0;
  return m_pPlayer->Initialize(entries);
}

int CGWaveManager::HasDevice() const { return m_pPlayer != nullptr && m_pPlayer->IsReady(); }

int CGWaveManager::AddWav(const char* file, const char* name, int voices) {
  if (!HasDevice()) return 0;
  const int entry = m_pPlayer->Load(file, voices);
  if (entry < 0) return -1;
  // A name that cannot be registered leaves the effect loaded but unnamed.
  m_table.Add(entry, name);
  return entry;
}

int CGWaveManager::GetIndex(const char* name) {
  if (!HasDevice()) return 0;
  return m_table.Find(name);
}

int CGWaveManager::Play(int index, int loop) {
  // No player at all answers 0, while a player that is not ready answers 1 as if it had played.
  if (m_pPlayer == nullptr) return 0;
  if (!m_pPlayer->IsReady()) return 1;
  return m_pPlayer->Play(index, loop);
}

int CGWaveManager::Stop(int index) {
  if (m_pPlayer == nullptr) return 0;
  if (!m_pPlayer->IsReady()) return 1;
  return m_pPlayer->Stop(index);
}

// Ends at the first effect that cannot be stopped; an empty table gives 1.
int CGWaveManager::StopAll() {
  for (int i = 0; i < m_table.GetCount(); ++i)
    if (!Stop(m_table.GetIndexAt(i))) return 0;
  return 1;
}

void CGWaveManager::Clear() {
  if (!HasDevice()) return;
  m_table.Clear();
  m_pPlayer->FreeFrom(0);
}

void CGWaveManager::Release() {
  if (m_pPlayer != nullptr) {
    m_pPlayer->Release();
    delete m_pPlayer;
    m_pPlayer = nullptr;
  }
  m_table.Clear();
}
