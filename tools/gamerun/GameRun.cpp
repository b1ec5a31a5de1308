// gamerun: a test tool, not part of the game. It runs the game's own shell in-process in a given
// working folder, headless, with the platform's test seams driving it: a close after a number of
// frames, an unpaced clock, scripted keys and saved frames. It exits with the game's exit code.

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <filesystem>

#include "PngFile.h"
#include "media/CGDIConfig.h"
#include "platform/testing.h"

// The shell's entry point, built into this tool under another name.
int VorletMain(int argc, char* argv[]);

namespace {

const char kUsage[] =
    "usage: gamerun --dir DIR [--frames N] [--unpaced] [--keys FILE] [--shot N:FILE.png] [-- ARGS]\n"
    "\n"
    "Runs the game in the working folder DIR without a display or sound card and exits with the\n"
    "game's exit code. ARGS are the game's command line (/W, /F, /NV, /V, /A).\n"
    "\n"
    "  --frames N        close the window after frame N, as its close button does; the game then\n"
    "                    runs one more frame and ends\n"
    "  --unpaced         a clock that moves only when the game reads or sleeps on it: frames run\n"
    "                    back to back, 16 ms of game time apart\n"
    "  --keys FILE       key states per frame, one change a line: FRAME KEY down|up\n"
    "                    FRAME counts from 1 (the change holds from that frame on); KEY is written\n"
    "                    as in Vorlet.cfg: a letter, a digit or a key name (SPACE, RETURN, ESCAPE,\n"
    "                    LEFT, UP, RIGHT, DOWN, END, F1, ...); \"#\" starts a comment\n"
    "  --shot N:FILE.png save the frame presented at frame N as a PNG image (nothing is written\n"
    "                    while the game presents no frame)\n";

struct KeyChange {
  int nFrame;
  BYTE byKey;
  bool bDown;
};

struct Options {
  std::string strDir;
  int nFrames = 0;
  bool bUnpaced = false;
  std::string strKeys;
  int nShotFrame = 0;
  std::string strShotFile;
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
      if (nColon == std::string::npos || !ParseCount(strShot.substr(0, nColon).c_str(), options.nShotFrame) ||
          nColon + 1 == strShot.size()) {
        return Fail("--shot needs N:FILE.png");
      }
      options.strShotFile = strShot.substr(nColon + 1);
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

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  if (const int nError = ParseOptions(argc, argv, options)) return nError;
  std::vector<KeyChange> keys;
  if (!options.strKeys.empty()) {
    if (const int nError = ReadKeys(options.strKeys, keys)) return nError;
  }
  if (!options.strShotFile.empty()) options.strShotFile = std::filesystem::absolute(options.strShotFile).string();
  if (chdir(options.strDir.c_str()) != 0) return Fail("cannot enter the folder " + options.strDir);

  // Headless unless the caller chose a driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);

  if (options.bUnpaced) {
    static std::atomic<uint64_t> s_llNow{0};
    WinMM_Test_SetClock([] { return s_llNow.fetch_add(1); });
    Win32_Test_SetSleep([](DWORD dwMs) { s_llNow.fetch_add(dwMs); });
  }

  // The game loop peeks at its messages once per frame, at the frame's end: there the hook ends
  // frame nFrame and prepares the next.
  // The capture is started anew before the frame to save, so only that frame's present is kept.
  ApplyKeys(keys, 1);
  if (options.nShotFrame == 1) D3D9Testing::CapturePresents(true);
  int nFrame = 0;
  Win32_Test_SetMessageHook([&] {
    ++nFrame;
    if (nFrame == options.nShotFrame) {
      SaveShot(options.strShotFile);
      D3D9Testing::CapturePresents(false);
    }
    if (nFrame == options.nFrames) Win32_Test_PostClose(Win32_Test_GetFirstWindow());
    ApplyKeys(keys, nFrame + 1);
    if (nFrame + 1 == options.nShotFrame) D3D9Testing::CapturePresents(true);
  });

  std::vector<char*> gameArgv = {argv[0]};
  for (std::string& strArg : options.args) gameArgv.push_back(strArg.data());
  gameArgv.push_back(nullptr);
  const int nExitCode = VorletMain(static_cast<int>(gameArgv.size()) - 1, gameArgv.data());
  // A run that ends inside the frame to save has presented that frame already.
  if (nFrame + 1 == options.nShotFrame) SaveShot(options.strShotFile);
  return nExitCode;
}
