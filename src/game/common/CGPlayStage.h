#pragma once
// The pieces every play stage shares, written once: the stage music and the boss music, the enemy
// dispatcher, the ground chip maps, the back ball and the two cameras, the building and replacing
// of the mid-boss and the boss through checked handles, the thresholds, and the stage's closing
// steps (the ship's exit, the clear bonus and the result screen). Each stage derives it, reads its
// own files through it and writes its event script as one switch over the step.

#include "foundation/CGStringHash.h"
#include "framework/motion/CGEneDispatcher.h"
#include "game/common/CGEnemyHandle.h"
#include "game/common/CGStageCommon.h"
#include "graphics/CGChipMap.h"

class CGAVConfig;
class CGCmpBackBall;
class CGCmpCamera;
class CGDGConfig;

class CGPlayStage : public CGStageCommon {
 public:
  // The enemies a script remembers: the one it requested last as mid-boss and as boss.
  enum { REMEMBER_MBOSS = 0, REMEMBER_BOSS = 1, REMEMBER_COUNT = 2 };
  // Stages 4 and 5 hold three grounds, the others one.
  enum { CHIP_MAP_COUNT = 3 };
  // Where the ship has left the view to the right, past VIEW_WIDTH.
  enum { JIKI_EXIT_MARGIN = 100 };

  CGPlayStage();
  ~CGPlayStage() override;

  // BGM indexes -1, the dispatcher emptied, the handles and the back ball forgotten, then the
  // common stage's release.
  int Release() override;
  // BGM indexes -1, the dispatcher emptied, the handles and the back ball forgotten.
  int ResetMembers() override;
  // The play stages build no programmed component.
  CGComponent* BuildEmbeddedComponent(CGProp* pProp) override;
  // The base sweep, then every remembered enemy that the sweep deleted is forgotten.
  int RemoveDeadComponents() override;

  // Camera 0, the common camera; camera 1, the stage camera; the back ball. Null when absent.
  virtual CGCmpCamera* GetMainCamera();
  virtual CGCmpCamera* GetSubCamera();
  virtual CGCmpBackBall* GetBackBall();

  // Reading. Reads the file as a graphics list (DoGA base folder) and as an audio list into the
  // two readers the caller keeps for their name tables; 0 when a step fails, silently.
  int ReadLists(const char* pszFileName, CGDGConfig* pGraphics, CGAVConfig* pMedia);
  // A stage's own files in the order every stage reads them: its list (graphics and audio, the
  // music taken from it), its properties (a failure writes pszPropFailure), its enemy map (null
  // for none) and its chip maps, one file per map in order. The readers keep the list's names
  // for the stage's own look-ups. 0 when a step fails.
  int ReadStageFiles(const char* pszResourceFile, const char* pszPropFile, const char* pszPropFailure,
                     const char* pszEnemyMap, const char* const* ppszChipMaps, int nChipMaps, CGDGConfig* pGraphics,
                     CGAVConfig* pMedia);
  // The heroine-side list read as graphics and audio lists; each face named (the talk scenes'
  // face codes) gets the sprite the list holds for it. 0 when a list cannot be read.
  int ReadJikiLists(const char* pszFileName, const int* pnFaces, int nFaces);
  // "BGM" and "BOSS" from the audio table: a name the table does not hold gives 0, an empty
  // table leaves both at -1.
  int ReadMusic(CGAVConfig* pMedia);
  // The dispatcher bound to this stage and filled from the enemy map.
  int ReadEnemyMap(const char* pszFileName);
  // Chip map n emptied and read from the file, its cursor at line 0 and moved once per display
  // line so the ground shows from the first frame; 0 when it cannot be read or n is outside.
  int LoadChipMap(int n, const char* pszFileName);
  // The index of a name in a table, 0 when the table does not hold it.
  static int LookUp(CGStringHash<int>& table, const char* pszName);

  // First requests. The back ball is made by the stage (its class is the stage's); it is
  // remembered here once requested.
  int SetBackBall(CGCmpBackBall* pBackBall);
  // A new stage camera at (0, 15, 640) looking at the origin, requested as camera 1.
  int RequestStageCamera();
  // Camera 0 placed at the eye and aimed at the target.
  int PlaceMainCamera(float fX, float fY, float fZ, float fTargetX, float fTargetY, float fTargetZ);
  // Sleeps 300 ms; with a BGM index: Play, Pause and up to 100 polls of IsPause 4 ms apart.
  // Each failure writes its line and returns 0.
  int PreRollMusic(const char* pszPlayFailure, const char* pszPauseFailure);

  // Script pieces.
  // Progress counting off; with a BGM index and BGM_SWITCH on the music resumes; a failure
  // writes the line and returns 0.
  int StartStageMusic(const char* pszFailure);
  // With BGM_SWITCH on: the stage music stops and the boss music plays, each unless its index
  // is -1 (no call at all then).
  int SwitchToBossMusic();
  // RequestEnemy with the progress frame; a failure writes the line and returns 0.
  int DispatchEnemies(const char* pszFailure);
  // SetEnable on the dispatcher; a failure writes the line (when given) and returns 0.
  int SetDispatch(int bEnable, const char* pszFailure);
  // 1 when the progress frame has reached the threshold.
  int IsProgressReached(int nThreshold);
  // 1 when move category n holds no component.
  int IsCategoryClear(int n);
  // CountFrame of the back ball, when there is one.
  int TickBackBall();
  // A new stage caption requested into category 12; 1, or 0 when it cannot be made.
  int RequestCaption();

  // Builds property pszProp at the six values into category 9 and remembers it in nSlot (-1:
  // not remembered). A missing property or a failed request writes pszFailure and the script
  // goes on: 1 either way, the slot then empty.
  int BuildEnemy(const char* pszProp, const float* pfPos, int nSlot, const char* pszFailure);
  // The remembered enemy of nSlot is cleared and pszProp built where it was, remembered in the
  // same slot. An enemy no longer there counts as replaced: nothing is built, 1.
  int ReplaceEnemy(int nSlot, const char* pszProp, const char* pszFailure);
  // The remembered enemy while it is alive in category 9, else null.
  CGComponent* GetRemembered(int nSlot);
  // The remembered enemy's frame count is above nFrames; an absent enemy counts as met.
  int IsRememberedOlderThan(int nSlot, int nFrames);

  // The closing steps. The ship stops and starts its clear turn (nothing without a ship).
  int StartJikiExit();
  // 1 when the ship has flown past VIEW_WIDTH + 100, or when there is no ship.
  int IsJikiGone();
  // The clear bonus into the player status and the result screen fading in.
  int ShowStageResult();
  // 1 once the result screen has faded in.
  int IsResultShown();
  // 1 when button 0 was pressed this frame; it plays "CursorDecide".
  int IsDecidePressed();
  int SetNextStage(int nStageCode);

  int GetBGMIndex() const { return m_nBGMIndex; }
  int GetBossBGMIndex() const { return m_nBossBGMIndex; }
  CGEneDispatcher* GetDispatcher() { return &m_Dispatcher; }
  // Null outside the chip maps.
  CGChipMap* GetChipMap(int n);

 protected:
  int m_nBGMIndex;
  int m_nBossBGMIndex;
  CGEneDispatcher m_Dispatcher;
  CGChipMap m_aChipMaps[CHIP_MAP_COUNT];
  CGCmpBackBall* m_pBackBall;
  CGEnemyHandle m_aRemembered[REMEMBER_COUNT];
};
