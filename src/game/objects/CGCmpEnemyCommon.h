#pragma once
// The enemy of every stage, bosses included: all of its motion, drawing and fire is data; this
// class adds what a kill brings: the score with a bonus for killing close to the ship, a small or
// large explosion, the item drops, the score popup and the debris.

#include <cstdint>

#include "framework/components/CGCmpEnemy.h"

class CGCmpEnemyCommon : public CGCmpEnemy {
 public:
  enum {
    // The multiplier table runs over distance / 10.
    MULTIPLIER_COUNT = 21,
    // Drops of one enemy at most, whatever its item property says.
    MAX_DROP_COUNT = 64,
    // A property with a Shield setting of this or more drops a shower of items.
    SHOWER_SHIELD = 50000,
    SHOWER_DROP_COUNT = 30,
  };

  CGCmpEnemyCommon();
  ~CGCmpEnemyCommon() override;

  int DoEffect(CGComponent* pSource, CGComSetList* pList) override;
  int DoEffect(CGComSetList* pList) override;
  // The kill score, clamped to the int range; the kill itself adds GetKillScore.
  int GetScore() override;

  virtual int Explode();
  virtual int ExplodeSmall();
  virtual int ExplodeLarge();
  virtual int ExplodeExtra();
  virtual int DropItems();
  virtual int RequestScorePopup(int64_t llScore);
  virtual int RequestPieces();

  // The Score setting times the multiplier of the distance to the ship (1 without a ship).
  int64_t GetKillScore();
  // The number of items a kill drops.
  int GetDropCount();
  // The multiplier for a kill at the distance from the ship.
  static int GetDistanceMultiplier(float fDistance);
};
