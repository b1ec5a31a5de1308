#pragma once
// The multimedia file I/O calls the WAV reader uses: buffered reading of RIFF files and the
// chunk descent rules (descend into the chunk at the file position or search for one by
// identifier, RIFF form or LIST type, within a parent chunk or to the end of the file; ascend
// past the chunk and its pad byte). Reading only.

#include "platform/win32/Types.h"
#include "platform/winmm/Types.h"

typedef DWORD FOURCC;
typedef char* HPSTR;

struct HMMIO__;
typedef HMMIO__* HMMIO;

// Information blocks for custom I/O procedures are not supported; callers pass null.
struct MMIOINFO;
typedef MMIOINFO* LPMMIOINFO;

struct MMCKINFO {
  FOURCC ckid;
  DWORD cksize;
  FOURCC fccType;       // the form or list type of a RIFF or LIST chunk
  DWORD dwDataOffset;   // where the chunk's data starts (a RIFF or LIST chunk's type included)
  DWORD dwFlags;
};
typedef MMCKINFO* LPMMCKINFO;

#define mmioFOURCC(c0, c1, c2, c3)                                              \
  ((FOURCC)(BYTE)(c0) | ((FOURCC)(BYTE)(c1) << 8) | ((FOURCC)(BYTE)(c2) << 16) | \
   ((FOURCC)(BYTE)(c3) << 24))
#define FOURCC_RIFF mmioFOURCC('R', 'I', 'F', 'F')
#define FOURCC_LIST mmioFOURCC('L', 'I', 'S', 'T')

#define MMSYSERR_INVALHANDLE 5
#define MMIOERR_BASE 256
#define MMIOERR_CANNOTSEEK (MMIOERR_BASE + 7)
#define MMIOERR_CHUNKNOTFOUND (MMIOERR_BASE + 9)

#define MMIO_READ 0x00000000
#define MMIO_ALLOCBUF 0x00010000

#define MMIO_FINDCHUNK 0x0010
#define MMIO_FINDRIFF 0x0020
#define MMIO_FINDLIST 0x0040

// The file name is the game's Shift-JIS text, "\" separators allowed. Null when the file cannot
// be opened for reading or fdwOpen asks for anything but buffered reading.
HMMIO mmioOpenA(LPSTR pszFileName, LPMMIOINFO pmmioinfo, DWORD fdwOpen);
MMRESULT mmioClose(HMMIO hmmio, UINT fuClose);
// Bytes read, 0 at the end of the file, -1 on an error.
LONG mmioRead(HMMIO hmmio, HPSTR pch, LONG cch);
MMRESULT mmioDescend(HMMIO hmmio, LPMMCKINFO pmmcki, const MMCKINFO* pmmckiParent, UINT fuDescend);
MMRESULT mmioAscend(HMMIO hmmio, LPMMCKINFO pmmcki, UINT fuAscend);
