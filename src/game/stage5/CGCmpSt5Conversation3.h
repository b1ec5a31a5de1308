#pragma once
// Stage 5's talk when the second boss enters: the heroine alone.

#include "game/common/CGCmpTalkScene.h"

class CGCmpSt5Conversation3 : public CGCmpTalkScene {
 public:
  CGCmpSt5Conversation3();
  ~CGCmpSt5Conversation3() override;

  // A new scene requested into the stage's category 12: 1 when it runs and will call
  // CGStage::NextEventStep at its end, 0 when it could not be made (the stage goes on).
  static int Start(CGStage* pStage);
};
