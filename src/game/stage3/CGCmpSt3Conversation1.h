#pragma once
// Stage 3's talk at its start: the heroine and the radio.

#include "game/common/CGCmpTalkScene.h"

class CGCmpSt3Conversation1 : public CGCmpTalkScene {
 public:
  CGCmpSt3Conversation1();
  ~CGCmpSt3Conversation1() override;

  // A new scene requested into the stage's category 12: 1 when it runs and will call
  // CGStage::NextEventStep at its end, 0 when it could not be made (the stage goes on).
  static int Start(CGStage* pStage);
};
