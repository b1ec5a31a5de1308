/*
 * Steps one 32-bit state shared by all callers, so each draw shifts what the next caller gets.
 */
#include "foundation/Random.h"

#include <cstdint>

namespace {

uint32_t g_nRandState = 1;

}  // namespace

int Rand() {
  g_nRandState = g_nRandState * 214013u + 2531011u;
  // From state 1 the next state is 2745024, and the draw is 41.
  return static_cast<int>((g_nRandState >> 16) & 0x7FFF);
}

void SRand(unsigned int seed) { g_nRandState = seed; }

double DrawUnit() { return static_cast<double>(Rand()) * static_cast<double>(kRandUnit); }

float GetRandomFloat(float a, float b, float c) {
  double u = DrawUnit();
  return static_cast<float>(u * c + (static_cast<double>(a) + static_cast<double>(b)));
}
