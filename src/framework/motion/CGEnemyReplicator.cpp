/*
 * Gives the shared Replicate routine this class's own sheet and a builder that forwards to the
 * stage's BuildEnemy; the time scale is not used.
 */
#include "framework/motion/CGEnemyReplicator.h"

#include "framework/core/CGComponent.h"
#include "framework/stage/CGStage.h"

namespace {

// A free function, so that Replicate can take it as a plain pointer.
CGComponent* Build(CGStage* pStage, CGReplicatorSheet* pSheet, int bByName) {
  return pStage->BuildEnemy(pSheet, bByName);
}

}  // namespace

CGEnemyReplicator::CGEnemyReplicator() = default;

CGEnemyReplicator::~CGEnemyReplicator() = default;

int CGEnemyReplicator::ExecReplication(CGStage* pStage, CGComponent* pOwner, int nOwnerCategory, DWORD dwElapsed,
                                       float /*fTimeScale*/, int bForce) {
  return Replicate(&m_Sheet, Build, "CGEnemyReplicator : 特性コード・特性名称が設定されていません。\n", pStage, pOwner,
                   nOwnerCategory, dwElapsed, bForce);
}
