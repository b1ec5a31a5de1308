/*
 * Builds a whole WAV image in memory, then writes it in one go, so the chunk sizes are known
 * before the first byte is laid down.
 */
#include "CWavWriter.h"

#include <cstdio>

namespace {

// Shifting puts the low byte first whatever the host's byte order, as RIFF requires.
void Le32(std::string& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}
void Le16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

}  // namespace

std::string CWavWriter::Format(const std::vector<int16_t>& arySamples, int nChannels, int nRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(arySamples.size() * 2);
  const uint16_t blockAlign = static_cast<uint16_t>(nChannels * 2);
  std::string out = "RIFF";
  // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 plus the samples for
  // the data chunk. Four samples give 8 data bytes and 44 here, in a 52-byte file.
  Le32(out, 4 + (8 + 16) + (8 + dataBytes));
  out += "WAVEfmt ";
  Le32(out, 16);
  Le16(out, 1);  // PCM
  Le16(out, static_cast<uint16_t>(nChannels));
  Le32(out, static_cast<uint32_t>(nRate));
  Le32(out, static_cast<uint32_t>(nRate) * blockAlign);
  Le16(out, blockAlign);
  Le16(out, 16);
  out += "data";
  Le32(out, dataBytes);
  for (int16_t s : arySamples) Le16(out, static_cast<uint16_t>(s));
  return out;
}

int CWavWriter::Write(const std::string& strPath, const std::vector<int16_t>& arySamples, int nChannels, int nRate) {
  const std::string bytes = Format(arySamples, nChannels, nRate);
  FILE* file = std::fopen(strPath.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", strPath.c_str());
    return 0;
  }
  const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing flushes buffered bytes and can itself fail; testing it first also closes the file
  // after a short write.
  if (std::fclose(file) != 0 || !bWritten) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", strPath.c_str());
    return 0;
  }
  return 1;
}
