/*
 * Implements window classes, windows, focus and the cursor counter on top of SDL. One
 * mutex-guarded state holds the records, and a handle is only a key into it, so each call looks
 * its window up again. Creating a window reserves its class, starts video, makes a hidden SDL
 * window, lists it and then sends WM_CREATE; destroying it sends WM_DESTROY while the record is
 * still listed, then erases it. The mutex is not recursive, so window procedures run with it
 * released.
 */
#include "platform/win32/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/CMessageQueue.h"
#include "platform/win32/Message.h"
#include "platform/win32/Testing.h"
#include "platform/win32/TextCodec.h"
#include "platform/win32/WindowInternal.h"

namespace {

// A class is identified by its name together with its instance. nWindows also counts windows still
// being made, and UnregisterClassA refuses while it is above zero.
struct CClassRecord {
  std::string strName;
  HINSTANCE hInstance;
  WNDPROC pfnWndProc;
  ATOM atom;
  int nWindows;
};

// The procedure and the atom are copied from the class at creation, so calling a window needs no
// class lookup.
struct CWindowRecord {
  SDL_Window* pSdlWindow;
  // Must change together with pSdlWindow, or Win32_FindWindowBySdlId no longer finds the window.
  uint32_t dwSdlId;
  WNDPROC pfnWndProc;
  ATOM atom;
  // The rectangle as the caller asked for it; the SDL window is at least 1 by 1 even where this
  // one is empty.
  RECT rcWindow;
  bool bVisible;
  // Set before WM_DESTROY is sent, so a second DestroyWindow from inside the handler fails instead
  // of recursing.
  bool bDestroying;
};

// Window handles are numbers, never addresses: a stale handle posted from a worker thread is
// recognised as dead instead of being followed.
struct CWindowState {
  std::mutex mutex;
  std::vector<CClassRecord> classes;
  // Ordered by handle, and handles only grow, so walking the map gives creation order.
  std::map<uintptr_t, CWindowRecord> windows;
  // Grows by 4 for each window (0x10010, 0x10014, ...) and is not set back by Win32_ResetWindows,
  // so an old handle does not come to name a new window.
  uintptr_t nextHandle = 0x10010;
  ATOM nextAtom = 0xC000;
  HWND hFocus = nullptr;
  // The thread that last got through StartVideo.
  std::thread::id videoThread;
  // The cursor shows while this is zero or more.
  int nCursorCount = 0;
};

CWindowState& State() {
  static CWindowState state;
  return state;
}

const HMODULE kExecutableModule = reinterpret_cast<HMODULE>(uintptr_t{0x00400000});
const HCURSOR kArrowCursor = reinterpret_cast<HCURSOR>(uintptr_t{0x00010003});

uintptr_t Key(HWND hWnd) { return reinterpret_cast<uintptr_t>(hWnd); }

// Ignores case for ASCII letters only; bytes from 0x80 up must match exactly. "MainWnd" equals
// "MAINWND", but "Main" fails at the last line because the other name has not ended.
bool SameClassName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x < 0x80) x = static_cast<unsigned char>(std::tolower(x));
    if (y < 0x80) y = static_cast<unsigned char>(std::tolower(y));
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

// The caller holds the mutex; the iterator is good only until the class list changes.
std::vector<CClassRecord>::iterator FindClass(CWindowState& state, const char* name, HINSTANCE hInstance) {
  return std::find_if(state.classes.begin(), state.classes.end(), [&](const CClassRecord& c) {
    return c.hInstance == hInstance && SameClassName(c.strName, name);
  });
}

// The caller holds the mutex and must not keep the pointer after releasing it, since another
// thread may erase the record.
CWindowRecord* FindWindowRecord(CWindowState& state, HWND hWnd) {
  auto it = state.windows.find(Key(hWnd));
  return it == state.windows.end() ? nullptr : &it->second;
}

// Before video starts there is nothing to show or hide; StartVideo applies the stored count later.
void ApplyCursor(int count) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(count >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

// SDL falls back to its offscreen and dummy drivers when no display answers; a window there is
// invisible, so it counts as no display unless SDL_VIDEODRIVER asked for it (headless runs).
bool ReachesDisplayOrWasAsked(const char* driver) {
  if (driver == nullptr) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // A substring is enough, so a list such as "x11,offscreen" also counts as asking for offscreen.
  return asked != nullptr && std::strstr(asked, driver) != nullptr;
}

// SDL video and its OpenGL library start with the first window and stay for the life of the
// process, as the desktop does for a Windows program: unloading the OpenGL driver with the last
// window would leave the driver's allocations unreachable, and a window made later would load
// it again.
bool StartVideo() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    // A close request for the last window is the game's to answer, as WM_CLOSE.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "CreateWindowExA: no display: %s\n", SDL_GetError());
      return false;
    }
    if (!ReachesDisplayOrWasAsked(SDL_GetCurrentVideoDriver())) {
      std::fprintf(stderr, "CreateWindowExA: no display: only SDL's %s driver is available\n",
                   SDL_GetCurrentVideoDriver());
      // Video is shut down again on failure; otherwise the next call would find it initialised and
      // skip these checks.
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      std::fprintf(stderr, "CreateWindowExA: no OpenGL: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    // The game reads keys, never text.
    SDL_StopTextInput();
  }
  CWindowState& state = State();
  int cursorCount;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    state.videoThread = std::this_thread::get_id();
    cursorCount = state.nCursorCount;
  }
  // ShowCursor calls made before video existed only changed the counter, so they take effect here.
  ApplyCursor(cursorCount);
  return true;
}

// The caller holds the mutex. Undoes the count that CreateWindowExA took.
void ReleaseClassWindow(CWindowState& state, ATOM atom) {
  for (CClassRecord& c : state.classes)
    if (c.atom == atom) --c.nWindows;
}

}  // namespace

HMODULE GetModuleHandleA(LPCSTR lpModuleName) { return lpModuleName ? nullptr : kExecutableModule; }

ATOM RegisterClassExA(const WNDCLASSEXA* lpwcx) {
  if (!lpwcx || lpwcx->cbSize != sizeof(WNDCLASSEXA) || !lpwcx->lpfnWndProc) return 0;
  // The integer test must come before the first character is read: a small integer in place of a
  // name is not a readable address.
  if (!lpwcx->lpszClassName || IS_INTRESOURCE(lpwcx->lpszClassName) || !lpwcx->lpszClassName[0]) return 0;
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  // A second registration of the same name and instance fails and leaves the first as it was.
  if (FindClass(state, lpwcx->lpszClassName, lpwcx->hInstance) != state.classes.end()) return 0;
  ATOM atom = state.nextAtom++;
  state.classes.push_back({lpwcx->lpszClassName, lpwcx->hInstance, lpwcx->lpfnWndProc, atom, 0});
  return atom;
}

BOOL UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
  if (!lpClassName || IS_INTRESOURCE(lpClassName)) return FALSE;
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  auto it = FindClass(state, lpClassName, hInstance);
  if (it == state.classes.end() || it->nWindows > 0) return FALSE;
  state.classes.erase(it);
  return TRUE;
}

HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X,
                     int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam) {
  // Extended styles, parents, menus and classes given by atom are not supported and fail before
  // anything is reserved.
  if (dwExStyle != 0 || hWndParent || hMenu || !lpClassName || IS_INTRESOURCE(lpClassName)) return nullptr;
  CWindowState& state = State();
  WNDPROC wndProc;
  ATOM atom;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    auto it = FindClass(state, lpClassName, hInstance);
    if (it == state.classes.end()) return nullptr;
    wndProc = it->pfnWndProc;
    atom = it->atom;
    ++it->nWindows;  // the class cannot be unregistered under a window being made
  }
  // Every failure after the class was counted but before the window is listed must run this, or
  // the class could never be unregistered. Once listed, DestroyWindow gives the count back.
  auto abandon = [&] {
    std::lock_guard<std::mutex> lock(state.mutex);
    ReleaseClassWindow(state, atom);
  };
  if (!StartVideo()) {
    abandon();
    return nullptr;
  }
  // The window starts hidden so that WM_CREATE is handled before anything appears; WS_VISIBLE is
  // honoured at the end.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (!(dwStyle & WS_CAPTION)) flags |= SDL_WINDOW_BORDERLESS;
  std::string title = Win32_AnsiToUtf8(lpWindowName);
  SDL_Window* sdlWindow = SDL_CreateWindow(title.c_str(), X, Y, std::max(nWidth, 1), std::max(nHeight, 1), flags);
  if (!sdlWindow) {
    std::fprintf(stderr, "CreateWindowExA: %s\n", SDL_GetError());
    abandon();
    return nullptr;
  }
  HWND hWnd;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    hWnd = reinterpret_cast<HWND>(state.nextHandle);
    state.nextHandle += 4;
    // Listed before WM_CREATE so the procedure can already use the handle. A 640 by 480 window at
    // (10, 20) is stored as {10, 20, 650, 500}.
    state.windows[Key(hWnd)] = {sdlWindow, SDL_GetWindowID(sdlWindow), wndProc, atom,
                                RECT{X, Y, X + nWidth, Y + nHeight}, false, false};
  }
  // The fields run height before width and Y before X. The structure lives on this stack frame, so
  // the procedure may read it only during WM_CREATE.
  CREATESTRUCTA create{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X,
                       static_cast<LONG>(dwStyle), lpWindowName, lpClassName, dwExStyle};
  // A procedure refuses the window by answering -1; it then still receives WM_DESTROY.
  if (Win32_CallWindowProc(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hWnd);
    return nullptr;
  }
  if (dwStyle & WS_VISIBLE) ShowWindow(hWnd, SW_SHOW);
  return hWnd;
}

BOOL DestroyWindow(HWND hWnd) {
  CWindowState& state = State();
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    CWindowRecord* window = FindWindowRecord(state, hWnd);
    if (!window || window->bDestroying) return FALSE;
    window->bDestroying = true;
  }
  Win32_CallWindowProc(hWnd, WM_DESTROY, 0, 0);
  SDL_Window* sdlWindow;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    // Looked up again because the lock was released: a MoveWindow inside the handler may have
    // replaced the SDL window.
    CWindowRecord* window = FindWindowRecord(state, hWnd);
    sdlWindow = window->pSdlWindow;
    ReleaseClassWindow(state, window->atom);
    state.windows.erase(Key(hWnd));
    if (state.hFocus == hWnd) state.hFocus = nullptr;
  }
  // Comes after the erase: from then on Win32_PostToWindow refuses the handle, so no message can
  // be queued for it behind this call.
  CMessageQueue::GetInstance().DropWindow(hWnd);
  SDL_DestroyWindow(sdlWindow);
  return TRUE;
}

// The 0 given for other messages also lets WM_CREATE succeed.
LRESULT DefWindowProcA(HWND hWnd, UINT Msg, WPARAM, LPARAM) {
  if (Msg == WM_CLOSE) DestroyWindow(hWnd);
  return 0;
}

// Computed from the stored rectangle with no frame subtracted: {10, 20, 650, 500} gives {0, 0,
// 640, 480}.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect) return FALSE;
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  CWindowRecord* window = FindWindowRecord(state, hWnd);
  if (!window) return FALSE;
  *lpRect = RECT{0, 0, window->rcWindow.right - window->rcWindow.left, window->rcWindow.bottom - window->rcWindow.top};
  return TRUE;
}

// SDL's offscreen driver sizes a window's drawing surface once, when the window is made, and
// keeps it through later resizes: drawing would fill only the window's first size. A window
// that no drawing context uses yet is therefore made again at its new size.
static SDL_Window* RemakeOffscreenWindow(SDL_Window* sdlWindow, int nWidth, int nHeight) {
  const char* driver = SDL_GetCurrentVideoDriver();
  // Null tells MoveWindow to keep the window it has and only resize it.
  if (!driver || std::strcmp(driver, "offscreen") != 0 || SDL_GL_GetCurrentWindow() == sdlWindow) return nullptr;
  int nOldWidth = 0, nOldHeight = 0;
  SDL_GetWindowSize(sdlWindow, &nOldWidth, &nOldHeight);
  if (nOldWidth == nWidth && nOldHeight == nHeight) return nullptr;
  int nX = 0, nY = 0;
  SDL_GetWindowPosition(sdlWindow, &nX, &nY);
  // Carrying the hidden flag over keeps a window that was not yet shown from appearing.
  const Uint32 flags = SDL_GetWindowFlags(sdlWindow) & (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  return SDL_CreateWindow(SDL_GetWindowTitle(sdlWindow), nX, nY, nWidth, nHeight, flags);
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL) {
  CWindowState& state = State();
  SDL_Window* sdlWindow;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    CWindowRecord* window = FindWindowRecord(state, hWnd);
    if (!window) return FALSE;
    window->rcWindow = RECT{X, Y, X + nWidth, Y + nHeight};
    sdlWindow = window->pSdlWindow;
  }
  if (SDL_Window* remade = RemakeOffscreenWindow(sdlWindow, std::max(nWidth, 1), std::max(nHeight, 1))) {
    {
      std::lock_guard<std::mutex> lock(state.mutex);
      CWindowRecord* window = FindWindowRecord(state, hWnd);
      // The new window was made without the lock, so it is adopted only if the record still holds
      // the old one.
      if (window && window->pSdlWindow == sdlWindow) {
        window->pSdlWindow = remade;
        window->dwSdlId = SDL_GetWindowID(remade);
        // After the swap `remade` names the old window, which is destroyed below, and the move and
        // resize go to the new one.
        std::swap(sdlWindow, remade);
      }
    }
    SDL_DestroyWindow(remade);
  }
  SDL_SetWindowPosition(sdlWindow, X, Y);
  SDL_SetWindowSize(sdlWindow, std::max(nWidth, 1), std::max(nHeight, 1));
  return TRUE;
}

// Any command but SW_HIDE shows the window. The result is whether it was visible before, not
// whether the call worked.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  CWindowState& state = State();
  SDL_Window* sdlWindow;
  bool wasVisible;
  bool visible = nCmdShow != SW_HIDE;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    CWindowRecord* window = FindWindowRecord(state, hWnd);
    if (!window) return FALSE;
    wasVisible = window->bVisible;
    window->bVisible = visible;
    sdlWindow = window->pSdlWindow;
  }
  if (visible)
    SDL_ShowWindow(sdlWindow);
  else
    SDL_HideWindow(sdlWindow);
  return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND hWnd) { return Win32_IsWindow(hWnd) ? TRUE : FALSE; }

// A null handle clears the focus without touching SDL. A null result means either a dead window or
// that nothing had the focus.
HWND SetFocus(HWND hWnd) {
  CWindowState& state = State();
  SDL_Window* sdlWindow = nullptr;
  HWND previous;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    if (hWnd) {
      CWindowRecord* window = FindWindowRecord(state, hWnd);
      if (!window) return nullptr;
      sdlWindow = window->pSdlWindow;
    }
    previous = state.hFocus;
    state.hFocus = hWnd;
  }
  if (sdlWindow) SDL_RaiseWindow(sdlWindow);
  return previous;
}

// Calls nest: two hides take the counter from 0 to -2, and one show brings it to -1, still hidden.
int ShowCursor(BOOL bShow) {
  CWindowState& state = State();
  int count;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    count = bShow ? ++state.nCursorCount : --state.nCursorCount;
  }
  ApplyCursor(count);
  return count;
}

HICON LoadIconA(HINSTANCE, LPCSTR) { return nullptr; }

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  return !hInstance && lpCursorName == IDC_ARROW ? kArrowCursor : nullptr;
}

// The pointer is not kept alive for the caller: DestroyWindow, or MoveWindow remaking the window,
// ends it.
SDL_Window* Win32_GetSdlWindow(HWND hWnd) {
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  CWindowRecord* window = FindWindowRecord(state, hWnd);
  return window ? window->pSdlWindow : nullptr;
}

HWND Win32_FindWindowBySdlId(uint32_t sdlWindowId) {
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  for (const auto& [key, window] : state.windows)
    if (window.dwSdlId == sdlWindowId) return reinterpret_cast<HWND>(key);
  return nullptr;
}

// Returns a copy, so the caller can walk it while windows come and go.
std::vector<HWND> Win32_GetWindows() {
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  std::vector<HWND> windows;
  for (const auto& entry : state.windows) windows.push_back(reinterpret_cast<HWND>(entry.first));
  return windows;
}

bool Win32_IsWindow(HWND hWnd) {
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return FindWindowRecord(state, hWnd) != nullptr;
}

// The check and the post share one lock, so the window cannot be erased in between. Post therefore
// runs with the window mutex held and must not call back into functions that take it.
bool Win32_PostToWindow(const MSG& msg) {
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (msg.hwnd && !FindWindowRecord(state, msg.hwnd)) return false;
  CMessageQueue::GetInstance().Post(msg);
  return true;
}

// Only the procedure's address is read under the lock. A dead window answers 0.
LRESULT Win32_CallWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC wndProc;
  {
    CWindowState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    CWindowRecord* window = FindWindowRecord(state, hWnd);
    if (!window) return 0;
    wndProc = window->pfnWndProc;
  }
  return wndProc(hWnd, Msg, wParam, lParam);
}

// False for every thread while no window exists, even after video has started.
bool Win32_IsVideoThread() {
  CWindowState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  return !state.windows.empty() && state.videoThread == std::this_thread::get_id();
}

// Sends no messages and leaves SDL video running. The handle and atom counters keep their values,
// so handles from before the reset stay dead.
void Win32_ResetWindows() {
  CWindowState& state = State();
  std::vector<SDL_Window*> sdlWindows;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const auto& entry : state.windows) sdlWindows.push_back(entry.second.pSdlWindow);
    state.windows.clear();
    state.classes.clear();
    state.hFocus = nullptr;
    state.nCursorCount = 0;
  }
  for (SDL_Window* sdlWindow : sdlWindows) SDL_DestroyWindow(sdlWindow);
  ApplyCursor(0);
}

// Pushes SDL's own close event instead of posting WM_CLOSE, so the request takes the same route as
// a real close button. SDL_PushEvent gives 1 only when the event was queued; filtered or failed
// gives FALSE.
BOOL Win32_Test_PostClose(HWND hWnd) {
  SDL_Window* sdlWindow = Win32_GetSdlWindow(hWnd);
  if (!sdlWindow) return FALSE;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = SDL_GetWindowID(sdlWindow);
  return SDL_PushEvent(&event) == 1 ? TRUE : FALSE;
}
