/*
 * Writes printf-style lines to a text file, one mutex per log. The variadic methods pass their
 * arguments to the va_list versions, which take the lock, check the level where one applies and
 * open the file if needed. The free functions fetch a global log pointer and forward to the same
 * va_list versions. A log needs a name before its first line, and a level before the level
 * functions write.
 */
#include "foundation/CGLogFile.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/CRT.h"

namespace {

// These pointers do not own the logs: nothing here deletes them, so a log must outlive its use
// through them.
std::atomic<CGLogFile*> g_pDebugLog{nullptr};
std::atomic<CGLogFile*> g_pErrorLog{nullptr};

}  // namespace

CGLogFile::CGLogFile() : m_pszName(nullptr), m_pFile(nullptr), m_nLevel(0) {}

CGLogFile::~CGLogFile() { Close(); }

// A null name clears the old one and returns 0. A file already open stays open; the new name
// counts from the next opening.
int CGLogFile::SetFileName(const char* name) {
  std::lock_guard<std::mutex> lock(m_mutex);
  free(m_pszName);
  m_pszName = nullptr;
  if (name == nullptr) return 0;
  m_pszName = strdup(name);
  return m_pszName != nullptr ? 1 : 0;
}

void CGLogFile::SetLevel(int level) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_nLevel = level;
}

int CGLogFile::Open() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return OpenLocked();
}

// Calls CloseLocked rather than Close on failure, since m_mutex is not recursive and the caller
// already holds it. Reopening an open log starts its file afresh.
int CGLogFile::OpenLocked() {
  if (m_pszName == nullptr) return 0;
  if (m_pFile != nullptr) {
    fclose(m_pFile);
    m_pFile = nullptr;
  }
  // Lines end in a bare LF, as the readers of these logs expect.
  m_pFile = AnsiFileOpen(m_pszName, "w");
  if (m_pFile == nullptr) {
    // A log that cannot be created stays silent for the rest of the run.
    CloseLocked();
    return 0;
  }
  return 1;
}

void CGLogFile::Close() {
  std::lock_guard<std::mutex> lock(m_mutex);
  CloseLocked();
}

// Drops the name and level too, so a closed log stays silent until SetFileName and SetLevel are
// called again.
void CGLogFile::CloseLocked() {
  if (m_pFile != nullptr) fclose(m_pFile);
  m_pFile = nullptr;
  free(m_pszName);
  m_pszName = nullptr;
  m_nLevel = 0;
}

void CGLogFile::WriteLocked(const char* format, va_list args) {
  if (m_pFile == nullptr) OpenLocked();
  if (m_pFile != nullptr) vfprintf(m_pFile, format, args);
}

// Ignores the level and does not flush, unlike the level functions.
void CGLogFile::WriteV(const char* format, va_list args) {
  std::lock_guard<std::mutex> lock(m_mutex);
  WriteLocked(format, args);
}

void CGLogFile::WriteDebugV(const char* format, va_list args) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Level 1 lets debug and error lines through but no detail lines; level 3 passes all three
  // kinds; a level such as 5 passes errors only.
  if (m_nLevel < 1 || m_nLevel > 3) return;
  WriteLocked(format, args);
  if (m_pFile != nullptr) fflush(m_pFile);
}

void CGLogFile::WriteDetailV(const char* format, va_list args) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nLevel != 3) return;
  WriteLocked(format, args);
  if (m_pFile != nullptr) fflush(m_pFile);
}

void CGLogFile::WriteErrorV(const char* format, va_list args) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nLevel == 0) return;
  // The prefix goes out before WriteLocked could open the file, so the opening is done here.
  if (m_pFile == nullptr && OpenLocked() == 0) return;
  fputs("[error] ", m_pFile);
  // Flushed before the message is formatted, so the prefix is already out if the formatting ends
  // the process.
  fflush(m_pFile);
  vfprintf(m_pFile, format, args);
  fflush(m_pFile);
}

void CGLogFile::Write(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteV(format, args);
  va_end(args);
}

void CGLogFile::WriteDebug(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteDebugV(format, args);
  va_end(args);
}

void CGLogFile::WriteDetail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteDetailV(format, args);
  va_end(args);
}

void CGLogFile::WriteError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  WriteErrorV(format, args);
  va_end(args);
}

int SetDebugLogFile(CGLogFile* log) {
  g_pDebugLog.store(log);
  return 1;
}

int SetErrorLogFile(CGLogFile* log) {
  g_pErrorLog.store(log);
  return 1;
}

void WriteDebugLog(const char* format, ...) {
  // Loaded once, so the null test and the call see the same pointer even if another thread changes
  // the global in between.
  CGLogFile* log = g_pDebugLog.load();
  if (log == nullptr) return;
  va_list args;
  va_start(args, format);
  log->WriteDebugV(format, args);
  va_end(args);
}

void WriteDetailLog(const char* format, ...) {
  // Detail lines share the debug log; its level decides whether they appear.
  CGLogFile* log = g_pDebugLog.load();
  if (log == nullptr) return;
  va_list args;
  va_start(args, format);
  log->WriteDetailV(format, args);
  va_end(args);
}

void WriteErrorLog(const char* format, ...) {
  CGLogFile* log = g_pErrorLog.load();
  if (log == nullptr) return;
  va_list args;
  va_start(args, format);
  log->WriteErrorV(format, args);
  va_end(args);
}

void WriteErrorLogTo(CGLogFile* log, const char* format, ...) {
  if (log == nullptr) return;
  va_list args;
  va_start(args, format);
  log->WriteErrorV(format, args);
  va_end(args);
}
