#include "game/stage2/CGCmpSt2Conversation2.h"

CGCmpSt2Conversation2::CGCmpSt2Conversation2() : CGCmpTalkScene(nullptr) {}

CGCmpSt2Conversation2::~CGCmpSt2Conversation2() = default;

int CGCmpSt2Conversation2::Start(CGStage* /*pStage*/) { return 0; }
