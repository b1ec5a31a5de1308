/*
 * Samples gather in m_pending, are cut into fixed chunks and queued on one streaming OpenAL
 * source; finished buffers come back through Reclaim, which also advances the played count.
 * Without a source the same counts are kept against a steady clock. QueueWhole, QueueChunk,
 * Reclaim and SilentPlayed expect the caller to hold m_mutex, which is not recursive, so they must
 * not lock it themselves. At the end of the sound Flush has to follow the last Write, or a short
 * tail stays pending and Drained remains false.
 */
#include "platform/dshow/AudioOutput.h"

#include <algorithm>

#include "platform/dsound/AudioDevice.h"

namespace {

// Eight buffers of 2048 frames make a full queue of 16384 frames, about 0.37 s at 44100 Hz; the
// low mark is 6144 frames.
constexpr int kChunkFrames = 2048;
constexpr int kBuffers = 8;
constexpr int kLowWater = 3;

}  // namespace

// m_source is set last, so a nonzero value means that the device, the source and the buffers are
// all held. Each failure gives back what was taken before it and leaves the object in its silent
// mode.
AudioOutput::AudioOutput(int rate, int channels) : m_rate(rate), m_channels(channels) {
  if (!AudioDevice_Acquire()) return;
  ALuint source = AudioDevice_AllocSource(AUDIO_SOURCE_STREAM);
  if (!source) {
    AudioDevice_Release();
    return;
  }
  // Clears an older error, so that the check below sees that of alGenBuffers.
  alGetError();
  m_free.resize(kBuffers);
  alGenBuffers(kBuffers, m_free.data());
  if (alGetError() != AL_NO_ERROR) {
    AudioDevice_FreeSource(source);
    m_free.clear();
    AudioDevice_Release();
    return;
  }
  m_source = source;
}

// Reset comes first because it returns the queued buffers to m_free, including extras made in a
// burst, and the deletion goes by that list.
AudioOutput::~AudioOutput() {
  if (!m_source) return;
  Reset();
  AudioDevice_FreeSource(m_source);
  alDeleteBuffers(static_cast<ALsizei>(m_free.size()), m_free.data());
  AudioDevice_Release();
}

void AudioOutput::Write(const int16_t* samples, int frames) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending.insert(m_pending.end(), samples, samples + static_cast<size_t>(frames) * m_channels);
  QueueWhole();
}

// Erases once after the loop instead of per chunk. With 5000 mono samples pending, two chunks
// (4096) are queued and 904 stay.
void AudioOutput::QueueWhole() {
  const size_t chunk = static_cast<size_t>(kChunkFrames) * m_channels;
  size_t used = 0;
  while (m_pending.size() - used >= chunk) {
    QueueChunk(m_pending.data() + used, kChunkFrames);
    used += chunk;
  }
  m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<ptrdiff_t>(used));
}

void AudioOutput::Flush() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_pending.empty()) return;
  QueueChunk(m_pending.data(), static_cast<int>(m_pending.size() / m_channels));
  m_pending.clear();
}

// The frames count as written even without a source, since SilentPlayed is capped by that number.
// Reclaiming first lets finished buffers be reused before a new one is generated; a generated one
// joins m_free later, so the pool can grow past kBuffers.
void AudioOutput::QueueChunk(const int16_t* samples, int frames) {
  m_written += frames;
  if (!m_source) return;
  Reclaim();
  // The decoder asks WantsMore first; a burst past the queue is kept in extra buffers.
  ALuint buffer = 0;
  if (m_free.empty()) {
    alGenBuffers(1, &buffer);
  } else {
    buffer = m_free.back();
    m_free.pop_back();
  }
  alBufferData(buffer, m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
               frames * m_channels * static_cast<ALsizei>(sizeof(int16_t)), m_rate);
  // Read once, before the rewind: the old value still differs from AL_PLAYING below, so a source
  // that ran dry is started again.
  ALint state = AL_INITIAL;
  alGetSourcei(m_source, AL_SOURCE_STATE, &state);
  // Buffers queued on a stopped source count as played at once: a source that ran dry (everything
  // it held is reclaimed by now) is rewound before it takes more.
  if (state == AL_STOPPED) alSourceRewind(m_source);
  alSourceQueueBuffers(m_source, 1, &buffer);
  m_queuedFrames.push_back(frames);
  // A source that ran dry stops by itself; it resumes as soon as sound arrives again.
  if (m_playing && state != AL_PLAYING) alSourcePlay(m_source);
}

void AudioOutput::WriteSilence(int frames) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pending.resize(m_pending.size() + static_cast<size_t>(frames) * m_channels, 0);
  QueueWhole();
}

// m_written leaves out what is pending: after 5000 frames it holds 4096, and the other 904 are
// added here.
int64_t AudioOutput::WrittenFrames() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_written + static_cast<int64_t>(m_pending.size() / m_channels);
}

// OpenAL gives buffers back in the order they were queued, so the front of m_queuedFrames is the
// length of the buffer just unqueued.
void AudioOutput::Reclaim() {
  ALint processed = 0;
  alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && !m_queuedFrames.empty()) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(m_source, 1, &buffer);
    m_free.push_back(buffer);
    m_reclaimed += m_queuedFrames.front();
    m_queuedFrames.erase(m_queuedFrames.begin());
  }
}

bool AudioOutput::WantsMore() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_source) return m_written - SilentPlayed() < static_cast<int64_t>(kBuffers) * kChunkFrames;
  Reclaim();
  return m_queuedFrames.size() < static_cast<size_t>(kBuffers);
}

bool AudioOutput::Starving() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_source) return m_written - SilentPlayed() < static_cast<int64_t>(kLowWater) * kChunkFrames;
  Reclaim();
  return m_queuedFrames.size() < static_cast<size_t>(kLowWater);
}

// With an empty queue the source is not started here; QueueChunk starts it when the first chunk
// arrives. The early return keeps a second call from restarting the silent clock's run.
void AudioOutput::Play() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_playing) return;
  m_playing = true;
  m_silentSince = std::chrono::steady_clock::now();
  if (m_source && !m_queuedFrames.empty()) alSourcePlay(m_source);
}

void AudioOutput::Pause() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_playing) return;
  m_silentBefore += std::chrono::steady_clock::now() - m_silentSince;
  m_playing = false;
  if (m_source) alSourcePause(m_source);
}

void AudioOutput::Reset() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_playing = false;
  m_pending.clear();
  m_reclaimed = 0;
  m_written = 0;
  m_silentBefore = {};
  if (!m_source) return;
  alSourceStop(m_source);
  // Stopping marks every queued buffer processed.
  Reclaim();
  // A stopped source would count the next start's buffers as played the moment they are queued;
  // rewound, it holds them until it plays.
  alSourceRewind(m_source);
  // Detaches whatever the source might still hold.
  alSourcei(m_source, AL_BUFFER, 0);
  m_queuedFrames.clear();
  // Reclaim added the discarded buffers to the count, so it is zeroed again.
  m_reclaimed = 0;
}

// Time played becomes frames: 1.5 s at 22050 Hz is 33075, or m_written if that is less.
int64_t AudioOutput::SilentPlayed() {
  auto played = m_silentBefore;
  if (m_playing) played += std::chrono::steady_clock::now() - m_silentSince;
  int64_t frames = std::chrono::duration_cast<std::chrono::microseconds>(played).count() * m_rate / 1000000;
  return std::min(frames, m_written);
}

// AL_SAMPLE_OFFSET counts from the start of the oldest buffer still queued, so the reclaimed
// frames are added: two full buffers gone and 100 frames into the third give 4196.
int64_t AudioOutput::PlayedFrames() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_source) return SilentPlayed();
  Reclaim();
  ALint offset = 0;
  if (!m_queuedFrames.empty()) alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
  return std::min<int64_t>(m_reclaimed + offset, m_written);
}

bool AudioOutput::Drained() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!m_pending.empty()) return false;
  if (!m_source) return SilentPlayed() >= m_written;
  Reclaim();
  return m_queuedFrames.empty();
}
