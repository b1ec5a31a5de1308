#pragma once
// A short looping tune as a step sequencer plays it: a tempo, a number of steps, a few voices
// of simple waves playing note patterns, and noise drums. Rendered into a synth as many times as
// asked, so that the end of the loop meets its start.
//
// Note patterns are one token per step, separated by spaces: a note such as "C4", "F#3" or
// "Bb5" starts a note, "-" holds the one sounding, "." is a rest. Drum patterns are one
// character per step: "x" hits, anything else is silence.

#include <memory>
#include <string>
#include <vector>

#include "CSynth.h"

class CMusicScore {
 public:
  enum EDrum { DRUM_KICK, DRUM_SNARE, DRUM_HAT };

  CMusicScore(double bpm, int nStepsPerBeat, int nSteps);

  // 1, or 0 when the pattern has a token that is no note, or not one token per step.
  int AddVoice(CSynth::EWave eWave, double amp, double decay, const std::string& strPattern);
  int AddDrum(EDrum eDrum, double amp, const std::string& strPattern);

  double GetStepSeconds() const { return 60.0 / m_dBpm / m_nStepsPerBeat; }
  double GetLoopSeconds() const { return GetStepSeconds() * m_nSteps; }
  // The tune played nLoops times, unscaled; null when it has no voice or drum.
  std::unique_ptr<CSynth> Render(int nRate, int nLoops, uint32_t nSeed) const;

  // The MIDI number of a note name ("A4" is 69), or -1.
  static int NoteNumber(const std::string& strNote);

 private:
  struct SVoice {
    CSynth::EWave eWave;
    double amp, decay;
    std::vector<int> aryNotes;  // per step: a MIDI note, -1 rest, -2 hold
  };
  struct SDrum {
    EDrum eDrum;
    double amp;
    std::string strPattern;
  };

  double m_dBpm;
  int m_nStepsPerBeat;
  int m_nSteps;
  std::vector<SVoice> m_aryVoices;
  std::vector<SDrum> m_aryDrums;
};
