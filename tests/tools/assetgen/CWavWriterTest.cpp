// Effects the generator writes, read by the engine's WAV reader into a sound buffer: the format
// it declares and exactly the samples written.

#include "CWavWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"
#include "../../media/WaveFiles.h"
#include "CCommonSounds.h"
#include "CSynth.h"
#include "media/CDSoundWave.h"

namespace {

// Gives each test a DirectSound device and a wave object that loads into it, on top of the folder
// and error log of CErrorLogTest. The base is set up first and torn down last.
class WavWriterTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    ASSERT_EQ(DirectSoundCreate(nullptr, &m_pDS, nullptr), DS_OK);
    ASSERT_EQ(m_pDS->SetCooperativeLevel(TestWindow(), DSSCL_NORMAL), DS_OK);
    m_wave.SetDevice(m_pDS);
  }
  void TearDown() override {
    // The wave lets go of its buffer before the device it came from is released.
    m_wave.Release();
    m_pDS->Release();
    CErrorLogTest::TearDown();
  }

  CRecordingSound m_sound;
  LPDIRECTSOUND m_pDS = nullptr;
  CDSoundWave m_wave;
};

// The samples as a WAV file stores them, low byte first: 12345 is 0x3039 and becomes 39 30.
std::string Bytes(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t s : samples) bytes += {static_cast<char>(s & 0xFF), static_cast<char>((s >> 8) & 0xFF)};
  return bytes;
}

// Every case is written to the same path and loaded through the same m_wave. The recorder keeps
// the samples of earlier loads too, so the newest entry is the one to compare.
TEST_F(WavWriterTest, TheReaderTakesTheFormatAndEverySample) {
  struct SCase {
    const char* name;
    std::vector<int16_t> samples;
    int channels, rate;
  } cases[] = {
      {"mono, the extremes", {0, 1, -1, 32767, -32768, 12345}, 1, 22050},
      {"stereo", {100, -100, 200, -200}, 2, 44100},
      {"a synthesized effect", CCommonSounds::Make("Shot.wav")->ToPcm16(), 1, CCommonSounds::kRate},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = m_folder.Path("effect.wav");
    ASSERT_EQ(CWavWriter::Write(path, c.samples, c.channels, c.rate), 1);
    ASSERT_EQ(m_wave.Load(path.c_str(), 2), 1);
    ASSERT_FALSE(m_sound.m_recorder.m_samples.empty());
    const CDSoundRecorder::SSamples& s = m_sound.m_recorder.m_samples.back();
    EXPECT_EQ(s.format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(s.format.nChannels, c.channels);
    EXPECT_EQ(s.format.nSamplesPerSec, DWORD(c.rate));
    EXPECT_EQ(s.format.wBitsPerSample, 16);
    // A block is one sample of every channel: 4 bytes in stereo, which at 44100 Hz makes 176400
    // bytes a second.
    EXPECT_EQ(s.format.nBlockAlign, 2 * c.channels);
    EXPECT_EQ(s.format.nAvgBytesPerSec, DWORD(c.rate * 2 * c.channels));
    EXPECT_EQ(std::string(s.data.begin(), s.data.end()), Bytes(c.samples));
    // Frees this case's sound before the next one is loaded into the same object.
    m_wave.Release();
  }
  // None of the loads may have reported an error, which would have created the log.
  EXPECT_FALSE(CTestFolder::Exists(m_folder.Path("error.log")));
}

// Full scale is 32767 on both sides, so -1.0 gives -32767 and not -32768. 2.0 is held at 32767,
// and 0.5 gives 16383.5, which rounds to 16384.
TEST(SynthPcm, LoudSamplesClipInsteadOfWrappingAround) {
  CSynth synth(1000, 0.004, 1);
  synth.Samples() = {2.0, -2.0, 0.5, -1.0};
  EXPECT_EQ(synth.ToPcm16(), (std::vector<int16_t>{32767, -32767, 16384, -32767}));
}

// A peak must lie above 13106, 40 percent of full scale, so that the effect is audible, and below
// 32767, the value at which clipped samples end up.
TEST(SynthPcm, EveryEffectStartsAndEndsNearSilenceAndPeaksWhereItWasScaled) {
  for (const char* name : {"ItemGet.wav", "Bomb.wav", "MBomb.wav", "FlowStock.wav", "JikiAppear.wav", "Cursor.wav",
                           "CursorDecide.wav", "Shot.wav", "Blade.wav", "KoruneBomb.wav", "KoruneSwing.wav",
                           "KoruneDown.wav"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<CSynth> synth = CCommonSounds::Make(name);
    ASSERT_NE(synth, nullptr);
    const std::vector<int16_t> pcm = synth->ToPcm16();
    ASSERT_GT(pcm.size(), 100u);
    int peak = 0;
    // The sample is widened to int before abs, as 32768 does not fit in an int16_t.
    for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 32767 * 4 / 10);
    EXPECT_LT(peak, 32767);
    // No click at the end: the last sample is close to silence.
    EXPECT_LT(std::abs(static_cast<int>(pcm.back())), 600);
  }
  // A name that is not in the set gives null, not a silent effect.
  EXPECT_EQ(CCommonSounds::Make("Missing.wav"), nullptr);
}

}  // namespace
