#pragma once
// Stage 1's talk when the mid-boss enters: the heroine and her friend.

#include "game/common/CGCmpTalkScene.h"

class CGCmpSt1Conversation2 : public CGCmpTalkScene {
 public:
  CGCmpSt1Conversation2();
  ~CGCmpSt1Conversation2() override;

  // A new scene requested into the stage's category 12: 1 when it runs and will call
  // CGStage::NextEventStep at its end, 0 when it could not be made (the stage goes on).
  static int Start(CGStage* pStage);
};
