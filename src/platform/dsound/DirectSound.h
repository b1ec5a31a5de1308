#pragma once
// DirectSound as the game uses it: one device at normal cooperative level, static secondary
// buffers filled once through Lock/Unlock, duplicates of them as extra voices, and play, stop and
// rewind on each voice. Buffers are played on OpenAL; sources are not spatialised.

#include "platform/com/Unknown.h"
#include "platform/dsound/WaveFormat.h"
#include "platform/win32/Types.h"

#define DS_OK S_OK
#define DSERR_ALLOCATED ((HRESULT)0x8878000Au)
#define DSERR_INVALIDPARAM E_INVALIDARG
#define DSERR_INVALIDCALL ((HRESULT)0x88780032u)
#define DSERR_GENERIC E_FAIL
#define DSERR_PRIOLEVELNEEDED ((HRESULT)0x88780046u)
#define DSERR_OUTOFMEMORY E_OUTOFMEMORY
#define DSERR_BADFORMAT ((HRESULT)0x88780064u)
#define DSERR_NODRIVER ((HRESULT)0x88780078u)
#define DSERR_BUFFERLOST ((HRESULT)0x88780096u)

#define DSSCL_NORMAL 0x00000001

#define DSBCAPS_CTRLPOSITIONNOTIFY 0x00000100

#define DSBLOCK_ENTIREBUFFER 0x00000002

#define DSBPLAY_LOOPING 0x00000001

#define DSBSIZE_MIN 4
#define DSBSIZE_MAX 0x0FFFFFFF

struct DSBUFFERDESC {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwBufferBytes;
  DWORD dwReserved;
  LPWAVEFORMATEX lpwfxFormat;
  GUID guid3DAlgorithm;
};
typedef const DSBUFFERDESC* LPCDSBUFFERDESC;

// The mixing capacity: how many buffers can play at once. Static buffers are the effects' voices,
// streaming buffers the music and movie sound tracks that share the device.
struct DSCAPS {
  DWORD dwSize;
  DWORD dwFlags;
  DWORD dwMaxHwMixingAllBuffers;
  DWORD dwMaxHwMixingStaticBuffers;
  DWORD dwMaxHwMixingStreamingBuffers;
};
typedef DSCAPS* LPDSCAPS;

struct IDirectSoundBuffer : IUnknown {
  virtual HRESULT Lock(DWORD dwOffset, DWORD dwBytes, LPVOID* ppvAudioPtr1, LPDWORD pdwAudioBytes1,
                       LPVOID* ppvAudioPtr2, LPDWORD pdwAudioBytes2, DWORD dwFlags) = 0;
  virtual HRESULT Unlock(LPVOID pvAudioPtr1, DWORD dwAudioBytes1, LPVOID pvAudioPtr2,
                         DWORD dwAudioBytes2) = 0;
  virtual HRESULT Restore() = 0;
  virtual HRESULT Play(DWORD dwReserved1, DWORD dwPriority, DWORD dwFlags) = 0;
  virtual HRESULT Stop() = 0;
  virtual HRESULT SetCurrentPosition(DWORD dwNewPosition) = 0;
};
typedef IDirectSoundBuffer* LPDIRECTSOUNDBUFFER;

struct IDirectSound : IUnknown {
  virtual HRESULT GetCaps(LPDSCAPS pDSCaps) = 0;
  virtual HRESULT SetCooperativeLevel(HWND hwnd, DWORD dwLevel) = 0;
  virtual HRESULT CreateSoundBuffer(LPCDSBUFFERDESC pcDSBufferDesc,
                                    LPDIRECTSOUNDBUFFER* ppDSBuffer, LPUNKNOWN pUnkOuter) = 0;
  virtual HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER pDSBufferOriginal,
                                       LPDIRECTSOUNDBUFFER* ppDSBufferDuplicate) = 0;
};
typedef IDirectSound* LPDIRECTSOUND;

typedef const GUID* LPCGUID;

// Opens the default output device (pcGuidDevice must be null). Without one it answers
// DSERR_NODRIVER and the caller runs silently.
HRESULT DirectSoundCreate(LPCGUID pcGuidDevice, LPDIRECTSOUND* ppDS, LPUNKNOWN pUnkOuter);
