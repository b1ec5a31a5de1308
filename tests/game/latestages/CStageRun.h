#pragma once
// A whole-game run of gamerun over a private copy of the game's data, headless and unpaced,
// starting on a stage with the settings the test gives, the fire button held (let go for one
// frame every half second, so that a press is seen when the result screen asks for one) and the
// page button held. The trace is read back by field.

#include <map>
#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"

struct STraceFrame {
  int nFrame = 0;
  int nStageCode = 0;
  int nProgressFrame = 0;
  int nEventStep = 0;
  int anCounts[16] = {};
  std::string strHash;
};

struct SRunResult {
  int nExitCode = -1;
  std::string strStderr;
  std::string strTrace;
  std::vector<STraceFrame> frames;
  std::string strErrorLog;
  double dWallSeconds = 0;
  long lPeakRssKb = 0;
};

class CStageRun {
 public:
  // A copy of data/ with the settings of system.dat replaced or added.
  explicit CStageRun(const std::map<std::string, std::string>& settings);

  // Runs nFrames frames, with shots at the frames given (files in the output folder, by frame).
  SRunResult Run(int nFrames, const std::vector<int>& shots = {});
  std::string ShotPath(int nFrame) const;

  static std::vector<STraceFrame> ParseTrace(const std::string& strTrace);
  // The event steps seen while the stage of nStageCode ran.
  static std::vector<int> StepsOf(const std::vector<STraceFrame>& frames, int nStageCode);
  // The first frame that shows nStageCode, or -1.
  static int FirstFrameOf(const std::vector<STraceFrame>& frames, int nStageCode);

 private:
  std::string WriteKeys(int nFrames);

  CTestFolder m_Game;
  CTestFolder m_Output;
  int m_nRun = 0;
};
