#pragma once
// A mono sound drawn sample by sample: tones of simple waves with pitch sweeps, filtered noise,
// envelopes. Noise comes from a generator of the synth's own with a fixed seed, so a sound is
// the same every run.

#include <cstdint>
#include <vector>

class CSynth {
 public:
  enum EWave { WAVE_SINE, WAVE_SQUARE, WAVE_SAW, WAVE_TRIANGLE };
  struct STone {
    double start, length;   // seconds
    double f0, f1;          // pitch at the start and the end (exponential glide), Hz
    EWave wave;
    double amp;
    double attack;          // seconds to full level
    double decay;           // level falls by e every decay seconds after the attack (0: holds)
    double vibrato = 0.0;   // depth in semitones, at 6 Hz
  };
  struct SNoise {
    double start, length;
    double amp;
    double cut0, cut1;      // one-pole low-pass cut-off at the start and the end, Hz
    double attack, decay;
    double high = 0.0;      // 0 to 1: how much of the low-passed part is taken away (a band)
  };

  CSynth(int nRate, double seconds, uint32_t nSeed);

  int GetRate() const { return m_nRate; }
  void AddTone(const STone& tone);
  void AddNoise(const SNoise& noise);
  // Scales the whole sound so that its loudest sample is peak (0 to 1).
  void Normalize(double peak);
  // 16-bit samples, clipped.
  std::vector<int16_t> ToPcm16() const;
  const std::vector<double>& GetSamples() const { return m_arySamples; }
  std::vector<double>& Samples() { return m_arySamples; }

  // A value in [0, 1) from the synth's generator.
  double NextRandom();

 private:
  static double Envelope(double t, double attack, double decay, double length);

  int m_nRate;
  std::vector<double> m_arySamples;
  uint32_t m_nState;
};
