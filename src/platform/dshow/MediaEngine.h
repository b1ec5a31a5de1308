#pragma once
// The player behind one filter graph: a streaming thread that decodes the file's rendered
// streams, feeds the sound to its AudioOutput and hands each video frame, converted to the type
// the renderer accepted, to the renderer when the clock reaches its time. The clock is the sound's
// while sound plays, a steady clock otherwise. Where the file has no sound (before it begins, in
// its gaps) silence is played, so the sound's clock runs from the start of the stream, and the
// pictures decoded ahead of it stay a bounded few whatever the sound does.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/dshow/AudioOutput.h"
#include "platform/dshow/BaseVideoRenderer.h"
#include "platform/dshow/EventQueue.h"
#include "platform/dshow/MediaFile.h"

struct AVFrame;
struct SwsContext;
struct SwrContext;
class MediaSample;

class MediaEngine {
 public:
  MediaEngine(std::shared_ptr<MediaFile> file, EventQueue* events);
  ~MediaEngine();
  MediaEngine(const MediaEngine&) = delete;
  MediaEngine& operator=(const MediaEngine&) = delete;

  const std::shared_ptr<MediaFile>& File() const { return m_file; }
  bool HasVideo() const { return m_videoStream >= 0; }
  bool HasAudio() const { return m_audioStream >= 0; }
  // Routes a video stream to a renderer (held until the engine ends) in an accepted RGB type.
  bool SetVideo(int stream, CBaseVideoRenderer* renderer, const CMediaType& type);
  bool SetAudio(int stream);

  // Pause returns once the first frame and enough sound are decoded (cued); Run cues first when
  // stopped. Stop ends the streaming thread and keeps the position.
  HRESULT Run();
  HRESULT Pause();
  HRESULT Stop();
  FILTER_STATE State();
  LONGLONG Position();
  void SetPosition(LONGLONG position);

 private:
  struct TimedFrame {
    LONGLONG time;
    AVFrame* frame;
  };
  void Start();
  void ThreadMain();
  // Decodes one frame, or plays silence in place of sound not due yet; false at the end of the file.
  bool Feed(std::deque<TimedFrame>& frames, AVFrame* scratch);
  // Decodes one frame into the video queue or the sound; false at the end of the file.
  bool DecodeOne(std::deque<TimedFrame>& frames, AVFrame* scratch);
  void WriteAudio(AVFrame* frame);
  void FeedSilence();
  // The media time of the first sound of this start, fixed by the first write.
  LONGLONG AudioOrigin();
  void Deliver(AVFrame* frame, bool cue);
  LONGLONG NowLocked();
  LONGLONG PositionLocked();
  LONGLONG Now();

  std::shared_ptr<MediaFile> m_file;
  EventQueue* m_pEvents;
  int m_videoStream = -1;
  CBaseVideoRenderer* m_pRenderer = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_pitch = 0;
  int m_pixelFormat = -1;  // AVPixelFormat of the samples
  bool m_bottomUp = true;
  MediaSample* m_pSample = nullptr;
  std::vector<uint8_t> m_converted;  // the converted picture, top row first
  int m_convertedPitch = 0;
  SwsContext* m_pScaler = nullptr;
  int m_audioStream = -1;
  std::unique_ptr<AudioOutput> m_audio;
  SwrContext* m_pResampler = nullptr;

  std::recursive_mutex m_control;  // one state change at a time, whichever thread asks
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::thread m_thread;
  FILTER_STATE m_state = State_Stopped;
  bool m_quit = false;
  bool m_cued = false;
  bool m_fresh = true;        // the file is at its start and no decoder has run
  LONGLONG m_position = 0;    // where the next start begins (100 ns)
  // Steady clock of the current start: media time at its origin, time run before, run since.
  LONGLONG m_clockOrigin = 0;
  std::chrono::steady_clock::duration m_ranBefore{};
  std::chrono::steady_clock::time_point m_runSince{};
  // The sound's clock: media time of the first sample written since the start (silence included).
  LONGLONG m_audioOrigin = -1;
  // The last reading of the sound's clock and the steady time then; the clock runs on from it
  // when the sound has run out.
  LONGLONG m_lastAudio = -1;
  std::chrono::steady_clock::duration m_steadyAtLastAudio{};
  LONGLONG m_endPosition = -1;  // where the streams ended, -1 before
  std::vector<int16_t> m_pcm;
};
