#pragma once
// The unpaced clock of a headless run, put in place of timeGetTime and Sleep. Game time is the
// main thread's: it moves 1 ms at each main-thread reading and by the frame pacer's sleeps, so
// frames run back to back, 16 ms of game time apart, and the same run reads the same times.
// Every other thread reads and sleeps in real time, so the media threads (whose posted messages
// read the clock) never move game time; and a main-thread sleep outside the pacer (a poll on
// media) waits in real time, so the media it waits for gets the time to move.

#include <cstdint>
#include <thread>

#include "platform/win32/Types.h"

class CUnpacedClock {
 public:
  // The constructing thread is the main thread; game time starts at 0.
  CUnpacedClock();
  ~CUnpacedClock();
  CUnpacedClock(const CUnpacedClock&) = delete;
  CUnpacedClock& operator=(const CUnpacedClock&) = delete;

  // Becomes the platform's clock and Sleep until Uninstall or destruction; one clock at a time.
  void Install();
  void Uninstall();
  static CUnpacedClock* GetInstalled();

  // Milliseconds: game time on the main thread (each reading adds 1), real time elsewhere.
  uint64_t Read();
  // On the main thread while the pacer runs: game time += ms at once. Otherwise a real wait.
  void Sleep(DWORD dwMs);
  // The frame pacer runs between SetPacing(true) and SetPacing(false), on the main thread.
  void SetPacing(bool bPacing) { m_bPacing = bPacing; }
  uint64_t GetGameTime() const { return m_llGameTime; }

 private:
  bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

  const std::thread::id m_mainThread;
  uint64_t m_llGameTime;  // touched by the main thread only
  bool m_bPacing;
};

// The frame pacer of the shell's loop as gamerun builds it: FrameWait with the installed clock's
// pacing on. gamerun compiles the shell with FrameWait renamed to this.
int GameRunFrameWait(int nInterval);
