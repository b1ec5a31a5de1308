#pragma once
// What a written music or movie file holds, as libavformat and libavcodec decode it.

#include <string>
#include <vector>

struct SMediaProbe {
  bool opened = false;
  std::string codec;
  int channels = 0, rate = 0;      // audio
  int width = 0, height = 0;       // video
  long samples = 0;                // decoded audio samples per channel
  int frames = 0;                  // decoded video frames
  std::vector<int> firstFrameLuma; // the first frame's Y plane, row by row
};

SMediaProbe ProbeMedia(const std::string& path);
