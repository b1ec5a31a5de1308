#include "game/objects/CGCmpPiece.h"

CGCmpPiece::CGCmpPiece() : m_nPieceIndex(0), m_fScale(1.0f) {}

CGCmpPiece::~CGCmpPiece() = default;

int CGCmpPiece::ResetMembers() { return 0; }

int CGCmpPiece::Release() { return 0; }

int CGCmpPiece::Initialize() { return 0; }

int CGCmpPiece::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpPiece::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpPiece::DrawQueue() { return 0; }
