#include "game/stage4/CGCmpSt4Conversation2.h"

CGCmpSt4Conversation2::CGCmpSt4Conversation2() : CGCmpTalkScene(nullptr) {}

CGCmpSt4Conversation2::~CGCmpSt4Conversation2() = default;

int CGCmpSt4Conversation2::Start(CGStage* /*pStage*/) { return 0; }
