#include "game/objects/CGCmpEnemyCommon.h"

CGCmpEnemyCommon::CGCmpEnemyCommon() {}

CGCmpEnemyCommon::~CGCmpEnemyCommon() = default;

int CGCmpEnemyCommon::DoEffect(CGComponent* /*pSource*/, CGComSetList* /*pList*/) { return 0; }

int CGCmpEnemyCommon::DoEffect(CGComSetList* /*pList*/) { return 0; }

int CGCmpEnemyCommon::GetScore() { return 0; }

int CGCmpEnemyCommon::Explode() { return 0; }

int CGCmpEnemyCommon::ExplodeSmall() { return 0; }

int CGCmpEnemyCommon::ExplodeLarge() { return 0; }

int CGCmpEnemyCommon::ExplodeExtra() { return 0; }

int CGCmpEnemyCommon::DropItems() { return 0; }

int CGCmpEnemyCommon::RequestScorePopup(int64_t /*llScore*/) { return 0; }

int CGCmpEnemyCommon::RequestPieces() { return 0; }

int64_t CGCmpEnemyCommon::GetKillScore() { return 0; }

int CGCmpEnemyCommon::GetDropCount() { return 0; }

int CGCmpEnemyCommon::GetDistanceMultiplier(float /*fDistance*/) { return 0; }
