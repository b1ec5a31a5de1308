#pragma once
// Stage 5's talk at the first boss's second entrance: the heroine and the radio.

#include "game/common/CGCmpTalkScene.h"

class CGCmpSt5Conversation2 : public CGCmpTalkScene {
 public:
  CGCmpSt5Conversation2();
  ~CGCmpSt5Conversation2() override;

  // A new scene requested into the stage's category 12: 1 when it runs and will call
  // CGStage::NextEventStep at its end, 0 when it could not be made (the stage goes on).
  static int Start(CGStage* pStage);
};
