#include "game/stage5/CGCmpSt5Conversation4.h"

CGCmpSt5Conversation4::CGCmpSt5Conversation4() : CGCmpTalkScene(nullptr) {}

CGCmpSt5Conversation4::~CGCmpSt5Conversation4() = default;

int CGCmpSt5Conversation4::Start(CGStage* /*pStage*/) { return 0; }
