#pragma once
// Stage 4's first mid-boss talk: the heroine and her friend.

#include "game/common/CGCmpTalkScene.h"

class CGCmpSt4Conversation1 : public CGCmpTalkScene {
 public:
  CGCmpSt4Conversation1();
  ~CGCmpSt4Conversation1() override;

  // A new scene requested into the stage's category 12: 1 when it runs and will call
  // CGStage::NextEventStep at its end, 0 when it could not be made (the stage goes on).
  static int Start(CGStage* pStage);
};
