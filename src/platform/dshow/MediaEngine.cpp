#include "platform/dshow/MediaEngine.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/dshow/MediaSample.h"

namespace {

// Video decoded ahead of the clock: while the sound is fed, and while sound that is due is still
// to be read (the file's sound may lie behind its pictures).
constexpr size_t kMaxFrames = 8;
constexpr size_t kMaxAheadFrames = 32;
constexpr LONGLONG kPoll = 100000;  // 10 ms: how often a running graph looks at its sound
// Sound whose time stamp is this far from where the written sound ends is moved to its time.
constexpr LONGLONG kAudioSlack = 400000;  // 40 ms
constexpr int kSilenceFrames = 2048;
constexpr LONGLONG kLongestGap = 100000000;  // 10 s, for a file whose length is not known

using SteadyClock = std::chrono::steady_clock;

LONGLONG ToHundredNs(SteadyClock::duration d) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count() / 100;
}

}  // namespace

MediaEngine::MediaEngine(std::shared_ptr<MediaFile> file, EventQueue* events)
    : m_file(std::move(file)), m_pEvents(events) {}

MediaEngine::~MediaEngine() {
  Stop();
  if (m_pRenderer) m_pRenderer->Release();
  if (m_pSample) m_pSample->Release();
  sws_freeContext(m_pScaler);
  swr_free(&m_pResampler);
}

bool MediaEngine::SetVideo(int stream, CBaseVideoRenderer* renderer, const CMediaType& type) {
  if (m_videoStream >= 0 || !m_file->OpenDecoder(stream)) return false;
  if (*type.FormatType() != FORMAT_VideoInfo || type.FormatLength() < sizeof(VIDEOINFOHEADER)) return false;
  const BITMAPINFOHEADER& bmi = reinterpret_cast<const VIDEOINFOHEADER*>(type.Format())->bmiHeader;
  m_width = bmi.biWidth;
  m_height = std::abs(bmi.biHeight);
  m_bottomUp = bmi.biHeight > 0;
  int bytes;
  if (*type.Subtype() == MEDIASUBTYPE_RGB24) {
    m_pixelFormat = AV_PIX_FMT_BGR24;
    bytes = 3;
  } else if (*type.Subtype() == MEDIASUBTYPE_RGB32) {
    m_pixelFormat = AV_PIX_FMT_BGRA;
    bytes = 4;
  } else {
    return false;
  }
  if (m_width <= 0 || m_height <= 0) return false;
  m_pitch = (m_width * bytes + 3) & ~3;
  // libswscale writes whole groups of pixels: into rows no longer than the sample's it leaves the
  // last pixels of a width out, or writes past the end of the buffer. It converts into rows with
  // room for 16 more pixels, and the sample's rows are copied from there.
  m_convertedPitch = (m_width + 31) / 16 * 16 * bytes;
  m_converted.resize(static_cast<size_t>(m_convertedPitch) * m_height);
  m_pSample = new MediaSample(static_cast<size_t>(m_pitch) * m_height);
  m_videoStream = stream;
  m_pRenderer = renderer;
  m_pRenderer->AddRef();
  return true;
}

bool MediaEngine::SetAudio(int stream) {
  if (m_audioStream >= 0 || !m_file->OpenDecoder(stream)) return false;
  const AVCodecContext* decoder = m_file->Decoder(stream);
  int channels = std::min(2, decoder->ch_layout.nb_channels);
  if (decoder->sample_rate <= 0 || channels <= 0) return false;
  m_audio = std::make_unique<AudioOutput>(decoder->sample_rate, channels);
  m_audioStream = stream;
  return true;
}

FILTER_STATE MediaEngine::State() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state;
}

void MediaEngine::Start() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state = State_Paused;
    m_quit = false;
    m_cued = false;
    m_clockOrigin = m_position;
    m_ranBefore = {};
    m_audioOrigin = -1;
    m_lastAudio = -1;
    m_endPosition = -1;
  }
  m_thread = std::thread(&MediaEngine::ThreadMain, this);
  std::unique_lock<std::mutex> lock(m_mutex);
  m_changed.wait(lock, [this] { return m_cued; });
}

HRESULT MediaEngine::Pause() {
  std::lock_guard<std::recursive_mutex> control(m_control);
  if (State() == State_Stopped) {
    Start();
    return S_OK;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State_Running) {
      m_ranBefore += SteadyClock::now() - m_runSince;
      m_state = State_Paused;
      if (m_audio) m_audio->Pause();
    }
  }
  m_changed.notify_all();
  return S_OK;
}

HRESULT MediaEngine::Run() {
  std::lock_guard<std::recursive_mutex> control(m_control);
  if (State() == State_Stopped) Start();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != State_Running) {
      m_runSince = SteadyClock::now();
      m_state = State_Running;
      if (m_audio) m_audio->Play();
    }
  }
  m_changed.notify_all();
  return S_OK;
}

HRESULT MediaEngine::Stop() {
  std::lock_guard<std::recursive_mutex> control(m_control);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State_Stopped) return S_OK;
    m_quit = true;
  }
  m_changed.notify_all();
  m_thread.join();
  std::lock_guard<std::mutex> lock(m_mutex);
  m_position = PositionLocked();
  if (m_audio) m_audio->Reset();
  m_state = State_Stopped;
  return S_OK;
}

void MediaEngine::SetPosition(LONGLONG position) {
  std::lock_guard<std::recursive_mutex> control(m_control);
  FILTER_STATE state = State();
  Stop();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_position = std::max<LONGLONG>(0, position);
  }
  if (state == State_Paused) Pause();
  if (state == State_Running) Run();
}

LONGLONG MediaEngine::Position() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_state == State_Stopped ? m_position : PositionLocked();
}

LONGLONG MediaEngine::PositionLocked() {
  // A graph that has played to its end stays there.
  return std::max<LONGLONG>(0, m_endPosition >= 0 ? m_endPosition : NowLocked());
}

LONGLONG MediaEngine::Now() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return NowLocked();
}

LONGLONG MediaEngine::NowLocked() {
  SteadyClock::duration steady = m_ranBefore;
  if (m_state == State_Running) steady += SteadyClock::now() - m_runSince;
  if (m_audio && m_audioOrigin >= 0 && !m_audio->Drained()) {
    m_lastAudio = m_audioOrigin + m_audio->PlayedFrames() * 10000000 / m_audio->Rate();
    m_steadyAtLastAudio = steady;
    return m_lastAudio;
  }
  if (m_lastAudio >= 0) return m_lastAudio + ToHundredNs(steady - m_steadyAtLastAudio);
  return m_clockOrigin + ToHundredNs(steady);
}

bool MediaEngine::Feed(std::deque<TimedFrame>& frames, AVFrame* scratch) {
  // Sound that runs short while the pictures are far enough ahead is not due yet: silence holds
  // its place, and the pictures wait for the clock instead of piling up.
  if (HasVideo() && HasAudio() && frames.size() >= kMaxAheadFrames && m_audio->Starving()) {
    FeedSilence();
    return true;
  }
  return DecodeOne(frames, scratch);
}

bool MediaEngine::DecodeOne(std::deque<TimedFrame>& frames, AVFrame* scratch) {
  int stream = -1;
  int r = m_file->ReceiveFrame(scratch, &stream);
  // A read or decode failure ends the streams where they are, as the end of the file would.
  if (r <= 0) return false;
  if (stream == m_videoStream) {
    AVFrame* frame = av_frame_alloc();
    if (frame) {
      av_frame_move_ref(frame, scratch);
      LONGLONG t = m_file->FrameTime(stream, frame);
      if (t < 0) t = frames.empty() ? 0 : frames.back().time + m_file->FramePeriod(stream);
      frames.push_back({t, frame});
    }
  } else if (stream == m_audioStream) {
    WriteAudio(scratch);
  }
  av_frame_unref(scratch);
  return true;
}

void MediaEngine::WriteAudio(AVFrame* frame) {
  if (!m_pResampler) {
    AVChannelLayout out;
    av_channel_layout_default(&out, m_audio->Channels());
    int r = swr_alloc_set_opts2(&m_pResampler, &out, AV_SAMPLE_FMT_S16, m_audio->Rate(), &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&out);
    if (r < 0 || swr_init(m_pResampler) < 0) {
      swr_free(&m_pResampler);
      return;
    }
  }
  int capacity = swr_get_out_samples(m_pResampler, frame->nb_samples);
  if (capacity <= 0) return;
  m_pcm.resize(static_cast<size_t>(capacity) * m_audio->Channels());
  uint8_t* out = reinterpret_cast<uint8_t*>(m_pcm.data());
  int frames = swr_convert(m_pResampler, &out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                           frame->nb_samples);
  if (frames <= 0) return;
  LONGLONG origin = AudioOrigin();
  const int64_t rate = m_audio->Rate();
  LONGLONG t = m_file->FrameTime(m_audioStream, frame);
  int skip = 0;
  if (t >= 0) {
    // The sound plays back to back: a gap before this frame is played as silence, and the part of
    // it that silence already covered (or that lies before a seek's target) is left out, so the
    // sound's clock keeps telling the stream's time.
    LONGLONG end = origin + m_audio->WrittenFrames() * 10000000 / rate;
    // A time stamp past the file's end is damage, not a gap to fill.
    LONGLONG last = m_file->Duration() > 0 ? m_file->Duration() : end + kLongestGap;
    if (t - end > kAudioSlack && t <= last) {
      m_audio->WriteSilence(static_cast<int>((t - end) * rate / 10000000));
    } else if (end - t > kAudioSlack) {
      skip = static_cast<int>(std::min<int64_t>(frames, (end - t) * rate / 10000000));
    }
  }
  if (skip < frames)
    m_audio->Write(m_pcm.data() + static_cast<size_t>(skip) * m_audio->Channels(), frames - skip);
}

LONGLONG MediaEngine::AudioOrigin() {
  std::lock_guard<std::mutex> lock(m_mutex);
  // The sound's clock counts from where this start began, whenever the sound itself begins.
  if (m_audioOrigin < 0) m_audioOrigin = m_clockOrigin;
  return m_audioOrigin;
}

void MediaEngine::FeedSilence() {
  AudioOrigin();
  m_audio->WriteSilence(kSilenceFrames);
}

void MediaEngine::Deliver(AVFrame* frame, bool cue) {
  m_pScaler = sws_getCachedContext(m_pScaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                   m_width, m_height, static_cast<AVPixelFormat>(m_pixelFormat), SWS_POINT, nullptr,
                                   nullptr, nullptr);
  if (!m_pScaler) return;
  uint8_t* converted = m_converted.data();
  sws_scale(m_pScaler, frame->data, frame->linesize, 0, frame->height, &converted, &m_convertedPitch);
  // The picture's top row comes first; a bottom-up sample takes it last.
  for (int r = 0; r < m_height; ++r) {
    int to = m_bottomUp ? m_height - 1 - r : r;
    std::memcpy(m_pSample->Data() + static_cast<size_t>(to) * m_pitch,
                converted + static_cast<size_t>(r) * m_convertedPitch, m_pitch);
  }
  if (cue)
    m_pRenderer->OnReceiveFirstSample(m_pSample);
  else
    m_pRenderer->DoRenderSample(m_pSample);
}

void MediaEngine::ThreadMain() {
  bool seek;
  LONGLONG start;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    seek = !m_fresh;
    m_fresh = false;
    start = m_position;
  }
  bool eof = seek && !m_file->SeekTo(start);
  bool cued = false;
  bool complete = false;
  std::deque<TimedFrame> frames;
  AVFrame* scratch = av_frame_alloc();
  if (!scratch) eof = true;
  auto endOfFile = [&] {
    eof = true;
    if (m_audio) m_audio->Flush();
  };
  for (;;) {
    bool running;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_quit) break;
      running = m_state == State_Running;
    }
    if (!cued) {
      bool ready = eof || ((!HasVideo() || !frames.empty()) && (!HasAudio() || !m_audio->Starving()));
      if (!ready) {
        if (!Feed(frames, scratch)) endOfFile();
        continue;
      }
      if (!frames.empty()) Deliver(frames.front().frame, true);
      cued = true;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cued = true;
      }
      m_changed.notify_all();
      continue;
    }
    if (!running) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_changed.wait(lock, [this] { return m_quit || m_state == State_Running; });
      continue;
    }
    LONGLONG now = Now();
    AVFrame* due = nullptr;
    // Frames whose time has passed collapse into the newest of them.
    while (!frames.empty() && frames.front().time <= now) {
      av_frame_free(&due);
      due = frames.front().frame;
      frames.pop_front();
    }
    if (due) {
      Deliver(due, false);
      av_frame_free(&due);
    }
    if (!eof) {
      bool want = HasAudio() && m_audio->Starving();
      if (!want) want = (!HasVideo() || frames.size() < kMaxFrames) && (!HasAudio() || m_audio->WantsMore());
      if (want) {
        if (!Feed(frames, scratch)) endOfFile();
        continue;
      }
    }
    if (eof && frames.empty() && !complete && (!HasAudio() || m_audio->Drained())) {
      complete = true;
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_endPosition = NowLocked();
      }
      m_pEvents->Push(EC_COMPLETE, S_OK, 0);
    }
    LONGLONG wait = kPoll;
    if (!frames.empty()) wait = std::min(wait, std::max<LONGLONG>(0, frames.front().time - now));
    std::unique_lock<std::mutex> lock(m_mutex);
    auto changed = [this] { return m_quit || m_state != State_Running; };
    if (complete)
      m_changed.wait(lock, changed);
    else
      m_changed.wait_for(lock, std::chrono::nanoseconds(wait * 100), changed);
  }
  for (TimedFrame& f : frames) av_frame_free(&f.frame);
  av_frame_free(&scratch);
}
