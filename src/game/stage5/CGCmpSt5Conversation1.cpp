#include "game/stage5/CGCmpSt5Conversation1.h"

CGCmpSt5Conversation1::CGCmpSt5Conversation1() : CGCmpTalkScene(nullptr) {}

CGCmpSt5Conversation1::~CGCmpSt5Conversation1() = default;

int CGCmpSt5Conversation1::Start(CGStage* /*pStage*/) { return 0; }
