#include "game/stage1/CGCmpSt1Conversation1.h"

CGCmpSt1Conversation1::CGCmpSt1Conversation1() : CGCmpTalkScene(nullptr) {}

CGCmpSt1Conversation1::~CGCmpSt1Conversation1() = default;

int CGCmpSt1Conversation1::Start(CGStage* /*pStage*/) { return 0; }
