// Plays an effect on OpenAL Soft's wave-file output, so the mix can be measured. The
// driver is chosen when the library first opens a device: this binary sets it before that.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "../foundation/TestFolder.h"
#include "WaveFiles.h"
#include "media/CGWaveManager.h"
#include "platform/testing.h"

namespace {

constexpr DWORD kRate = 44100;
constexpr DWORD kToneFrames = 4410;  // 100 ms
constexpr int16_t kLevel = 12000;

uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

struct SMix {
  int channels = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

SMix ReadMix(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SMix mix;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = Le32(bytes, at + 4);
    if (id == "fmt ") {
      mix.channels = uint8_t(bytes[at + 10]);
      mix.bits = uint8_t(bytes[at + 22]);
    } else if (id == "data") {
      const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
      mix.samples.resize(n);
      std::memcpy(mix.samples.data(), bytes.data() + at + 8, n * 2);
    }
    at += 8 + size + (size & 1);
  }
  return mix;
}

TEST(WaveMix, APlayedEffectSoundsInTheMixAtItsTimeAndFullLevel) {
  CTestFolder folder;
  const std::string out = folder.Path("mix.wav");
  const std::string conf = folder.Write(
      "alsoft.conf", "[general]\nfrequency = 44100\nchannels = stereo\nsample-type = int16\n"
                     "dither = false\noutput-limiter = false\n[wave]\nfile = " + out + "\n");
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  // A mono square wave: DirectSound plays mono at full level on both speakers.
  std::string samples;
  for (DWORD i = 0; i < kToneFrames; ++i) samples += riff::Le16(uint16_t((i / 40) % 2 ? kLevel : -kLevel));
  const std::string effect = folder.Write("tone.wav", PcmWave(1, kRate, 16, samples));

  CGWaveManager* manager = CGWaveManager::GetInstance();
  manager->SetWindow(TestWindow());
  ASSERT_EQ(manager->Initialize(128), 1);
  ASSERT_EQ(manager->AddWav(effect.c_str(), "tone", 1), 0);

  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The mixer's own clock, not the wall clock: on a busy machine the mixer thread falls behind.
  const double playedAt = DSoundTesting_MixedSeconds();
  ASSERT_GE(playedAt, 0.0) << "the device cannot tell its mixer clock";
  ASSERT_EQ(manager->Play(0, 0), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  manager->Release();  // closes the device, which completes the file
  manager->SetWindow(nullptr);

  const SMix mix = ReadMix(out);
  ASSERT_EQ(mix.channels, 2);
  ASSERT_EQ(mix.bits, 16);
  size_t first = mix.samples.size();
  size_t last = 0;
  int16_t left = 0;
  int16_t right = 0;
  for (size_t i = 0; i + 1 < mix.samples.size(); i += 2) {
    if (std::abs(mix.samples[i]) < 100 && std::abs(mix.samples[i + 1]) < 100) continue;
    first = std::min(first, i / 2);
    last = i / 2;
    left = std::max<int16_t>(left, int16_t(std::abs(mix.samples[i])));
    right = std::max<int16_t>(right, int16_t(std::abs(mix.samples[i + 1])));
  }
  ASSERT_LT(first, mix.samples.size()) << "the effect never sounded";
  // The mixer starts a source at its next period (about 23 ms), never before the call; a busy
  // machine may let a few periods pass.
  const double soundedAt = double(first) / kRate;
  EXPECT_GE(soundedAt, playedAt);
  EXPECT_LT(soundedAt, playedAt + 0.2);
  EXPECT_EQ(last - first + 1, kToneFrames);
  EXPECT_NEAR(left, kLevel, 2);
  EXPECT_NEAR(right, kLevel, 2);
}

}  // namespace
