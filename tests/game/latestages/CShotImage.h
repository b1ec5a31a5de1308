#pragma once
// The shots a run saves and the reference images they are compared with: 8-bit RGB PNG files
// whose rows are unfiltered, as gamerun writes them. References are kept deflated, so they stay
// small in the repository.

#include <cstdint>
#include <string>
#include <vector>

struct SShotImage {
  uint32_t nWidth = 0;
  uint32_t nHeight = 0;
  std::vector<uint8_t> rgb;  // row by row, top row first
};

// False when the file is not such a PNG.
bool ReadShot(const std::string& strPath, SShotImage* pImage);
bool WriteDeflatedShot(const std::string& strPath, const SShotImage& image);
// The pixels of which some channel differs from the reference by more than nTolerance; every
// pixel when the sizes differ.
int CountPixelsOff(const SShotImage& image, const SShotImage& reference, int nTolerance);
