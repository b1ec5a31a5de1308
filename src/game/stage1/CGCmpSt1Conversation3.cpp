#include "game/stage1/CGCmpSt1Conversation3.h"

CGCmpSt1Conversation3::CGCmpSt1Conversation3() : CGCmpTalkScene(nullptr) {}

CGCmpSt1Conversation3::~CGCmpSt1Conversation3() = default;

int CGCmpSt1Conversation3::Start(CGStage* /*pStage*/) { return 0; }
