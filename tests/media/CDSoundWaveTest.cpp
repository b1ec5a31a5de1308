/*
 * Writes small wave files, loads them into a CDSoundWave and compares what reached DirectSound
 * with what the bytes say. The fixture holds a CRecordingSound from its construction, creates a
 * device in SetUp and hands it to the wave, and the recorder then lists the voices, sample blocks
 * and calls that the tests read back. Load answers 1 or 0, and a refused file must leave no live
 * voices. The recorder's lists go on growing across loads within one test, so the tests clear them
 * or count from a remembered position.
 */
#include "media/CDSoundWave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "WaveFiles.h"

namespace {

using namespace std::string_literals;
using riff::Chunk;
using riff::ChunkClaiming;
using riff::Form;
using riff::Format;

class DSoundWaveTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    ASSERT_EQ(DirectSoundCreate(nullptr, &m_pDS, nullptr), DS_OK);
    ASSERT_EQ(m_pDS->SetCooperativeLevel(TestWindow(), DSSCL_NORMAL), DS_OK);
    m_wave.SetDevice(m_pDS);
  }
  void TearDown() override {
    // The wave gives up its voices while the device that made them is still held.
    m_wave.Release();
    m_pDS->Release();
    CErrorLogTest::TearDown();
  }
  // Writes the bytes under the same name on each call, so a table of cases can reload one path,
  // and passes on Load's 1 or 0.
  int Load(const std::string& bytes, int voices) {
    return m_wave.Load(m_folder.Write("effect.wav", bytes).c_str(), voices);
  }
  CDSoundRecorder& Recorder() { return m_sound.m_recorder; }

  CRecordingSound m_sound;
  LPDIRECTSOUND m_pDS = nullptr;
  CDSoundWave m_wave;
};

TEST_F(DSoundWaveTest, ReadsPcmFilesAndRefusesTheRest) {
  // For a refused row the format fields and samples stay zero or blank and are not compared.
  struct SCase {
    const char* name;
    std::string bytes;
    int loads;
    WORD channels;
    DWORD rate;
    WORD bits;
    std::string samples;
  };
  // The last argument of Format picks the 16-byte form (false) or the 18-byte form (true); both
  // must be read.
  const std::string fmt16 = Chunk("fmt ", Format(1, 1, 22050, 16, false));
  const std::string fmt18 = Chunk("fmt ", Format(1, 2, 11025, 8, true));
  // Six bytes make three whole frames in either format: mono 16-bit and stereo 8-bit both take 2
  // bytes a frame.
  const std::string data = Chunk("data", "\x01\x80\x7f\xff\x10\x20");
  const SCase cases[] = {
      {"16-byte format, mono 16-bit", Form("WAVE", fmt16 + data), 1, 1, 22050, 16,
       "\x01\x80\x7f\xff\x10\x20"},
      {"18-byte format, stereo 8-bit", Form("WAVE", fmt18 + data), 1, 2, 11025, 8,
       "\x01\x80\x7f\xff\x10\x20"},
      {"odd-sized chunk before the data, with its pad byte",
       Form("WAVE", fmt16 + Chunk("note", "abc") + data), 1, 1, 22050, 16, "\x01\x80\x7f\xff\x10\x20"},
      {"odd-sized data", Form("WAVE", Chunk("fmt ", Format(1, 1, 8000, 8, false)) + Chunk("data", "12345")),
       1, 1, 8000, 8, "12345"},
      {"LIST chunk first", Form("WAVE", Chunk("LIST", "INFOISFT\x02\0\0\0ab"s) + fmt16 + data), 0, 0, 0, 0, ""},
      {"float samples", Form("WAVE", Chunk("fmt ", Format(3, 1, 44100, 32, true)) + data), 0, 0, 0, 0, ""},
      {"extensible format tag", Form("WAVE", Chunk("fmt ", Format(0xFFFE, 2, 44100, 16, true)) + data),
       0, 0, 0, 0, ""},
      {"data size past the end", Form("WAVE", fmt16 + ChunkClaiming("data", 600, "\x01\x02\x03\x04")),
       0, 0, 0, 0, ""},
      {"data size of 0xFFFFFFFF in a 44-byte file", Form("WAVE", fmt16 + ChunkClaiming("data", 0xFFFFFFFF, "")),
       0, 0, 0, 0, ""},
      // What a tool writing to a pipe leaves: it cannot go back to fill in the two sizes.
      {"written to a pipe",
       "RIFF" + riff::Le32(0xFFFFFFFF) + "WAVE" + fmt16 + ChunkClaiming("data", 0xFFFFFFFF, "\x01\x80\x7f\xff"),
       0, 0, 0, 0, ""},
      {"0xFFFF channels of 0xFFFF bits",
       Form("WAVE", Chunk("fmt ", riff::Le16(1) + riff::Le16(0xFFFF) + riff::Le32(22050) + riff::Le32(0) +
                                      riff::Le16(0) + riff::Le16(0xFFFF)) +
                        data),
       0, 0, 0, 0, ""},
      {"a byte rate past 32 bits",
       Form("WAVE", Chunk("fmt ", riff::Le16(1) + riff::Le16(2) + riff::Le32(0xFFFFFFFF) + riff::Le32(0) +
                                      riff::Le16(4) + riff::Le16(16)) +
                        data),
       0, 0, 0, 0, ""},
      {"no data chunk", Form("WAVE", fmt16 + Chunk("note", "abcd")), 0, 0, 0, 0, ""},
      {"format chunk cut short", Form("WAVE", ChunkClaiming("fmt ", 16, Format(1, 1, 8000, 8, false).substr(0, 10))),
       0, 0, 0, 0, ""},
      {"not RIFF", "RIFX" + riff::Le32(30) + "WAVE" + fmt16 + data, 0, 0, 0, 0, ""},
      {"form other than WAVE", Form("AVI ", fmt16 + data), 0, 0, 0, 0, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Sample blocks of earlier rows stay in the list, so a successful load is recognised by one
    // more entry than before.
    const size_t before = Recorder().m_samples.size();
    ASSERT_EQ(Load(c.bytes, 2), c.loads);
    if (!c.loads) {
      EXPECT_TRUE(m_wave.IsEmpty());
      EXPECT_EQ(Recorder().LiveVoices(), 0);
      continue;
    }
    EXPECT_EQ(m_wave.GetVoiceCount(), 2);
    EXPECT_EQ(Recorder().LiveVoices(), 2);
    // Two voices but one new block of samples: the second voice is a duplicate that shares the
    // first one's memory.
    ASSERT_EQ(Recorder().m_samples.size(), before + 1);
    const CDSoundRecorder::SSamples& s = Recorder().m_samples.back();
    EXPECT_EQ(s.desc.dwFlags, DWORD(DSBCAPS_CTRLPOSITIONNOTIFY));
    // The buffer is as long as the data chunk claims, without the pad byte: the five bytes of
    // "12345" give 5, not 6.
    EXPECT_EQ(s.desc.dwBufferBytes, c.samples.size());
    EXPECT_EQ(s.format.wFormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(s.format.nChannels, c.channels);
    EXPECT_EQ(s.format.nSamplesPerSec, c.rate);
    EXPECT_EQ(s.format.wBitsPerSample, c.bits);
    // Both values must agree with the other fields. Mono 16-bit at 22050 gives 1 * 16 / 8 = 2
    // bytes a frame and 44100 bytes a second; stereo 8-bit at 11025 gives 2 and 22050.
    EXPECT_EQ(s.format.nBlockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(s.format.nAvgBytesPerSec, c.rate * c.channels * c.bits / 8);
    EXPECT_EQ(std::string(s.data.begin(), s.data.end()), c.samples);
    // Empties the wave so that the next row's count of live voices starts from zero.
    m_wave.Release();
    EXPECT_EQ(Recorder().LiveVoices(), 0);
  }
  EXPECT_EQ(m_wave.Load(m_folder.Path("missing.wav").c_str(), 2), 0);
  // Failed loads are reported by the callers, not here.
  EXPECT_FALSE(CTestFolder::Exists(m_folder.Path("error.log")));
}

// Only a regular file is read: a folder opens as a file on Linux, and a pipe with no writer
// would block the open for ever.
TEST_F(DSoundWaveTest, NamesOfFoldersAndPipesLoadNothing) {
  const std::string folder = m_folder.Path("folder.wav");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string pipe = m_folder.Path("pipe.wav");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& path : {folder, pipe}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(m_wave.Load(path.c_str(), 2), 0);
    EXPECT_TRUE(m_wave.IsEmpty());
  }
  EXPECT_EQ(Recorder().LiveVoices(), 0);
}

TEST_F(DSoundWaveTest, VoicesAreUsedInTurnAndTheOldestIsCutOff) {
  ASSERT_EQ(Load(PcmWave(1, 22050, 16, "abcd"), 3), 1);
  ASSERT_EQ(Recorder().m_voices.size(), 3u);
  // The three voices all play sample block 0, so the file's data is held once.
  for (const CDSoundRecorder::SVoice& v : Recorder().m_voices) EXPECT_EQ(v.iSamples, 0);
  // Four plays on three voices: the fourth finds none unused and takes voice 0 again, this time
  // looping.
  for (int loop : {0, 0, 0, 1}) EXPECT_EQ(m_wave.Play(loop), 1);

  using C = CDSoundRecorder;
  // A play is three calls in a fixed order: rewind, stop, play. The stop is made even on a voice
  // that has not played yet, so a voice taken again is cut off before it restarts.
  const std::vector<std::pair<int, C::ECall>> want = {
      {0, C::CALL_SET_POSITION}, {0, C::CALL_STOP}, {0, C::CALL_PLAY},
      {1, C::CALL_SET_POSITION}, {1, C::CALL_STOP}, {1, C::CALL_PLAY},
      {2, C::CALL_SET_POSITION}, {2, C::CALL_STOP}, {2, C::CALL_PLAY},
      {0, C::CALL_SET_POSITION}, {0, C::CALL_STOP}, {0, C::CALL_PLAY}};
  const std::vector<C::SCall> calls = m_sound.Playback();
  ASSERT_EQ(calls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].iVoice, want[i].first);
    EXPECT_EQ(calls[i].eCall, want[i].second);
    if (calls[i].eCall == C::CALL_SET_POSITION) {
      EXPECT_EQ(calls[i].dwArg, 0u);
    }
  }
  // With three calls to a play, index 2 is the first play's start and index 3 * 3 + 2 = 11 is the
  // fourth's, the one that asked for a loop.
  EXPECT_EQ(calls[2].dwArg, 0u);
  EXPECT_EQ(calls[11].dwArg, DWORD(DSBPLAY_LOOPING));

  // Drops the calls made by loading and playing, so that what follows counts the stops alone.
  Recorder().m_calls.clear();
  EXPECT_EQ(m_wave.Stop(), 1);
  ASSERT_EQ(Recorder().m_calls.size(), 3u);
  for (int v = 0; v < 3; ++v) EXPECT_EQ(Recorder().m_calls[v].eCall, C::CALL_STOP);
}

TEST_F(DSoundWaveTest, FailedDuplicatesKeepTheVoicesMade) {
  // duplicatesLeft is how many duplications the recorder lets succeed, with -1 for no limit. The
  // first voice is no duplicate, so 5 voices with 1 duplicate left make 2, and four plays then go
  // 0, 1, 0, 1.
  struct SCase {
    int voices;
    int duplicatesLeft;
    int made;
    std::vector<int> played;
  };
  const SCase cases[] = {
      {5, 1, 2, {0, 1, 0, 1}},
      {3, 0, 1, {0, 0, 0, 0}},
      {4, -1, 4, {0, 1, 2, 3}},
  };
  // The recorder numbers voices on through the rows: the first row makes 0 and 1, so the second
  // starts at 2 and the third at 3. Subtracting this brings them back to numbers within the wave.
  int firstVoice = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.voices);
    Recorder().m_iDuplicatesLeft = c.duplicatesLeft;
    Recorder().m_calls.clear();
    ASSERT_EQ(Load(PcmWave(1, 22050, 8, "abcd"), c.voices), 1);
    EXPECT_EQ(m_wave.GetVoiceCount(), c.made);
    // The wave is not released between rows; this count holds because Load gives up the earlier
    // voices itself.
    EXPECT_EQ(Recorder().LiveVoices(), c.made);
    for (size_t i = 0; i < c.played.size(); ++i) EXPECT_EQ(m_wave.Play(0), 1);
    std::vector<int> played = m_sound.PlayedVoices();
    for (int& v : played) v -= firstVoice;
    EXPECT_EQ(played, c.played);
    firstVoice += c.made;
  }
}

TEST_F(DSoundWaveTest, ALostBufferIsRestoredOnce) {
  // The first lock reports a lost buffer; the load must restore it, lock again and still copy the
  // samples.
  Recorder().m_iLostLocks = 1;
  ASSERT_EQ(Load(PcmWave(1, 22050, 8, "abcd"), 1), 1);
  EXPECT_EQ(std::string(Recorder().m_samples[0].data.begin(), Recorder().m_samples[0].data.end()), "abcd");
  int restores = 0;
  for (const CDSoundRecorder::SCall& c : Recorder().m_calls)
    if (c.eCall == CDSoundRecorder::CALL_RESTORE) ++restores;
  EXPECT_EQ(restores, 1);

  // When the lock after the restore is lost too, Load gives up instead of trying on, and frees the
  // buffer it had made.
  Recorder().m_iLostLocks = 2;
  EXPECT_EQ(Load(PcmWave(1, 22050, 8, "abcd"), 1), 0);
  EXPECT_EQ(Recorder().LiveVoices(), 0);
}

TEST_F(DSoundWaveTest, RefusesWhatCannotMakeAVoice) {
  const std::string file = m_folder.Write("effect.wav", PcmWave(1, 22050, 8, "abcd"));
  EXPECT_EQ(m_wave.Load(file.c_str(), 0), 0);
  // A resource list's count beyond the bound: no array of two billion voices.
  EXPECT_EQ(m_wave.Load(file.c_str(), 2147483647), 0);
  EXPECT_EQ(m_wave.Load(file.c_str(), CDSoundWave::kMaxVoices + 1), 0);
  // The count is refused before a buffer is made, so the recorder has seen no voice so far.
  EXPECT_TRUE(Recorder().m_voices.empty());
  // The bound is inclusive: kMaxVoices loads, one more does not.
  ASSERT_EQ(m_wave.Load(file.c_str(), CDSoundWave::kMaxVoices), 1);
  EXPECT_EQ(m_wave.GetVoiceCount(), CDSoundWave::kMaxVoices);
  m_wave.Release();
  Recorder().m_bFailCreate = true;
  EXPECT_EQ(m_wave.Load(file.c_str(), 2), 0);
  Recorder().m_bFailCreate = false;
  // The failed load left no voice to play, which Play answers with 0.
  EXPECT_EQ(m_wave.Play(0), 0);

  // Without SetDevice the calls must answer 0 and not reach for a device.
  CDSoundWave noDevice;
  EXPECT_EQ(noDevice.Load(file.c_str(), 2), 0);
  EXPECT_EQ(noDevice.Play(0), 0);
  EXPECT_EQ(noDevice.Stop(), 0);
  EXPECT_EQ(Recorder().LiveVoices(), 0);
}

}  // namespace
