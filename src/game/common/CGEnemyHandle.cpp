#include "game/common/CGEnemyHandle.h"

CGEnemyHandle::CGEnemyHandle() : m_pComponent(nullptr), m_nCategory(-1) {}

void CGEnemyHandle::Set(CGComponent* /*pComponent*/, int /*nCategory*/) {}

void CGEnemyHandle::Reset() {}

CGComponent* CGEnemyHandle::Get(CGStage* /*pStage*/) const { return nullptr; }

void CGEnemyHandle::Sweep(CGStage* /*pStage*/) {}

int CGEnemyHandle::IsLinked(CGStage* /*pStage*/) const { return 0; }
