#pragma once
// Encodes 16-bit samples as Ogg Vorbis through libavcodec (libvorbis) and libavformat, in
// bit-exact mode: no time stamps, random stream serials or version tags, so the same samples
// give the same file.

#include <cstdint>
#include <string>
#include <vector>

class COggWriter {
 public:
  // Interleaved samples of nChannels channels; quality as libvorbis takes it (0 to 10).
  // 1 when the file was written, 0 otherwise (a message on stderr).
  static int Write(const std::string& strPath, const std::vector<int16_t>& arySamples, int nChannels, int nRate,
                   double quality);
};
