#include "game/stage5/CGCmpSt5Conversation3.h"

CGCmpSt5Conversation3::CGCmpSt5Conversation3() : CGCmpTalkScene(nullptr) {}

CGCmpSt5Conversation3::~CGCmpSt5Conversation3() = default;

int CGCmpSt5Conversation3::Start(CGStage* /*pStage*/) { return 0; }
