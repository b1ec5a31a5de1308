#include "game/stage5/CGCmpSt5Conversation2.h"

CGCmpSt5Conversation2::CGCmpSt5Conversation2() : CGCmpTalkScene(nullptr) {}

CGCmpSt5Conversation2::~CGCmpSt5Conversation2() = default;

int CGCmpSt5Conversation2::Start(CGStage* /*pStage*/) { return 0; }
