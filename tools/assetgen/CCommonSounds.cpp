/*
 * Draws short effects as sums of tones and noise bursts and stores them as WAV files. A table ties
 * each file name to a length, a peak and a drawing function. Write walks the table and asks Make
 * for each name; Make looks the row up again, builds a synthesizer with that row's own seed, lets
 * the drawing function add its sounds and then normalizes. Nothing is kept between calls, so a
 * name gives the same sound whether it is asked for alone or by Write.
 */
#include "CCommonSounds.h"

#include <memory>

#include "CSynth.h"
#include "CWavWriter.h"

namespace {

using W = CSynth;

// Each effect: its length and how it is drawn.
struct SEffect {
  const char* name;
  // Must outlast the last sound drawn: CursorDecide's second tone runs from 0.07 for 0.16 s, to
  // 0.23, inside its 0.24.
  double seconds;
  // Applied after drawing, so the levels inside a drawing function set the balance between its
  // parts, not the final loudness.
  double peak;
  void (*draw)(CSynth&);
};

void ItemGet(CSynth& s) {
  const double notes[3] = {1318.5, 1760.0, 2637.0};
  for (int i = 0; i < 3; ++i) s.AddTone({0.035 * i, 0.09, notes[i], notes[i], W::WAVE_SQUARE, 0.5, 0.002, 0.04});
}
void Bomb(CSynth& s) {
  s.AddNoise({0, 0.55, 1.0, 3000, 250, 0.003, 0.14});
  s.AddTone({0, 0.3, 140, 45, W::WAVE_SINE, 0.8, 0.002, 0.1});
}
void MBomb(CSynth& s) {
  s.AddNoise({0, 1.3, 1.0, 2500, 120, 0.004, 0.35});
  s.AddNoise({0.08, 0.9, 0.6, 1200, 90, 0.01, 0.3});
  s.AddTone({0, 0.8, 90, 30, W::WAVE_SINE, 0.9, 0.003, 0.3});
}
void FlowStock(CSynth& s) {
  const double notes[5] = {523.3, 659.3, 784.0, 1046.5, 1568.0};
  // Each note starts 0.06 s later but is 0.05 s shorter, so they overlap into a chord: the last
  // runs from 0.24 to 0.49.
  for (int i = 0; i < 5; ++i)
    s.AddTone({0.06 * i, 0.45 - 0.05 * i, notes[i], notes[i], W::WAVE_TRIANGLE, 0.55, 0.004, 0.12, 0.15});
}
void JikiAppear(CSynth& s) {
  s.AddNoise({0, 0.7, 0.5, 400, 5000, 0.3, 0.0, 0.6});
  s.AddTone({0, 0.7, 220, 880, W::WAVE_SAW, 0.35, 0.25, 0.0});
  s.AddTone({0.45, 0.25, 880, 1760, W::WAVE_SINE, 0.3, 0.01, 0.08});
}
void Cursor(CSynth& s) { s.AddTone({0, 0.05, 1046.5, 1046.5, W::WAVE_SQUARE, 0.4, 0.001, 0.02}); }
void CursorDecide(CSynth& s) {
  s.AddTone({0, 0.07, 784.0, 784.0, W::WAVE_SQUARE, 0.4, 0.001, 0.05});
  // Starts just where the first tone ends, one octave higher.
  s.AddTone({0.07, 0.16, 1568.0, 1568.0, W::WAVE_SQUARE, 0.4, 0.001, 0.06});
}
void Shot(CSynth& s) {
  s.AddTone({0, 0.08, 1900, 620, W::WAVE_SQUARE, 0.45, 0.001, 0.03});
  s.AddNoise({0, 0.04, 0.2, 6000, 2000, 0.001, 0.01});
}
void Blade(CSynth& s) {
  s.AddNoise({0, 0.32, 1.0, 900, 7000, 0.03, 0.09, 0.8});
  s.AddTone({0, 0.3, 2400, 3600, W::WAVE_SINE, 0.2, 0.02, 0.08});
}
void KoruneBomb(CSynth& s) {
  s.AddTone({0, 1.6, 110, 55, W::WAVE_SAW, 0.5, 0.01, 0.7, 0.3});
  s.AddTone({0, 1.6, 440, 1320, W::WAVE_SINE, 0.35, 0.2, 0.6});
  s.AddNoise({0, 1.6, 0.7, 5000, 600, 0.02, 0.6, 0.3});
}
void KoruneSwing(CSynth& s) {
  s.AddNoise({0, 0.16, 0.8, 1500, 4500, 0.02, 0.05, 0.7});
  s.AddTone({0, 0.14, 600, 900, W::WAVE_TRIANGLE, 0.3, 0.01, 0.05});
}
void KoruneDown(CSynth& s) {
  s.AddNoise({0, 1.4, 1.0, 3500, 100, 0.003, 0.4});
  s.AddTone({0, 1.2, 880, 110, W::WAVE_SQUARE, 0.35, 0.003, 0.5});
  s.AddTone({0.1, 1.0, 70, 35, W::WAVE_SINE, 0.8, 0.01, 0.35});
}

// The order matters: a row's position gives its seed, so a row put in the middle changes the noise
// of those after it. New rows belong at the end.
const SEffect kEffects[] = {
    {"ItemGet.wav", 0.2, 0.6, ItemGet},         {"Bomb.wav", 0.6, 0.85, Bomb},
    {"MBomb.wav", 1.4, 0.9, MBomb},             {"FlowStock.wav", 0.75, 0.7, FlowStock},
    {"JikiAppear.wav", 0.75, 0.7, JikiAppear},  {"Cursor.wav", 0.06, 0.5, Cursor},
    {"CursorDecide.wav", 0.24, 0.6, CursorDecide}, {"Shot.wav", 0.09, 0.45, Shot},
    {"Blade.wav", 0.34, 0.8, Blade},            {"KoruneBomb.wav", 1.65, 0.9, KoruneBomb},
    {"KoruneSwing.wav", 0.17, 0.6, KoruneSwing}, {"KoruneDown.wav", 1.45, 0.9, KoruneDown},
};

}  // namespace

std::unique_ptr<CSynth> CCommonSounds::Make(const std::string& strName) {
  uint32_t seed = 1;
  for (const SEffect& effect : kEffects) {
    // Counted before the name is compared, so skipped rows count too: ItemGet gets 2 * 7919 =
    // 15838, Bomb 3 * 7919 = 23757.
    ++seed;
    if (strName != effect.name) continue;
    auto synth = std::make_unique<CSynth>(kRate, effect.seconds, seed * 7919u);
    effect.draw(*synth);
    synth->Normalize(effect.peak);
    return synth;
  }
  return nullptr;
}

int CCommonSounds::Write(const std::string& strFolder) {
  for (const SEffect& effect : kEffects) {
    const std::unique_ptr<CSynth> synth = Make(effect.name);
    // The first failure ends the run with 0; files written before it stay in the folder.
    if (!synth || !CWavWriter::Write(strFolder + "/" + effect.name, synth->ToPcm16(), 1, kRate)) return 0;
  }
  return 1;
}
