/*
 * Gathers what game objects share: existence and hit flags, counters, links into a category list,
 * one embedded coordinate, and lists of attached helper objects. Motion and alpha live in that
 * coordinate, and the inline getters read straight through to it. Command records enter through
 * ExecComSet, which picks a virtual handler by the record's kind; the handler reads its parameters
 * and calls the matching plain operation, such as SetPos, AddVel or SetHitAreaModel. The handlers
 * return 1 for success and 0 for failure, but AddReplicator signals failure with -1, so its result
 * must not be tested like the others.
 */
#pragma once
// The base of every game object. It owns its hit-area models, slaves, movers, drawers and
// replicators; the stage owns the component itself and links it into one move category.

#include "foundation/CGObject.h"
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"
#include "framework/core/CGCoordinate.h"
#include "platform/win32/Types.h"

// Forward declarations are enough here because these types appear only as pointers or as template
// arguments. CGCoordinate is held by value and inlined into the getters, so its full header has to
// be included.
class CGComSet;
struct CGComponentSheet;
class CGDrawer;
class CGHitAreaModel;
class CGMover;
class CGReplicator;
class CGStage;

// A list of command records handed through the hit exchange; it owns its records.
using CGComSetList = DPtrArray<CGComSet>;

// Abstract: Draw and DrawQueue have no body at this level, so a concrete object must supply both
// before it can be created.
class CGComponent : public CGObject {
 public:
  CGComponent();
  // Copying is deleted because the lists hold raw pointers to owned objects; a member-by-member
  // copy would leave two components claiming the same movers, drawers and models.
  CGComponent(const CGComponent&) = delete;
  CGComponent& operator=(const CGComponent&) = delete;
  ~CGComponent() override;

  virtual int ResetMembers();
  virtual int Release();
  virtual int Initialize();
  virtual int Move(DWORD dwElapsed, float fTimeScale);
  virtual int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) = 0;
  virtual int DrawByDrawers(DWORD dwElapsed, float fTimeScale, int nLayer);
  virtual int DrawQueue() = 0;
  virtual int DrawQueueSlaves();
  virtual int EvaluateMoveResult();
  virtual int DrawHitArea();
  virtual int SetStage(CGStage* pStage);
  virtual int DoAffect(CGComponent* pTarget);
  virtual int DoEffect(CGComponent* pSource, CGComSetList* pList);
  // Both DoEffect forms are virtual overloads. A subclass that overrides only one hides the other
  // name for calls made through the subclass type, unless it adds a using declaration.
  virtual int DoEffect(CGComSetList* pList);
  virtual int DoReflect(CGComponent* pSource, CGComSetList* pList);
  virtual int CreateEffectComSets(CGComSetList* pList);
  virtual int CreateReflectComSets(CGComSetList* pList);
  // Entry point for a command record. It dispatches through the virtual handlers below, so a
  // subclass can change one command by overriding its handler and leave the dispatch alone.
  virtual int ExecComSet(CGComSet* pComSet);
  // Handlers expect a non-null record: the null test is made once in ExecComSet, and those that
  // read parameters use the pointer without testing it again.
  virtual int ExecComSet_SetExist(CGComSet* pComSet);
  virtual int ExecComSet_StopMove(CGComSet* pComSet);
  virtual int ExecComSet_SetPos(CGComSet* pComSet);
  virtual int ExecComSet_SetAlpha(CGComSet* pComSet);
  virtual int ExecComSet_AddPos(CGComSet* pComSet);
  virtual int ExecComSet_AddAlpha(CGComSet* pComSet);
  virtual int ExecComSet_SetVel(CGComSet* pComSet);
  virtual int ExecComSet_AddVel(CGComSet* pComSet);
  virtual int ExecComSet_AddAlphaVel(CGComSet* pComSet);
  virtual int ExecComSet_SetAcc(CGComSet* pComSet);
  virtual int ExecComSet_SetAlphaAcc(CGComSet* pComSet);
  virtual int ExecComSet_AddAcc(CGComSet* pComSet);
  virtual int ExecComSet_AddAlphaAcc(CGComSet* pComSet);
  virtual int ExecComSet_SetCoordType(CGComSet* pComSet);
  virtual int ExecComSet_ReplicatorEnemy(CGComSet* pComSet);
  virtual int ExecComSet_ReplicatorEneShot(CGComSet* pComSet);
  virtual int ExecComSet_PosTo(CGComSet* pComSet);
  virtual int ExecComSet_PosToByAcc(CGComSet* pComSet);
  virtual int ExecComSet_VelTo(CGComSet* pComSet);
  virtual int ExecComSet_SetHitArea(CGComSet* pComSet);
  // Picks between the Nop and BoundaryBox variants declared further down, using a code stored in
  // the record. Those two are second-level handlers, with no case of their own in ExecComSet.
  virtual int ExecComSet_SetHitAreaModel(CGComSet* pComSet);
  virtual int ExecComSet_PlayWav(CGComSet* pComSet);
  virtual int ExecComSet_EnableDamaging(CGComSet* pComSet);
  virtual int ExecComSet_EnableAttacking(CGComSet* pComSet);
  virtual int ExecComSet_SetHitAreaModel_Nop(CGComSet* pComSet);
  virtual int ExecComSet_SetHitAreaModel_BoundaryBox(CGComSet* pComSet);

  // Coordinate operations; each failure writes its line.
  int SetPos(int nAxis, float fValue);
  // Overload choice rests on the argument count: two arguments mean an axis index and its value,
  // three or six set several axes at once.
  int SetPos(float fX, float fY, float fZ);
  int SetPos(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  int AddPos(int nAxis, float fDelta);
  int SetVel(int nAxis, float fValue);
  int AddVel(int nAxis, float fDelta);
  int SetAcc(int nAxis, float fValue);
  int AddAcc(int nAxis, float fDelta);
  int StopAcc();
  int StopMove();
  int SetAlpha(float fValue);
  int AddAlpha(float fDelta);
  int SetAlphaVel(float fValue);
  int AddAlphaVel(float fDelta);
  int SetAlphaAcc(float fValue);
  int AddAlphaAcc(float fDelta);
  // The command handlers pass null for pnArrived here and in PosToByAcc and VelTo, so all three
  // must go on accepting a null pointer from callers with no interest in arrival.
  int PosTo(int nAxis, float fTarget, float fStep, int* pnArrived);
  int PosToByAcc(int nAxis, float fTarget, float fAcc, int bStopOnArrival, int bSetPos, int* pnArrived);
  int VelTo(int nAxis, float fTarget, float fStep, int* pnArrived);
  int SetFrameInCondition(int nFrames, const float* pfStartVel, const float* pfTarget, const float* pfEndVel);
  int CalculateNextState(float fTimeScale);
  int SetRotSequence(int nAxis1, int nAxis2, int nAxis3);
  int SetRotSequence(const int* pnSequence);
  int PrepareLocalTransformMatrix();
  int SavePrevPosition();
  int ComposeTransformMatrix(CGComponent* pParent);

  int IsExist() const { return m_bExist; }
  int SetExist(int bExist);
  int GetFrameCount() const { return m_nFrameCount; }
  int SetFrameCount(int nCount);
  int SetFrameCounting(int bCounting);
  int GetMoveCount() const { return m_nMoveCount; }
  int IncrementMoveCount();
  CGStage* GetStage() const { return m_pStage; }
  int GetMoveCategory() const { return m_nMoveCategory; }
  int SetMoveCategory(int nCategory);
  // The links are stored inside the component itself, so walking a category needs no separate
  // nodes, and a component can sit in only one such list at a time.
  CGComponent* GetNextInCategory() const { return m_pNextInCategory; }
  int SetNextInCategory(CGComponent* pNext);
  CGComponent* GetPrevInCategory() const { return m_pPrevInCategory; }
  int SetPrevInCategory(CGComponent* pPrev);
  // Hands out the address of the embedded member, so the pointer is valid only as long as this
  // component lives, and writes through it change the component directly.
  CGCoordinate* GetCoordinate() { return &m_Coordinate; }
  const CGCoordinate* GetCoordinate() const { return &m_Coordinate; }
  float GetPos(int nAxis) const { return m_Coordinate.GetPos(nAxis); }
  float GetGlobalPos(int nAxis) const { return m_Coordinate.GetGlobalPos(nAxis); }
  float GetVel(int nAxis) const { return m_Coordinate.GetVel(nAxis); }
  float GetAcc(int nAxis) const { return m_Coordinate.GetAcc(nAxis); }
  float GetAlpha() const { return m_Coordinate.GetAlpha(); }
  int GetAlphaByte() const { return m_Coordinate.GetAlphaByte(); }
  int GetAlphaMode() const { return m_Coordinate.GetAlphaMode(); }
  int SetAlphaMode(int nMode) { return m_Coordinate.SetAlphaMode(nMode); }
  int SetCoordType(int nType) { return m_Coordinate.SetCoordType(nType); }
  int GetEnableDamaging() const { return m_bEnableDamaging; }
  int SetEnableDamaging(int bValue);
  int GetEnableAttacking() const { return m_bEnableAttacking; }
  int SetEnableAttacking(int bValue);
  float GetSortKey() const { return m_fSortKey; }
  const D3DXMATRIX* GetTransformMatrix() const { return m_Coordinate.GetTransformMatrix(); }
  int IsRelativeToParent() const { return m_Coordinate.IsRelativeToParent(); }
  // Returns the live list rather than a copy; adding or removing entries through it alters this
  // component, and doing so while walking the list can upset the walk.
  DArray<CGComponent*>* GetSlaves() { return &m_aSlaves; }
  int GetHitAreaModelCount() const { return m_aHitAreaModels.GetCount(); }
  int SetDebugInfo(int bDebugInfo);
  int GetDebugInfo() const { return m_bDebugInfo; }
  int SetHitCheckMark(int nMark);
  int GetHitCheckMark() const { return m_nHitCheckMark; }

  float GetDistance(const CGComponent* pOther) const;
  float GetAngleTo(const CGComponent* pOther) const;
  int TakeInCoordinate(const CGCoordinate* pCoord);
  // The six position values of a plain component's sheet.
  int TakeInSheetInfo(const CGComponentSheet* pSheet);

  int AddMover(CGMover* pMover);
  int GetMoverCount() const { return m_aMovers.GetCount(); }
  CGMover* GetMover(int i) const;
  int AddDrawer(CGDrawer* pDrawer);
  int GetDrawerCount() const { return m_aDrawers.GetCount(); }
  CGDrawer* GetDrawer(int i) const;
  // Takes the replicator in any case: one that cannot be stored is deleted here.
  int AddReplicator(CGReplicator* pReplicator);
  int GetReplicatorCount() const { return m_aReplicators.GetCount(); }
  CGReplicator* GetReplicator(int i) const;
  int AddSlave(CGComponent* pChild, int bRelative);
  int AddHitAreaModel(CGHitAreaModel* pModel);
  // Ownership moves only on success. When this returns 0 the caller still holds the model and has
  // to delete it, which is the opposite of AddReplicator's rule.
  int SetHitAreaModel(int nIndex, CGHitAreaModel* pModel);
  CGHitAreaModel* GetHitAreaModel(int nIndex) const;

  int MoveSlaves(DWORD dwElapsed, float fTimeScale);
  int StepMovers(DWORD dwElapsed, float fTimeScale);
  int ProcessReplicators(DWORD dwElapsed, float fTimeScale, int bForce);
  int ComposeSlaveTransforms();
  int CountFrame();

  int DrawDebugInfo(int nX, int nY);
  int DrawDebugInfo3D();
  int DrawDebugInfo2D();

 protected:
  void DeleteOwned();

  int m_nMoveCount;
  int m_bExist;
  int m_nFrameCount;
  int m_bFrameCounting;
  CGStage* m_pStage;
  float m_fSortKey;
  CGComponent* m_pNextInCategory;
  CGComponent* m_pPrevInCategory;
  int m_nMoveCategory;
  // Held by value, so it is built and destroyed together with the component and never needs a null
  // test.
  CGCoordinate m_Coordinate;
  DArray<CGHitAreaModel*> m_aHitAreaModels;
  int m_nHitCheckMark;
  int m_bEnableDamaging;
  int m_bEnableAttacking;
  DArray<CGComponent*> m_aSlaves;
  int m_bDebugInfo;
  DArray<CGMover*> m_aMovers;
  DArray<CGDrawer*> m_aDrawers;
  DArray<CGReplicator*> m_aReplicators;
};
