#pragma once
// The game's generator is Rand/SRand, not rand/srand: those names belong to the C library, whose
// generator other libraries in the process also draw from.

// One process-wide generator whose sequence every run of a screen repeats: state = state * 214013 +
// 2531011 (mod 2^32), yielding bits 16..30. The state is 1 at process start; SRand (1) restores it.
int Rand();
void SRand(unsigned int seed);

// The float nearest 1/32767, exactly 32769 / 2^30: a draw times it lies in [0, 1).
constexpr float kRandUnit = 32769.0f / 1073741824.0f;
static_assert(kRandUnit == 1.0f / 32767.0f, "the unit is the float nearest 1/32767");

// One unit draw: Rand () times kRandUnit, exact in double precision.
double DrawUnit();

// a + b + c * u for a one-off draw u.
float GetRandomFloat(float a, float b, float c);
