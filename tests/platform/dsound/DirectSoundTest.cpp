/*
 * These tests drive the platform layer's DirectSound object through its public interface and check
 * result codes, output pointers and the number of playing voices. The fixture resets the testing
 * state, creates the object and sets its cooperative level before each test, because buffers are
 * refused without that level. MakeTone and Duplicate hand out buffers that the fixture owns and
 * releases before the object itself. Voice counts come from DSoundTesting_PlayingVoices, so tests
 * that wait or count depend on how long their tones last.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/DSound.h"
#include "platform/testing.h"

namespace {

// Any non-null value will do, since SetCooperativeLevel refuses only null in these tests. No
// window stands behind it.
HWND TestWindow() { return reinterpret_cast<HWND>(uintptr_t{0x1234}); }

// The last two fields follow from the first three: 2 channels, 22050 Hz and 16 bits give a block
// of 4 bytes and 88200 bytes per second. Tests that need a contradictory format change a field
// afterwards.
WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
  WAVEFORMATEX f{};
  f.wFormatTag = WAVE_FORMAT_PCM;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = bits;
  f.nBlockAlign = WORD(channels * bits / 8);
  f.nAvgBytesPerSec = rate * f.nBlockAlign;
  return f;
}

// The description only points at the format, so the caller's format must live until
// CreateSoundBuffer has returned.
DSBUFFERDESC Desc(WAVEFORMATEX* format, DWORD bytes) {
  DSBUFFERDESC d{};
  d.dwSize = sizeof(DSBUFFERDESC);
  d.dwFlags = DSBCAPS_CTRLPOSITIONNOTIFY;
  d.dwBufferBytes = bytes;
  d.lpwfxFormat = format;
  return d;
}

class DirectSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // State left by an earlier test would spoil the voice counts, so it is cleared before the
    // object exists.
    DSoundTesting_Reset();
    ASSERT_EQ(DirectSoundCreate(nullptr, &m_pDS, nullptr), DS_OK);
    ASSERT_EQ(m_pDS->SetCooperativeLevel(TestWindow(), DSSCL_NORMAL), DS_OK);
  }
  void TearDown() override {
    for (LPDIRECTSOUNDBUFFER b : m_buffers) b->Release();
    // TearDown also runs when an assertion in SetUp failed, and then there may be no object to
    // release.
    if (m_pDS) m_pDS->Release();
    DSoundTesting_Reset();
  }
  // A buffer of 16-bit mono samples at 44.1 kHz, frames long, filled with a square wave.
  LPDIRECTSOUNDBUFFER MakeTone(DWORD frames) {
    WAVEFORMATEX format = Pcm(1, 44100, 16);
    DSBUFFERDESC desc = Desc(&format, frames * 2);
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    EXPECT_EQ(m_pDS->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    if (!buffer) return nullptr;
    // Registered before the Lock, so TearDown releases the buffer even if filling it fails.
    m_buffers.push_back(buffer);
    LPVOID p1 = nullptr;
    DWORD n1 = 0;
    // A lock from offset 0 over the whole size cannot wrap, so no second part is asked for.
    EXPECT_EQ(buffer->Lock(0, frames * 2, &p1, &n1, nullptr, nullptr, 0), DS_OK);
    auto* samples = static_cast<int16_t*>(p1);
    // The sign flips every 50 samples, which makes a period of 100 samples, or 441 Hz. n1 counts
    // bytes, hence half as many samples.
    for (DWORD i = 0; i < n1 / 2; ++i) samples[i] = (i / 50) % 2 ? 8000 : -8000;
    EXPECT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DS_OK);
    return buffer;
  }
  // Failure comes back as null without a test failure, because the pool test calls this until it
  // is refused.
  LPDIRECTSOUNDBUFFER Duplicate(LPDIRECTSOUNDBUFFER original) {
    LPDIRECTSOUNDBUFFER dup = nullptr;
    if (m_pDS->DuplicateSoundBuffer(original, &dup) != DS_OK) return nullptr;
    m_buffers.push_back(dup);
    return dup;
  }

  LPDIRECTSOUND m_pDS = nullptr;
  // Holds one reference for each buffer; a test that adds one here must not release it as well.
  std::vector<LPDIRECTSOUNDBUFFER> m_buffers;
};

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST_F(DirectSoundTest, ReportsTheSourcesTheContextGranted) {
  DSCAPS caps{};
  caps.dwSize = sizeof(DSCAPS);
  ASSERT_EQ(m_pDS->GetCaps(&caps), DS_OK);
  EXPECT_GE(caps.dwMaxHwMixingStaticBuffers, 128u * 8u);
  EXPECT_EQ(caps.dwMaxHwMixingStreamingBuffers, 16u);
  EXPECT_EQ(caps.dwMaxHwMixingAllBuffers,
            caps.dwMaxHwMixingStaticBuffers + caps.dwMaxHwMixingStreamingBuffers);
}

TEST_F(DirectSoundTest, RefusesBuffersItCannotPlay) {
  struct SCase {
    const char* name;
    WAVEFORMATEX format;
    DWORD bytes;
    HRESULT result;
  };
  WAVEFORMATEX floatTag = Pcm(1, 44100, 32);
  floatTag.wFormatTag = 3;
  WAVEFORMATEX badAlign = Pcm(2, 22050, 16);
  // The right value is 2 * 16 / 8 = 4, so only this field contradicts the rest.
  badAlign.nBlockAlign = 2;
  // The sizes are whole numbers of blocks, 60 bytes being 10 blocks of 6 or 20 blocks of 3, so a
  // refused format is not also a refused size.
  const SCase cases[] = {
      {"float samples", floatTag, 64, DSERR_BADFORMAT},
      {"three channels", Pcm(3, 44100, 16), 60, DSERR_BADFORMAT},
      {"24-bit samples", Pcm(1, 44100, 24), 60, DSERR_BADFORMAT},
      {"block alignment that does not match", badAlign, 64, DSERR_BADFORMAT},
      {"rate below the range", Pcm(1, 50, 8), 64, DSERR_BADFORMAT},
      {"fewer bytes than the minimum", Pcm(1, 8000, 8), 3, DSERR_INVALIDPARAM},
      {"8-bit stereo", Pcm(2, 11025, 8), 64, DS_OK},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    WAVEFORMATEX format = c.format;
    DSBUFFERDESC desc = Desc(&format, c.bytes);
    // Starts as a non-null pointer that is never followed, so the null check below proves that a
    // failed call clears the output.
    LPDIRECTSOUNDBUFFER buffer = reinterpret_cast<LPDIRECTSOUNDBUFFER>(&format);
    EXPECT_EQ(m_pDS->CreateSoundBuffer(&desc, &buffer, nullptr), c.result);
    if (c.result == DS_OK) {
      ASSERT_NE(buffer, nullptr);
      buffer->Release();
    } else {
      EXPECT_EQ(buffer, nullptr);
    }
  }
}

TEST_F(DirectSoundTest, BuffersNeedTheCooperativeLevel) {
  // The fixture's object already has its level, so this needs one of its own.
  LPDIRECTSOUND fresh = nullptr;
  ASSERT_EQ(DirectSoundCreate(nullptr, &fresh, nullptr), DS_OK);
  WAVEFORMATEX format = Pcm(1, 22050, 8);
  DSBUFFERDESC desc = Desc(&format, 100);
  LPDIRECTSOUNDBUFFER buffer = nullptr;
  EXPECT_EQ(fresh->CreateSoundBuffer(&desc, &buffer, nullptr), DSERR_PRIOLEVELNEEDED);
  EXPECT_EQ(fresh->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DSERR_INVALIDPARAM);
  fresh->Release();
}

TEST_F(DirectSoundTest, LockWrapsAroundTheEndAndUnlockChecksTheParts) {
  WAVEFORMATEX format = Pcm(1, 22050, 8);
  DSBUFFERDESC desc = Desc(&format, 100);
  LPDIRECTSOUNDBUFFER buffer = nullptr;
  ASSERT_EQ(m_pDS->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  m_buffers.push_back(buffer);

  LPVOID p1 = nullptr, p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // Bytes 90 to 119 of a 100-byte buffer: 10 up to the end, then 20 from the start. The first part
  // therefore begins 90 bytes after the second.
  ASSERT_EQ(buffer->Lock(90, 30, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 10u);
  EXPECT_EQ(n2, 20u);
  EXPECT_EQ(static_cast<BYTE*>(p1) - static_cast<BYTE*>(p2), 90);
  // A buffer takes one lock at a time. The refused call must leave p1 and n1 alone, since the
  // Unlock calls below still use them.
  EXPECT_EQ(buffer->Lock(0, 10, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDCALL);
  // The parts are swapped here; the refusal must keep the lock, or the correct Unlock after it
  // would fail.
  EXPECT_EQ(buffer->Unlock(p2, n1, p1, n2), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DS_OK);
  EXPECT_EQ(buffer->Unlock(p1, n1, p2, n2), DSERR_INVALIDCALL);

  // A wrapping lock needs somewhere to put the second part.
  EXPECT_EQ(buffer->Lock(90, 30, &p1, &n1, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
  EXPECT_EQ(buffer->Lock(0, 101, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
  // The flag overrides the byte count of 0 and locks all 100 bytes in one part.
  ASSERT_EQ(buffer->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
  EXPECT_EQ(n1, 100u);
  EXPECT_EQ(p2, nullptr);
  EXPECT_EQ(buffer->Unlock(p1, n1, nullptr, 0), DS_OK);
}

TEST_F(DirectSoundTest, LoopingKeepsPlayingPastTheEndUntilStopped) {
  LPDIRECTSOUNDBUFFER once = MakeTone(2205);  // 50 ms
  LPDIRECTSOUNDBUFFER looping = MakeTone(2205);
  ASSERT_TRUE(once && looping);
  ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
  ASSERT_EQ(looping->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // This count has to happen within the 50 ms that the first tone lasts.
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 2);
  // Five times the tone's length: the single play has ended, while the looping one has wrapped
  // several times.
  Wait(250);
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 1);
  ASSERT_EQ(looping->Stop(), DS_OK);
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 0);
  // Play after Stop goes on; a rewind first starts it over, both without error.
  ASSERT_EQ(looping->SetCurrentPosition(0), DS_OK);
  ASSERT_EQ(looping->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 1);
  // Offsets are in bytes, and 4410 is the first one past the end of 2205 two-byte samples.
  EXPECT_EQ(looping->SetCurrentPosition(2205 * 2), DSERR_INVALIDPARAM);
  EXPECT_EQ(looping->Play(1, 0, 0), DSERR_INVALIDPARAM);
}

TEST_F(DirectSoundTest, DuplicatesPlayTogetherUntilTheEffectPoolIsUsedUp) {
  // 100 ms long; looping keeps both voices counted however long the duplication below takes.
  LPDIRECTSOUNDBUFFER original = MakeTone(4410);
  ASSERT_NE(original, nullptr);
  LPDIRECTSOUNDBUFFER dup = Duplicate(original);
  ASSERT_NE(dup, nullptr);
  ASSERT_EQ(original->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_EQ(dup->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 2);

  DSCAPS caps{};
  caps.dwSize = sizeof(DSCAPS);
  ASSERT_EQ(m_pDS->GetCaps(&caps), DS_OK);
  // The original and its first duplicate already take two places. The loop adds one for each
  // success and stops at the first refusal, so the total must equal the reported static limit.
  DWORD made = 2;
  while (Duplicate(original)) ++made;
  EXPECT_EQ(made, caps.dwMaxHwMixingStaticBuffers);
  // Non-null at first, to show that the refusal clears it.
  LPDIRECTSOUNDBUFFER refused = original;
  EXPECT_EQ(m_pDS->DuplicateSoundBuffer(original, &refused), DSERR_ALLOCATED);
  EXPECT_EQ(refused, nullptr);
  // The voices made before keep working.
  EXPECT_EQ(m_buffers.back()->Play(0, 0, 0), DS_OK);
  // Two looping voices plus the last duplicate, which plays once and must be counted before its
  // 100 ms are over.
  EXPECT_EQ(DSoundTesting_PlayingVoices(), 3);
}

TEST(DirectSoundNoDevice, CreateFailsWithoutADevice) {
  // A plain TEST, because the fixture's SetUp requires creation to succeed. The switch is global,
  // so the reset at the end keeps it from reaching later tests.
  DSoundTesting_SetNoDevice(true);
  LPDIRECTSOUND ds = reinterpret_cast<LPDIRECTSOUND>(uintptr_t{1});
  EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DSERR_NODRIVER);
  EXPECT_EQ(ds, nullptr);
  DSoundTesting_Reset();
}

}  // namespace
