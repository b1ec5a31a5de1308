#pragma once
// Stage 6: inside Volmar's machine. Five movies play while the stage runs (into the plates'
// textures, or from the list without movie textures when MOVIE_TEXTURE is off), and with
// STAGE_MOTION_BLUR on the whole stage is drawn with motion blur. After the mid-boss and the boss
// a last enemy comes in with a conversation; the stage then hands over to the ending.

#include "game/common/CGPlayStage.h"

class CGStage6 : public CGPlayStage {
 public:
  enum {
    MOVIE_COUNT = 5,
    // Between the starts of two movies.
    MOVIE_START_INTERVAL = 500,
    BLUR_STRENGTH = 160,
    BLUR_STEP = 8,
  };

  CGStage6();
  ~CGStage6() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  // The play stage's release and reset, with the movie indexes back to -1.
  int Release() override;
  int ResetMembers() override;
  int ExecEvent(int nStep) override;

  int ReadResouce(const char* pszResourceFile, const char* pszPropFile);
  int ReadJikiResource(const char* pszFileName);
  int FirstRequest();
  int OnStartStage();

  // The resource list MOVIE_TEXTURE chooses.
  static const char* GetResourceFile();
  // The media index of "Movie1" to "Movie5" (n 0 to 4), -1 before they are read.
  int GetMovieIndex(int n) const;

 protected:
  int m_anMovie[MOVIE_COUNT];
};
