/*
 * Keeps six short loops as a table of note and drum text and turns them into Ogg files. Score
 * picks one row by stage and kind and feeds its patterns to a CMusicScore, which may refuse them.
 * Write takes the flight score and then the boss score, renders each to samples, levels them and
 * passes them to COggWriter. The table is constant and nothing else is kept between calls, so a
 * tune is changed by editing its row alone.
 */
#include "CFirstStagesMusic.h"

#include <cstdio>
#include <memory>
#include <string>

#include "CMusicScore.h"
#include "COggWriter.h"
#include "CSynth.h"

namespace {

using W = CSynth;
using D = CMusicScore;

// A phrase written once and played n times in a row: the loops are built from bars.
std::string Times(const std::string& strPhrase, int n) {
  std::string out;
  // The blank goes only between copies: note tokens are split by blanks, so without it the last
  // token of one copy would run into the first of the next.
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + strPhrase;
  return out;
}
// Drum patterns take one character a step with no blanks, so the copies are joined directly: four
// copies of a 16-character bar give 64 steps.
std::string DrumTimes(const std::string& strPhrase, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += strPhrase;
  return out;
}

// One pitched line of a tune; its pattern holds one blank-separated token a step, so "C5 - E5 ."
// covers four steps.
struct SVoice {
  // An amp of 0 marks an unused slot, which Score passes over.
  W::EWave wave;
  double amp, decay;
  std::string pattern;
};
struct SDrum {
  D::EDrum drum;
  double amp;
  std::string pattern;
};
// A row always has three voices and three drums, because the arrays are fixed; a tune that needs
// fewer fills the rest with silent slots.
struct STune {
  // At four steps a beat, 64 steps are 16 beats, so a tune at 132 bpm lasts 16 * 60 / 132, about
  // 7.3 seconds.
  double bpm;
  // Every pattern in the row spells out exactly this many steps, the silent slots included; keep
  // the two in step when a tune is made longer or shorter.
  int steps;  // four steps a beat
  SVoice voices[3];
  SDrum drums[3];
};

// Four bars of sixteen steps each.
const STune kTunes[6] = {
    // Stage 1, flight: C major, a square lead marching over a triangle bass.
    {132, 64,
     {{W::WAVE_SQUARE, 0.22, 0.18,
       "C5 - E5 . G5 - E5 . A5 - G5 . E5 - D5 . C5 - E5 . G5 - C6 . B5 - G5 . A5 - - . "
       "F5 - A5 . C6 - A5 . G5 - E5 . C5 - D5 . E5 - - . D5 - - . C5 - - - - . . ."},
      {W::WAVE_TRIANGLE, 0.45, 0.0,
       Times("C3 . C3 . G2 . G2 . A2 . A2 . E2 . E2 .", 2) + " " +
           "F2 . F2 . C3 . C3 . G2 . G2 . G2 . B2 . C3 . C3 . G2 . G2 . C3 - - - . . . ."},
      {W::WAVE_SINE, 0.12, 0.3, Times("C4 . . . E4 . . . G4 . . . E4 . . .", 4)}},
     {{D::DRUM_KICK, 0.6, DrumTimes("x.......x.......", 4)},
      {D::DRUM_SNARE, 0.35, DrumTimes("....x.......x...", 4)},
      {D::DRUM_HAT, 0.15, DrumTimes("..x...x...x...x.", 4)}}},
    // Stage 1, boss: A minor, a driving saw bass and a shrill square riff.
    {150, 64,
     {{W::WAVE_SAW, 0.30, 0.08, Times("A2 A2 A3 A2 A2 A3 A2 G2 F2 F2 F3 F2 G2 G2 G3 G2", 4)},
      {W::WAVE_SQUARE, 0.18, 0.12,
       Times("A4 . C5 . E5 . A5 . G5 . E5 . D5 . C5 .", 2) + " " +
           "F5 . E5 . D5 . C5 . B4 . C5 . D5 . E5 . A5 - - - G5 - - - E5 - - - . . . ."},
      {W::WAVE_TRIANGLE, 0.0, 0.0, Times(".", 64)}},
     {{D::DRUM_KICK, 0.7, DrumTimes("x...x...x...x...", 4)},
      {D::DRUM_SNARE, 0.4, DrumTimes("....x.......x.x.", 4)},
      {D::DRUM_HAT, 0.18, DrumTimes("x.x.x.x.x.x.x.x.", 4)}}},
    // Stage 2, flight: D dorian, slow, a sine melody over soft triangle chords.
    {100, 64,
     {{W::WAVE_SINE, 0.30, 0.6,
       "D5 - - - F5 - E5 - D5 - - - A4 - - - B4 - - - C5 - D5 - E5 - - - - - . . "
       "F5 - - - E5 - D5 - C5 - - - A4 - - - G4 - - - A4 - B4 - D5 - - - - - . ."},
      {W::WAVE_TRIANGLE, 0.40, 0.0,
       "D3 - - - - - - - D3 - - - - - - - G2 - - - - - - - G2 - - - - - - - "
       "C3 - - - - - - - C3 - - - - - - - A2 - - - - - - - A2 - - - . . . ."},
      {W::WAVE_TRIANGLE, 0.12, 0.25, Times("A4 . . D5 . . F5 . A4 . . D5 . . F5 .", 4)}},
     {{D::DRUM_KICK, 0.45, DrumTimes("x.........x.....", 4)},
      {D::DRUM_SNARE, 0.0, DrumTimes("................", 4)},
      {D::DRUM_HAT, 0.10, DrumTimes("....x.......x..x", 4)}}},
    // Stage 2, boss: D minor, square arpeggios rolling like waves.
    {140, 64,
     {{W::WAVE_SQUARE, 0.18, 0.1,
       Times("D4 F4 A4 D5 A4 F4 D4 F4", 2) + " " + Times("Bb3 D4 F4 Bb4 F4 D4 Bb3 D4", 2) + " " +
           Times("C4 E4 G4 C5 G4 E4 C4 E4", 2) + " " + Times("A3 C#4 E4 A4 E4 C#4 A3 C#4", 2)},
      {W::WAVE_SAW, 0.28, 0.2,
       "D2 - - - D2 - - - D2 - - - D2 - D3 - Bb1 - - - Bb1 - - - Bb1 - - - Bb1 - Bb2 - "
       "C2 - - - C2 - - - C2 - - - C2 - C3 - A1 - - - A1 - - - A1 - - - A1 - A2 -"},
      {W::WAVE_TRIANGLE, 0.0, 0.0, Times(".", 64)}},
     {{D::DRUM_KICK, 0.65, DrumTimes("x..x..x...x..x..", 4)},
      {D::DRUM_SNARE, 0.35, DrumTimes("....x.......x...", 4)},
      {D::DRUM_HAT, 0.15, DrumTimes("x.xxx.xxx.xxx.xx", 4)}}},
    // Stage 3, flight: E minor, a saw lead and an eighth-note bass pulse.
    {124, 64,
     {{W::WAVE_SAW, 0.16, 0.25,
       "E5 - - - G5 - - - B5 - A5 - G5 - F#5 - E5 - - - D5 - - - E5 - - - - - . . "
       "C5 - - - E5 - - - G5 - F#5 - E5 - D5 - B4 - - - C5 - D5 - E5 - - - - - . ."},
      {W::WAVE_SQUARE, 0.22, 0.06,
       Times("E2 . E3 . E2 . E3 .", 4) + " " + Times("C2 . C3 . C2 . C3 .", 2) + " " +
           Times("D2 . D3 . D2 . D3 .", 2)},
      {W::WAVE_SINE, 0.10, 0.4, Times("B4 . . . . . E5 . . . . . G5 . . .", 4)}},
     {{D::DRUM_KICK, 0.6, DrumTimes("x.......x.......", 4)},
      {D::DRUM_SNARE, 0.3, DrumTimes("....x.......x...", 4)},
      {D::DRUM_HAT, 0.16, DrumTimes("x.x.x.x.x.x.x.x.", 4)}}},
    // Stage 3, boss: F# phrygian, fast and heavy.
    {160, 64,
     {{W::WAVE_SAW, 0.30, 0.07,
       Times("F#2 F#2 F#3 F#2 G2 G2 G3 G2", 4) + " " + Times("E2 E2 E3 E2 F#2 F#2 F#3 F#2", 4)},
      {W::WAVE_SQUARE, 0.17, 0.15,
       "F#5 - . F#5 G5 - . F#5 E5 - D5 - C#5 - - - F#5 - . F#5 A5 - . G5 F#5 - E5 - F#5 - - - "
       "D5 - . D5 E5 - . D5 C#5 - B4 - A4 - - - B4 - C#5 - D5 - E5 - F#5 - - - - . . ."},
      {W::WAVE_TRIANGLE, 0.0, 0.0, Times(".", 64)}},
     {{D::DRUM_KICK, 0.75, DrumTimes("x.x.x...x.x.x...", 4)},
      {D::DRUM_SNARE, 0.4, DrumTimes("....x.......x..x", 4)},
      {D::DRUM_HAT, 0.18, DrumTimes("xxxxxxxxxxxxxxxx", 4)}}},
};

}  // namespace

// The caller owns the score returned, and gets null as soon as one pattern is refused.
std::unique_ptr<CMusicScore> CFirstStagesMusic::Score(int nStage, bool bBoss) {
  // Rows lie in pairs, flight before boss: the boss of stage 2 is (2 - 1) * 2 + 1 = row 3. nStage
  // must be 1 to 3, as it goes straight into the index.
  const STune& tune = kTunes[(nStage - 1) * 2 + (bBoss ? 1 : 0)];
  auto score = std::make_unique<CMusicScore>(tune.bpm, 4, tune.steps);
  // Voices with amp 0 are dropped before their pattern is handed over. On a refusal the half-built
  // score is freed by its unique_ptr.
  for (const SVoice& voice : tune.voices)
    if (voice.amp > 0 && !score->AddVoice(voice.wave, voice.amp, voice.decay, voice.pattern)) return nullptr;
  for (const SDrum& drum : tune.drums)
    if (drum.amp > 0 && !score->AddDrum(drum.drum, drum.amp, drum.pattern)) return nullptr;
  return score;
}

// Stops at the first failure, so when the boss tune fails the flight file has already been written
// and stays in the folder.
int CFirstStagesMusic::Write(int nStage, const std::string& strFolder) {
  for (int boss = 0; boss < 2; ++boss) {
    const std::unique_ptr<CMusicScore> score = Score(nStage, boss == 1);
    if (!score) {
      std::fprintf(stderr, "assetgen: stage %d %s tune has a bad pattern\n", nStage, boss ? "boss" : "flight");
      return 0;
    }
    // One pass of the loop is rendered. The seed differs for each tune, from 1002 for the first
    // flight loop to 1007 for the last boss, and is the same on every run.
    const std::unique_ptr<CSynth> synth = score->Render(kRate, 1, 1000u + nStage * 2 + boss);
    if (!synth) return 0;
    // Levelling has to come before ToPcm16, while the samples are still the synth's own; after
    // that call the 16-bit values are settled.
    synth->Normalize(0.8);
    if (!COggWriter::Write(strFolder + (boss ? "/BOSS.ogg" : "/BGM.ogg"), synth->ToPcm16(), 1, kRate, 2.0)) return 0;
  }
  return 1;
}
