/*
 * Checks how CGWaveManager hands out indexes, finds effects by name and behaves with a device,
 * without a device and without a player. The manager needs a window, then Initialize, then AddWav;
 * Clear drops the effects and keeps the device, while Release ends playing until the next
 * Initialize. One fixture works with the log files alone, the other adds a recorder that shows
 * which voices were made, played and stopped.
 */
#include "media/CGWaveManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "WaveFiles.h"

namespace {

// The manager is the process's one instance: every test starts it from nothing and leaves it so.
class WaveManagerTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    ASSERT_EQ(m_debug.SetFileName(m_folder.Path("debug.log").c_str()), 1);
    m_debug.SetLevel(1);
    SetDebugLogFile(&m_debug);
    // The instance outlives the test, so what a test leaves in it would be met by the next one.
    m_pManager = CGWaveManager::GetInstance();
    ASSERT_NE(m_pManager, nullptr);
    m_effect = m_folder.Write("effect.wav", PcmWave(1, 22050, 16, "abcdefgh"));
  }
  void TearDown() override {
    m_pManager->Release();
    // Release alone would leave the window set, and the test that expects Initialize to fail for
    // want of one would depend on the order of the tests.
    m_pManager->SetWindow(nullptr);
    CErrorLogTest::TearDown();
  }
  // Kept out of SetUp because some tests must arrange the device first. 128 is the number of
  // effects the manager will hold.
  void Start() {
    m_pManager->SetWindow(TestWindow());
    ASSERT_EQ(m_pManager->Initialize(128), 1);
  }
  std::string DebugLog() const { return CTestFolder::Read(m_folder.Path("debug.log")); }

  CGLogFile m_debug;
  CGWaveManager* m_pManager = nullptr;
  std::string m_effect;
};

class RecordedWaveManagerTest : public WaveManagerTest {
 protected:
  CDSoundRecorder& Recorder() { return m_sound.m_recorder; }
  // Constructed with the fixture, so the recorder is in place before Start opens the device.
  CRecordingSound m_sound;
};

TEST_F(WaveManagerTest, WithoutADeviceEverythingAnswersAndNothingLoads) {
  // Has to come before Start, as the device is opened in Initialize. The manager stays silent
  // after the reset that follows.
  DSoundTesting_SetNoDevice(true);
  Start();
  DSoundTesting_Reset();
  EXPECT_EQ(m_pManager->AddWav(m_effect.c_str(), "shot", 4), 0);
  // The answer is 0 even for a missing file, and Play and Stop give 1 for an index such as -1 or
  // 7, so callers need no special case for a machine without sound.
  EXPECT_EQ(m_pManager->AddWav("missing.wav", "boom", 4), 0);
  EXPECT_EQ(m_pManager->GetIndex("shot"), 0);
  EXPECT_EQ(m_pManager->GetIndex("never added"), 0);
  EXPECT_EQ(m_pManager->Play(0, 0), 1);
  EXPECT_EQ(m_pManager->Play(-1, 1), 1);
  EXPECT_EQ(m_pManager->Stop(7), 1);
  EXPECT_EQ(m_pManager->StopAll(), 1);
  m_pManager->Clear();
  EXPECT_EQ(DebugLog(),
            "CDSoundPlayer::Initialize : サウンドデバイスを開けませんでした。効果音なしで動作します。\n");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(WaveManagerTest, WithoutAPlayerNothingPlays) {
  // Initialize fails here, so there is no player. Unlike the case with no device, Play and Stop
  // now answer 0.
  EXPECT_EQ(m_pManager->Initialize(128), 0);  // no window yet
  EXPECT_EQ(m_pManager->AddWav(m_effect.c_str(), "shot", 4), 0);
  EXPECT_EQ(m_pManager->GetIndex("shot"), 0);
  EXPECT_EQ(m_pManager->Play(0, 0), 0);
  EXPECT_EQ(m_pManager->Stop(0), 0);
  EXPECT_EQ(m_pManager->StopAll(), 1);
}

TEST_F(RecordedWaveManagerTest, LogsTheVoicesTheDeviceGranted) {
  Recorder().m_dwStaticVoices = 1000;
  Recorder().m_dwStreamingVoices = 12;
  Start();
  EXPECT_EQ(DebugLog(), "CDSoundPlayer::Initialize : 同時発音数を確保しました。効果音 1000、ストリーム 12\n");
}

TEST_F(RecordedWaveManagerTest, EffectsTakeIndexesInOrderUpToTheCapacity) {
  Start();
  for (int i = 0; i < 128; ++i) {
    const std::string name = "fx" + std::to_string(i);
    ASSERT_EQ(m_pManager->AddWav(m_effect.c_str(), name.c_str(), 1), i);
  }
  // Indexes 0 to 127 are taken; the next effect gets -1 and its name is not kept.
  EXPECT_EQ(m_pManager->AddWav(m_effect.c_str(), "fx128", 1), -1);
  EXPECT_EQ(m_pManager->GetIndex("fx128"), -1);
  EXPECT_EQ(m_pManager->GetIndex("fx127"), 127);

  // One voice per effect: voice numbers are sound indexes.
  EXPECT_EQ(m_pManager->Play(0, 0), 1);
  EXPECT_EQ(m_pManager->Play(127, 0), 1);
  EXPECT_EQ(m_sound.PlayedVoices(), (std::vector<int>{0, 127}));
  EXPECT_EQ(m_pManager->Play(128, 0), 0);
  EXPECT_EQ(m_pManager->Play(-1, 0), 0);
  EXPECT_EQ(m_pManager->Stop(-1), 0);
}

TEST_F(RecordedWaveManagerTest, AFileThatFailsTakesNoIndex) {
  Start();
  EXPECT_EQ(m_pManager->AddWav(m_folder.Path("missing.wav").c_str(), "gone", 2), -1);
  EXPECT_EQ(m_pManager->GetIndex("gone"), -1);
  // The failed file used up no place, so this effect still gets 0.
  EXPECT_EQ(m_pManager->AddWav(m_effect.c_str(), "here", 2), 0);
  EXPECT_EQ(m_pManager->Play(1, 0), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(RecordedWaveManagerTest, ARepeatedNameFindsTheLaterEffect) {
  Start();
  ASSERT_EQ(m_pManager->AddWav(m_effect.c_str(), "shot", 1), 0);
  ASSERT_EQ(m_pManager->AddWav(m_effect.c_str(), "boom", 1), 1);
  // A repeated name is no error and replaces nothing: the effect gets an index of its own, and the
  // name leads to it from now on.
  ASSERT_EQ(m_pManager->AddWav(m_effect.c_str(), "shot", 1), 2);
  ASSERT_EQ(m_pManager->AddWav(m_effect.c_str(), nullptr, 1), 3);
  EXPECT_EQ(m_pManager->GetIndex("shot"), 2);
  EXPECT_EQ(m_pManager->GetIndex("boom"), 1);
  EXPECT_EQ(m_pManager->GetIndex(""), 3);

  // The earlier one is still loaded and stopped with the rest.
  EXPECT_EQ(m_pManager->Play(0, 1), 1);
  // Playing a voice makes a stop call as well, which must not be counted with those of StopAll.
  Recorder().m_calls.clear();
  EXPECT_EQ(m_pManager->StopAll(), 1);
  std::vector<int> stopped;
  for (const CDSoundRecorder::SCall& c : Recorder().m_calls)
    if (c.eCall == CDSoundRecorder::CALL_STOP) stopped.push_back(c.iVoice);
  EXPECT_EQ(stopped, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RecordedWaveManagerTest, ClearForgetsTheScreensEffectsAndKeepsTheDevice) {
  Start();
  ASSERT_EQ(m_pManager->AddWav(m_effect.c_str(), "shot", 3), 0);
  ASSERT_EQ(m_pManager->AddWav(m_effect.c_str(), "boom", 2), 1);
  // 3 voices for the first effect and 2 for the second.
  EXPECT_EQ(Recorder().LiveVoices(), 5);
  m_pManager->Clear();
  EXPECT_EQ(Recorder().LiveVoices(), 0);
  EXPECT_EQ(m_pManager->GetIndex("shot"), -1);
  EXPECT_EQ(m_pManager->GetIndex("boom"), -1);
  EXPECT_EQ(m_pManager->Play(1, 0), 0);
  // Works without another Initialize, and the numbering starts from 0 again.
  EXPECT_EQ(m_pManager->AddWav(m_effect.c_str(), "next", 1), 0);
  EXPECT_EQ(m_pManager->GetIndex("next"), 0);

  m_pManager->Release();
  EXPECT_EQ(Recorder().LiveVoices(), 0);
  EXPECT_EQ(m_pManager->Play(0, 0), 0);
}

}  // namespace
