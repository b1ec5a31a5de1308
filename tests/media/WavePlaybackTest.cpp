// Effects on the real sound device, with OpenAL Soft's null output.

#include "media/CGWaveManager.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "../foundation/TestFolder.h"
#include "WaveFiles.h"

namespace {

// The looping voice is told apart from ended ones by count alone: it is the one voice left
// sounding after the wait.
TEST(WavePlayback, ALoopingEffectPlaysPastItsLengthUntilStopAll) {
  CTestFolder folder;
  // 50 ms of 16-bit mono at 22.05 kHz.
  const std::string file =
      folder.Write("tone.wav", PcmWave(1, 22050, 16, std::string(2205, '\x40') + std::string(2205, '\xC0')));
  CGWaveManager* manager = CGWaveManager::GetInstance();
  manager->SetWindow(TestWindow());
  ASSERT_EQ(manager->Initialize(128), 1);
  ASSERT_EQ(manager->AddWav(file.c_str(), "loop", 2), 0);
  // AddWav returns the index of the new effect, 0 and then 1, though both load the same file.
  ASSERT_EQ(manager->AddWav(file.c_str(), "once", 2), 1);

  ASSERT_EQ(manager->Play(manager->GetIndex("loop"), 1), 1);
  ASSERT_EQ(manager->Play(manager->GetIndex("once"), 0), 1);
  ASSERT_EQ(manager->Play(manager->GetIndex("once"), 0), 1);
  // One looping voice and two of "once": a second Play sounds beside the first instead of
  // restarting it.
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 3);
  // The 4410 sample bytes are 2205 frames, 100 ms at 22050 Hz, so both single plays have ended by
  // now.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 1);
  EXPECT_EQ(manager->StopAll(), 1);
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 0);

  manager->Release();
  manager->SetWindow(nullptr);
}

}  // namespace
