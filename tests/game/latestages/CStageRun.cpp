/*
 * Runs the real game program as a child process on a copied data folder and collects what it
 * leaves behind. The constructor rewrites the settings once; each Run then writes the key script,
 * starts the program, waits for it and reads its trace, stderr and error log into the result. The
 * static helpers work on parsed frames alone. Runs of one object share the game folder, so
 * whatever the program saves there is seen by the next run.
 */
#include "CStageRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

CStageRun::CStageRun(const std::map<std::string, std::string>& settings) {
  fs::copy(VORLET_DATA_DIR, m_Game.Path(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const std::string strPath = m_Game.Path("Resource/system.dat");
  std::istringstream in(CTestFolder::Read(strPath));
  std::map<std::string, std::string> left = settings;
  std::string strOut;
  for (std::string strLine; std::getline(in, strLine);) {
    const std::string strKey = strLine.substr(0, strLine.find(' '));
    // A key is the text before the first space. Settings found in the file are replaced in place
    // and struck from the list; those left over are appended after the loop.
    if (auto it = left.find(strKey); it != left.end()) {
      strLine = it->first + " " + it->second;
      left.erase(it);
    }
    strOut += strLine + "\n";
  }
  for (const auto& [strKey, strValue] : left) strOut += strKey + " " + strValue + "\n";
  std::error_code ignored;
  fs::remove(strPath, ignored);
  m_Game.Write("Resource/system.dat", strOut);
}

std::string CStageRun::WriteKeys(int nFrames) {
  std::string strKeys = "# fire held, let go one frame in thirty; page held\n1 Z down\n1 SPACE down\n";
  // For 90 frames this lets go at 30 and 60 and presses again at 31 and 61.
  for (int n = 30; n < nFrames; n += 30) strKeys += std::to_string(n) + " Z up\n" + std::to_string(n + 1) + " Z down\n";
  return m_Output.Write("keys.txt", strKeys);
}

std::string CStageRun::ShotPath(int nFrame) const { return m_Output.Path("shot" + std::to_string(nFrame) + ".png"); }

SRunResult CStageRun::Run(int nFrames, const std::vector<int>& shots) {
  const std::string strKeys = WriteKeys(nFrames);
  const std::string strTrace = m_Output.Path("trace" + std::to_string(m_nRun) + ".txt");
  const std::string strErr = m_Output.Path("stderr" + std::to_string(m_nRun) + ".txt");
  // The number keeps the trace and stderr of each run apart. Shots are named by frame alone, so a
  // later run with the same shot replaces the file.
  ++m_nRun;
  std::vector<std::string> args = {"--dir",  m_Game.Path(""), "--unpaced", "--frames", std::to_string(nFrames),
                                   "--keys", strKeys,         "--trace",    strTrace};
  for (int nShot : shots) {
    args.push_back("--shot");
    args.push_back(std::to_string(nShot) + ":" + ShotPath(nShot));
  }
  // Each run starts with empty logs of its own.
  std::error_code ignored;
  fs::remove(m_Game.Path("error.log"), ignored);

  SRunResult result;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int fdNull = open("/dev/null", O_WRONLY);
    const int fdErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves by _exit, which neither flushes the stdio buffers copied from the test
    // process nor runs its exit handlers. Code 127 means the program could not be started.
    if (fdNull < 0 || fdErr < 0 || dup2(fdNull, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
    // argv holds pointers into args, which must stay unchanged until execv.
    std::vector<char*> argv = {const_cast<char*>(VORLET_GAMERUN)};
    for (const std::string& strArg : args) argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);
    execv(VORLET_GAMERUN, argv.data());
    _exit(127);
  }
  int nStatus = 0;
  struct rusage usage {};
  // wait4 reports the usage of this child alone. If fork fails or a signal ends the program,
  // nExitCode stays -1.
  if (pid > 0 && wait4(pid, &nStatus, 0, &usage) == pid && WIFEXITED(nStatus)) result.nExitCode = WEXITSTATUS(nStatus);
  result.dWallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.lPeakRssKb = usage.ru_maxrss;
  result.strStderr = CTestFolder::Read(strErr);
  result.strTrace = CTestFolder::Read(strTrace);
  result.frames = ParseTrace(result.strTrace);
  result.strErrorLog = CTestFolder::Read(m_Game.Path("error.log"));
  return result;
}

std::vector<STraceFrame> CStageRun::ParseTrace(const std::string& strTrace) {
  std::vector<STraceFrame> frames;
  std::istringstream lines(strTrace);
  for (std::string strLine; std::getline(lines, strLine);) {
    std::istringstream fields(strLine);
    STraceFrame frame;
    fields >> frame.nFrame >> frame.nStageCode >> frame.nProgressFrame >> frame.nEventStep;
    for (int& nCount : frame.anCounts) fields >> nCount;
    fields >> frame.strHash;
    // Each line needs four numbers, sixteen counts and a hash. The first line that falls short,
    // such as one cut off, ends the parsing, and the frames before it are kept.
    if (!fields) break;
    frames.push_back(frame);
  }
  return frames;
}

std::vector<int> CStageRun::StepsOf(const std::vector<STraceFrame>& frames, int nStageCode) {
  std::vector<int> steps;
  for (const STraceFrame& frame : frames)
    if (frame.nStageCode == nStageCode && (steps.empty() || steps.back() != frame.nEventStep))
      steps.push_back(frame.nEventStep);
  return steps;
}

int CStageRun::FirstFrameOf(const std::vector<STraceFrame>& frames, int nStageCode) {
  for (const STraceFrame& frame : frames)
    if (frame.nStageCode == nStageCode) return frame.nFrame;
  return -1;
}
