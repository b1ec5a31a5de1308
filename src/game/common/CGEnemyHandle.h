#pragma once
// A stage script's hold on an enemy it built and may later replace: the stage owns the enemy and
// deletes it once it is gone, so the script reaches it only through this handle. The handle
// answers the enemy only while it is alive and still linked in its move category; the stage
// calls Sweep after every deletion pass, so a handle never keeps an address the sweep freed.

class CGComponent;
class CGStage;

class CGEnemyHandle {
 public:
  CGEnemyHandle();

  // Holds pComponent, which stands in move category nCategory of the stage.
  void Set(CGComponent* pComponent, int nCategory);
  void Reset();
  // The enemy while it is alive and in its category of pStage, else null.
  CGComponent* Get(CGStage* pStage) const;
  // Forgets the enemy when it is no longer linked in its category (the sweep deleted it).
  void Sweep(CGStage* pStage);

  int IsHeld() const { return m_pComponent != nullptr ? 1 : 0; }

 private:
  // Whether the pointer is still one of the category's links, found without dereferencing it.
  int IsLinked(CGStage* pStage) const;

  CGComponent* m_pComponent;
  int m_nCategory;
};
