#include "game/stage3/CGCmpSt3Conversation1.h"

CGCmpSt3Conversation1::CGCmpSt3Conversation1() : CGCmpTalkScene(nullptr) {}

CGCmpSt3Conversation1::~CGCmpSt3Conversation1() = default;

int CGCmpSt3Conversation1::Start(CGStage* /*pStage*/) { return 0; }
