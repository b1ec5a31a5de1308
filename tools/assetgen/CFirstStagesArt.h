#pragma once
// The pictures of stages 1 to 3, drawn from code: each stage's sky (the texture of its back
// ball), the pictures of its four ground chips, and its caption sheet (stage logo, story
// summary, character description) lettered from IPA Gothic. The caption cuts are listed by
// hand in each stage's "StageNKorune.cfg"; the layout below is theirs:
//   stage_logo (0, 0, 384, 96), story_summ (0, 96, 512, 128), chara_desc (0, 224, 320, 96).

#include <string>

class CCanvas;
class CLettering;

class CFirstStagesArt {
 public:
  explicit CFirstStagesArt(CLettering& lettering) : m_lettering(lettering) {}

  // Writes the pictures of stage nStage (1 to 3) into its folder; 1 on success.
  int Write(int nStage, const std::string& strFolder);

  static CCanvas Sky(int nStage);
  static CCanvas Chip(int nStage, int nKind);
  CCanvas Caption(int nStage);

 private:
  CLettering& m_lettering;
};
