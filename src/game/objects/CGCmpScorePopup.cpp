#include "game/objects/CGCmpScorePopup.h"

CGCmpScorePopup::CGCmpScorePopup() {}

CGCmpScorePopup::~CGCmpScorePopup() = default;

int CGCmpScorePopup::ResetMembers() { return 0; }

int CGCmpScorePopup::Release() { return 0; }

int CGCmpScorePopup::Initialize() { return 0; }

int CGCmpScorePopup::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpScorePopup::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpScorePopup::DrawQueue() { return 0; }
