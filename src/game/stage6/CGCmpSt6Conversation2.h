#pragma once
// Stage 6's talk when the last boss enters: the heroine and the enemy commander.

#include "game/common/CGCmpTalkScene.h"

class CGCmpSt6Conversation2 : public CGCmpTalkScene {
 public:
  CGCmpSt6Conversation2();
  ~CGCmpSt6Conversation2() override;

  // A new scene requested into the stage's category 12: 1 when it runs and will call
  // CGStage::NextEventStep at its end, 0 when it could not be made (the stage goes on).
  static int Start(CGStage* pStage);
};
