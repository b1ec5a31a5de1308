#pragma once
// The base of every screen. It owns every component requested into it, moves them once per
// frame in sixteen move categories, lets them queue themselves on thirty draw layers, draws the
// layers in order with their render settings, and builds components from properties.
//
// Components may kill anything during a pass; the dead are deleted only by the sweep after
// drawing, and a sweep asked for while a pass runs (DestroyMoveCategory from a component) waits
// for the next one, so no pass ever walks a deleted component.

#include <vector>

#include "foundation/CGObject.h"
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"
#include "framework/stage/CGBGMesh.h"
#include "graphics/CGMapData.h"
#include "graphics/CGParaWorld.h"
#include "platform/win32/Types.h"

class CGCmpEnemy;
class CGCmpEneShot;
class CGCmpScript;
class CGComponent;
class CGDrawer;
class CGDrawerDesc;
class CGCoordinate;
class CGFContCategory;
class CGHitAreaModel;
class CGMover;
class CGMoverDesc;
class CGProp;
class CGReplicatorSheet;
struct CGComponentSheet;
struct CGEneSheet;

class CGStage : public CGObject {
 public:
  enum {
    MOVE_CATEGORY_COUNT = 16,
    DRAW_LAYER_COUNT = 30,
    DRAW_QUEUE_ROOM = 500,
  };
  enum {
    CATEGORY_BACKGROUND = 0,
    CATEGORY_JIKI = 1,
    CATEGORY_OPTION = 2,
    CATEGORY_ITEM = 3,
    CATEGORY_CAMERA = 4,
    CATEGORY_BACKGRAPHIC = 5,
    CATEGORY_JIKISHOT = 6,
    CATEGORY_SUBSHOT = 7,
    CATEGORY_BOMB = 8,
    CATEGORY_ENEMY = 9,
    CATEGORY_ENESHOT = 10,
    CATEGORY_EXPLOSION = 11,
    CATEGORY_EFFECT = 12,
    CATEGORY_EFFECT2 = 13,
    CATEGORY_MAP = 14,
    CATEGORY_FRAME = 15,
    // The requesting category of effects spawned outside their creator's category: lower than
    // none, so they move at once.
    CATEGORY_OUTSIDE = 16,
  };
  enum {
    LAYER_SORTED = 17,
    LAYER_DEBUG = 29,
  };

  CGStage();
  CGStage(const CGStage&) = delete;
  CGStage& operator=(const CGStage&) = delete;
  ~CGStage() override;

  virtual int Move(DWORD dwElapsed);
  virtual int DrawQueue();
  virtual int Draw(DWORD dwElapsed);
  virtual int DrawFrameCount();
  virtual CGComponent* GetJiki(int n);
  virtual CGComponent* GetCamera(int n);
  virtual int GetDebugFont();
  virtual int SetDebugInfo(int bFlag);
  virtual int Initialize();
  virtual int Release();
  virtual int SetTimeScale(float fScale);
  virtual float GetTimeScale();
  virtual int SetForceDraw(int nFlag);
  virtual int GetForceDraw();
  virtual int SetSkipDraw(int nFlag);
  virtual int GetSkipDraw();
  virtual int IsFinished();
  virtual int GetNextStage();
  virtual int AddMoveCategory(int n);
  virtual int AddDrawCategory(int n);
  virtual int Request(int nCategory, CGComponent* pComponent, int nFromCategory, DWORD dwElapsed, int bForce);
  virtual int Request(int nCategory, CGComponent* pComponent);
  virtual int RegistDrawQueue(int nLayer, CGComponent* pComponent);
  virtual int ClearDrawQueue();
  virtual int IsMoveCategoryEmpty(int n);
  virtual int DestroyMoveCategory(int n);
  virtual int OnAffect(CGComponent* pAttacker, CGComponent* pTarget);
  virtual int RemoveDeadComponents();
  virtual int SetProgressFrame(int n);
  virtual int SetProgressCounting(int bFlag);
  virtual int CountProgressFrame();
  virtual int GetProgressFrame();
  virtual int SetEventStep(int n);
  virtual int NextEventStep();
  virtual int GetEventStep();
  virtual int CountEventFrame();
  virtual int GetEventFrame();
  virtual int DrawCellPolygons(float fX, float fY);
  virtual int DrawGroundPolygon(float fX, float fY, float fZ);

  // Builders. They never request what they build; the caller does, or deletes it.
  virtual CGComponent* BuildComponent(CGProp* pProp, int bByName);
  virtual CGComponent* BuildComponent(CGComponentSheet* pSheet, int bByName);
  virtual CGComponent* BuildEnemy(CGReplicatorSheet* pSheet, int bByName);
  virtual CGComponent* BuildEnemy(CGEneSheet* pSheet, int bByName);
  virtual CGComponent* BuildEneShot(CGReplicatorSheet* pSheet, int bByName);
  virtual CGComponent* BuildEmbeddedComponent(CGProp* pProp) = 0;
  virtual CGCmpScript* ConfigureComponent(CGProp* pProp, int bByName);
  virtual CGCmpEnemy* ConfigureEnemy(CGProp* pProp, int bByName);
  virtual CGCmpEneShot* ConfigureEneShot(CGProp* pProp, int bByName);
  virtual CGCmpScript* NewComponent();
  virtual CGCmpEnemy* NewEnemy();
  virtual CGCmpEneShot* NewEneShot();
  virtual int ConfigureProp(CGCmpScript* pComponent, CGProp* pProp, int bByName);
  virtual int ConfigureMovers(CGCmpScript* pComponent, CGProp* pProp, int bByName);
  virtual int ConfigureDrawers(CGCmpScript* pComponent, CGProp* pProp, int bByName);
  virtual CGMover* ConfigureMover(CGMoverDesc* pDesc, int bByName);
  virtual CGDrawer* ConfigureDrawer(CGDrawerDesc* pDesc, int bByName);
  virtual CGDrawer* ConfigureDrawer3DObject(CGDrawerDesc* pDesc, int bByName);
  virtual CGDrawer* ConfigureDrawerSprite(CGDrawerDesc* pDesc, int bByName);

  // Empties the property manager and reads a screen's property file into it.
  int ReadPropData(const char* pszFileName);

  int MoveComponents(DWORD dwElapsed);
  int EvaluateMoveResults();
  int DrawQueueComponents();
  int SetPause(int bPause);
  int IsPause() const { return m_bPause; }
  int GetMoveCategoryCount() const { return m_aCategories.GetCount(); }
  int GetDrawLayerCount() const { return static_cast<int>(m_DrawQueues.size()); }
  // The category's list; null outside the categories.
  CGFContCategory* GetMoveCategory(int n) const;
  // The queue of a layer for this frame; null outside the layers. Entries may be null.
  const std::vector<CGComponent*>* GetDrawQueue(int nLayer) const;

  // Hit checks over the grids; the lists may name a target more than once.
  int ClearHitGrids();
  int RegistHitGrid(int nCategory);
  int GetHittingComponents(CGComponent* pAttacker, CGBGMesh* pGrid, DArray<CGComponent*>* pOut);
  int GetHittingComponentsOfModel(const CGHitAreaModel* pModel, const CGCoordinate* pCoord, CGBGMesh* pGrid,
                                  DArray<CGComponent*>* pOut);
  int GetHittingComponentsInCategory(const CGHitAreaModel* pModel, const CGCoordinate* pCoord, int nCategory,
                                     DArray<CGComponent*>* pOut);
  int ExecuteHitCheck(CGComponent* pAttacker, CGBGMesh* pGrid);
  int ExecuteHitCheck(CGComponent* pAttacker, const CGHitAreaModel* pModel, int nCategory);
  int HitCheck(CGFContCategory* pAttackers, CGBGMesh* pGrid);
  CGBGMesh* GetEnemyGrid() { return &m_EnemyGrid; }
  CGBGMesh* GetEneShotGrid() { return &m_EneShotGrid; }
  CGMapData* GetMapData() { return &m_MapData; }
  CGParaWorld* GetParaWorld() { return &m_ParaWorld; }

  static int IsMovingWhilePaused(int nCategory);
  static int IsSortedLayer(int nLayer);
  static int IsClearZLayer(int nLayer);
  static int IsUnlitLayer(int nLayer);
  static int IsNoZBufferLayer(int nLayer);
  static int IsNoCullLayer(int nLayer);
  // The category's name for the debug display; "" outside the categories.
  static const char* GetMoveCategoryName(int nCategory);

 protected:
  void ResetMembers();
  // Deletes the category lists and the draw queues, not the components.
  void DeleteContainers();
  // Nulls the queue entries of every slave below pOwner, before the slaves are deleted.
  void ForgetQueuedSlaves(CGComponent* pOwner);
  // Deletes the dead slaves below pOwner, at every depth.
  void SweepSlaves(CGComponent* pOwner);
  int CheckCategory(const char* pszOperation, int n) const;

  DPtrArray<CGFContCategory> m_aCategories;
  std::vector<std::vector<CGComponent*>> m_DrawQueues;
  int m_bPause;
  CGBGMesh m_EnemyGrid;
  CGBGMesh m_EneShotGrid;
  CGMapData m_MapData;
  CGParaWorld m_ParaWorld;
  float m_fTimeScale;
  int m_bForceDraw;
  int m_nEventStep;
  int m_nEventFrame;
  int m_bProgressCounting;
  int m_nProgressFrame;
  int m_bSkipDraw;
  int m_nNextStage;
  int m_nDebugFont;
  int m_bDebugInfo;
  // Passes over the components now running; the sweep waits while any does.
  int m_nPassDepth;
};
