#include "game/objects/CGCmpMessage.h"

CGCmpMessage::CGCmpMessage() : m_nCode(CODE_NONE), m_fScale(1.0f), m_nHoldCount(0) {}

CGCmpMessage::~CGCmpMessage() = default;

int CGCmpMessage::ResetMembers() { return 0; }

int CGCmpMessage::Release() { return 0; }

int CGCmpMessage::Initialize() { return 0; }

int CGCmpMessage::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpMessage::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpMessage::DrawQueue() { return 0; }

int CGCmpMessage::SetCode(int /*nCode*/) { return 0; }

int CGCmpMessage::MoveBanner() { return 0; }

int CGCmpMessage::DrawBanner() { return 0; }
