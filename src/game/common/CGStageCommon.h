#pragma once
// The base of every screen of the game. It reads the resources all screens share, sets up the
// common components (motion blur, camera, score board, status panel, screen mask), runs the frame
// in a fixed order around the screen's event script, owns the player's ship and makes a new one
// after each loss, runs the game's hit passes with the blade and the laser, and drives pause,
// continue and give-up through the screen mask.

#include "framework/stage/CGStage.h"

class CGCmpBlackMask;
class CGCmpJikiKorune;
class CGCmpMotionBlur;

class CGStageCommon : public CGStage {
 public:
  CGStageCommon();
  ~CGStageCommon() override;

  int Move(DWORD dwElapsed) override;
  // n = 0: the own player ship, which may be null; other n as the base.
  CGComponent* GetJiki(int n) override;
  int Initialize() override;
  int Release() override;
  // A new, initialised enemy of the game; null when it cannot be made.
  CGCmpEnemy* NewEnemy() override;

  virtual int ResetMembers();
  virtual int AppearJiki();
  virtual int RemoveJiki();
  virtual int SetNoMiss(int bFlag);
  virtual int IsNoMiss();
  virtual int AddItemCount();
  virtual int SetItemCount(int n);
  virtual int GetItemCount();
  virtual int StartMotionBlur(int nStrength);
  virtual int StopMotionBlur();
  virtual int SetMotionBlur(int nTarget, int nStep, int bStopAtZero);
  virtual int HitCheck();
  virtual int HitCheckBlade();
  virtual int HitCheckLaser();
  virtual int OnJikiLost();
  // The screen's event script for one event step; 0 fails the frame.
  virtual int ExecEvent(int nStep) = 0;

  int SetConversationEvent(int bFlag);
  int GetConversationEvent() const { return m_bConversationEvent; }
  // Each reads the file as a graphics list and then as an audio list, and keeps the indexes of
  // the common names it holds (CGCommonResource).
  int ReadCommonResource(const char* pszFileName);
  int ReadJikiResource(const char* pszFileName);
  int FirstRequest();

  CGCmpJikiKorune* GetOwnJiki() const { return m_pJiki; }
  CGCmpMotionBlur* GetMotionBlur() const { return m_pMotionBlur; }
  CGCmpBlackMask* GetMask() const { return m_pMask; }

 protected:
  CGCmpJikiKorune* m_pJiki;
  CGCmpMotionBlur* m_pMotionBlur;
  CGCmpBlackMask* m_pMask;
  int m_nItemCount;
  int m_bNoMiss;
  int m_bConversationEvent;

 private:
  // The blade's and the laser's pass: the model at the ship against both grids.
  int HitCheckWeapon(const CGHitAreaModel* pModel, int nPower, const char* pszVsShots, const char* pszVsEnemies);
};
