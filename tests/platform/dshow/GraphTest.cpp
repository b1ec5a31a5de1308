/*
 * Runs a DirectShow-style filter graph end to end on small media files that the fixture writes to
 * a temporary folder. Each fixture test starts with a fresh graph and uses it through five
 * interfaces to the same object: build, control, events, seeking and window. A file is rendered
 * either whole, through RenderFile, or by adding a source and rendering one named pin to a
 * recording renderer that keeps what it was offered and given. Tests then pause or run the graph,
 * wait for its completion event and compare states, positions or pixel bytes with what the
 * generated media must yield.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "TestMedia.h"
#include "TestRenderer.h"
#include "platform/COM.h"
#include "platform/DShow.h"
#include "platform/d3d9/CPresentOverlays.h"

namespace {

// Graph times count 100-nanosecond units, so 10,000,000 of them make one second and a 0.3 s tune
// is 3,000,000 long.
constexpr LONGLONG kSecond = 10000000;
// Colours are 0xRRGGBB, whereas the samples under test hold blue first; Row does the reordering.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// Widens one char at a time, which is right for ASCII only. Callers pass c_str() of the temporary
// straight into a call, where it lives until the full expression ends.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Top half red, bottom half blue; the last frame is all green.
uint32_t TwoColour(int frame, int, int y) {
  // Frames count from 0, so 9 is the last of the ten in two.avi.
  if (frame == 9) return kGreen;
  return y < 16 ? kRed : kBlue;
}

class Graph : public ::testing::Test {
 protected:
  // Writes the media once per suite, not once per test. GraphTune inherits this function, so its
  // suite makes its own folder and overwrites the shared s_dir; that works because suites run one
  // after another and each removes its folder at its end.
  static void SetUpTestSuite() {
    s_dir = testmedia::MakeTempDir();
    ASSERT_FALSE(s_dir.empty());
    ASSERT_TRUE(testmedia::WriteTune(Path("tune.flac"), 0.3, "flac"));
    ASSERT_TRUE(testmedia::WriteTune(Path("tune.ogg"), 0.3, "libvorbis"));
    // The red part starts 32 pixels wide and grows by one pixel per frame, so the picture moves.
    ASSERT_TRUE(testmedia::WriteClip(Path("clip.mpg"), "mpeg1video", 64, 48, 25, 25,
                                     [](int f, int x, int) { return x < 32 + f ? kRed : kBlue; }));
    ASSERT_TRUE(testmedia::WriteClip(Path("clip.avi"), "mjpeg", 64, 48, 10, 10, [](int, int, int) { return kGreen; }));
    // Stored uncompressed so that the colours survive exactly; the tests on this file compare
    // bytes for equality, which a lossy codec would upset.
    ASSERT_TRUE(testmedia::WriteClip(Path("two.avi"), "rawvideo", 64, 32, 10, 10, TwoColour));
    // 322 pixels wide: not a whole number of 8-pixel groups.
    ASSERT_TRUE(testmedia::WriteClip(Path("wide.mpg"), "mpeg1video", 322, 32, 5, 25, [](int, int, int) { return kBlue; }));
    ASSERT_TRUE(testmedia::WriteClip(Path("wide.avi"), "mjpeg", 322, 32, 5, 25, [](int, int, int) { return kBlue; }));
    ASSERT_TRUE(testmedia::WriteGarbage(Path("garbage.mpg")));
  }
  static void TearDownTestSuite() { testmedia::RemoveTree(s_dir); }
  static std::string Path(const std::string& name) { return s_dir + "/" + name; }

  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                               reinterpret_cast<void**>(&m_builder)),
              S_OK);
    m_builder->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&m_control));
    m_builder->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&m_events));
    m_builder->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&m_seeking));
    m_builder->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&m_window));
  }
  // Each of the five pointers owns one reference, so the graph can go only after all five
  // releases. Tests that loop over cases also call this before SetUp: the first pass drops the
  // graph the framework made, and the framework's own TearDown drops the last one.
  void TearDown() override {
    m_window->Release();
    m_seeking->Release();
    m_events->Release();
    m_control->Release();
    m_builder->Release();
  }

  HRESULT RenderFile(const std::string& name) { return m_builder->RenderFile(Wide(Path(name)).c_str(), nullptr); }
  // Returns the event code, or -1 if none came within the timeout in milliseconds; a timeout of 0
  // just polls. The parameters are handed back to the graph before returning, so callers get the
  // code alone.
  LONG WaitEvent(LONG timeoutMs) {
    LONG code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    if (m_events->GetEvent(&code, &p1, &p2, timeoutMs) != S_OK) return -1;
    m_events->FreeEventParams(code, p1, p2);
    return code;
  }
  OAFilterState State() {
    // Starts at a value that is no valid state. State_Stopped is 0, so a zero here would let a
    // failed call pass as a stopped graph.
    OAFilterState state = -1;
    EXPECT_EQ(m_control->GetState(INFINITE, &state), S_OK);
    return state;
  }
  LONGLONG Position() {
    // Starts at -1 so that a failed call can't be mistaken for the start of the movie.
    LONGLONG position = -1;
    EXPECT_EQ(m_seeking->GetCurrentPosition(&position), S_OK);
    return position;
  }
  // Moves only the current position; the stop position is left as it was.
  void Rewind() {
    LONGLONG zero = 0;
    ASSERT_EQ(m_seeking->SetPositions(&zero, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  }
  // Source filter and pin by name, as the texture graphs are built.
  HRESULT RenderPin(const std::string& file, const char* pinName, IBaseFilter* renderer) {
    // The renderer must be in the graph before Render is called, since nothing passes it to that
    // call. The caller keeps its own reference.
    if (renderer) {
      EXPECT_EQ(m_builder->AddFilter(renderer, u"TextureRenderer"), S_OK);
    }
    IBaseFilter* source = nullptr;
    HRESULT hr = m_builder->AddSourceFilter(Wide(Path(file)).c_str(), u"SOURCE", &source);
    if (FAILED(hr)) return hr;
    IPin* pin = nullptr;
    hr = source->FindPin(Wide(pinName).c_str(), &pin);
    // Drops only the local reference; the graph still holds the filter it added. This comes before
    // the check so that a failed FindPin doesn't leak the source.
    source->Release();
    if (FAILED(hr)) return hr;
    hr = m_builder->Render(pin);
    pin->Release();
    return hr;
  }

  static std::string s_dir;
  IGraphBuilder* m_builder = nullptr;
  IMediaControl* m_control = nullptr;
  IMediaEventEx* m_events = nullptr;
  IMediaSeeking* m_seeking = nullptr;
  IVideoWindow* m_window = nullptr;
};
std::string Graph::s_dir;

TEST(FilterGraphClass, CoCreateInstanceAnswersAsComDoes) {
  struct Case {
    const char* what;
    const CLSID* clsid;
    bool aggregate;
    DWORD context;
    const IID* iid;
    HRESULT expected;
  } cases[] = {
      {"graph builder", &CLSID_FilterGraph, false, CLSCTX_INPROC_SERVER, &IID_IGraphBuilder, S_OK},
      {"media control", &CLSID_FilterGraph, false, CLSCTX_INPROC_SERVER, &IID_IMediaControl, S_OK},
      {"media events", &CLSID_FilterGraph, false, CLSCTX_INPROC_SERVER, &IID_IMediaEventEx, S_OK},
      {"seeking", &CLSID_FilterGraph, false, CLSCTX_INPROC_SERVER, &IID_IMediaSeeking, S_OK},
      {"video window", &CLSID_FilterGraph, false, CLSCTX_INPROC_SERVER, &IID_IVideoWindow, S_OK},
      {"a pin is no graph", &CLSID_FilterGraph, false, CLSCTX_INPROC_SERVER, &IID_IPin, E_NOINTERFACE},
      {"unknown class", &GUID_NULL, false, CLSCTX_INPROC_SERVER, &IID_IGraphBuilder, REGDB_E_CLASSNOTREG},
      {"out of process", &CLSID_FilterGraph, false, 0x4, &IID_IGraphBuilder, REGDB_E_CLASSNOTREG},
      {"aggregation", &CLSID_FilterGraph, true, CLSCTX_INPROC_SERVER, &IID_IGraphBuilder, CLASS_E_NOAGGREGATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IUnknown* outer = nullptr;
    // Aggregation needs a real outer object, so a second graph plays that part.
    if (c.aggregate) {
      ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                 reinterpret_cast<void**>(&outer)),
                S_OK);
    }
    // Deliberately not null: the call has to clear it on failure, and the next check would miss an
    // untouched pointer if it began as null.
    void* out = &outer;
    EXPECT_EQ(CoCreateInstance(*c.clsid, outer, c.context, *c.iid, &out), c.expected);
    EXPECT_EQ(out == nullptr, c.expected != S_OK);
    if (out) static_cast<IUnknown*>(out)->Release();
    if (outer) outer->Release();
  }
}

TEST_F(Graph, RenderFileOpensWhatFfmpegDecodes) {
  struct Case {
    const char* file;
    HRESULT expected;
    LONGLONG length;     // 0: not checked (an MPEG program stream's length is an estimate)
    bool videoWindow;
  } cases[] = {
      {"missing.ogg", static_cast<HRESULT>(0x80070002u), 0, false},
      {"garbage.mpg", VFW_E_UNKNOWN_FILE_TYPE, 0, false},
      {"tune.flac", S_OK, 3 * kSecond / 10, false},
      {"tune.ogg", S_OK, 3 * kSecond / 10, false},
      {"clip.mpg", S_OK, 0, true},
      {"clip.avi", S_OK, kSecond, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Gives every case an empty graph, so that a file rendered by the previous row can't affect
    // this one.
    TearDown();
    SetUp();
    EXPECT_EQ(RenderFile(c.file), c.expected);
    LONGLONG earliest = -1, latest = -1;
    // Seeking works only once a file has been rendered, so success here must match the expected
    // result of the row.
    EXPECT_EQ(SUCCEEDED(m_seeking->GetAvailable(&earliest, &latest)), c.expected == S_OK);
    if (c.length) {
      EXPECT_EQ(earliest, 0);
      // The tolerance is 500,000 units, or 50 ms: a tune may report anything from 0.25 s to 0.35
      // s.
      EXPECT_NEAR(static_cast<double>(latest), static_cast<double>(c.length), kSecond / 20.0);
    }
    // Setting an owner doubles as a probe for video. The tunes render without error yet must
    // refuse it, and the handle is an arbitrary number that nothing is drawn to.
    EXPECT_EQ(m_window->put_Owner(0x1234) == S_OK, c.videoWindow);
  }
}

class GraphTune : public Graph, public ::testing::WithParamInterface<const char*> {};

TEST_P(GraphTune, PlaysToItsEndOnceThenStaysUntilRewound) {
  ASSERT_EQ(RenderFile(GetParam()), S_OK);
  EXPECT_EQ(State(), State_Stopped);
  // Taken before Run so that the whole playing time is measured; 250 ms of the 300 ms tune leaves
  // some slack.
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(m_control->Run(), S_OK);
  EXPECT_EQ(State(), State_Running);
  ASSERT_EQ(WaitEvent(5000), EC_COMPLETE);
  // The end comes when the sound has played, not when it has been decoded.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
  // Waits for a second completion event, which must not come. Reaching the end doesn't stop the
  // graph either, so it still reports running.
  EXPECT_EQ(WaitEvent(200), -1);
  EXPECT_EQ(State(), State_Running);
  EXPECT_GT(Position(), 25 * kSecond / 100);

  ASSERT_EQ(m_control->Stop(), S_OK);
  EXPECT_EQ(State(), State_Stopped);
  // Stop keeps the position near the end, above 0.25 s, which is why the replay below needs Rewind
  // first.
  EXPECT_GT(Position(), 25 * kSecond / 100);
  Rewind();
  EXPECT_EQ(Position(), 0);
  ASSERT_EQ(m_control->Run(), S_OK);
  EXPECT_EQ(WaitEvent(5000), EC_COMPLETE);
}

TEST_P(GraphTune, PauseIsCuedAtOnceAndHoldsThePosition) {
  ASSERT_EQ(RenderFile(GetParam()), S_OK);
  ASSERT_EQ(m_control->Pause(), S_OK);
  EXPECT_EQ(State(), State_Paused);
  LONGLONG cued = Position();
  // Less than 10 ms in: pausing a stopped graph cues it at the start without playing on.
  EXPECT_LT(cued, kSecond / 100);
  // Longer than the 300 ms tune, so a graph that kept playing would have finished and posted its
  // event by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(WaitEvent(0), -1);
  EXPECT_EQ(Position(), cued);
  ASSERT_EQ(m_control->Run(), S_OK);
  EXPECT_EQ(WaitEvent(5000), EC_COMPLETE);
}

INSTANTIATE_TEST_SUITE_P(Codecs, GraphTune, ::testing::Values("tune.flac", "tune.ogg"));

TEST_F(Graph, GetEventTimesOutWithAbort) {
  ASSERT_EQ(RenderFile("tune.flac"), S_OK);
  LONG code = 0;
  LONG_PTR p1 = 0, p2 = 0;
  // Calls GetEvent directly because WaitEvent folds every failure into -1 and would hide the code.
  // The graph is never run, so there is no completion to report.
  EXPECT_EQ(m_events->GetEvent(&code, &p1, &p2, 100), E_ABORT);
}

TEST_F(Graph, RenderOffersTheNativeTypeThenTheConvertersTypes) {
  struct Case {
    const char* file;
    GUID accepted;
    HRESULT setResult;
    HRESULT expected;
    // Types in the order offered; the list ends at the one taken. In the third row RGB24 is wanted
    // but setting it fails, and in the fourth RGB565 is never offered, so both go through all
    // three types and end in the same error.
    std::vector<GUID> offered;
  } cases[] = {
      {"two.avi", MEDIASUBTYPE_RGB24, S_OK, S_OK, {MEDIASUBTYPE_RGB24}},
      {"clip.mpg", MEDIASUBTYPE_RGB24, S_OK, S_OK, {MEDIASUBTYPE_IYUV, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24}},
      {"clip.mpg", MEDIASUBTYPE_RGB24, VFW_E_TYPE_NOT_ACCEPTED, VFW_E_TYPE_NOT_ACCEPTED,
       {MEDIASUBTYPE_IYUV, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24}},
      {"clip.mpg", MEDIASUBTYPE_RGB565, S_OK, VFW_E_TYPE_NOT_ACCEPTED,
       {MEDIASUBTYPE_IYUV, MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    // The test holds its own reference, which keeps the recorded types readable after rendering;
    // it is released after the graph has let go of the filter.
    auto* renderer = new RecordingRenderer(c.accepted, c.setResult);
    EXPECT_EQ(RenderPin(c.file, "Raw Video 0", renderer), c.expected);
    EXPECT_EQ(renderer->offered, c.offered);
    if (c.expected == S_OK) {
      const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(renderer->set.Format());
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(*renderer->set.FormatType(), FORMAT_VideoInfo);
      EXPECT_EQ(info->bmiHeader.biWidth, 64);
      EXPECT_GT(info->bmiHeader.biHeight, 0);  // bottom-up
      EXPECT_EQ(info->bmiHeader.biBitCount, 24);
    }
    m_builder->RemoveFilter(renderer);
    renderer->Release();
  }
}

TEST_F(Graph, SourcePinsAreNamedAfterTheVideoStreams) {
  struct Case {
    const char* file;
    const char* pin;
    HRESULT expected;
  } cases[] = {
      {"two.avi", "Raw Video 0", S_OK},
      {"two.avi", "Output", VFW_E_NOT_FOUND},
      {"two.avi", "Raw Video 1", VFW_E_NOT_FOUND},
      {"tune.ogg", "Raw Video 0", VFW_E_NOT_FOUND},
      {"missing.avi", "Raw Video 0", static_cast<HRESULT>(0x80070002u)},
      {"garbage.mpg", "Raw Video 0", VFW_E_UNKNOWN_FILE_TYPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.pin);
    TearDown();
    SetUp();
    IBaseFilter* source = nullptr;
    HRESULT hr = m_builder->AddSourceFilter(Wide(Path(c.file)).c_str(), u"SOURCE", &source);
    IPin* pin = nullptr;
    if (SUCCEEDED(hr)) {
      // Pin numbers count video streams from 0. The tune opens without error but has no such
      // stream, so its failure comes from here and not from AddSourceFilter.
      hr = source->FindPin(Wide(c.pin).c_str(), &pin);
      source->Release();
    }
    EXPECT_EQ(hr, c.expected);
    EXPECT_EQ(pin != nullptr, c.expected == S_OK);
    if (pin) pin->Release();
  }
}

// Row r of a bottom-up BGR24 sample of the 64 x 32 movie, as three bytes per pixel.
std::vector<BYTE> Row(uint32_t rgb) {
  std::vector<BYTE> row;
  // Blue goes first, then green, then red: kRed, 0xFF0000, becomes 00 00 FF.
  for (int x = 0; x < 64; ++x) row.insert(row.end(), {BYTE(rgb & 0xFF), BYTE(rgb >> 8 & 0xFF), BYTE(rgb >> 16)});
  return row;
}

TEST_F(Graph, TextureRendererGetsBottomUpRgbRowsAndTheLastFrameAtTheEnd) {
  auto* renderer = new RecordingRenderer(MEDIASUBTYPE_RGB24);
  ASSERT_EQ(RenderPin("two.avi", "Raw Video 0", renderer), S_OK);
  ASSERT_EQ(m_control->Pause(), S_OK);
  // Pausing delivers the first frame for preview, but none counts as rendered until the graph
  // runs.
  EXPECT_EQ(renderer->first, 1);
  EXPECT_EQ(renderer->rendered, 0);
  std::vector<BYTE> sample = renderer->Last();
  ASSERT_EQ(sample.size(), 64u * 3 * 32);
  // 192 bytes is already a multiple of 4, so rows have no padding and the sample is exactly 192 *
  // 32 = 6144 bytes.
  const size_t pitch = 64 * 3;
  EXPECT_EQ(std::vector<BYTE>(sample.begin(), sample.begin() + pitch), Row(kBlue));   // bottom row first
  EXPECT_EQ(std::vector<BYTE>(sample.end() - pitch, sample.end()), Row(kRed));        // top row last

  ASSERT_EQ(m_control->Run(), S_OK);
  ASSERT_EQ(WaitEvent(5000), EC_COMPLETE);
  // Only a lower bound, so the test doesn't depend on how many of the ten frames were shown in
  // time.
  EXPECT_GE(renderer->rendered, 1);
  sample = renderer->Last();
  EXPECT_EQ(std::vector<BYTE>(sample.begin(), sample.begin() + pitch), Row(kGreen));
  m_control->Stop();
  m_builder->RemoveFilter(renderer);
  renderer->Release();
}

// The colour converter fills every pixel of a row, the last ones of a width that is no multiple of
// 8 included.
TEST_F(Graph, ConvertedFramesAreFilledToTheLastPixelOfEachRow) {
  struct Case {
    const char* file;
    GUID subtype;
    int bytes;  // per pixel
  } cases[] = {
      {"wide.mpg", MEDIASUBTYPE_RGB24, 3},
      {"wide.mpg", MEDIASUBTYPE_RGB32, 4},
      {"wide.avi", MEDIASUBTYPE_RGB24, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " at " << c.bytes * 8 << " bits");
    TearDown();
    SetUp();
    auto* renderer = new RecordingRenderer(c.subtype);
    ASSERT_EQ(RenderPin(c.file, "Raw Video 0", renderer), S_OK);
    ASSERT_EQ(m_control->Pause(), S_OK);
    std::vector<BYTE> sample = renderer->Last();
    // Rows are padded to a multiple of 4 bytes. At 3 bytes per pixel, 322 * 3 = 966 rounds up to
    // 968; at 4 bytes, 1288 stays as it is.
    const size_t pitch = (322 * c.bytes + 3) & ~3;
    ASSERT_EQ(sample.size(), pitch * 32);
    for (size_t r = 0; r < 32; ++r)
      for (size_t x = 0; x < 322; ++x) {
        const BYTE* p = &sample[r * pitch + x * c.bytes];
        // Accepts nearly pure blue, since these codecs are lossy and the colours are converted. An
        // unfilled pixel left black or white fails.
        ASSERT_TRUE(p[0] > 0xE0 && p[1] < 0x20 && p[2] < 0x20) << "pixel " << x << " of row " << r << ": "
                                                                 << int(p[2]) << "," << int(p[1]) << "," << int(p[0]);
      }
    m_control->Stop();
    m_builder->RemoveFilter(renderer);
    renderer->Release();
  }
}

TEST_F(Graph, WindowMovieIsDrawnForItsOwnerOnly) {
  ASSERT_EQ(RenderFile("two.avi"), S_OK);
  // Made-up handles are enough here, as they only serve to match a movie to its owner.
  HWND owner = reinterpret_cast<HWND>(0x5678);
  ASSERT_EQ(m_window->put_Owner(reinterpret_cast<OAHWND>(owner)), S_OK);
  ASSERT_EQ(m_window->SetWindowPosition(0, 0, 800, 600), S_OK);
  ASSERT_EQ(m_control->Pause(), S_OK);
  struct Seen {
    int calls = 0;
    CPresentOverlayFrame frame{};
    std::vector<BYTE> bottom, top;
  } seen;
  // Captures nothing and gets its state through the user pointer. It copies the pixels it needs
  // during the call, so the checks below never read frame.pixels after Draw has returned.
  auto record = [](const CPresentOverlayFrame& frame, void* user) {
    auto* s = static_cast<Seen*>(user);
    ++s->calls;
    s->frame = frame;
    s->bottom.assign(frame.pixels, frame.pixels + 4);
    // Rows run bottom-up with 4 bytes per pixel, so the top row is the last: it starts at byte 31
    // * 64 * 4 = 7936.
    s->top.assign(frame.pixels + (frame.height - 1) * frame.width * 4, frame.pixels + (frame.height - 1) * frame.width * 4 + 4);
  };
  CPresentOverlays::GetInstance().Draw(reinterpret_cast<HWND>(0x9999), record, &seen);
  EXPECT_EQ(seen.calls, 0);
  CPresentOverlays::GetInstance().Draw(owner, record, &seen);
  ASSERT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.frame.width, 64);
  EXPECT_EQ(seen.frame.height, 32);
  // The position follows the window rectangle, 800 x 600, while width and height stay those of the
  // movie; scaling is left to whoever draws.
  EXPECT_EQ(seen.frame.position.right, 800);
  EXPECT_EQ(seen.frame.position.bottom, 600);
  // Compares blue, green and red only; the fourth byte of the pixel is not checked.
  EXPECT_EQ(std::vector<BYTE>(seen.bottom.begin(), seen.bottom.begin() + 3), (std::vector<BYTE>{0xFF, 0, 0}));
  EXPECT_EQ(std::vector<BYTE>(seen.top.begin(), seen.top.begin() + 3), (std::vector<BYTE>{0, 0, 0xFF}));
}

TEST_F(Graph, ReleasingAPlayingGraphEndsItsThread) {
  ASSERT_EQ(RenderFile("clip.mpg"), S_OK);
  ASSERT_EQ(m_control->Run(), S_OK);
  // Long enough for playback to get going, yet well short of the clip's one second, so the graph
  // is released in mid-play. With no check afterwards, a failure would show as a hang or a crash.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // TearDown releases every interface while the movie plays.
}

}  // namespace
