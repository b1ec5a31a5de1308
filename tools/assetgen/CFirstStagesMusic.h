#pragma once
// The music of stages 1 to 3: per stage a flight loop ("BGM") and a boss loop ("BOSS"), each
// a few bars of the sequencer's simple waves and noise drums, written as Ogg Vorbis. Stage 1 is
// a bright major march, stage 2 a slow dorian swell, stage 3 a night-time minor pulse; their
// boss loops are faster and darker variants of the same key.

#include <memory>
#include <string>

class CMusicScore;

class CFirstStagesMusic {
 public:
  static constexpr int kRate = 22050;

  // Writes "BGM.ogg" and "BOSS.ogg" of stage nStage (1 to 3) into its folder; 1 on success.
  static int Write(int nStage, const std::string& strFolder);

  // The score of a tune; null when a pattern does not fit (a fault of this file).
  static std::unique_ptr<CMusicScore> Score(int nStage, bool bBoss);
};
