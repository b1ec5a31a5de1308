#pragma once
// Stage 5: the field, open space, the road and the castle, each change of scenery covered by a
// burst of screen noise. Three chip maps and three balls on one layer, shown one pair at a time;
// two mid-bosses, a boss and four conversations.

#include "game/common/CGPlayStage.h"

class CGCmpStar2;

class CGStage5 : public CGPlayStage {
 public:
  // The scenes ChangeSchene knows.
  enum { SCENE_FIELD = 0, SCENE_ROAD = 1, SCENE_SPACE = 2, SCENE_CASTLE = 3 };
  // The field, road and castle pairs of ball and ground.
  enum { PART_FIELD = 0, PART_ROAD = 1, PART_CASTLE = 2, PART_COUNT = 3 };

  CGStage5();
  ~CGStage5() override;

  int Move(DWORD dwElapsed) override;
  int Initialize() override;
  // The play stage's release and reset, which also forget the space backdrop.
  int Release() override;
  int ResetMembers() override;
  int ExecEvent(int nStep) override;

  int ReadResouce(const char* pszResourceFile, const char* pszPropFile);
  int ReadJikiResource(const char* pszFileName);
  int FirstRequest();
  int OnStartStage();
  // 1, or 0 with its line for a code outside 0 to 3.
  int ChangeSchene(int nScene);
  // A fading noise, then only the given ground and ball shown (-1: none).
  int RequestNoise(int nGround, int nBall);
  // The space backdrop into category 0.
  int RequestSpace();

  CGCmpStar2* GetSpace() const { return m_pSpace; }
  int GetGroundIndex(int nPart) const { return m_anGround[nPart]; }
  int GetBallIndex(int nPart) const { return m_anBall[nPart]; }

 protected:
  // A new noise into category 12, fading or lasting; null when it cannot be requested.
  int RequestNoiseComponent(int bFading);

  int m_anGround[PART_COUNT];
  int m_anBall[PART_COUNT];
  // Only ChangeSchene removes the backdrop, and it forgets it as it does.
  CGCmpStar2* m_pSpace;
};
