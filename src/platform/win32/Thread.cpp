#include "platform/win32/Thread.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/CInjectable.h"
#include "platform/win32/Testing.h"

namespace {

// What a thread and its handle share; the thread keeps it alive after the handle is closed.
struct CThreadState {
  std::mutex mutex;
  std::condition_variable cvEnded;
  bool bEnded = false;
  DWORD dwExitCode = STILL_ACTIVE;
  DWORD dwPendingCode = 0;
};

struct CThreadStart {
  std::shared_ptr<CThreadState> pState;
  LPTHREAD_START_ROUTINE pfnRoutine;
  LPVOID pParameter;
};

thread_local CThreadState* t_pCurrentThread = nullptr;

// Marks the thread ended when its body leaves, by return or by ExitThread's unwinding.
struct CEndGuard {
  CThreadState* pState;
  ~CEndGuard() {
    {
      std::lock_guard<std::mutex> lock(pState->mutex);
      pState->dwExitCode = pState->dwPendingCode;
      pState->bEnded = true;
    }
    pState->cvEnded.notify_all();
  }
};

void* RunThread(void* argument) {
  std::unique_ptr<CThreadStart> start(static_cast<CThreadStart*>(argument));
  std::shared_ptr<CThreadState> state = start->pState;
  t_pCurrentThread = state.get();
  CEndGuard guard{state.get()};
  state->dwPendingCode = start->pfnRoutine(start->pParameter);
  return nullptr;
}

struct CThreadRecord {
  std::shared_ptr<CThreadState> pState;
  pthread_t thread;
};

// The handles of threads not yet closed. At exit a thread still listed is detached, so that
// no thread is left to be joined by nobody.
struct CThreadTable {
  std::mutex mutex;
  std::map<uintptr_t, CThreadRecord> threads;
  uintptr_t nextHandle = 0x1004;
  DWORD nextId = 0x104;

  ~CThreadTable() {
    for (auto& entry : threads) pthread_detach(entry.second.thread);
  }

  std::shared_ptr<CThreadState> Find(HANDLE handle) {
    std::lock_guard<std::mutex> lock(mutex);
    auto it = threads.find(reinterpret_cast<uintptr_t>(handle));
    return it == threads.end() ? nullptr : it->second.pState;
  }
};

CThreadTable& Table() {
  static CThreadTable table;
  return table;
}

std::atomic<bool> g_bThreadCreationFails{false};

CInjectable<void(DWORD)>& InjectedSleep() {
  static CInjectable<void(DWORD)> sleep;
  return sleep;
}

}  // namespace

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T dwStackSize, LPTHREAD_START_ROUTINE lpStartAddress,
                    LPVOID lpParameter, DWORD dwCreationFlags, LPDWORD lpThreadId) {
  if (!lpStartAddress || dwCreationFlags != 0 || g_bThreadCreationFails) return nullptr;
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return nullptr;
  if (dwStackSize != 0) {
    // Windows rounds the size up; so does this, to whole pages and at least the minimum.
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t size = (dwStackSize + page - 1) / page * page;
    if (size < static_cast<size_t>(PTHREAD_STACK_MIN)) size = PTHREAD_STACK_MIN;
    pthread_attr_setstacksize(&attributes, size);
  }
  auto state = std::make_shared<CThreadState>();
  auto* start = new CThreadStart{state, lpStartAddress, lpParameter};
  CThreadTable& table = Table();
  // The table lock is held across the start so that the new thread's handle is listed before
  // anything can ask about it.
  std::lock_guard<std::mutex> lock(table.mutex);
  pthread_t thread;
  int failed = pthread_create(&thread, &attributes, RunThread, start);
  pthread_attr_destroy(&attributes);
  if (failed) {
    delete start;
    return nullptr;
  }
  uintptr_t handle = table.nextHandle;
  table.nextHandle += 4;
  DWORD id = table.nextId;
  table.nextId += 4;
  table.threads[handle] = CThreadRecord{state, thread};
  if (lpThreadId) *lpThreadId = id;
  return reinterpret_cast<HANDLE>(handle);
}

void ExitThread(DWORD dwExitCode) {
  if (t_pCurrentThread) t_pCurrentThread->dwPendingCode = dwExitCode;
  pthread_exit(nullptr);
}

BOOL GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
  std::shared_ptr<CThreadState> state = Table().Find(hThread);
  if (!state || !lpExitCode) return FALSE;
  std::lock_guard<std::mutex> lock(state->mutex);
  *lpExitCode = state->dwExitCode;
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  std::shared_ptr<CThreadState> state = Table().Find(hHandle);
  if (!state) return WAIT_FAILED;
  std::unique_lock<std::mutex> lock(state->mutex);
  auto ended = [&] { return state->bEnded; };
  if (dwMilliseconds == INFINITE) {
    state->cvEnded.wait(lock, ended);
    return WAIT_OBJECT_0;
  }
  return state->cvEnded.wait_for(lock, std::chrono::milliseconds(dwMilliseconds), ended) ? WAIT_OBJECT_0
                                                                                      : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE hObject) {
  CThreadRecord record;
  {
    CThreadTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto it = table.threads.find(reinterpret_cast<uintptr_t>(hObject));
    if (it == table.threads.end()) return FALSE;
    record = it->second;
    table.threads.erase(it);
  }
  bool ended;
  {
    std::lock_guard<std::mutex> lock(record.pState->mutex);
    ended = record.pState->bEnded;
  }
  // An ended thread has only its last unwinding left: join it. A running one goes on alone.
  if (ended)
    pthread_join(record.thread, nullptr);
  else
    pthread_detach(record.thread);
  return TRUE;
}

void Sleep(DWORD dwMilliseconds) {
  if (auto injected = InjectedSleep().Get()) {
    (*injected)(dwMilliseconds);
    return;
  }
  if (dwMilliseconds == 0)
    std::this_thread::yield();
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

void Win32_Test_SetThreadCreationFails(bool fails) { g_bThreadCreationFails = fails; }

void Win32_Test_SetSleep(std::function<void(DWORD)> sleep) { InjectedSleep().Set(std::move(sleep)); }
