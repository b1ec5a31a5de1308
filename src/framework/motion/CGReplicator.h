/*
 * Splits a spawner into timing and settings, held here, and the choice of what is built, left to
 * derived classes. A derived ExecReplication passes its own sheet and build function to Replicate,
 * which does the common work. IsFireFrame, IsAiming and DpPlayWav are virtual and are called from
 * inside Replicate, so overriding one changes every firing that goes through it.
 */
#pragma once
// A spawner a component owns: in its firing frames it builds units through the stage from a
// template coordinate that steps between the units of one firing and between firings.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "framework/core/CGCoordinate.h"
#include "platform/win32/Types.h"

class CGComponent;
class CGReplicatorSheet;
class CGStage;

class CGReplicator : public CGObject {
 public:
  CGReplicator();
  CGReplicator(const CGReplicator&) = delete;
  CGReplicator& operator=(const CGReplicator&) = delete;
  ~CGReplicator() override;

  // Called by Initialize before the coordinates are set up, so an override that returns 0 stops
  // the initialization.
  virtual int Release();
  virtual int Initialize();
  virtual int SetCounts(int nRepeat, int nInterval, int nUnits);
  virtual int SetTargetMode(int nMode);
  virtual int SetPropCode(int nCode);
  virtual int SetPropName(const char* pszName);
  virtual int SetWavIndex(int nIndex);
  virtual int SetWavName(const char* pszName);
  virtual int SetMoveCategory(int nCategory);
  virtual int SetBasePos(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetBaseVel(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetBaseAcc(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetBaseAlpha(float fValue);
  virtual int SetBaseAlphaVel(float fValue);
  virtual int SetBaseAlphaAcc(float fValue);
  virtual int SetFireStepPos(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetFireStepVel(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetFireStepAcc(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetFireStepAlpha(float fValue);
  virtual int SetFireStepAlphaVel(float fValue);
  virtual int SetFireStepAlphaAcc(float fValue);
  virtual int SetUnitStepPos(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetUnitStepVel(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetUnitStepAcc(float fX, float fY, float fZ, float fRx, float fRy, float fRz);
  virtual int SetUnitStepAlpha(float fValue);
  virtual int SetUnitStepAlphaVel(float fValue);
  virtual int SetUnitStepAlphaAcc(float fValue);
  virtual int SetSlave(int bSlave);
  virtual int SetSlaveRelative(int bRelative);
  virtual int CountFrame();
  virtual int IsFinished();
  virtual int IsFireFrame();
  virtual int IsAiming(CGStage* pStage);
  // The entry point for one step. Implementations that use Replicate may call it on any frame,
  // since it tests for the firing frame itself.
  virtual int ExecReplication(CGStage* pStage, CGComponent* pOwner, int nOwnerCategory, DWORD dwElapsed,
                              float fTimeScale, int bForce) = 0;
  virtual int DpPlayWav();

  int GetCounter() const { return m_nCounter; }
  int GetRepeat() const { return m_nRepeat; }
  int GetInterval() const { return m_nInterval; }
  int GetUnits() const { return m_nUnits; }
  int GetPropCode() const { return m_nPropCode; }
  const CGString& GetPropName() const { return m_strPropName; }
  int GetMoveCategory() const { return m_nMoveCategory; }
  int GetWavIndex() const { return m_nWavIndex; }
  const CGString& GetWavName() const { return m_strWavName; }
  int GetSlave() const { return m_bSlave; }
  int GetSlaveRelative() const { return m_bSlaveRelative; }
  int GetTargetMode() const { return m_nTargetMode; }
  const CGCoordinate* GetBase() const { return &m_Base; }
  const CGCoordinate* GetFireStep() const { return &m_FireStep; }
  const CGCoordinate* GetUnitStep() const { return &m_UnitStep; }

 protected:
  // Builds one unit of the sheet; null when it cannot be built.
  using BuildUnit = CGComponent* (*)(CGStage* pStage, CGReplicatorSheet* pSheet, int bByName);

  // The firing both kinds share; pszNoPropLine is the line for a replicator without a property.
  int Replicate(CGReplicatorSheet* pSheet, BuildUnit pfnBuild, const char* pszNoPropLine, CGStage* pStage,
                CGComponent* pOwner, int nOwnerCategory, DWORD dwElapsed, int bForce);

  // Frames counted since the last Release; firings fall on multiples of the interval, starting
  // with 0.
  int m_nCounter;
  // Number of firings. It sets the end of the run together with the interval, and a value above 1
  // turns on the step between firings.
  int m_nRepeat;
  // Counted frames from one firing to the next; 0 makes every frame a firing frame.
  int m_nInterval;
  // Units built in one firing; the unit step is applied only when this is above 1.
  int m_nUnits;
  // -1 selects the property by m_strPropName, which must then not be empty. With another value the
  // name is not consulted.
  int m_nPropCode;
  CGString m_strPropName;
  int m_nMoveCategory;
  // -1 means the name is still to be looked up, -2 means no sound, and other values go to the wave
  // manager as they are.
  int m_nWavIndex;
  CGString m_strWavName;
  // Template for the next firing. It is live state rather than a fixed setting, since aiming mode
  // 1 and the firing step write to it.
  CGCoordinate m_Base;
  // Added to m_Base after a completed firing.
  CGCoordinate m_FireStep;
  // Added to the sheet's coordinate between the units of one firing, leaving m_Base alone.
  CGCoordinate m_UnitStep;
  // Compared with exactly 1; other values send the unit to the stage as a free component.
  int m_bSlave;
  // Has an effect only when m_bSlave is 1; it is also passed to the owner's AddSlave.
  int m_bSlaveRelative;
  // 0 for no aiming, 1 to aim once at the first frame, 2 to aim at each firing.
  int m_nTargetMode;
};
