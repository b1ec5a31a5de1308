// The sequencer's notes and timing, and its tunes written as Ogg Vorbis: decodable, of the
// length played, and the same bytes on every run.

#include "CMusicScore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../../foundation/TestFolder.h"
#include "COggWriter.h"
#include "MediaProbe.h"

namespace {

// The number is 12 * (octave + 1) plus the semitone above C: F#3 is 12 * 4 + 6 = 54 and Bb5 is 12
// * 6 + 10 = 82. An unknown or lower-case letter, a missing or two-digit octave and an empty name
// all give -1.
TEST(MusicScore, NoteNamesGiveTheirMidiNumbers) {
  const std::pair<const char*, int> cases[] = {{"A4", 69}, {"C4", 60}, {"F#3", 54}, {"Bb5", 82}, {"C0", 12},
                                               {"H4", -1}, {"C", -1},  {"C10", -1}, {"c4", -1}, {"", -1}};
  for (const auto& [name, number] : cases) EXPECT_EQ(CMusicScore::NoteNumber(name), number) << name;
}

// The scores here have four steps, so a pattern of three is refused, as is one with an unknown
// note. In a voice "-" holds the note before it and "." is a rest.
TEST(MusicScore, PatternsMustHaveOneKnownTokenPerStep) {
  CMusicScore score(120, 4, 4);
  EXPECT_EQ(score.AddVoice(CSynth::WAVE_SQUARE, 0.5, 0.1, "C4 - . E4"), 1);
  EXPECT_EQ(score.AddVoice(CSynth::WAVE_SQUARE, 0.5, 0.1, "C4 - ."), 0);
  EXPECT_EQ(score.AddVoice(CSynth::WAVE_SQUARE, 0.5, 0.1, "C4 - . X4"), 0);
  EXPECT_EQ(score.AddDrum(CMusicScore::DRUM_KICK, 0.5, "x.x."), 1);
  EXPECT_EQ(score.AddDrum(CMusicScore::DRUM_KICK, 0.5, "x.x"), 0);
  // A score without a voice or drum has nothing to render and gives null.
  EXPECT_EQ(CMusicScore(120, 4, 4).Render(8000, 1, 1), nullptr);
}

// At 120 beats a minute and four steps a beat a step is 1/8 s: a note held for two steps sounds
// for 1/4 s, the rest after it is silent, and the next loop starts as the first did.
TEST(MusicScore, NotesSoundOnTheirStepsAndTheLoopRepeats) {
  CMusicScore score(120, 4, 4);
  ASSERT_EQ(score.AddVoice(CSynth::WAVE_SINE, 0.5, 0.0, "A4 - . ."), 1);
  EXPECT_DOUBLE_EQ(score.GetLoopSeconds(), 0.5);
  const auto synth = score.Render(8000, 2, 1);
  ASSERT_NE(synth, nullptr);
  const std::vector<double>& s = synth->GetSamples();
  // Two loops of 0.5 s at 8000 samples a second.
  ASSERT_EQ(s.size(), 8000u);
  double early = 0, late = 0;
  // Two steps of 1/8 s are 2000 samples, so the note fills the first half of the loop and the rest
  // the second.
  for (size_t i = 0; i < 2000; ++i) early = std::fmax(early, std::fabs(s[i]));
  for (size_t i = 2000; i < 4000; ++i) late = std::fmax(late, std::fabs(s[i]));
  EXPECT_GT(early, 0.4);
  EXPECT_EQ(late, 0.0);
  // The loops must match exactly, not just nearly: the second starts the note afresh instead of
  // carrying on the wave's phase.
  for (size_t i = 0; i < 4000; ++i) ASSERT_EQ(s[i], s[4000 + i]) << i;
}

// Each test gets a new fixture object and with it a folder of its own.
class OggWriterTest : public ::testing::Test {
 protected:
  CTestFolder m_folder;
};

// Sixteen steps at 140 beats a minute last 16 * 60 / 140 / 4 = 1.714 s, so the two loops rendered
// at 22050 Hz come to 75600 samples.
TEST_F(OggWriterTest, ATuneBecomesVorbisOfItsLengthWithTheSameBytesEachTime) {
  CMusicScore score(140, 4, 16);
  ASSERT_EQ(score.AddVoice(CSynth::WAVE_SQUARE, 0.3, 0.15, "C4 . E4 . G4 . C5 - . . G4 . E4 . C4 ."), 1);
  ASSERT_EQ(score.AddVoice(CSynth::WAVE_TRIANGLE, 0.4, 0.0, "C3 - - - . . . . G2 - - - . . . ."), 1);
  ASSERT_EQ(score.AddDrum(CMusicScore::DRUM_KICK, 0.6, "x...x...x...x..."), 1);
  ASSERT_EQ(score.AddDrum(CMusicScore::DRUM_HAT, 0.2, "..x...x...x...x."), 1);
  const auto synth = score.Render(22050, 2, 5);
  ASSERT_NE(synth, nullptr);
  // The scaling has to come before the conversion, because ToPcm16 clips whatever lies beyond full
  // scale.
  synth->Normalize(0.8);
  const std::vector<int16_t> pcm = synth->ToPcm16();
  const std::string first = m_folder.Path("tune1.ogg"), second = m_folder.Path("tune2.ogg");
  ASSERT_EQ(COggWriter::Write(first, pcm, 1, 22050, 3.0), 1);
  ASSERT_EQ(COggWriter::Write(second, pcm, 1, 22050, 3.0), 1);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary files.
  EXPECT_TRUE(CTestFolder::Read(first) == CTestFolder::Read(second));

  const SMediaProbe probe = ProbeMedia(first);
  ASSERT_TRUE(probe.opened);
  EXPECT_EQ(probe.codec, "vorbis");
  EXPECT_EQ(probe.channels, 1);
  EXPECT_EQ(probe.rate, 22050);
  // The decoded length is allowed to differ by up to 2048 samples, about 0.09 s, since Vorbis
  // codes in blocks.
  EXPECT_NEAR(static_cast<double>(probe.samples), static_cast<double>(pcm.size()), 2048.0);
}

// The folder "missing" is never created, so the file cannot be opened and Write returns 0.
TEST_F(OggWriterTest, AFileThatCannotBeMadeFails) {
  EXPECT_EQ(COggWriter::Write(m_folder.Path("missing/tune.ogg"), std::vector<int16_t>(4096, 0), 1, 22050, 3.0), 0);
}

}  // namespace
