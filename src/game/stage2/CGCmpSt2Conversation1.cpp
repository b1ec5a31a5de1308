#include "game/stage2/CGCmpSt2Conversation1.h"

CGCmpSt2Conversation1::CGCmpSt2Conversation1() : CGCmpTalkScene(nullptr) {}

CGCmpSt2Conversation1::~CGCmpSt2Conversation1() = default;

int CGCmpSt2Conversation1::Start(CGStage* /*pStage*/) { return 0; }
