// Music and a movie with sound played through the media controller in real time, on the sound
// device the tests run with and without one: a looping medium restarts once per its length, and a
// medium played again after Stop lasts its whole length.

#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "MediaTestSupport.h"

namespace {

using mediatest::Pump;

// Seconds on the monotonic clock (<chrono> cannot be built with the CP932 execution character set).
double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

constexpr double kLength = 1.0;  // seconds, every medium

struct Medium {
  const char* file;
  const char* codec;  // the sound's
  bool movie;
};

void PrintTo(const Medium& m, std::ostream* os) { *os << m.file; }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A medium, on the sound device or on a machine without one.
class MediaTiming : public mediatest::ScreenTest, public ::testing::WithParamInterface<std::tuple<Medium, bool>> {
 protected:
  void SetUp() override {
    m_dir = testmedia::MakeTempDir();
    ASSERT_FALSE(m_dir.empty());
    const Medium& m = GetMedium();
    DSoundTesting_SetNoDevice(!std::get<1>(GetParam()));
    m_path = m_dir + "/" + m.file;
    if (m.movie) {
      ASSERT_TRUE(testmedia::WriteMovie(m_path, "mpeg1video", m.codec, 64, 48, 25, 25, 0.0, kLength));
    } else {
      ASSERT_TRUE(testmedia::WriteTune(m_path, kLength, m.codec));
    }
    ASSERT_NO_FATAL_FAILURE(StartScreen(m_dir, true));
    ASSERT_EQ(Control()->SetNotifyWindow(m_hWnd, WM_APP + 1), 1);
    m_logs->Clear();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    DSoundTesting_Reset();
    testmedia::RemoveTree(m_dir);
  }
  static const Medium& GetMedium() { return std::get<0>(GetParam()); }
  static CDShowControl* Control() { return CDShowControl::GetInstance(); }
  int Add(int loop) {
    return GetMedium().movie ? Control()->AddMovie(m_path.c_str(), loop) : Control()->AddAudio(m_path.c_str(), loop);
  }
  int Ends() { return Count(m_logs->Debug(), "再生終了検出"); }

  std::string m_dir, m_path;
};

// A source left stopped took the next run's sound as played the moment it was queued: the run
// ended at once, and a looping medium restarted some forty times in 3 s.
TEST_P(MediaTiming, LoopingMediumRestartsOncePerItsLength) {
  ASSERT_EQ(Add(1), 0);
  double start = Now();
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(3000);
  double ran = Now() - start;
  int restarts = Count(m_logs->Debug(), "再生開始");
  ASSERT_EQ(Control()->StopAll(), 1);
  EXPECT_GE(restarts, 1);
  EXPECT_LE(restarts, static_cast<int>(ran / kLength));
  EXPECT_EQ(m_logs->Error(), "");
  std::printf("%s: %d restarts in %.2f s\n", GetMedium().file, restarts, ran);
}

TEST_P(MediaTiming, PlayAfterStopLastsTheWholeMedium) {
  ASSERT_EQ(Add(0), 0);
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(300);
  ASSERT_EQ(Control()->Stop(0), 1);
  ASSERT_EQ(Control()->IsStop(0), 1);
  double start = Now();
  ASSERT_EQ(Control()->Play(0), 1);
  while (Ends() == 0 && Now() - start < 5.0) Pump(4);
  double length = Now() - start;
  ASSERT_EQ(Ends(), 1);
  EXPECT_GT(length, 0.85 * kLength);
  EXPECT_LT(length, 3.0 * kLength);
  EXPECT_EQ(m_logs->Error(), "");
  std::printf("%s: played again for %.3f s\n", GetMedium().file, length);
}

INSTANTIATE_TEST_SUITE_P(Media, MediaTiming,
                         ::testing::Combine(::testing::Values(Medium{"tune.ogg", "libvorbis", false},
                                                              Medium{"tune.mp3", "libmp3lame", false},
                                                              Medium{"tune.wav", "pcm_s16le", false},
                                                              Medium{"movie.mkv", "libvorbis", true}),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Medium, bool>>& info) {
                           std::string name = std::get<0>(info.param).file;
                           return name.substr(name.find('.') + 1) + (std::get<1>(info.param) ? "" : "_NoDevice");
                         });

}  // namespace
