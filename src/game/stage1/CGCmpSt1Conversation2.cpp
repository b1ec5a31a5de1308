#include "game/stage1/CGCmpSt1Conversation2.h"

CGCmpSt1Conversation2::CGCmpSt1Conversation2() : CGCmpTalkScene(nullptr) {}

CGCmpSt1Conversation2::~CGCmpSt1Conversation2() = default;

int CGCmpSt1Conversation2::Start(CGStage* /*pStage*/) { return 0; }
