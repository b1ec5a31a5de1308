/*
 * Plays small generated media through the media control and checks return values, log lines,
 * worker-thread handles and the texels left in movie textures. The suite writes its media once
 * into a temporary folder, and each test starts from a fresh screen with two movie textures and a
 * cleared log. Pump dispatches the window's messages while a medium plays, and lines counted in
 * the debug log then tell how far it got. Those counts add up until the log is cleared, so later
 * checks in a test build on earlier ones. The last test drives the texture renderer directly, with
 * a streaming thread of its own.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "MediaTestSupport.h"
#include "media/CMovieTextureRenderer.h"
#include "platform/dshow/MediaSample.h"

namespace {

using mediatest::Pump;
using mediatest::Texel;

// 0xRRGGBB as the clip painters return it; texels read back carry a top byte too, so kRed comes
// back from X8R8G8B8 as 0xFFFF0000.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// The progress lines of the debug log with the thread numbers taken out.
std::string Progress(std::string log) {
  // Thread numbers and handles change from run to run, so they are masked to let whole lines be
  // compared: "ThreadID=12 Handle=1F" becomes "ThreadID=# Handle=#".
  log = std::regex_replace(log, std::regex("ThreadID=[0-9-]+ Handle=[0-9A-F]+"), "ThreadID=# Handle=#");
  return std::regex_replace(log, std::regex("ThreadHandle=[0-9A-F]+"), "ThreadHandle=#");
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search goes on one byte after each hit, so overlapping matches count as well: "aa" is
  // found twice in "aaa".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class DShowControl : public mediatest::ScreenTest {
 protected:
  static void SetUpTestSuite() {
    s_dir = testmedia::MakeTempDir();
    ASSERT_TRUE(testmedia::WriteTune(s_dir + "/tune.ogg", 0.3, "libvorbis"));
    ASSERT_TRUE(testmedia::WriteClip(s_dir + "/clip.mpg", "mpeg1video", 64, 48, 25, 25,
                                     [](int, int x, int) { return x < 32 ? kRed : kBlue; }));
    // Red above blue, with y counted from the top, so that the row order in the texture can be
    // told from the colours.
    auto twoColour = [](int, int, int y) { return y < 16 ? kRed : kBlue; };
    ASSERT_TRUE(testmedia::WriteClip(s_dir + "/two.avi", "rawvideo", 64, 32, 5, 10, twoColour));
    // The upper half is red, the lower left quarter blue and the lower right green, so a texture
    // filled from the wrong part of the picture shows another colour.
    ASSERT_TRUE(testmedia::WriteClip(s_dir + "/big.avi", "rawvideo", 128, 64, 3, 10,
                                     [](int, int x, int y) { return y < 32 ? kRed : x < 64 ? kBlue : 0x00FF00u; }));
    ASSERT_TRUE(testmedia::WriteGarbage(s_dir + "/garbage.mpg"));
  }
  static void TearDownTestSuite() { testmedia::RemoveTree(s_dir); }

  void SetUp() override {
    // A fatal assertion leaves only the function it stands in; the wrapper makes a failure inside
    // StartScreen end SetUp too.
    ASSERT_NO_FATAL_FAILURE(StartScreen(s_dir, true));
    // The order of the two registrations gives the indexes that kMovie and kSmall stand for.
    ASSERT_EQ(CDGControl::GetInstance()->AddTextureForMovie("movie", 64, 32), kMovie);
    ASSERT_EQ(CDGControl::GetInstance()->AddTextureForMovie("small", 64, 32), kSmall);
    ASSERT_EQ(m_logs->Error(), "");
    m_logs->Clear();  // the graphics object's start-up lines
  }
  static CDShowControl* Control() { return CDShowControl::GetInstance(); }
  static std::string Path(const char* name) { return s_dir + "/" + name; }
  static std::string LongName() { return std::string(260, 'a'); }
  // Looped media are refused until a notify window is set, so tests call this before they add any.
  void Notify() { ASSERT_EQ(Control()->SetNotifyWindow(m_hWnd, WM_APP + 1), 1); }
  // Dispatches the window's messages until a medium's end was seen, for two seconds at most.
  void PumpUntilTheEnd() {
    // The log must have been cleared since the last medium ended, or its old line stops the wait
    // at once. Running out of time is not reported here; the caller's own checks have to notice
    // it.
    for (int waited = 0; waited < 2000 && Count(m_logs->Debug(), "再生終了検出") == 0; waited += 20) Pump(20);
  }

  static constexpr int kMovie = 0, kSmall = 1;
  static std::string s_dir;
};
std::string DShowControl::s_dir;

TEST_F(DShowControl, FailedAddsLeaveNothingAndWriteTheirLines) {
  // The calls are stored, not made, while the table is built, so each one runs against an emptied
  // control and a cleared log and its error text can be compared whole.
  struct Case {
    const char* what;
    bool notify;
    std::function<int()> call;
    int expected;
    std::string error;
  } cases[] = {
      {"missing file", true, [] { return Control()->AddAudio(Path("missing.ogg").c_str(), 0); }, -1,
       "[error] CDShowInterface::ReadyContents : ファイル " + Path("missing.ogg") + " を RenderFile できませんでした。\n"
       "[error] CDShowInterface::ReadyAudio : ファイル pFilename の再生準備に失敗しました。\n"
       "[error] CDShowControl::AddAudio : ファイル再生の準備に失敗しました。\n"},
      {"garbage file", true, [] { return Control()->AddMovie(Path("garbage.mpg").c_str(), 0); }, -1,
       "[error] CDShowInterface::ReadyContents : ファイル " + Path("garbage.mpg") + " を RenderFile できませんでした。\n"
       "[error] CDShowInterface::ReadyMovie : ファイル pFilename の再生準備に失敗しました。\n"
       "[error] CDShowControl::AddMovie : ファイル再生の準備に失敗しました。\n"},
      {"music is no window movie", true, [] { return Control()->AddMovie(Path("tune.ogg").c_str(), 0); }, -1,
       "[error] CDShowInterface::ReadyMovie : オーナー設定に失敗しました。\n"
       "[error] CDShowControl::AddMovie : ファイル再生の準備に失敗しました。\n"},
      {"loop before SetNotifyWindow", false, [] { return Control()->AddAudio(Path("tune.ogg").c_str(), 1); }, -1,
       "[error] CDShowControl::AddAudio : 繰り返しをTRUEにするには、ウィンドウメッセージが指定されている必要があります。\n"},
      {"no loop before SetNotifyWindow", false, [] { return Control()->AddAudio(Path("tune.ogg").c_str(), 0); }, 0, ""},
      {"unknown texture", true,
       [] { return Control()->AddMovieTexture(Path("two.avi").c_str(), "nothing", 0); }, -1,
       "[error] CMovieTextureRenderer::ApplyTexture : テクスチャ[nothing]が見つかりませんでした。\n"
       "[error] CDShowInterface::ReadyMovieTexture : テクスチャレンダラにテクスチャを割り付けられませんでした。\n"
       "[error] CDShowControl::AddMovieTexture : ファイル再生の準備に失敗しました。\n"},
      {"music has no video pin", true,
       [] { return Control()->AddMovieTexture(Path("tune.ogg").c_str(), "movie", 0); }, -1,
       "[error] CDShowInterface::ReadyMovieTexture : ソースフィルタの出力ピンを検出できませんでした。\n"
       "[error] CDShowControl::AddMovieTexture : ファイル再生の準備に失敗しました。\n"},
      // With its terminator one byte more than the medium's 260-byte name buffers hold.
      {"name too long for its buffer", true, [] { return Control()->AddAudio(LongName().c_str(), 0); }, -1,
       "[error] CDShowInterface::ReadyContents : ファイル " + LongName() + " を RenderFile できませんでした。\n"
       "[error] CDShowInterface::ReadyAudio : ファイル pFilename の再生準備に失敗しました。\n"
       "[error] CDShowControl::AddAudio : ファイル再生の準備に失敗しました。\n"},
      {"texture movie name too long for its buffer", true,
       [] { return Control()->AddMovieTexture(LongName().c_str(), "movie", 0); }, -1,
       "[error] CDShowInterface::ReadyMovieTexture : ソースフィルタを追加できませんでした。\n"
       "[error] CDShowControl::AddMovieTexture : ファイル再生の準備に失敗しました。\n"},
      {"bad index", true, [] { return Control()->Play(-1); }, 0,
       "[error] CDShowControl::Play : 指定されたインデックス番号が不正です。\n"},
      {"index past the end", true, [] { return Control()->IsPause(3); }, 0,
       "[error] CDShowControl::IsPause : 指定されたインデックス番号が不正です。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Release has to forget the notify window as well: the row that expects a loop to be refused
    // comes after rows that set one.
    Control()->Release();
    m_logs->Clear();
    if (c.notify) Notify();
    EXPECT_EQ(c.call(), c.expected);
    EXPECT_EQ(m_logs->Error(), c.error);
    // A result of 0 is ambiguous: it is the index of a first medium but also the failure value of
    // Play and IsPause. Only the row with 0 and no error text has added something.
    EXPECT_EQ(Control()->GetCount(), c.expected == 0 && c.error.empty() ? 1 : 0);
  }
}

TEST_F(DShowControl, MediaOfEveryKindAreAddedInOrder) {
  Notify();
  EXPECT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 1), 0);
  EXPECT_EQ(Control()->AddMovie(Path("clip.mpg").c_str(), 0), 1);
  EXPECT_EQ(Control()->AddMovieTexture(Path("two.avi").c_str(), "movie", 1), 2);
  EXPECT_EQ(m_logs->Error(), "");
  // Entry i of both arrays describes the medium with index i, so they must follow the order of the
  // adds above. All kinds share one run of indexes.
  const CDShowContentsKind kinds[] = {DSHOW_CONTENTS_AUDIO, DSHOW_CONTENTS_MOVIE, DSHOW_CONTENTS_MOVIE_TEXTURE};
  const int loops[] = {1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(Control()->GetContents(i), nullptr);
    EXPECT_EQ(Control()->GetContents(i)->GetKind(), kinds[i]);
    EXPECT_EQ(Control()->GetContents(i)->GetLoop(), loops[i]);
    EXPECT_EQ(Control()->GetContents(i)->GetContentIndex(), i);
    EXPECT_EQ(Control()->IsStop(i), 1);
  }
  EXPECT_EQ(Control()->ReleaseAll(), 1);
  EXPECT_EQ(Control()->GetCount(), 0);
  EXPECT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 1), 0);  // indexes start again, the window stays
}

TEST_F(DShowControl, LoopingTuneIsRestartedByItsWorkers) {
  Notify();
  ASSERT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 1), 0);
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(1000);
  std::string progress = Progress(m_logs->Debug());
  // Also used as a pattern below, which works because the masked line holds no characters special
  // to a regular expression.
  const std::string created = "CDShowInterface::DoNotifyWindow : 繰り返し再生スレッド作成 ThreadID=# Handle=#\n";
  EXPECT_GE(Count(progress, created), 1);
  // The worker may write before the main thread has logged its creation.
  std::string worker = std::regex_replace(progress, std::regex(created), "");
  // One turn of the loop as the worker logs it. Only the first turn is compared in order; later
  // ones are just counted, since how many fit into the wait depends on timing.
  const std::string once =
      "CDShowInterface::NotifyWindowWorker : 再生終了検出\n"
      "CDShowInterface::NotifyWindowWorker : 再生停止\n"
      "CDShowInterface::NotifyWindowWorker : 再生開始\n";
  EXPECT_EQ(worker.substr(0, once.size()), once);
  EXPECT_GE(Count(progress, "再生開始"), 2);
  EXPECT_EQ(Control()->IsStop(0), 0);
  EXPECT_EQ(m_logs->Error(), "");

  // StopAll must leave no worker behind: one still running could start the tune again, and the
  // count of starts taken next would not hold through the second wait.
  ASSERT_EQ(Control()->StopAll(), 1);
  EXPECT_EQ(Control()->GetThreadHandleCount(), 0);
  int restarts = Count(m_logs->Debug(), "再生開始");
  Pump(600);
  EXPECT_EQ(Control()->IsStop(0), 1);
  EXPECT_EQ(Count(m_logs->Debug(), "再生開始"), restarts);

  // Played again in the same screen, it loops as it was added to.
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(1000);
  // The log was not cleared, so the earlier starts are still in it: with 3 counted before, at
  // least 5 are needed now.
  EXPECT_GE(Count(m_logs->Debug(), "再生開始"), restarts + 2);
  EXPECT_EQ(Control()->GetContents(0)->GetLoop(), 1);
  EXPECT_EQ(m_logs->Error(), "");
}

TEST_F(DShowControl, TuneWithoutLoopStaysAtItsEndUntilStopRewindsIt) {
  Notify();
  ASSERT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 0), 0);
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(800);
  std::string progress = Progress(m_logs->Debug());
  EXPECT_EQ(Count(progress, "再生終了検出"), 1);
  // Without a loop the worker reports the end but does not stop the medium, which therefore
  // answers as neither stopped nor paused until Stop is called.
  EXPECT_EQ(Count(progress, "再生停止"), 0);
  EXPECT_EQ(Control()->IsStop(0), 0);
  EXPECT_EQ(Control()->IsPause(0), 0);
  ASSERT_EQ(Control()->Stop(0), 1);
  EXPECT_EQ(Control()->IsStop(0), 1);
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(800);
  // The count includes the first run, so 2 means that the second Play reached an end of its own.
  EXPECT_EQ(Count(m_logs->Debug(), "再生終了検出"), 2);
}

TEST_F(DShowControl, PausedMusicAnswersAtTheFirstPollAndResumes) {
  Notify();
  ASSERT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 0), 0);
  ASSERT_EQ(Control()->Play(0), 1);
  ASSERT_EQ(Control()->Pause(0), 1);
  // Asked straight after Pause with no messages pumped in between, so the state must already have
  // settled.
  EXPECT_EQ(Control()->IsPause(0), 1);
  Pump(500);
  // No end may be reported while paused; the single one expected below belongs to the resumed
  // playback.
  EXPECT_EQ(Count(m_logs->Debug(), "再生終了検出"), 0);
  ASSERT_EQ(Control()->Play(0), 1);
  EXPECT_EQ(Control()->IsPause(0), 0);
  Pump(800);
  EXPECT_EQ(Count(m_logs->Debug(), "再生終了検出"), 1);
}

TEST_F(DShowControl, CloseThreadHandlesClosesFinishedWorkersOnly) {
  Notify();
  ASSERT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 0), 0);
  // The workers are started by hand on a medium that was never played, so no end of playback
  // arrives for them.
  for (int i = 0; i < 3; ++i) ASSERT_NE(Control()->DoNotifyWindow(0), nullptr);
  EXPECT_EQ(Control()->DoNotifyWindow(1), nullptr);  // no such medium: ignored
  EXPECT_EQ(Control()->GetThreadHandleCount(), 3);
  EXPECT_EQ(Control()->CloseThreadHandles(), 1);  // each still waits for an event
  EXPECT_EQ(Control()->GetThreadHandleCount(), 3);
  // A plain sleep, with no messages dispatched: the workers have to give up waiting and finish by
  // themselves.
  Sleep(400);
  EXPECT_EQ(Control()->CloseThreadHandles(), 1);
  EXPECT_EQ(Control()->GetThreadHandleCount(), 0);
  std::string progress = Progress(m_logs->Debug());
  EXPECT_EQ(Count(progress, "CDShowInterface::NotifyWindowWorker : スレッド終了\n"), 3);
  EXPECT_EQ(Count(progress, "CDShowControl::CloseThreadHandles : スレッドハンドルクローズ完了 ThreadHandle=#\n"), 3);
  EXPECT_EQ(m_logs->Error(), "");
}

// A null handle kept in the array would fail its exit-code query every frame from then on.
TEST_F(DShowControl, AWorkerThatCannotStartLeavesNoHandle) {
  Notify();
  ASSERT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 0), 0);
  Win32_Test_SetThreadCreationFails(true);
  EXPECT_EQ(Control()->DoNotifyWindow(0), nullptr);
  // Thread creation must work again before the last part of the test, which shows that one failure
  // does not keep later workers from starting.
  Win32_Test_SetThreadCreationFails(false);
  EXPECT_EQ(Control()->GetThreadHandleCount(), 0);
  EXPECT_EQ(Control()->CloseThreadHandles(), 1);
  EXPECT_EQ(m_logs->Error(), "[error] CDShowInterface::DoNotifyWindow : スレッドの作成に失敗しました。\n");
  ASSERT_NE(Control()->DoNotifyWindow(0), nullptr);
  EXPECT_EQ(Control()->GetThreadHandleCount(), 1);
}

TEST_F(DShowControl, ReleaseAllWaitsForTheWorkers) {
  Notify();
  ASSERT_EQ(Control()->AddAudio(Path("tune.ogg").c_str(), 1), 0);
  ASSERT_EQ(Control()->AddMovieTexture(Path("two.avi").c_str(), "movie", 1), 1);
  Control()->Play(0);
  Control()->Play(1);
  // Alternates between the media, 0, 1, 0, 1, so each gets two workers here while it is playing.
  for (int i = 0; i < 4; ++i) Control()->DoNotifyWindow(i % 2);
  EXPECT_EQ(Control()->ReleaseAll(), 1);
  EXPECT_EQ(Control()->GetCount(), 0);
  EXPECT_EQ(Control()->GetThreadHandleCount(), 0);
  Pump(200);  // notifications still queued name no medium
  EXPECT_EQ(m_logs->Error(), "");
}

TEST_F(DShowControl, MovieTextureHoldsTheMoviesTexelsAfterItPlays) {
  Notify();
  ASSERT_EQ(Control()->AddMovieTexture(Path("two.avi").c_str(), "movie", 0), 0);
  ASSERT_EQ(Control()->Pause(0), 1);
  EXPECT_EQ(Texel(kMovie, 0, 0), 0u);  // the cued frame is not drawn
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(1000);
  EXPECT_EQ(Count(m_logs->Debug(), "再生終了検出"), 1);
  // Bottom-up rows, copied in memory order: the movie's bottom row is the texture's first.
  for (int x : {0, 31, 63}) {
    SCOPED_TRACE(x);
    // Rows 15 and 16 lie on either side of the colour change, so a shift by a single row fails.
    // The movie has no alpha, yet the top byte is expected to be 0xFF.
    EXPECT_EQ(Texel(kMovie, x, 0), 0xFF0000FFu);
    EXPECT_EQ(Texel(kMovie, x, 15), 0xFF0000FFu);
    EXPECT_EQ(Texel(kMovie, x, 16), 0xFFFF0000u);
    EXPECT_EQ(Texel(kMovie, x, 31), 0xFFFF0000u);
  }
  EXPECT_EQ(m_logs->Error(), "");
}

// Movie textures take the desktop's format; the renderer fills two of them and refuses the rest.
TEST_F(DShowControl, MovieTextureFormatsAreFilledOrRefused) {
  // In A1R5G5B5 alpha is 0x8000, red 0x7C00 and blue 0x001F, so opaque blue is 0x801F and opaque
  // red 0xFC00.
  struct Case {
    D3DFORMAT desktop;
    int index;
    std::string error;
    uint32_t bottom, top;  // the texels of the texture's first and last rows
  } cases[] = {
      {D3DFMT_X8R8G8B8, 0, "", 0xFF0000FFu, 0xFFFF0000u},
      {D3DFMT_A1R5G5B5, 0, "", 0x801Fu, 0xFC00u},
      {D3DFMT_R5G6B5, -1,
       "[error] Texture is format we can't handle!\n"
       "[error] CDShowInterface::ReadyMovieTexture : Render()に失敗しました。\n"
       "[error] CDShowControl::AddMovieTexture : ファイル再生の準備に失敗しました。\n",
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desktop);
    // The media go before the graphics are restarted, because a texture renderer holds on to the
    // graphics object it was given. Release also drops the notify window, hence the new Notify
    // below.
    Control()->Release();
    mediatest::StopGraphics();
    ASSERT_TRUE(mediatest::StartGraphics(m_hWnd, true, c.desktop));
    ASSERT_EQ(CDGControl::GetInstance()->AddTextureForMovie("movie", 64, 32), kMovie);
    ASSERT_EQ(CDGControl::GetInstance()->GetTextureFormat(kMovie), c.desktop);
    m_logs->Clear();
    Notify();
    ASSERT_EQ(Control()->AddMovieTexture(Path("two.avi").c_str(), "movie", 0), c.index);
    EXPECT_EQ(m_logs->Error(), c.error);
    if (c.index < 0) continue;
    ASSERT_EQ(Control()->Play(0), 1);
    PumpUntilTheEnd();
    for (int x : {0, 63}) {
      EXPECT_EQ(Texel(kMovie, x, 0), c.bottom) << x;
      EXPECT_EQ(Texel(kMovie, x, 31), c.top) << x;
    }
  }
}

TEST_F(DShowControl, MovieLargerThanItsTextureIsClipped) {
  Notify();
  ASSERT_EQ(Control()->AddMovieTexture(Path("big.avi").c_str(), "small", 0), 0);
  ASSERT_EQ(Control()->Play(0), 1);
  Pump(800);
  // The texture holds the movie's lower left quarter (bottom rows first): blue.
  EXPECT_EQ(Texel(kSmall, 0, 0), 0xFF0000FFu);
  // This texel is the movie's pixel at x 63 and y 63 - 31 = 32, the blue quarter's upper right
  // corner: one column further is green, one row higher red. A picture scaled to fit would be red
  // here.
  EXPECT_EQ(Texel(kSmall, 63, 31), 0xFF0000FFu);
  EXPECT_EQ(m_logs->Error(), "");
}

// The renderer writes frames on the streaming thread into the graphics object it took on the main
// thread. Once it has let go of it, no frame reaches the graphics object, which may then go while
// frames still arrive.
TEST_F(DShowControl, TextureRendererLetsGoOfTheGraphicsBeforeTheyGo) {
  HRESULT hr = E_FAIL;
  auto* renderer = new CMovieTextureRenderer(&hr);
  ASSERT_EQ(renderer->ApplyTexture("movie"), 1);
  VIDEOINFOHEADER info{};
  info.bmiHeader.biWidth = 64;
  info.bmiHeader.biHeight = 32;
  CMediaType type;
  type.majortype = MEDIATYPE_Video;
  type.subtype = MEDIASUBTYPE_RGB24;
  type.formattype = FORMAT_VideoInfo;
  type.SetFormat(&info, sizeof(info));
  ASSERT_EQ(renderer->SetMediaType(&type), S_OK);
  // A row of 64 pixels at 3 bytes is 192 bytes, already a multiple of four, so the rows need no
  // padding and the sample holds 192 * 32 = 6144 bytes.
  auto* sample = new MediaSample(64 * 3 * 32);
  std::memset(sample->Data(), 0xFF, 64 * 3 * 32);
  std::atomic<bool> detached{false}, done{false};
  std::atomic<int> before{0}, after{0};
  std::thread streaming([&] {
    while (!done) {
      // Read before the frame is rendered: a frame begun before the detach may still succeed while
      // the flag is being set, and must not be counted as late.
      bool late = detached;
      if (renderer->DoRenderSample(sample) == S_OK) ++(late ? after : before);
    }
  });
  while (before == 0) std::this_thread::yield();
  renderer->DetachGraphics();
  // Set only once DetachGraphics has returned, so every frame counted as late began after it.
  detached = true;
  mediatest::StopGraphics();
  // Gives the streaming thread time to offer frames after the graphics have gone.
  Sleep(20);
  done = true;
  // The thread uses both the sample and the renderer, so it must have ended before either is
  // released.
  streaming.join();
  EXPECT_GT(before, 0);
  EXPECT_EQ(after, 0);
  sample->Release();
  renderer->Release();
}

}  // namespace
