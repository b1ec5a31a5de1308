/*
 * Keeps the media in one array, whose index callers use to address them, and the handles of their
 * worker threads in a second one. A medium is built completely before it enters the array; later a
 * window message carrying its index starts a worker that watches for the end of playback. Stopping
 * and releasing join the workers before they touch the media. SetNotifyWindow has to come before
 * the media are added, because it releases those present and each medium takes over the window and
 * message when it is added.
 */
#include "media/CDShowControl.h"

#include <cstdint>
#include <new>

#include "foundation/CGLogFile.h"

namespace {

CDShowControl g_DShowControl;

// Cuts the handle to 32 bits for the %X of the log; the result is no longer usable as a handle.
unsigned HandleNumber(HANDLE handle) { return static_cast<unsigned>(reinterpret_cast<uintptr_t>(handle)); }

}  // namespace

CDShowControl* CDShowControl::GetInstance() { return &g_DShowControl; }

CDShowControl::CDShowControl() : m_hWnd(nullptr), m_uMessage(0), m_aContents(10), m_aThreadHandles(10), m_bDestroyed(false) {
  if (!ResetMembers()) WriteErrorLog("CDShowControl::CDShowControl : 初期設定に失敗しました。\n");
}

CDShowControl::~CDShowControl() {
  if (m_bDestroyed) return;
  m_bDestroyed = true;
  Release();
}

int CDShowControl::ResetMembers() {
  m_hWnd = nullptr;
  m_uMessage = 0;
  return 1;
}

// The old media go first because they are tied to the old window and message. Release also clears
// both members, so they are assigned after it.
int CDShowControl::SetNotifyWindow(HWND hWnd, UINT message) {
  Release();
  m_hWnd = hWnd;
  m_uMessage = message;
  return 1;
}

void CDShowControl::OnNotifyWindow(WPARAM, LPARAM lParam) { GetInstance()->DoNotifyWindow(static_cast<int>(lParam)); }

// The array owns the returned handle: CloseThreadHandles or JoinWorkers closes it, not the caller.
HANDLE CDShowControl::DoNotifyWindow(int index) {
  // A notification left in the queue from media already released names nothing.
  if (index < 0 || index >= m_aContents.GetCount() || !m_aContents.GetAt(index)) return nullptr;
  // The slot comes first: a worker whose handle could not be kept would not be joined before its
  // medium is freed, so without a slot no worker starts.
  const int slot = m_aThreadHandles.Add(nullptr);
  if (slot < 0) {
    WriteErrorLog("CDShowControl::DoNotifyWindow : ハンドルを配列に追加できませんでした。エラーは無視します。\n");
    return nullptr;
  }
  HANDLE thread = m_aContents.GetAt(index)->DoNotifyWindow();
  if (!thread) {
    // Gives the reserved slot back, so that JoinWorkers does not wait on a null handle.
    m_aThreadHandles.Truncate(slot);
    return nullptr;
  }
  m_aThreadHandles.SetAt(slot, thread);
  return thread;
}

// Returns the new index or -1. Until the array has taken the medium, each failure deletes it here;
// afterwards ReleaseAll does. pOperation only puts the name of the public method into the log.
int CDShowControl::Add(const char* pOperation, EReady ready, const char* pFilename, const char* pTextureName, int loop) {
  auto* contents = new (std::nothrow) CDShowInterface();
  if (!contents) {
    WriteErrorLog("CDShowControl::%s : インターフェイス管理のオブジェクトを作成できませんでした。\n", pOperation);
    return -1;
  }
  if (!contents->Initialize(m_hWnd)) {
    WriteErrorLog("CDShowControl::%s : インターフェイスの初期化に失敗しました。\n", pOperation);
    delete contents;
    return -1;
  }
  int prepared = ready == READY_MOVIE           ? contents->ReadyMovie(pFilename)
                 : ready == READY_MOVIE_TEXTURE ? contents->ReadyMovieTexture(pFilename, pTextureName)
                                                : contents->ReadyAudio(pFilename);
  if (!prepared) {
    WriteErrorLog("CDShowControl::%s : ファイル再生の準備に失敗しました。\n", pOperation);
    delete contents;
    return -1;
  }
  // A looping medium is restarted by a worker, and workers start from the window message, so
  // without a message it would play just once.
  if (loop == 1 && m_uMessage == 0) {
    WriteErrorLog("CDShowControl::%s : 繰り返しをTRUEにするには、ウィンドウメッセージが指定されている必要があります。\n",
                  pOperation);
    delete contents;
    return -1;
  }
  contents->SetLoop(loop);
  int index = m_aContents.Add(contents);
  if (index < 0) {
    WriteErrorLog("CDShowControl::%s : オブジェクトを追加できませんでした。\n", pOperation);
    delete contents;
    return -1;
  }
  // The index must be set before the message: SetWindowMessage refuses an index of -1 and passes
  // it to the graph, which sends it back as the lParam that DoNotifyWindow looks up.
  contents->SetContentIndex(index);
  if (m_uMessage != 0 && !contents->SetWindowMessage(m_uMessage))
    WriteErrorLog("CDShowControl::%s : ウィンドウメッセージの設定に失敗しました。\n", pOperation);
  return index;
}

int CDShowControl::AddMovie(const char* pFilename, int loop) {
  return Add("AddMovie", READY_MOVIE, pFilename, nullptr, loop);
}

int CDShowControl::AddMovieTexture(const char* pFilename, const char* pTextureName, int loop) {
  return Add("AddMovieTexture", READY_MOVIE_TEXTURE, pFilename, pTextureName, loop);
}

int CDShowControl::AddAudio(const char* pFilename, int loop) { return Add("AddAudio", READY_AUDIO, pFilename, nullptr, loop); }

CDShowInterface* CDShowControl::GetContents(int index) {
  return index >= 0 && index < m_aContents.GetCount() ? m_aContents.GetAt(index) : nullptr;
}

// Separates an index out of range from an empty entry in the log. Both give null, which the
// methods below turn into 0.
CDShowInterface* CDShowControl::Lookup(int index, const char* pOperation, const char* pNullMessage) {
  if (index < 0 || index >= m_aContents.GetCount()) {
    WriteErrorLog("CDShowControl::%s : 指定されたインデックス番号が不正です。\n", pOperation);
    return nullptr;
  }
  CDShowInterface* contents = m_aContents.GetAt(index);
  if (!contents) WriteErrorLog("CDShowControl::%s : %s\n", pOperation, pNullMessage);
  return contents;
}

int CDShowControl::Play(int index) {
  CDShowInterface* contents = Lookup(index, "Play", "オブジェクトへのポインタとして NULL が返りました。");
  return contents ? contents->Play() : 0;
}

int CDShowControl::Stop(int index) {
  CDShowInterface* contents = Lookup(index, "Stop", "オブジェクトへのポインタとして NULL が返りました。");
  return contents ? contents->Stop() : 0;
}

int CDShowControl::Pause(int index) {
  CDShowInterface* contents = Lookup(index, "Pause", "オブジェクトへのポインタとして NULL が返りました。");
  return contents ? contents->Pause() : 0;
}

// 0 can mean that the medium is not stopped, but also that the index is bad or the state could not
// be read.
int CDShowControl::IsStop(int index) {
  CDShowInterface* contents = Lookup(index, "IsStop", "取得したポインタが NULL です。");
  return contents ? contents->IsStop() : 0;
}

int CDShowControl::IsPause(int index) {
  CDShowInterface* contents = Lookup(index, "IsPause", "取得したポインタが NULL です。");
  return contents ? contents->IsPause() : 0;
}

// Notifications are turned off for all media before the first wait. Otherwise a worker could go on
// restarting its looping medium while this waits for it without a time limit.
void CDShowControl::JoinWorkers() {
  for (int i = 0; i < m_aContents.GetCount(); ++i)
    if (m_aContents.GetAt(i)) m_aContents.GetAt(i)->StopNotification();
  // Each worker ends within 100 ms of the last event of its medium.
  for (int i = 0; i < m_aThreadHandles.GetCount(); ++i) {
    WaitForSingleObject(m_aThreadHandles.GetAt(i), INFINITE);
    CloseHandle(m_aThreadHandles.GetAt(i));
  }
  m_aThreadHandles.RemoveAll();
}

// The first medium that fails to stop ends the stopping and gives 0, yet notifications are resumed
// for all media in either case.
int CDShowControl::StopAll() {
  JoinWorkers();
  int result = 1;
  for (int i = 0; i < m_aContents.GetCount(); ++i) {
    if (!Stop(i)) {
      result = 0;
      break;
    }
    // Looks at most 100 times, 4 ms apart, so the sleeps add up to 400 ms per medium; after that
    // the next one is stopped whatever the state.
    for (int poll = 0; poll < 100 && !IsStop(i); ++poll) Sleep(4);
  }
  // Joining the workers is no reason to end looping: media played again in the same screen loop
  // as they were added. Only the main thread starts workers, so none starts before this returns.
  for (int i = 0; i < m_aContents.GetCount(); ++i)
    if (m_aContents.GetAt(i)) m_aContents.GetAt(i)->ResumeNotification();
  return result;
}

// When a medium cannot be stopped nothing is freed, so the indices stay valid and the call can be
// repeated.
int CDShowControl::ReleaseAll() {
  if (!StopAll()) return 0;
  for (int i = 0; i < m_aContents.GetCount(); ++i) {
    CDShowInterface* contents = m_aContents.GetAt(i);
    if (!contents) continue;
    contents->Release();
    delete contents;
  }
  m_aContents.RemoveAll();
  m_aThreadHandles.RemoveAll();
  return 1;
}

int CDShowControl::Release() {
  if (!ReleaseAll()) return 0;
  return ResetMembers();
}

int CDShowControl::CloseThreadHandles() {
  int result = 1;
  // Runs from the end so that removing an entry cannot make the loop skip one: with entry 1 of 0
  // to 2 removed, entry 2 has already been looked at.
  for (int i = m_aThreadHandles.GetCount() - 1; i >= 0; --i) {
    HANDLE handle = m_aThreadHandles.GetAt(i);
    DWORD code = 0;
    if (!GetExitCodeThread(handle, &code)) {
      WriteErrorLog("CDShowControl::CloseThreadHandles : GetExitCodeThreadに失敗しました。\n");
      result = 0;
      continue;
    }
    // A worker still running keeps its entry for a later call or for JoinWorkers.
    if (code == STILL_ACTIVE) continue;
    // A handle that cannot be closed is no use either; it leaves the array all the same.
    BOOL closed = CloseHandle(handle);
    m_aThreadHandles.Remove(i);
    if (closed) {
      WriteDebugLog("CDShowControl::CloseThreadHandles : スレッドハンドルクローズ完了 ThreadHandle=%X\n", HandleNumber(handle));
    } else {
      WriteErrorLog("CDShowControl::CloseThreadHandles : ハンドルを閉じられませんでした。\n");
      result = 0;
    }
  }
  return result;
}
