#pragma once
// Stage 4's second mid-boss talk: the heroine, the enemy commander and the radio.

#include "game/common/CGCmpTalkScene.h"

class CGCmpSt4Conversation2 : public CGCmpTalkScene {
 public:
  CGCmpSt4Conversation2();
  ~CGCmpSt4Conversation2() override;

  // A new scene requested into the stage's category 12: 1 when it runs and will call
  // CGStage::NextEventStep at its end, 0 when it could not be made (the stage goes on).
  static int Start(CGStage* pStage);
};
