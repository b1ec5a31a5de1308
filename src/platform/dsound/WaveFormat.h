#pragma once
// The PCM format block of RIFF WAVE files and sound buffers. Packed as in the file: a reader takes
// its 18 bytes straight from the "fmt " chunk.

#include "platform/win32/Types.h"

#define WAVE_FORMAT_PCM 1

#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
typedef WAVEFORMATEX* LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;

static_assert(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX is the 18 bytes of a format chunk");
