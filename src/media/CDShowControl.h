#pragma once
// The owner of every movie and music medium of the current screen, addressed by index.
//
// StopAll and ReleaseAll first stop the media's notifications and wait for their workers, so no
// worker uses a medium being stopped or freed and no looping medium restarts while it stops; the
// workers' handles are closed then. Once stopped, every medium notifies again and keeps its loop
// flag for the next Play. A notification for an index not registered is ignored.

#include "foundation/CGObject.h"
#include "foundation/DArray.h"
#include "media/CDShowInterface.h"

class CDShowControl : public CGObject {
 public:
  static CDShowControl* GetInstance();

  int SetNotifyWindow(HWND hWnd, UINT message);
  static void OnNotifyWindow(WPARAM wParam, LPARAM lParam);
  HANDLE DoNotifyWindow(int index);

  int AddMovie(const char* pFilename, int loop);
  int AddMovieTexture(const char* pFilename, const char* pTextureName, int loop);
  int AddAudio(const char* pFilename, int loop);

  int Play(int index);
  int Stop(int index);
  int Pause(int index);
  int IsStop(int index);
  int IsPause(int index);

  int StopAll();
  int ReleaseAll();
  int Release();
  int CloseThreadHandles();

  int GetCount() const { return m_aContents.GetCount(); }
  // The medium at an index, null when there is none; for the resource lists' tests.
  CDShowInterface* GetContents(int index);
  int GetThreadHandleCount() const { return m_aThreadHandles.GetCount(); }

  CDShowControl();
  ~CDShowControl() override;
  CDShowControl(const CDShowControl&) = delete;
  CDShowControl& operator=(const CDShowControl&) = delete;

 private:
  enum EReady { READY_MOVIE, READY_MOVIE_TEXTURE, READY_AUDIO };
  int Add(const char* pOperation, EReady ready, const char* pFilename, const char* pTextureName, int loop);
  CDShowInterface* Lookup(int index, const char* pOperation, const char* pNullMessage);
  int ResetMembers();
  void JoinWorkers();

  HWND m_hWnd;
  UINT m_uMessage;
  DArray<CDShowInterface*> m_aContents;
  DArray<HANDLE> m_aThreadHandles;
  bool m_bDestroyed;
};
