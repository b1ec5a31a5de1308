#include "game/stage6/CGCmpSt6Conversation2.h"

CGCmpSt6Conversation2::CGCmpSt6Conversation2() : CGCmpTalkScene(nullptr) {}

CGCmpSt6Conversation2::~CGCmpSt6Conversation2() = default;

int CGCmpSt6Conversation2::Start(CGStage* /*pStage*/) { return 0; }
