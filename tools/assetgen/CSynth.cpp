/*
 * Mixes tones and noise into one buffer of doubles whose length is fixed at construction. AddTone
 * and AddNoise add to what is there, so sounds may overlap and the sum may pass 1; Normalize then
 * scales the finished mix and ToPcm16 converts it. Noise also advances the generator, so the order
 * of noise calls affects the result.
 */
#include "CSynth.h"

#include <cmath>

CSynth::CSynth(int nRate, double seconds, uint32_t nSeed)
    : m_nRate(nRate), m_arySamples(static_cast<size_t>(std::lround(seconds * nRate)), 0.0), m_nState(nSeed) {}

double CSynth::NextRandom() {
  m_nState = m_nState * 1664525u + 1013904223u;
  return (m_nState >> 8) / 16777216.0;
}

// Attack, then exponential decay, and a short fade at the end so that no sound ends in a click.
double CSynth::Envelope(double t, double attack, double decay, double length) {
  double level = attack > 0 && t < attack ? t / attack : 1.0;
  if (decay > 0 && t > attack) level *= std::exp(-(t - attack) / decay);
  const double tail = length - t;
  // The last 5 ms fall in a straight line to 0: 2.5 ms before the end the level is halved.
  if (tail < 0.005) level *= tail > 0 ? tail / 0.005 : 0.0;
  return level;
}

void CSynth::AddTone(const STone& tone) {
  const size_t first = static_cast<size_t>(std::lround(tone.start * m_nRate));
  const size_t count = static_cast<size_t>(std::lround(tone.length * m_nRate));
  double phase = 0.0;
  // Whatever runs past the buffer is cut off, along with its closing fade. Start times must not be
  // negative, as the index is unsigned.
  for (size_t i = 0; i < count && first + i < m_arySamples.size(); ++i) {
    const double t = double(i) / m_nRate;
    // Equal times give equal pitch ratios, so both pitches must be above 0.
    double f = tone.f0 * std::pow(tone.f1 / tone.f0, t / tone.length);
    if (tone.vibrato != 0.0) f *= std::pow(2.0, tone.vibrato * std::sin(2 * M_PI * 6.0 * t) / 12.0);
    // Adding up the phase keeps the wave unbroken while the pitch moves; computing it from f * t
    // would make it jump.
    phase += f / m_nRate;
    phase -= std::floor(phase);
    double v = 0.0;
    switch (tone.wave) {
      case WAVE_SINE: v = std::sin(2 * M_PI * phase); break;
      case WAVE_SQUARE: v = phase < 0.5 ? 0.6 : -0.6; break;
      case WAVE_SAW: v = (2.0 * phase - 1.0) * 0.7; break;
      case WAVE_TRIANGLE: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
    }
    m_arySamples[first + i] += v * tone.amp * Envelope(t, tone.attack, tone.decay, tone.length);
  }
}

void CSynth::AddNoise(const SNoise& noise) {
  const size_t first = static_cast<size_t>(std::lround(noise.start * m_nRate));
  const size_t count = static_cast<size_t>(std::lround(noise.length * m_nRate));
  double low = 0.0, lower = 0.0;
  for (size_t i = 0; i < count && first + i < m_arySamples.size(); ++i) {
    const double t = double(i) / m_nRate;
    const double cut = noise.cut0 * std::pow(noise.cut1 / noise.cut0, t / noise.length);
    // Turns the cut-off into a step between 0 and 1; 6000 Hz at a rate of 22050 gives about 0.82.
    const double k = 1.0 - std::exp(-2 * M_PI * cut / m_nRate);
    const double white = NextRandom() * 2.0 - 1.0;
    low += (white - low) * k;
    // A second, slower pole: what it keeps is taken away for a band-pass sound.
    lower += (low - lower) * (k * 0.25);
    const double v = low - noise.high * lower;
    m_arySamples[first + i] += v * noise.amp * Envelope(t, noise.attack, noise.decay, noise.length);
  }
}

void CSynth::Normalize(double peak) {
  double loudest = 0.0;
  for (double v : m_arySamples) loudest = std::fmax(loudest, std::fabs(v));
  // A silent buffer stays as it is, which avoids a division by 0.
  if (loudest <= 0.0) return;
  for (double& v : m_arySamples) v *= peak / loudest;
}

std::vector<int16_t> CSynth::ToPcm16() const {
  std::vector<int16_t> pcm;
  pcm.reserve(m_arySamples.size());
  for (double v : m_arySamples) {
    // Clipping comes before the cast because larger values would not fit 16 bits.
    const double c = v > 1.0 ? 1.0 : (v < -1.0 ? -1.0 : v);
    pcm.push_back(static_cast<int16_t>(std::lround(c * 32767.0)));
  }
  return pcm;
}
