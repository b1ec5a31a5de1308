#pragma once
// The sound of one graph: 16-bit PCM streamed through an OpenAL source on the device the sound
// effects use. Without a device the samples are dropped at the pace they would have played, so
// the clock, the end of the sound and EC_COMPLETE behave the same.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/win32/Types.h"

class AudioOutput {
 public:
  AudioOutput(int rate, int channels);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  int Rate() const { return m_rate; }
  int Channels() const { return m_channels; }
  // Appends interleaved samples; they are queued to the device in chunks.
  void Write(const int16_t* samples, int frames);
  // Appends frames of silence, as Write would.
  void WriteSilence(int frames);
  // Frames handed to Write and WriteSilence since the last Reset.
  int64_t WrittenFrames();
  // Queues what Write holds back for a full chunk (the end of the sound).
  void Flush();
  // True while the device queue has room for another chunk.
  bool WantsMore();
  // True while less than a few chunks are queued (the decoder should feed sound first).
  bool Starving();
  void Play();
  void Pause();
  // Stops and forgets every queued sample; the played count starts again at 0.
  void Reset();
  // Frames played since the last Reset.
  int64_t PlayedFrames();
  // Everything written has played.
  bool Drained();
  bool HasDevice() const { return m_source != 0; }

 private:
  // Queues every whole chunk of the pending samples.
  void QueueWhole();
  void QueueChunk(const int16_t* samples, int frames);
  void Reclaim();
  int64_t SilentPlayed();

  std::mutex m_mutex;
  int m_rate;
  int m_channels;
  unsigned m_source = 0;
  std::vector<unsigned> m_free;     // buffers not in the queue
  std::vector<int> m_queuedFrames;  // frames of each queued buffer, oldest first
  std::vector<int16_t> m_pending;   // less than a chunk, not queued yet
  int64_t m_reclaimed = 0;          // frames of buffers that have played and left the queue
  int64_t m_written = 0;            // frames handed to the queue since Reset
  bool m_playing = false;
  // Without a device: time played before the current run, and when the run began.
  std::chrono::steady_clock::duration m_silentBefore{};
  std::chrono::steady_clock::time_point m_silentSince{};
};
