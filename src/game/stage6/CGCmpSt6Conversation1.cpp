#include "game/stage6/CGCmpSt6Conversation1.h"

CGCmpSt6Conversation1::CGCmpSt6Conversation1() : CGCmpTalkScene(nullptr) {}

CGCmpSt6Conversation1::~CGCmpSt6Conversation1() = default;

int CGCmpSt6Conversation1::Start(CGStage* /*pStage*/) { return 0; }
