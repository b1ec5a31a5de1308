// The frame pacer on the real clock: each iteration is one frame of the main loop's pacing with a
// given amount of work in it. The wall time per iteration should be 16 ms; the counters give the
// largest distance of a frame's start from the 16 ms grid and the frames that were already late.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>

#include "foundation/FrameWait.h"

namespace {

// <chrono> does not build under the game's Shift-JIS execution character set.
double NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BusyFor(double dMilliseconds) {
  const double dStart = NowMs();
  while (NowMs() - dStart < dMilliseconds) {
  }
}

void BM_PacedFrame(benchmark::State& state) {
  const double dWorkMs = static_cast<double>(state.range(0));
  ResetFrameWait();
  FrameWait(16);
  const double dStart = NowMs();
  long long llFrame = 0;
  long long llLate = 0;
  double dWorstMs = 0.0;
  for (auto _ : state) {
    if (!FrameWait(-1)) ++llLate;
    ++llFrame;
    dWorstMs = std::max(dWorstMs, std::fabs(NowMs() - dStart - 16.0 * static_cast<double>(llFrame)));
    BusyFor(dWorkMs);
  }
  state.counters["worst_start_off_grid_ms"] = dWorstMs;
  state.counters["late_frames"] = static_cast<double>(llLate);
  ResetFrameWait();
}
BENCHMARK(BM_PacedFrame)->Arg(0)->Arg(12)->Iterations(250)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
