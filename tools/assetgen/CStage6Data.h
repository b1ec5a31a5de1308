#pragma once
// The generated data of stage 6: everything under "Resource/Stage6" that the hand-written lists
// name, apart from the lists themselves.

#include <string>

#include "CCanvas.h"

class CStage6Data {
 public:
  // Writes the set into <data dir>/Resource/Stage6; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);
  // The same in two parts: everything but the movies, and the five movies with the picture-less
  // one of the list without movie textures, which take longest.
  static int GenerateScenery(const std::string& strDataDir);
  static int GenerateMovies(const std::string& strDataDir);

  // Frame nFrame of movie nMovie (0 to 4) as the movies are drawn, 256 x 256.
  static CCanvas MovieFrame(int nMovie, int nFrame);
  static constexpr int kMovieFrames = 48;
  static constexpr int kMovieFps = 16;
};
