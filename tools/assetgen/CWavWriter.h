#pragma once
// RIFF WAVE files of 16-bit PCM samples: a 16-byte format chunk and the data chunk, nothing else.

#include <cstdint>
#include <string>
#include <vector>

class CWavWriter {
 public:
  static std::string Format(const std::vector<int16_t>& arySamples, int nChannels, int nRate);
  // 1 when the file was written, 0 otherwise (a message on stderr).
  static int Write(const std::string& strPath, const std::vector<int16_t>& arySamples, int nChannels, int nRate);
};
