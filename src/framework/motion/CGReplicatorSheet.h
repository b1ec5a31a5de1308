/*
 * Carries one build request that is reused: a replicator refills it at each firing and shifts its
 * coordinate between units, so its contents hold only until the next change.
 */
#pragma once

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "framework/core/CGCoordinate.h"

// The record a replicator hands the stage's builder for each unit: what to build, where, and
// with which item.
class CGReplicatorSheet : public CGObject {
 public:
  CGReplicatorSheet();
  CGReplicatorSheet(const CGReplicatorSheet&) = delete;
  CGReplicatorSheet& operator=(const CGReplicatorSheet&) = delete;
  ~CGReplicatorSheet() override;

  int GetMoveCategory() const { return m_nMoveCategory; }
  int SetMoveCategory(int nCategory);
  const CGString& GetPropName() const { return m_strPropName; }
  int SetPropName(const char* pszName);
  int GetPropCode() const { return m_nPropCode; }
  int SetPropCode(int nCode);
  // Gives write access to the sheet's own coordinate, which the replicator overwrites and steps in
  // place.
  CGCoordinate* GetCoordinate() { return &m_Coordinate; }
  const CGCoordinate* GetCoordinate() const { return &m_Coordinate; }
  int GetItemCode() const { return m_nItemCode; }
  int SetItemCode(int nCode);
  const CGString& GetItemName() const { return m_strItemName; }
  int SetItemName(const char* pszName);

 private:
  int m_nMoveCategory;
  CGString m_strPropName;
  // When this is -1 the property name identifies what to build.
  int m_nPropCode;
  CGCoordinate m_Coordinate;
  // The firing code shared by replicators does not write the item code or name, so they stay as
  // last set.
  int m_nItemCode;
  CGString m_strItemName;
};
