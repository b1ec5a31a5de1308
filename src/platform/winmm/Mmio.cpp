/*
 * Reads RIFF files through C stdio behind the multimedia I/O calls. A handle owns one open file
 * from mmioOpenA to mmioClose, and the file position is the state the calls share. mmioDescend
 * finds a chunk, describes it in an MMCKINFO and leaves the position at its contents; mmioRead
 * moves on from there; mmioAscend uses that same record to step past the chunk.
 */
#include "platform/winmm/Mmio.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/crt/AnsiFile.h"

struct HMMIO__ {
  FILE* file;
};

namespace {

// Built byte by byte, so neither the host's byte order nor alignment matters: 10 02 00 00 gives
// 0x210.
DWORD ReadLE32(const BYTE* p) {
  return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

bool HasType(FOURCC ckid) { return ckid == FOURCC_RIFF || ckid == FOURCC_LIST; }

// The upper limit keeps the cast exact where long has 32 bits.
bool Seek(FILE* file, long long offset) {
  return offset >= 0 && offset <= 0x7FFFFFFF && std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace

HMMIO mmioOpenA(LPSTR pszFileName, LPMMIOINFO pmmioinfo, DWORD fdwOpen) {
  // MMIO_READ is 0 and so passes; a flag other than MMIO_ALLOCBUF fails the call.
  if (!pszFileName || pmmioinfo || (fdwOpen & ~DWORD(MMIO_ALLOCBUF))) return nullptr;
  FILE* file = AnsiFileOpen(pszFileName, "rb");
  if (!file) return nullptr;
  HMMIO handle = new (std::nothrow) HMMIO__{file};
  if (!handle) std::fclose(file);
  return handle;
}

MMRESULT mmioClose(HMMIO hmmio, UINT) {
  if (!hmmio) return MMSYSERR_INVALHANDLE;
  std::fclose(hmmio->file);
  delete hmmio;
  return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO hmmio, HPSTR pch, LONG cch) {
  if (!hmmio || cch < 0 || (!pch && cch > 0)) return -1;
  const size_t read = std::fread(pch, 1, static_cast<size_t>(cch), hmmio->file);
  // A short count at the end of the file is a normal result; only a stream error gives -1.
  if (read < static_cast<size_t>(cch) && std::ferror(hmmio->file)) return -1;
  return static_cast<LONG>(read);
}

MMRESULT mmioDescend(HMMIO hmmio, LPMMCKINFO pmmcki, const MMCKINFO* pmmckiParent, UINT fuDescend) {
  if (!hmmio) return MMSYSERR_INVALHANDLE;
  const UINT search = fuDescend & (MMIO_FINDCHUNK | MMIO_FINDRIFF | MMIO_FINDLIST);
  // The last test rejects more than one search flag: 0x30 & 0x2F leaves 0x20.
  if (!pmmcki || (fuDescend & ~search) || (search & (search - 1))) return MMSYSERR_INVALPARAM;
  // pmmcki is both the request and the result, so the wanted values are saved before it is filled
  // in. A failed search leaves it unchanged.
  const FOURCC wantId = pmmcki->ckid;
  const FOURCC wantType = pmmcki->fccType;
  const long start = std::ftell(hmmio->file);
  if (start < 0) return MMIOERR_CANNOTSEEK;
  // Added in 64 bits, as offset plus size can pass 32 bits; -1 means no parent limit.
  const long long end = pmmckiParent
                            ? static_cast<long long>(pmmckiParent->dwDataOffset) + pmmckiParent->cksize
                            : -1;

  long long pos = start;
  for (;;) {
    BYTE header[12];
    // A chunk header must fit in the parent: with data at 8 and size 36 the end is 44, so a header
    // at 36 fits and one at 38 does not.
    if (end >= 0 && pos + 8 > end) break;
    if (!Seek(hmmio->file, pos) || std::fread(header, 1, 8, hmmio->file) != 8) break;
    const FOURCC ckid = ReadLE32(header);
    const DWORD cksize = ReadLE32(header + 4);
    FOURCC type = 0;
    if (HasType(ckid)) {
      if (std::fread(header + 8, 1, 4, hmmio->file) != 4) break;
      type = ReadLE32(header + 8);
    }
    const bool found = search == 0 || (search == MMIO_FINDCHUNK && ckid == wantId) ||
                       (search == MMIO_FINDRIFF && ckid == FOURCC_RIFF && type == wantType) ||
                       (search == MMIO_FINDLIST && ckid == FOURCC_LIST && type == wantType);
    const long long data = pos + 8;
    if (found) {
      if (data > 0xFFFFFFFFll) break;
      pmmcki->ckid = ckid;
      pmmcki->cksize = cksize;
      pmmcki->fccType = type;
      pmmcki->dwDataOffset = static_cast<DWORD>(data);
      pmmcki->dwFlags = 0;
      // For RIFF and LIST the position goes past the type, while dwDataOffset still points at it,
      // because cksize counts the type too.
      if (!Seek(hmmio->file, data + (HasType(ckid) ? 4 : 0))) return MMIOERR_CANNOTSEEK;
      return MMSYSERR_NOERROR;
    }
    if (search == 0) break;
    // Chunks start on even offsets: an odd-sized chunk is followed by a pad byte.
    pos = data + cksize + (cksize & 1);
  }
  // A failed search puts the position back, so the caller can search for another chunk from the
  // same place.
  Seek(hmmio->file, start);
  return MMIOERR_CHUNKNOTFOUND;
}

MMRESULT mmioAscend(HMMIO hmmio, LPMMCKINFO pmmcki, UINT fuAscend) {
  if (!hmmio) return MMSYSERR_INVALHANDLE;
  if (!pmmcki || fuAscend != 0) return MMSYSERR_INVALPARAM;
  const long long end = static_cast<long long>(pmmcki->dwDataOffset) + pmmcki->cksize;
  // Data at 20 with size 5 ends at 25, and the pad byte moves the position to 26.
  if (!Seek(hmmio->file, end + (pmmcki->cksize & 1))) return MMIOERR_CANNOTSEEK;
  return MMSYSERR_NOERROR;
}
