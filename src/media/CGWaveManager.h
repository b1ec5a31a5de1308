#pragma once

#include "media/CGNamedIndexTable.h"
#include "platform/win32/Types.h"

class CDSoundPlayer;

// The sound effects of the current screen, added under names and played by sound index. One
// instance for the process. Without a sound device every operation answers as if it had worked
// and nothing sounds.
class CGWaveManager {
 public:
  static CGWaveManager* GetInstance();
  virtual ~CGWaveManager();
  CGWaveManager(const CGWaveManager&) = delete;
  CGWaveManager& operator=(const CGWaveManager&) = delete;

  void SetWindow(HWND hWnd);
  int Initialize(int entries);
  // The effect's sound index, -1 when it cannot be loaded or the table is full.
  int AddWav(const char* file, const char* name, int voices);
  int GetIndex(const char* name);
  int Play(int index, int loop);
  int Stop(int index);
  int StopAll();
  // Forgets the screen's effects; the device and the entry table stay.
  void Clear();
  void Release();

 private:
  CGWaveManager();
  int HasDevice() const;

  CDSoundPlayer* m_pPlayer;
  CGNamedIndexTable m_table;
  HWND m_hWnd;

  static CGWaveManager s_instance;
  static bool s_bDestroyed;
};
