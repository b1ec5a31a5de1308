#pragma once
// Encodes a run of drawn frames as an AVI movie (MPEG-4 part 2 through libavcodec), in
// bit-exact mode so that the same frames give the same file. A looping movie is one whose last
// frame leads back into its first: the drawing function gets the frame number and the count.

#include <functional>
#include <string>

class CCanvas;

class CMovieWriter {
 public:
  // Frames of width x height (even sizes) at nFps; quality is the encoder's fixed quantiser
  // (2 best, 31 worst). 1 when the file was written, 0 otherwise (a message on stderr).
  static int Write(const std::string& strPath, int nWidth, int nHeight, int nFps, int nFrames, int nQuantiser,
                   const std::function<CCanvas(int nFrame, int nFrames)>& drawFrame);
};
