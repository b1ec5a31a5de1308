/*
 * Runs one DirectShow filter graph from creation to release. Initialize creates the graph and
 * fetches its control interfaces, one of the Ready calls then connects a file to it, and Play,
 * Stop and Pause drive it. If a window message is set, the graph posts it when events arrive, and
 * the worker started in answer drains them and rewinds and replays a looping medium. That worker
 * uses the same members as the calling thread, so it must have ended before Release runs.
 */
#include "media/CDShowInterface.h"

#include <cstring>
#include <new>

#include "foundation/CGLogFile.h"
#include "media/CMovieTextureRenderer.h"

namespace {

// Clears the caller's pointer as well, which lets Release run again on a medium that is half built
// or already released.
template <class T>
void SafeRelease(T*& p) {
  if (p) p->Release();
  p = nullptr;
}

}  // namespace

CDShowInterface::CDShowInterface()
    : m_hWnd(nullptr),
      m_uMessage(0),
      m_pGraphBuilder(nullptr),
      m_pMediaControl(nullptr),
      m_pMediaEvent(nullptr),
      m_pMediaSeeking(nullptr),
      m_pVideoWindow(nullptr),
      m_pRenderer(nullptr),
      m_eKind(DSHOW_CONTENTS_MOVIE),
      m_nContentIndex(-1),
      m_llEarliest(0),
      m_llLatest(0),
      m_bLoop(0),
      m_bNotifying(true) {
  ResetMembers();
}

CDShowInterface::~CDShowInterface() { Release(); }

// Leaves the window, the loop flag and the interface pointers alone, because Initialize calls this
// after setting up the window and interfaces. The renderer pointer is only cleared, so whoever
// calls this must have released the renderer before.
void CDShowInterface::ResetMembers() {
  m_pRenderer = nullptr;
  std::memset(m_szFilename, 0, sizeof(m_szFilename));
  std::memset(m_wszFilename, 0, sizeof(m_wszFilename));
  m_eKind = DSHOW_CONTENTS_MOVIE;
  m_nContentIndex = -1;
  m_uMessage = 0;
  m_llEarliest = 0;
  m_llLatest = 0;
}

// Copes with null in each pointer, so it serves as the clean-up after a failed step as well as for
// the destructor. The loop flag and content index are lost too and must be set again after a new
// Initialize.
int CDShowInterface::Release() {
  if (m_pRenderer) {
    // The renderer holds the graphics object for the streaming thread; it lets go of it here,
    // however long the graph or its thread may still hold the renderer.
    m_pRenderer->DetachGraphics();
    if (m_pGraphBuilder) m_pGraphBuilder->RemoveFilter(m_pRenderer);
    m_pRenderer->Release();
    m_pRenderer = nullptr;
  }
  SafeRelease(m_pVideoWindow);
  SafeRelease(m_pMediaSeeking);
  SafeRelease(m_pMediaEvent);
  SafeRelease(m_pMediaControl);
  SafeRelease(m_pGraphBuilder);
  m_hWnd = nullptr;
  m_bLoop = 0;
  ResetMembers();
  return 1;
}

// Can be called again on a used medium, as it releases the old graph first. After a failure the
// medium is empty and its window is null again.
int CDShowInterface::Initialize(HWND hWnd) {
  Release();
  m_hWnd = hWnd;
  if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&m_pGraphBuilder)))) {
    WriteErrorLog("CDShowInterface::Initialize : グラフビルダー作成に失敗しました。\n");
    Release();
    return 0;
  }
  // Pairs each interface with the member that receives it and the text for the log, so one loop
  // handles every failure alike and Release drops those already obtained.
  struct Query {
    const IID* iid;
    void** out;
    const char* message;
  } queries[] = {
      {&IID_IMediaControl, reinterpret_cast<void**>(&m_pMediaControl), "メディアコントロールを作成できませんでした。"},
      {&IID_IMediaEventEx, reinterpret_cast<void**>(&m_pMediaEvent), "メディアイベントを作成できませんでした。"},
      {&IID_IMediaSeeking, reinterpret_cast<void**>(&m_pMediaSeeking), "メディアシーキキング作成に失敗"},
      {&IID_IVideoWindow, reinterpret_cast<void**>(&m_pVideoWindow), "IVideoWindowインターフェイスを作成できませんでした。"},
  };
  for (const Query& q : queries) {
    if (FAILED(m_pGraphBuilder->QueryInterface(*q.iid, q.out))) {
      WriteErrorLog("CDShowInterface::Initialize : %s\n", q.message);
      Release();
      return 0;
    }
  }
  ResetMembers();
  return 1;
}

int CDShowInterface::SetContentIndex(int index) {
  m_nContentIndex = index;
  return 1;
}

int CDShowInterface::SetLoop(int loop) {
  m_bLoop = loop;
  return 1;
}

// Needs Initialize with a window and SetContentIndex beforehand. The index goes along as the
// lParam of each message and is how the receiver finds this medium.
int CDShowInterface::SetWindowMessage(UINT message) {
  if (message == 0) {
    WriteErrorLog("CDShowInterface::SetWindowMessage : メッセージに NULL が指定されました。\n");
    return 0;
  }
  if (!m_hWnd) {
    WriteErrorLog("CDShowInterface::SetWindowMessage : 初期前に呼び出されました。\n");
    return 0;
  }
  if (m_nContentIndex == -1) {
    WriteErrorLog("CDShowInterface::SetWindowMessage : コンテンツインデックス番号が未設定です。\n");
    return 0;
  }
  // Kept because ResumeNotification has to give the graph the same message again after
  // StopNotification has taken it away.
  m_uMessage = message;
  if (!m_pMediaEvent || FAILED(m_pMediaEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(m_hWnd),
                                                              static_cast<LONG>(message), m_nContentIndex))) {
    WriteErrorLog("CDShowInterface::SetWindowMessage : イベント設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CDShowInterface::ReadyContents(const char* pFilename) {
  // A name that does not fit the 260-byte buffers is refused instead of cut or overrun.
  size_t length = pFilename ? std::strlen(pFilename) : sizeof(m_szFilename);
  // A null name counts as 260 bytes and fails the length test before anything reads it. The
  // longest name accepted has 259 bytes, which leaves room for the terminator.
  if (!m_pGraphBuilder || length >= sizeof(m_szFilename) ||
      !MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, pFilename, -1, m_wszFilename, 260)) {
    WriteErrorLog("CDShowInterface::ReadyContents : ファイル %s を RenderFile できませんでした。\n",
                  pFilename ? pFilename : "(null)");
    return 0;
  }
  std::memcpy(m_szFilename, pFilename, length + 1);
  if (FAILED(m_pGraphBuilder->RenderFile(m_wszFilename, nullptr))) {
    WriteErrorLog("CDShowInterface::ReadyContents : ファイル %s を RenderFile できませんでした。\n", pFilename);
    return 0;
  }
  if (FAILED(m_pMediaSeeking->GetAvailable(&m_llEarliest, &m_llLatest))) {
    WriteErrorLog("CDShowInterface::ReadyContents : 再生時間の取得に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Unlike ReadyMovieTexture, a failure here does not release the graph; that is left to the caller,
// and CDShowControl::Add deletes the medium.
int CDShowInterface::ReadyMovie(const char* pFilename) {
  if (!ReadyContents(pFilename)) {
    WriteErrorLog("CDShowInterface::ReadyMovie : ファイル pFilename の再生準備に失敗しました。\n");
    return 0;
  }
  m_eKind = DSHOW_CONTENTS_MOVIE;
  RECT client;
  if (!GetClientRect(m_hWnd, &client)) {
    WriteErrorLog("CDShowInterface::ReadyMovie : クライアント領域を取得できませんでした。\n");
    return 0;
  }
  if (FAILED(m_pVideoWindow->put_Owner(reinterpret_cast<OAHWND>(m_hWnd)))) {
    WriteErrorLog("CDShowInterface::ReadyMovie : オーナー設定に失敗しました。\n");
    return 0;
  }
  if (FAILED(m_pVideoWindow->put_WindowStyle(static_cast<LONG>(WS_CHILD | WS_CLIPSIBLINGS)))) {
    WriteErrorLog("CDShowInterface::ReadyMovie : ウィンドウスタイル設定に失敗しました。\n");
    return 0;
  }
  // As the video window is now a child of m_hWnd, position 0, 0 is the upper left corner of its
  // client area. The size is the one read above; nothing here follows a later resize.
  if (FAILED(m_pVideoWindow->SetWindowPosition(0, 0, client.right - client.left, client.bottom - client.top))) {
    WriteErrorLog("CDShowInterface::ReadyMovie : サイズ設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CDShowInterface::ReadyAudio(const char* pFilename) {
  if (!ReadyContents(pFilename)) {
    WriteErrorLog("CDShowInterface::ReadyAudio : ファイル pFilename の再生準備に失敗しました。\n");
    return 0;
  }
  m_eKind = DSHOW_CONTENTS_AUDIO;
  return 1;
}

// Builds the graph step by step instead of through RenderFile, because this renderer has to be in
// the graph before the source's pin is rendered: DirectShow tries the filters already present
// first, and the picture would otherwise go to a window of its own.
int CDShowInterface::ReadyMovieTexture(const char* pFilename, const char* pTextureName) {
  // Releases the whole medium, graph included, so after any failure Initialize is needed before
  // another attempt.
  auto fail = [this](const char* message) {
    WriteErrorLog("CDShowInterface::ReadyMovieTexture : %s\n", message);
    Release();
    return 0;
  };
  m_eKind = DSHOW_CONTENTS_MOVIE_TEXTURE;
  HRESULT hr = S_OK;
  auto* renderer = new (std::nothrow) CMovieTextureRenderer(&hr);
  if (!renderer) return fail("テクスチャレンダラを作成できませんでした。");
  if (FAILED(hr)) {
    // The renderer is not in m_pRenderer yet, so the Release inside fail would miss it.
    renderer->Release();
    return fail("テクスチャレンダラの構築に失敗しました。");
  }
  m_pRenderer = renderer;
  if (!m_pRenderer->ApplyTexture(pTextureName)) return fail("テクスチャレンダラにテクスチャを割り付けられませんでした。");
  if (!m_pGraphBuilder || FAILED(m_pGraphBuilder->AddFilter(m_pRenderer, u"TextureRenderer")))
    return fail("グラフビルダにテクスチャレンダラを設定できませんでした。");
  size_t length = pFilename ? std::strlen(pFilename) : sizeof(m_szFilename);
  IBaseFilter* source = nullptr;
  if (length >= sizeof(m_szFilename) || !MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, pFilename, -1, m_wszFilename, 260) ||
      FAILED(m_pGraphBuilder->AddSourceFilter(m_wszFilename, u"SOURCE", &source)))
    return fail("ソースフィルタを追加できませんでした。");
  std::memcpy(m_szFilename, pFilename, length + 1);
  IPin* pin = nullptr;
  // Source filters name their output pins differently; the first of these names that exists is
  // used.
  for (const char16_t* name : {u"Output", u"Raw Video 1", u"Raw Video 0"})
    if (SUCCEEDED(source->FindPin(name, &pin))) break;
  // The graph keeps its own reference to the source, so this one can go whether or not a pin was
  // found.
  source->Release();
  if (!pin) return fail("ソースフィルタの出力ピンを検出できませんでした。");
  hr = m_pGraphBuilder->Render(pin);
  pin->Release();
  if (FAILED(hr)) return fail("Render()に失敗しました。");
  if (FAILED(m_pMediaSeeking->GetAvailable(&m_llEarliest, &m_llLatest))) return fail("再生時間の取得に失敗しました。");
  return 1;
}

int CDShowInterface::Play() {
  if (!m_pMediaControl) {
    WriteErrorLog("CDShowInterface::Play : 初期化前に呼ばれました。\n");
    return 0;
  }
  // A movie into a texture takes the movie path; only music branches off.
  return m_eKind == DSHOW_CONTENTS_AUDIO ? PlayAudio() : PlayMovie();
}

int CDShowInterface::PlayMovie() {
  m_pMediaControl->Run();
  return 1;
}

int CDShowInterface::PlayAudio() {
  m_pMediaControl->Run();
  return 1;
}

// Also rewinds, so the next Play starts from the beginning; the worker relies on this for looping.
// A failed seek gives 0 although the graph has been told to stop.
int CDShowInterface::Stop() {
  if (!m_pMediaControl) {
    WriteErrorLog("CDShowInterface::Stop : 初期化前に呼ばれました。\n");
    return 0;
  }
  if (m_eKind == DSHOW_CONTENTS_AUDIO)
    StopAudio();
  else
    StopMovie();
  LONGLONG start = 0;
  // Moves only the current position to 0; the stop position stays as it was.
  if (FAILED(m_pMediaSeeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning))) {
    WriteErrorLog("CDShowInterface::Stop : シークに失敗しました。\n");
    return 0;
  }
  return 1;
}

int CDShowInterface::StopMovie() {
  m_pMediaControl->Stop();
  return 1;
}

int CDShowInterface::StopAudio() {
  m_pMediaControl->Stop();
  return 1;
}

int CDShowInterface::Pause() {
  if (!m_pMediaControl) {
    WriteErrorLog("CDShowInterface::Pause : 初期化前に呼ばれました。\n");
    return 0;
  }
  return m_eKind == DSHOW_CONTENTS_AUDIO ? PauseAudio() : PauseMovie();
}

namespace {

// Pause, then up to 100 looks at the state 4 ms apart until the graph reports it paused.
int PauseAndWait(IMediaControl* control) {
  // Pause may return before the graph has finished the change, hence the polling.
  control->Pause();
  for (int i = 0; i < 100; ++i) {
    OAFilterState state = State_Stopped;
    if (SUCCEEDED(control->GetState(INFINITE, &state)) && state == State_Paused) break;
    Sleep(4);
  }
  // The result is 1 even if the paused state was never seen; IsPause gives the actual state.
  return 1;
}

}  // namespace

int CDShowInterface::PauseMovie() { return PauseAndWait(m_pMediaControl); }

int CDShowInterface::PauseAudio() { return PauseAndWait(m_pMediaControl); }

// Waits without a time limit for a pending state change. The caller's state is meaningful only
// when this returns 1.
int CDShowInterface::GetState(OAFilterState* pState, const char* pOperation) {
  if (!m_pMediaControl) {
    WriteErrorLog("CDShowInterface::%s : 初期化前に呼ばれました。\n", pOperation);
    return 0;
  }
  if (FAILED(m_pMediaControl->GetState(INFINITE, pState))) {
    WriteErrorLog("CDShowInterface::%s : 関数の実行に失敗しました。\n", pOperation);
    return 0;
  }
  return 1;
}

int CDShowInterface::IsStop() {
  OAFilterState state = State_Running;
  return GetState(&state, "IsStop") && state == State_Stopped;
}

int CDShowInterface::IsPause() {
  OAFilterState state = State_Running;
  return GetState(&state, "IsPause") && state == State_Paused;
}

void CDShowInterface::StopNotification() {
  // Cleared before the graph is told, so a worker that meets an end of playback in between no
  // longer restarts the medium. One already past that test may still do so once, which is why
  // StopAll joins the workers before it stops the media.
  m_bNotifying = false;
  if (m_pMediaEvent) m_pMediaEvent->SetNotifyWindow(0, 0, 0);
}

void CDShowInterface::ResumeNotification() {
  if (m_pMediaEvent) {
    // With a timeout of 0, GetEvent fails at once on an empty queue and ends the loop. Draining
    // before the message is set again keeps an old end of playback from starting a worker that
    // would replay a stopped medium.
    LONG code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    while (m_pMediaEvent->GetEvent(&code, &param1, &param2, 0) == S_OK) m_pMediaEvent->FreeEventParams(code, param1, param2);
    if (m_uMessage != 0)
      m_pMediaEvent->SetNotifyWindow(reinterpret_cast<OAHWND>(m_hWnd), static_cast<LONG>(m_uMessage), m_nContentIndex);
  }
  // Set last, when the old events are gone and no worker can take one for the end of a new run.
  m_bNotifying = true;
}

HANDLE CDShowInterface::DoNotifyWindow() {
  DWORD id = 0;
  // The thread gets the bare pointer to this medium, so the medium must not be freed until the
  // returned handle has been waited for.
  HANDLE thread = CreateThread(nullptr, 0, NotifyWindowWorker, this, 0, &id);
  if (!thread) {
    WriteErrorLog("CDShowInterface::DoNotifyWindow : スレッドの作成に失敗しました。\n");
    return nullptr;
  }
  WriteDebugLog("CDShowInterface::DoNotifyWindow : 繰り返し再生スレッド作成 ThreadID=%d Handle=%X\n",
                static_cast<int>(id), static_cast<unsigned>(reinterpret_cast<uintptr_t>(thread)));
  return thread;
}

DWORD WINAPI CDShowInterface::NotifyWindowWorker(LPVOID pThis) {
  auto* self = static_cast<CDShowInterface*>(pThis);
  for (;;) {
    LONG code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    // E_ABORT means that no event came within 100 ms. The worker then ends instead of idling, and
    // the next message starts a new one.
    HRESULT hr = self->m_pMediaEvent->GetEvent(&code, &param1, &param2, 100);
    if (hr == E_ABORT) break;
    if (FAILED(hr)) {
      WriteErrorLog("CDShowInterface::NotifyWindowWorker : イベントの取得に失敗しました。\n");
      break;
    }
    // The parameters of each event have to be freed, so this comes before the event code is looked
    // at.
    if (FAILED(self->m_pMediaEvent->FreeEventParams(code, param1, param2))) {
      WriteErrorLog("CDShowInterface::NotifyWindowWorker : パラメータリソースの解放に失敗しました。\n");
      break;
    }
    if (code != EC_COMPLETE) continue;
    WriteDebugLog("CDShowInterface::NotifyWindowWorker : 再生終了検出\n");
    // Looping needs exactly 1; with other values, or while notifications are off, the worker just
    // goes on draining.
    if (self->m_bLoop != 1 || !self->m_bNotifying) continue;
    WriteDebugLog("CDShowInterface::NotifyWindowWorker : 再生停止\n");
    // Stop rewinds to 0 before Play runs the graph again. The loop then continues with the events
    // of the new run until none comes for 100 ms.
    int stopped = self->Stop();
    if (stopped) WriteDebugLog("CDShowInterface::NotifyWindowWorker : 再生開始\n");
    if (!stopped || !self->Play()) {
      WriteErrorLog("CDShowInterface::NotifyWindowWorker : 繰り返し再生に失敗しました。\n");
      // Exit code 1 marks a failed restart; the other ways out return 0.
      return 1;
    }
  }
  WriteDebugLog("CDShowInterface::NotifyWindowWorker : スレッド終了\n");
  return 0;
}
