#include "foundation/FrameWait.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing.h"

namespace {

// A clock that moves one millisecond per reading (so a busy wait ends) and by what Sleep asks.
class FrameWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFrameWait();
    WinMM_Test_SetClock([this] { return m_llNow++; });
    Win32_Test_SetSleep([this](DWORD dwMs) {
      m_Sleeps.push_back(dwMs);
      m_llNow += dwMs;
    });
  }
  void TearDown() override {
    ResetFrameWait();
    WinMM_Test_Reset();
    Win32_Test_Reset();
  }

  uint64_t m_llNow = 0;
  std::vector<DWORD> m_Sleeps;
};

// One call of a scenario: the clock is set first (kKeep leaves it running on).
struct Step {
  uint64_t llSetClock;
  int nInterval;
  int nResult;
  std::vector<DWORD> sleeps;
  uint64_t llReturnsAt;  // the clock's next reading after the call
};
const uint64_t kKeep = ~0ull;

struct Scenario {
  const char* pszName;
  std::vector<Step> steps;
};

TEST_F(FrameWaitTest, PacesFramesOnTheSixteenMillisecondGrid) {
  const Scenario kScenarios[] = {
      {"unarmed: not even a clock reading", {{100, -1, 1, {}, 100}}},
      {"exactly on time: no sleep, no spin",
       {{1000, 16, 1, {}, 1001}, {1016, -1, 1, {}, 1018}, {1032, -1, 1, {}, 1034}}},
      {"sleep until 3 ms before, then spin",
       {{1000, 16, 1, {}, 1001}, {1005, -1, 1, {8}, 1017}, {1020, -1, 1, {8, 9}, 1033}}},
      {"4 ms left: spin only", {{1000, 16, 1, {}, 1001}, {1012, -1, 1, {}, 1017}}},
      {"5 ms left: a short sleep", {{1000, 16, 1, {}, 1001}, {1011, -1, 1, {2}, 1017}}},
      // A 50 ms frame: the due time moves one interval per call until it meets the clock.
      {"late frame and catch-up",
       {{1000, 16, 1, {}, 1001},
        {1050, -1, 0, {}, 1051},
        {kKeep, -1, 0, {}, 1052},
        {kKeep, -1, 0, {}, 1053},
        {kKeep, -1, 1, {8}, 1065},
        {kKeep, -1, 1, {8, 12}, 1081}}},
      // Holding End re-arms every frame; pacing resumes from the last re-arm.
      {"End held",
       {{1000, 16, 1, {}, 1001}, {1040, 16, 1, {}, 1041}, {1041, 16, 1, {}, 1042}, {kKeep, -1, 1, {12}, 1058}}},
      {"across the clock's wrap",
       {{0xFFFFFFF8ull, 16, 1, {}, 0xFFFFFFF9ull}, {0x100000008ull, -1, 1, {}, 0x10000000Aull}}},
  };
  for (const Scenario& scenario : kScenarios) {
    SCOPED_TRACE(scenario.pszName);
    ResetFrameWait();
    m_Sleeps.clear();
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& step = scenario.steps[i];
      SCOPED_TRACE(testing::Message() << "call " << i);
      if (step.llSetClock != kKeep) m_llNow = step.llSetClock;
      EXPECT_EQ(FrameWait(step.nInterval), step.nResult);
      EXPECT_EQ(m_Sleeps, step.sleeps);
      EXPECT_EQ(m_llNow, step.llReturnsAt);
    }
  }
}

}  // namespace
