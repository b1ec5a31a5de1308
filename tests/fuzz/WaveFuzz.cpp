// A WAV effect loaded into a recording sound device with three voices, as the wave manager loads
// the effects of a screen.

#include <cstdio>
#include <cstdlib>

#include "FuzzInput.h"
#include "media/CDSoundWave.h"
#include "platform/DSound.h"
#include "platform/testing.h"

namespace {

CDSoundRecorder g_recorder;
IDirectSound* g_pDevice = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  DSoundTesting_SetRecorder(&g_recorder);
  if (DirectSoundCreate(nullptr, &g_pDevice, nullptr) != DS_OK ||
      g_pDevice->SetCooperativeLevel(reinterpret_cast<HWND>(uintptr_t{1}), DSSCL_NORMAL) != DS_OK) {
    std::fprintf(stderr, "the recording sound device does not start\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("effect.wav", data, size);
  {
    CDSoundWave wave;
    wave.SetDevice(g_pDevice);
    if (wave.Load(path.c_str(), 3) == 1) {
      wave.Play(0);
      wave.Stop();
    }
  }
  // Every voice is released: what the recorder kept is of no further use.
  g_recorder.m_calls.clear();
  g_recorder.m_voices.clear();
  g_recorder.m_samples.clear();
  return 0;
}
