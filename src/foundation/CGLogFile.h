#pragma once
// Log functions take printf formats; the Write... variants with a va_list serve the free functions.

#include <cstdarg>
#include <cstdio>
#include <mutex>

#define VORLET_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))

// One text log. The file is created by the first line written to it; every line of the level
// functions is flushed at once so the log is complete when the process dies. Media worker threads
// write debug lines, so each log serialises its writers itself.
class CGLogFile {
 public:
  CGLogFile();
  virtual ~CGLogFile();
  CGLogFile(const CGLogFile&) = delete;
  CGLogFile& operator=(const CGLogFile&) = delete;

  int SetFileName(const char* name);
  void SetLevel(int level);
  int Open();
  void Close();

  void Write(const char* format, ...) VORLET_PRINTF(2, 3);
  void WriteDebug(const char* format, ...) VORLET_PRINTF(2, 3);
  void WriteDetail(const char* format, ...) VORLET_PRINTF(2, 3);
  void WriteError(const char* format, ...) VORLET_PRINTF(2, 3);

  void WriteV(const char* format, va_list args);
  void WriteDebugV(const char* format, va_list args);
  void WriteDetailV(const char* format, va_list args);
  void WriteErrorV(const char* format, va_list args);

 private:
  // The callers hold m_mutex.
  int OpenLocked();
  void CloseLocked();
  void WriteLocked(const char* format, va_list args);

  std::mutex m_mutex;
  char* m_pszName;
  FILE* m_pFile;
  int m_nLevel;
};

// The global debug and error logs; null (the start state) sends their lines nowhere, which is
// also how tests put the logs back between cases.
int SetDebugLogFile(CGLogFile* log);
int SetErrorLogFile(CGLogFile* log);

void WriteDebugLog(const char* format, ...) VORLET_PRINTF(1, 2);
void WriteDetailLog(const char* format, ...) VORLET_PRINTF(1, 2);
void WriteErrorLog(const char* format, ...) VORLET_PRINTF(1, 2);
void WriteErrorLogTo(CGLogFile* log, const char* format, ...) VORLET_PRINTF(2, 3);
