/*
 * Turns note and drum patterns into timed tones and noises on a CSynth. Patterns are checked and
 * parsed when they are added, and a rejected one leaves the score unchanged. Render then walks the
 * stored steps once per loop, placing each sound at its step's time from the start of the piece.
 */
#include "CMusicScore.h"

#include <cmath>
#include <sstream>

CMusicScore::CMusicScore(double bpm, int nStepsPerBeat, int nSteps)
    : m_dBpm(bpm), m_nStepsPerBeat(nStepsPerBeat), m_nSteps(nSteps) {}

int CMusicScore::NoteNumber(const std::string& strNote) {
  static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (strNote.size() < 2 || strNote[0] < 'A' || strNote[0] > 'G') return -1;
  int note = kSemitones[strNote[0] - 'A'];
  size_t at = 1;
  if (strNote[at] == '#') ++note, ++at;
  else if (strNote[at] == 'b') --note, ++at;
  if (at + 1 != strNote.size() || strNote[at] < '0' || strNote[at] > '9') return -1;
  // Octaves start at C, and C4 is 60: "Bb5" is 11 - 1 + 12 * 6 = 82. The lowest name, "Cb0", gives
  // 11, so a valid note never meets the negative codes.
  return note + 12 * (strNote[at] - '0' + 1);
}

int CMusicScore::AddVoice(CSynth::EWave eWave, double amp, double decay, const std::string& strPattern) {
  SVoice voice{eWave, amp, decay, {}};
  std::istringstream tokens(strPattern);
  for (std::string token; tokens >> token;) {
    const int note = token == "." ? -1 : token == "-" ? -2 : NoteNumber(token);
    // NoteNumber also answers -1 for a bad name, so the token tells a rest from an error.
    if (note == -1 && token != ".") return 0;
    voice.aryNotes.push_back(note);
  }
  if (static_cast<int>(voice.aryNotes.size()) != m_nSteps) return 0;
  m_aryVoices.push_back(voice);
  return 1;
}

int CMusicScore::AddDrum(EDrum eDrum, double amp, const std::string& strPattern) {
  if (static_cast<int>(strPattern.size()) != m_nSteps) return 0;
  m_aryDrums.push_back({eDrum, amp, strPattern});
  return 1;
}

std::unique_ptr<CSynth> CMusicScore::Render(int nRate, int nLoops, uint32_t nSeed) const {
  if (m_aryVoices.empty() && m_aryDrums.empty()) return nullptr;
  const double step = GetStepSeconds(), loop = GetLoopSeconds();
  auto synth = std::make_unique<CSynth>(nRate, loop * nLoops, nSeed);
  for (int pass = 0; pass < nLoops; ++pass) {
    const double base = loop * pass;
    for (const SVoice& voice : m_aryVoices)
      for (int i = 0; i < m_nSteps; ++i) {
        if (voice.aryNotes[i] < 0) continue;
        // Holds lengthen the note up to the end of the pattern and not into the next pass. A hold
        // after a rest has no note to lengthen and stays silent.
        int length = 1;
        while (i + length < m_nSteps && voice.aryNotes[i + length] == -2) ++length;
        // Equal temperament around A4: 69 gives 440 Hz, 81 gives 880 Hz.
        const double f = 440.0 * std::pow(2.0, (voice.aryNotes[i] - 69) / 12.0);
        synth->AddTone({base + i * step, length * step, f, f, voice.eWave, voice.amp, 0.004, voice.decay});
      }
    for (const SDrum& drum : m_aryDrums)
      for (int i = 0; i < m_nSteps; ++i) {
        if (drum.strPattern[i] != 'x') continue;
        const double t = base + i * step;
        switch (drum.eDrum) {
          case DRUM_KICK:
            synth->AddTone({t, 0.22, 150, 40, CSynth::WAVE_SINE, drum.amp, 0.002, 0.08});
            break;
          case DRUM_SNARE:
            synth->AddNoise({t, 0.18, drum.amp, 6000, 2500, 0.001, 0.05, 0.5});
            synth->AddTone({t, 0.08, 220, 160, CSynth::WAVE_TRIANGLE, drum.amp * 0.4, 0.001, 0.03});
            break;
          case DRUM_HAT:
            synth->AddNoise({t, 0.05, drum.amp, 9000, 9000, 0.001, 0.015, 0.9});
            break;
        }
      }
  }
  return synth;
}
