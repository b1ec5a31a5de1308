#include "game/objects/CGCmpItem.h"

CGCmpItem::CGCmpItem() : m_nMoveCounter(0), m_nItemKind(-1), m_nDrawLayer(LAYER_ITEM), m_bMagnet(0) {}

CGCmpItem::~CGCmpItem() = default;

int CGCmpItem::ResetMembers() { return 0; }

int CGCmpItem::Release() { return 0; }

int CGCmpItem::Initialize() { return 0; }

int CGCmpItem::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpItem::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpItem::DrawQueue() { return 0; }

int CGCmpItem::CreateReflectComSets(CGComSetList* /*pList*/) { return 0; }

int CGCmpItem::SetItemCode(int /*nCode*/) { return 0; }

int CGCmpItem::GetItemCode() { return 0; }

int CGCmpItem::Configure(int /*nCode*/) { return 0; }

int CGCmpItem::PickUp() { return 0; }

int CGCmpItem::MoveMagnet() { return 0; }

void CGCmpItem::ResetItemMembers() {}
