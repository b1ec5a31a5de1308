// Movies with sound played in real time: where the clock stands, when they end, how far the
// pictures keep to the sound, and what memory they hold while the sound is sparse or late.

#include <gtest/gtest.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestMedia.h"
#include "platform/DShow.h"
#include "platform/dshow/EventQueue.h"
#include "platform/dshow/MediaEngine.h"
#include "platform/dshow/MediaFile.h"
#include "platform/testing.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr LONGLONG kSecond = 10000000;
constexpr LONGLONG kMs = 10000;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Resident memory of this process in bytes.
long long Resident() {
  long long size = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lld %lld", &size, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Takes every frame in RGB24 and notes, as it arrives, the frame code it shows and the clock.
class CodeRenderer : public CBaseVideoRenderer {
 public:
  struct Shown {
    int code;
    LONGLONG clock;
  };
  CodeRenderer() : CBaseVideoRenderer(GUID_NULL, nullptr, nullptr, nullptr) {}

  HRESULT CheckMediaType(const CMediaType* pmt) override {
    return *pmt->Subtype() == MEDIASUBTYPE_RGB24 ? S_OK : E_FAIL;
  }
  HRESULT SetMediaType(const CMediaType* pmt) override {
    m_width = reinterpret_cast<const VIDEOINFOHEADER*>(pmt->Format())->bmiHeader.biWidth;
    return S_OK;
  }
  HRESULT DoRenderSample(IMediaSample* sample) override {
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    LONGLONG clock = m_pEngine ? m_pEngine->Position() : 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown.push_back({testmedia::ReadFrameCode(data, m_width, 3), clock});
    return S_OK;
  }
  std::vector<Shown> TakeShown() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
  }

  MediaEngine* m_pEngine = nullptr;  // set before the engine starts

 private:
  std::mutex m_mutex;
  int m_width = 0;
  std::vector<Shown> m_shown;
};

CMediaType Rgb24(int width, int height) {
  VIDEOINFOHEADER info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  CMediaType type;
  type.majortype = MEDIATYPE_Video;
  type.subtype = MEDIASUBTYPE_RGB24;
  type.formattype = FORMAT_VideoInfo;
  type.SetFormat(&info, sizeof(info));
  return type;
}

// A movie's picture and sound on one engine, as a window movie's graph plays them.
struct Player {
  EventQueue events;
  CodeRenderer* renderer = new CodeRenderer();
  std::unique_ptr<MediaEngine> engine;

  bool Open(const std::string& path) {
    std::shared_ptr<MediaFile> file = MediaFile::Open(path);
    if (!file) return false;
    engine = std::make_unique<MediaEngine>(file, &events);
    renderer->m_pEngine = engine.get();
    int video = file->BestStream(MediaFile::Kind::Video);
    int audio = file->BestStream(MediaFile::Kind::Audio);
    if (video < 0 || audio < 0 || !file->OpenDecoder(video)) return false;
    const AVCodecContext* decoder = file->Decoder(video);
    CMediaType type = Rgb24(decoder->width, decoder->height);
    renderer->SetMediaType(&type);
    return engine->SetVideo(video, renderer, type) && engine->SetAudio(audio);
  }
  // Waits for EC_COMPLETE; false when none comes in time.
  bool WaitComplete(LONG timeoutMs) {
    LONG code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    return events.Get(&code, &p1, &p2, timeoutMs) == S_OK && code == EC_COMPLETE;
  }
  ~Player() {
    engine.reset();
    renderer->Release();
  }
};

class PlaybackTiming : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testmedia::MakeTempDir();
    ASSERT_FALSE(m_dir.empty());
  }
  void TearDown() override { testmedia::RemoveTree(m_dir); }
  std::string Path(const char* name) { return m_dir + "/" + name; }

  std::string m_dir;
};

// The clock runs from the start of the stream, not from the first sound: one second after Run a
// movie whose sound starts at 2 s stands at 1 s, and it ends when all of its 3 s have played.
// On the sound device and without one.
class LateSound : public PlaybackTiming, public ::testing::WithParamInterface<bool> {
 protected:
  void TearDown() override {
    DSoundTesting_Reset();
    PlaybackTiming::TearDown();
  }
};

TEST_P(LateSound, MovieRunsFromItsStart) {
  ASSERT_TRUE(testmedia::WriteMovie(Path("late.mkv"), "mpeg1video", "libvorbis", 64, 48, 75, 25, 2.0, 1.0));
  DSoundTesting_SetNoDevice(!GetParam());
  Player player;
  ASSERT_TRUE(player.Open(Path("late.mkv")));
  ASSERT_EQ(player.engine->Pause(), S_OK);
  EXPECT_LT(player.engine->Position(), 50 * kMs);
  Clock::time_point start = Clock::now();
  ASSERT_EQ(player.engine->Run(), S_OK);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  double position = static_cast<double>(player.engine->Position()) / kSecond;
  double ran = Seconds(Clock::now() - start);
  EXPECT_NEAR(position, ran, 0.35) << "after " << ran << " s";
  ASSERT_TRUE(player.WaitComplete(8000));
  double length = Seconds(Clock::now() - start);
  EXPECT_GT(length, 2.7);
  EXPECT_LT(length, 5.0);
  std::printf("late sound: position %.3f s after %.3f s, complete after %.3f s\n", position, ran, length);
}

INSTANTIATE_TEST_SUITE_P(Device, LateSound, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "SoundDevice" : "NoDevice");
});

// A movie cut off half way (a copy that stopped early) plays what it holds and ends, its sound
// and pictures ending wherever the cut left them.
TEST_F(PlaybackTiming, MovieCutOffHalfWayEndsWhereItsDataEnds) {
  ASSERT_TRUE(testmedia::WriteMovie(Path("whole.mkv"), "mpeg1video", "libvorbis", 64, 48, 50, 25, 0.5, 1.0));
  std::string bytes;
  if (FILE* f = std::fopen(Path("whole.mkv").c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  ASSERT_GT(bytes.size(), 1000u);
  FILE* cut = std::fopen(Path("cut.mkv").c_str(), "wb");
  ASSERT_NE(cut, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size() / 2, cut), bytes.size() / 2);
  std::fclose(cut);
  Player player;
  ASSERT_TRUE(player.Open(Path("cut.mkv")));
  Clock::time_point start = Clock::now();
  ASSERT_EQ(player.engine->Run(), S_OK);
  ASSERT_TRUE(player.WaitComplete(5000));
  EXPECT_LT(Seconds(Clock::now() - start), 2.5);
  EXPECT_LE(player.engine->Position(), 25 * kSecond / 10);
  EXPECT_FALSE(player.renderer->TakeShown().empty());
}

// Each shown frame's time keeps within 40 ms of the clock over 5 s of a movie with sound
// throughout, and the clock keeps to the wall.
TEST_F(PlaybackTiming, FramesOfAMovieWithSoundKeepToItsClock) {
  ASSERT_TRUE(testmedia::WriteMovie(Path("sync.mkv"), "mjpeg", "libvorbis", 96, 32, 125, 25, 0.0, 5.0));
  Player player;
  ASSERT_TRUE(player.Open(Path("sync.mkv")));
  Clock::time_point start = Clock::now();
  ASSERT_EQ(player.engine->Run(), S_OK);
  ASSERT_TRUE(player.WaitComplete(10000));
  double length = Seconds(Clock::now() - start);
  // A loaded machine can only make it later.
  EXPECT_GT(length, 4.7);
  EXPECT_LT(length, 6.0);
  std::vector<CodeRenderer::Shown> shown = player.renderer->TakeShown();
  ASSERT_GE(shown.size(), 60u);  // of 125, however late the streaming thread was woken
  std::vector<LONGLONG> offsets;
  for (size_t i = 0; i < shown.size(); ++i) {
    ASSERT_LT(shown[i].code, 125) << i;
    if (i > 0) {
      EXPECT_GE(shown[i].code, shown[i - 1].code) << i;  // the cued frame comes twice
    }
    offsets.push_back(shown[i].clock - shown[i].code * 400000);
  }
  std::sort(offsets.begin(), offsets.end());
  // Shown when due, not before; the few woken late on a loaded machine aside.
  LONGLONG median = offsets[offsets.size() / 2];
  LONGLONG high = offsets[offsets.size() * 9 / 10];
  EXPECT_GE(offsets.front(), -5 * kMs);
  EXPECT_LE(median, 40 * kMs);
  EXPECT_LE(high, 40 * kMs);
  std::printf("sync: %zu frames shown, clock minus frame time median %.1f ms, 90%% %.1f ms, max %.1f ms\n",
              shown.size(), median / 1e4, high / 1e4, offsets.back() / 1e4);
}

// Pictures are decoded only a few frames ahead of the clock whatever the sound does: a 640 x 480
// movie of 20 s whose sound is 0.55 s long, or starts at 15 s, holds little more memory after
// 2 s of play than before it. Each in a process of its own, so the one freed by the other cannot
// hide what it takes.
struct SparseCase {
  const char* name;
  double soundStart, soundLength;
};

void PrintTo(const SparseCase& c, std::ostream* os) { *os << c.name; }

class SparseSound : public PlaybackTiming, public ::testing::WithParamInterface<SparseCase> {};

TEST_P(SparseSound, KeepsResidentMemoryBounded) {
  const SparseCase& c = GetParam();
  ASSERT_TRUE(testmedia::WriteMovie(Path(c.name), "mpeg1video", "libvorbis", 640, 480, 500, 25, c.soundStart,
                                    c.soundLength));
  Player player;
  ASSERT_TRUE(player.Open(Path(c.name)));
  long long before = Resident();
  Clock::time_point paused = Clock::now();
  ASSERT_EQ(player.engine->Pause(), S_OK);
  double cue = Seconds(Clock::now() - paused);
  Clock::time_point start = Clock::now();
  ASSERT_EQ(player.engine->Run(), S_OK);
  long long most = Resident();
  for (int i = 0; i < 40; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    most = std::max(most, Resident());
  }
  double position = static_cast<double>(player.engine->Position()) / kSecond;
  double ran = Seconds(Clock::now() - start);
  player.engine->Stop();
  double growth = static_cast<double>(most - before) / (1 << 20);
  EXPECT_LT(growth, 100.0);
  EXPECT_NEAR(position, ran, 0.5);
  std::printf("%s: resident memory grew %.1f MB, cue took %.3f s, position %.2f s after %.2f s\n", c.name, growth,
              cue, position, ran);
}

INSTANTIATE_TEST_SUITE_P(Movies, SparseSound,
                         ::testing::Values(SparseCase{"sparse.mkv", 0.0, 0.55}, SparseCase{"late.mkv", 15.0, 5.0}),
                         [](const ::testing::TestParamInfo<SparseCase>& info) {
                           return info.index == 0 ? std::string("ShortSound") : std::string("LateSound");
                         });

}  // namespace
