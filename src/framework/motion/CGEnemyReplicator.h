/*
 * Pairs the common replicator with a sheet of its own, which ExecReplication passes on to be built
 * from.
 */
#pragma once

#include "framework/motion/CGReplicator.h"
#include "framework/motion/CGReplicatorSheet.h"

// A replicator whose units the stage builds with BuildEnemy.
class CGEnemyReplicator : public CGReplicator {
 public:
  CGEnemyReplicator();
  ~CGEnemyReplicator() override;

  int ExecReplication(CGStage* pStage, CGComponent* pOwner, int nOwnerCategory, DWORD dwElapsed, float fTimeScale,
                      int bForce) override;

  const CGReplicatorSheet* GetSheet() const { return &m_Sheet; }

 private:
  // Held by value, so the pointer from GetSheet is valid only while the replicator lives.
  CGReplicatorSheet m_Sheet;
};
