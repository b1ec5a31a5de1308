#include "game/stage4/CGCmpSt4Conversation1.h"

CGCmpSt4Conversation1::CGCmpSt4Conversation1() : CGCmpTalkScene(nullptr) {}

CGCmpSt4Conversation1::~CGCmpSt4Conversation1() = default;

int CGCmpSt4Conversation1::Start(CGStage* /*pStage*/) { return 0; }
