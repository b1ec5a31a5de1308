/*
 * Paces a loop with a due time and an interval kept in two file-level variables. A waiting call
 * moves the due time on by one interval, not to the current clock, so lost time is made up.
 */
#include "foundation/FrameWait.h"

#include "platform/Win32.h"
#include "platform/WinMM.h"

namespace {
DWORD s_dwDueTime = 0;
int s_nInterval = -1;
}  // namespace

int FrameWait(int nInterval) {
  if (nInterval != -1) {
    s_dwDueTime = timeGetTime();
    s_nInterval = nInterval;
    return 1;
  }
  if (s_nInterval == -1) return 1;

  // Unsigned arithmetic throughout: the clock wraps every 2^32 milliseconds.
  const DWORD dwInterval = static_cast<DWORD>(s_nInterval);
  const DWORD dwElapsed = timeGetTime() - s_dwDueTime;
  if (dwElapsed > dwInterval) {
    s_dwDueTime += dwInterval;
    return 0;
  }
  const DWORD dwRemaining = dwInterval - dwElapsed;
  // Sleep can overrun, so it ends 3 ms early and the loop below spins out the rest.
  if (dwRemaining > 4) Sleep(dwRemaining - 3);
  while (timeGetTime() - s_dwDueTime < dwInterval) {
  }
  s_dwDueTime += dwInterval;
  return 1;
}

void ResetFrameWait() {
  s_dwDueTime = 0;
  s_nInterval = -1;
}
