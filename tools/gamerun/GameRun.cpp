// gamerun: a test tool, not part of the game. It runs the game's own shell in-process in a given
// working folder, headless, with the platform's test seams driving it: a close after a number of
// frames, an unpaced clock, scripted keys, saved frames and a trace. It exits with the game's
// exit code.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include "CFrameTrace.h"
#include "CUnpacedClock.h"
#include "CStageTracer.h"
#include "PngFile.h"
#include "framework/stage/CGGame.h"
#include "game/CGVorletConfig.h"
#include "media/CGDIConfig.h"
#include "platform/testing.h"

// The shell's entry point, built into this tool under another name, and the seam its frame loop
// calls at the end of every pass.
int VorletMain(int argc, char* argv[]);
extern void (*g_pfnFramePassEnd)(CGGame* pGame);

namespace {

const char kUsage[] =
    "usage: gamerun --dir DIR [--frames N] [--unpaced] [--keys FILE] [--shot N:FILE.png]...\n"
    "               [--trace FILE] [-- ARGS]\n"
    "\n"
    "Runs the game in the working folder DIR without a display or sound card and exits with the\n"
    "game's exit code. ARGS are the game's command line (/W, /F, /NV, /V, /A).\n"
    "\n"
    "  --frames N        close the window after frame N, as its close button does; the game then\n"
    "                    runs one more frame and ends\n"
    "  --unpaced         game time that moves only when the main thread reads it or the frame\n"
    "                    pacer sleeps on it: frames run back to back, 16 ms of game time apart;\n"
    "                    other threads, and the main thread's waits on media, keep real time\n"
    "  --keys FILE       key states per frame, one change a line: FRAME KEY down|up\n"
    "                    FRAME counts from 1 (the change holds from that frame on); KEY is written\n"
    "                    as in Vorlet.cfg: a letter, a digit or a key name (SPACE, RETURN, ESCAPE,\n"
    "                    LEFT, UP, RIGHT, DOWN, END, F1, ...); \"#\" starts a comment\n"
    "  --shot N:FILE.png save the frame presented at frame N as a PNG image (nothing is written\n"
    "                    while the game presents no frame); may be given several times\n"
    "  --trace FILE      write one line per frame, fields separated by single spaces: the frame\n"
    "                    number, the code of the stage that ran it (the frame in which a stage\n"
    "                    finishes still shows that stage, read after the frame's sweep), the\n"
    "                    stage's progress frame and event step, the live counts of the sixteen\n"
    "                    move categories and a 64-bit hash (16 hex digits) over every live\n"
    "                    component's class, property name, position, alpha, exist flag and\n"
    "                    shield, in category order; code 0 and zeros while no stage runs\n"
    "\n"
    "Frames are the passes of the game loop, counted from 1.\n";

struct KeyChange {
  int nFrame;
  BYTE byKey;
  bool bDown;
};

struct Shot {
  int nFrame;
  std::string strFile;
};

struct Options {
  std::string strDir;
  int nFrames = 0;
  bool bUnpaced = false;
  std::string strKeys;
  std::vector<Shot> shots;
  std::string strTrace;
  std::vector<std::string> args;
};

int Fail(const std::string& strMessage) {
  fprintf(stderr, "gamerun: %s\n\n%s", strMessage.c_str(), kUsage);
  return 2;
}

bool ParseCount(const char* pszText, int& nValue) {
  char* pszEnd = nullptr;
  const long lValue = strtol(pszText, &pszEnd, 10);
  if (pszEnd == pszText || *pszEnd != '\0' || lValue < 1 || lValue > 100000000) return false;
  nValue = static_cast<int>(lValue);
  return true;
}

int ParseOptions(int argc, char* argv[], Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string strArg = argv[i];
    const bool bHasValue = i + 1 < argc;
    if (strArg == "--") {
      options.args.assign(argv + i + 1, argv + argc);
      break;
    } else if (strArg == "--dir" && bHasValue) {
      options.strDir = argv[++i];
    } else if (strArg == "--frames" && bHasValue) {
      if (!ParseCount(argv[++i], options.nFrames)) return Fail("--frames needs a count of 1 or more");
    } else if (strArg == "--unpaced") {
      options.bUnpaced = true;
    } else if (strArg == "--keys" && bHasValue) {
      options.strKeys = argv[++i];
    } else if (strArg == "--shot" && bHasValue) {
      const std::string strShot = argv[++i];
      const size_t nColon = strShot.find(':');
      Shot shot{};
      if (nColon == std::string::npos || !ParseCount(strShot.substr(0, nColon).c_str(), shot.nFrame) ||
          nColon + 1 == strShot.size()) {
        return Fail("--shot needs N:FILE.png");
      }
      shot.strFile = strShot.substr(nColon + 1);
      options.shots.push_back(shot);
    } else if (strArg == "--trace" && bHasValue) {
      options.strTrace = argv[++i];
    } else if (strArg == "--help" || strArg == "-h") {
      fputs(kUsage, stdout);
      exit(0);
    } else {
      return Fail("unknown or incomplete option " + strArg);
    }
  }
  if (options.strDir.empty()) return Fail("--dir is required");
  return 0;
}

int ReadKeys(const std::string& strFile, std::vector<KeyChange>& changes) {
  std::ifstream in(strFile);
  if (!in) return Fail("cannot read the key file " + strFile);
  std::string strLine;
  for (int nLine = 1; std::getline(in, strLine); ++nLine) {
    const size_t nComment = strLine.find('#');
    if (nComment != std::string::npos) strLine.erase(nComment);
    std::istringstream fields(strLine);
    std::string strFrame, strKey, strState, strExtra;
    if (!(fields >> strFrame)) continue;
    KeyChange change{};
    const int nCode = CGDIConfig::ConvertKeyCode((fields >> strKey) ? strKey.c_str() : nullptr);
    fields >> strState;
    if (!ParseCount(strFrame.c_str(), change.nFrame) || nCode < 0 || (strState != "down" && strState != "up") ||
        (fields >> strExtra)) {
      return Fail(strFile + ":" + std::to_string(nLine) + ": expected FRAME KEY down|up");
    }
    change.byKey = static_cast<BYTE>(nCode);
    change.bDown = strState == "down";
    changes.push_back(change);
  }
  return 0;
}

// The image the device put in the window during the frame, if it presented one.
void SaveShot(const std::string& strFile) {
  D3D9Testing::CImage image;
  if (!D3D9Testing::GetPresentedImage(&image)) return;
  if (!WritePngFile(strFile.c_str(), image.width, image.height, image.pixels.data()))
    fprintf(stderr, "gamerun: cannot write %s\n", strFile.c_str());
}

// Key changes due at a frame take effect before that frame runs.
void ApplyKeys(const std::vector<KeyChange>& changes, int nFrame) {
  for (const KeyChange& change : changes) {
    if (change.nFrame == nFrame) Win32_Test_SetKeyState(change.byKey, change.bDown, change.bDown);
  }
}

// The run's state, for the frame loop's seam.
struct Run {
  Options options;
  std::vector<KeyChange> keys;
  CFrameTrace trace;
  // The first stage is the one the game settings start with.
  CStageTracer tracer{&STARTING_STAGE};
  int nFrame = 0;
};
Run s_run;

void OnFrameSwept(CGGame* pGame) { s_run.tracer.OnFrameSwept(pGame); }

bool IsShotFrame(int nFrame) {
  for (const Shot& shot : s_run.options.shots) {
    if (shot.nFrame == nFrame) return true;
  }
  return false;
}

// The end of pass nFrame: its frame is saved and traced, then the next frame is prepared. The
// capture is started anew before a frame to save, so only that frame's present is kept.
void OnFramePassEnd(CGGame* pGame) {
  const int nFrame = ++s_run.nFrame;
  if (IsShotFrame(nFrame)) {
    for (const Shot& shot : s_run.options.shots) {
      if (shot.nFrame == nFrame) SaveShot(shot.strFile);
    }
    D3D9Testing::CapturePresents(false);
  }
  if (s_run.trace.IsOpen()) {
    const CFrameTrace::CFrame frame = s_run.tracer.OnPassEnd(pGame, nFrame);
    if (!s_run.trace.Write(frame)) fprintf(stderr, "gamerun: cannot write the trace at frame %d\n", nFrame);
  }
  // The close is taken by this pass's look at its messages, so the game runs one more frame.
  if (nFrame == s_run.options.nFrames) Win32_Test_PostClose(Win32_Test_GetFirstWindow());
  ApplyKeys(s_run.keys, nFrame + 1);
  if (IsShotFrame(nFrame + 1)) D3D9Testing::CapturePresents(true);
}

}  // namespace

int main(int argc, char* argv[]) {
  Options& options = s_run.options;
  if (const int nError = ParseOptions(argc, argv, options)) return nError;
  if (!options.strKeys.empty()) {
    if (const int nError = ReadKeys(options.strKeys, s_run.keys)) return nError;
  }
  for (Shot& shot : options.shots) shot.strFile = std::filesystem::absolute(shot.strFile).string();
  const std::string strTracePath = options.strTrace.empty() ? "" : std::filesystem::absolute(options.strTrace).string();
  if (chdir(options.strDir.c_str()) != 0) return Fail("cannot enter the folder " + options.strDir);
  if (!strTracePath.empty() && !s_run.trace.Open(strTracePath.c_str()))
    return Fail("cannot write the trace file " + options.strTrace);

  // Headless unless the caller chose a driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);

  CUnpacedClock clock;
  if (options.bUnpaced) clock.Install();

  ApplyKeys(s_run.keys, 1);
  if (IsShotFrame(1)) D3D9Testing::CapturePresents(true);
  g_pfnFramePassEnd = OnFramePassEnd;
  if (s_run.trace.IsOpen()) CGGame::SetFrameSweptHook(OnFrameSwept);

  std::vector<char*> gameArgv = {argv[0]};
  for (std::string& strArg : options.args) gameArgv.push_back(strArg.data());
  gameArgv.push_back(nullptr);
  const int nExitCode = VorletMain(static_cast<int>(gameArgv.size()) - 1, gameArgv.data());
  g_pfnFramePassEnd = nullptr;
  CGGame::SetFrameSweptHook(nullptr);
  s_run.trace.Close();
  return nExitCode;
}
