#pragma once
// One medium: a filter graph playing a movie in the window, a movie into a texture, or music.

#include <atomic>

#include "foundation/CGObject.h"
#include "platform/DShow.h"
#include "platform/Win32.h"
#include "platform/win32/Thread.h"

class CMovieTextureRenderer;

enum CDShowContentsKind {
  DSHOW_CONTENTS_MOVIE = 0,
  DSHOW_CONTENTS_MOVIE_TEXTURE = 1,
  DSHOW_CONTENTS_AUDIO = 2,
};

class CDShowInterface : public CGObject {
 public:
  CDShowInterface();
  ~CDShowInterface() override;

  int Initialize(HWND hWnd);
  int Release();
  int SetContentIndex(int index);
  int SetLoop(int loop);
  int SetWindowMessage(UINT message);

  int ReadyMovie(const char* pFilename);
  int ReadyMovieTexture(const char* pFilename, const char* pTextureName);
  int ReadyAudio(const char* pFilename);
  int ReadyContents(const char* pFilename);

  int Play();
  int Stop();
  int Pause();
  int IsStop();
  int IsPause();
  int PlayMovie();
  int PlayAudio();
  int StopMovie();
  int StopAudio();
  int PauseMovie();
  int PauseAudio();

  // Starts the worker that drains the graph's events; null when no thread could be started.
  HANDLE DoNotifyWindow();
  static DWORD WINAPI NotifyWindowWorker(LPVOID pThis);
  // From now on the graph posts nothing and no worker restarts the medium.
  void StopNotification();
  // Undoes StopNotification once the medium has stopped: the events of the ended run are dropped,
  // the graph posts again and a looping medium played again restarts at its end again.
  void ResumeNotification();

  CDShowContentsKind GetKind() const { return m_eKind; }
  int GetContentIndex() const { return m_nContentIndex; }
  int GetLoop() const { return m_bLoop; }

 private:
  void ResetMembers();
  int GetState(OAFilterState* pState, const char* pOperation);

  HWND m_hWnd;
  UINT m_uMessage;
  IGraphBuilder* m_pGraphBuilder;
  IMediaControl* m_pMediaControl;
  IMediaEventEx* m_pMediaEvent;
  IMediaSeeking* m_pMediaSeeking;
  IVideoWindow* m_pVideoWindow;
  CMovieTextureRenderer* m_pRenderer;
  char m_szFilename[260];
  WCHAR m_wszFilename[260];
  CDShowContentsKind m_eKind;
  int m_nContentIndex;
  LONGLONG m_llEarliest;
  LONGLONG m_llLatest;
  int m_bLoop;
  std::atomic<bool> m_bNotifying;  // cleared by StopNotification
};
