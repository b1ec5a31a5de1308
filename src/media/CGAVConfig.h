#pragma once
// Reader of a screen's AVResource block: registers its music, movies, movie textures and WAV
// effects at once and keeps one name-to-index map per kind.

#include "foundation/CGStringHash.h"
#include "foundation/CMIRKAN2.h"

class CGAVConfig : public CMIRKAN2 {
 public:
  CGAVConfig();
  ~CGAVConfig() override;

  int Exec() override;
  int ExecAVResource(int i);
  int OnAVResourceAudio(int i);
  int OnAVResourceMovie(int i);
  int OnAVResourceMovieTexture(int i);
  int OnAVResourceWav(int i);

  CGStringHash<int>& GetAudioMap() { return m_hashAudio; }
  CGStringHash<int>& GetMovieMap() { return m_hashMovie; }
  CGStringHash<int>& GetWavMap() { return m_hashWav; }

 private:
  // NAME ")" "=" "(" FILE "," after the keyword and its "(", shared by every entry.
  int ReadNameAndFile(int i, CGString& name, CGString& file);

  CGStringHash<int> m_hashAudio;
  CGStringHash<int> m_hashMovie;
  CGStringHash<int> m_hashWav;
};
