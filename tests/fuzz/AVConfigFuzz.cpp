// A screen's AVResource block: music, movies and movie textures through the media control (whose
// files the fuzzer names rarely exist), WAV effects through the wave manager on a recording sound
// device, with a short effect at "decide.wav" in the working folder for the seeds to name.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzGraphics.h"
#include "FuzzInput.h"
#include "graphics/CDGControl.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "media/CGWaveManager.h"
#include "platform/testing.h"

namespace {

CDSoundRecorder g_recorder;

// 0.05 s of a mono 16-bit square wave.
std::string ShortEffect() {
  auto u32 = [](std::string& s, uint32_t v) {
    for (int k = 0; k < 4; ++k) s += static_cast<char>(v >> (8 * k) & 0xFF);
  };
  auto u16 = [](std::string& s, uint16_t v) { s += static_cast<char>(v & 0xFF); s += static_cast<char>(v >> 8); };
  std::string samples(2204, '\0');
  for (size_t i = 1; i < samples.size(); i += 2) samples[i] = static_cast<char>((i / 40) % 2 ? 0x20 : 0xE0);
  std::string b = "RIFF";
  u32(b, 36 + static_cast<uint32_t>(samples.size()));
  b += "WAVEfmt ";
  u32(b, 16);
  u16(b, 1);
  u16(b, 1);
  u32(b, 22050);
  u32(b, 44100);
  u16(b, 2);
  u16(b, 16);
  b += "data";
  u32(b, static_cast<uint32_t>(samples.size()));
  return b + samples;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* pArgc, char*** pArgv) {
  const std::string effect = ShortEffect();
  fuzz::WriteInput("decide.wav", reinterpret_cast<const uint8_t*>(effect.data()), effect.size());
  fuzz::WorkInFolder(pArgc, pArgv);
  DSoundTesting_SetRecorder(&g_recorder);
  HWND hWnd = fuzz::Window();
  CGWaveManager::GetInstance()->SetWindow(hWnd);
  if (CGWaveManager::GetInstance()->Initialize(128) != 1 ||
      CDShowControl::GetInstance()->SetNotifyWindow(hWnd, WM_APP + 1) != 1) {
    std::fprintf(stderr, "the media objects do not start\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput("resource.cfg", data, size);
  {
    CGAVConfig reader;
    reader.Initialize();
    if (reader.ReadFile(path.c_str()) == 1) reader.Exec();
  }
  CGWaveManager::GetInstance()->StopAll();
  CGWaveManager::GetInstance()->Clear();
  CDShowControl::GetInstance()->ReleaseAll();
  fuzz::Graphics()->ReleaseAllObjects();
  g_recorder.m_calls.clear();
  g_recorder.m_voices.clear();
  g_recorder.m_samples.clear();
  return 0;
}
