#pragma once
// Parameter getters answer null (a string without text for names) for an index the record does
// not hold, so that a caller fails instead of reading past the list.

#include "foundation/CGRandomBool.h"
#include "foundation/CGRandomFloat.h"
#include "foundation/CGRandomInt.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"
#include "foundation/CGStringList.h"
#include "foundation/DPtrArray.h"
#include "framework/core/CGCell.h"

class CGSoundNameLookup;

enum CGComSetKind {
  COMSET_EMPTY = -1,
  COMSET_SETEXIST = 0,
  COMSET_STOPMOVE = 1,
  COMSET_SETPOS = 2,
  COMSET_SETALPHA = 3,
  COMSET_ADDPOS = 4,
  COMSET_ADDALPHA = 5,
  COMSET_SETVEL = 6,
  COMSET_ADDVEL = 7,
  COMSET_ADDALPHAVEL = 8,
  COMSET_SETACC = 9,
  COMSET_SETALPHAACC = 10,
  COMSET_ADDACC = 11,
  COMSET_ADDALPHAACC = 12,
  COMSET_SPECIFYNEXTFRAME = 13,
  COMSET_SETCOORDTYPE = 14,
  COMSET_REPLICATORENEMY = 15,
  COMSET_REPLICATORENESHOT = 16,
  COMSET_POSTO = 17,
  COMSET_POSTOBYACC = 18,
  COMSET_VELTO = 19,
  COMSET_SETHITAREA = 20,
  COMSET_SETHITAREAMODEL = 21,
  COMSET_ENABLEDAMAGING = 22,
  COMSET_ENABLEATTACKING = 23,
  COMSET_SETSHIELD = 24,
  COMSET_SETPOWER = 25,
  COMSET_PLAYWAV = 26,
  COMSET_DAMAGE = 27,
  COMSET_IMAGINATIONFLOW = 28,
};

// Layout of a replicator record (kinds 15 and 16).
enum {
  REPLICATOR_INT_REPEAT = 0,
  REPLICATOR_INT_INTERVAL = 1,
  REPLICATOR_INT_UNITS = 2,
  REPLICATOR_INT_TARGETMODE = 3,
  REPLICATOR_INT_PROPCODE = 4,
  REPLICATOR_INT_WAVINDEX = 5,
  REPLICATOR_NAME_PROP = 0,
  REPLICATOR_NAME_WAV = 1,
  REPLICATOR_FLAG_SLAVE = 0,
  REPLICATOR_FLAG_SLAVERELATIVE = 1,
  // Base values, the step after each firing, the step between the units of one firing.
  REPLICATOR_FLOAT_GROUP = 21,
  REPLICATOR_FLOAT_COUNT = 63,
};

// One command for a component: a kind and four lists of parameters, each parameter a
// random-valued one that draws anew on every evaluation.
class CGComSet : public CGCell {
 public:
  CGComSet();
  ~CGComSet() override;

  int Initialize();
  int Release();
  int CopyMembers(const CGComSet& other);

  int GetKind() const { return m_nKind; }
  int SetKind(int nKind);
  int GetSoundFlag() const { return m_bSound; }
  int SetSoundFlag(int bSound);

  int AddIntParam(const CGRandomInt& param);
  int AddIntParam(int nValue);
  int AddFloatParam(const CGRandomFloat& param);
  int AddFloatParam(float fValue);
  int AddBoolParam(const CGRandomBool& param);
  int AddBoolParam(int bValue);
  int AddName(const char* pszName);

  const CGRandomInt* GetIntParam(int i) const;
  const CGRandomFloat* GetFloatParam(int i) const;
  const CGRandomBool* GetBoolParam(int i) const;
  CGString GetNameParam(int i) const;
  int GetIntParamCount() const { return m_aIntParams.GetCount(); }
  int GetFloatParamCount() const { return m_aFloatParams.GetCount(); }
  int GetBoolParamCount() const { return m_aBoolParams.GetCount(); }
  int GetNameCount() const { return m_Names.GetCount(); }

  int SetIntParam(int i, const CGRandomInt& param);
  int SetIntParam(int i, int nValue);

  // Replicator property and sound names, PlayWav sound names. pSounds answers the sound
  // indexes; null stands for a sound manager that does not exist yet. 0 only for a record that
  // lacks the parameters of its kind.
  int NameResolve(CGStringHash<int>& propNames, CGSoundNameLookup* pSounds);

 private:
  int NameResolve_Replicator(CGStringHash<int>& propNames, CGSoundNameLookup* pSounds);
  int NameResolve_PlayWav(CGSoundNameLookup* pSounds);
  const char* GetNameText(int i) const;

  int m_nKind;
  int m_bSound;
  DPtrArray<CGRandomInt> m_aIntParams;
  DPtrArray<CGRandomFloat> m_aFloatParams;
  DPtrArray<CGRandomBool> m_aBoolParams;
  CGStringList m_Names;
};

// A new record of the kind with its default parameters; null for kinds 21 and 28, for any kind
// outside -1..27 and when memory runs out.
CGComSet* CreateComSet(int nKind);

CGComSet* CreateComSet_SetExist(const CGRandomBool& exist);
CGComSet* CreateComSet_StopMove();
CGComSet* CreateComSet_SetPos(int nAxis, const CGRandomFloat& value);
CGComSet* CreateComSet_SetAlpha(const CGRandomFloat& value);
CGComSet* CreateComSet_AddPos(int nAxis, const CGRandomFloat& delta);
CGComSet* CreateComSet_AddAlpha(const CGRandomFloat& delta);
CGComSet* CreateComSet_SetVel(int nAxis, const CGRandomFloat& value);
CGComSet* CreateComSet_AddVel(int nAxis, const CGRandomFloat& delta);
CGComSet* CreateComSet_AddAlphaVel(const CGRandomFloat& delta);
CGComSet* CreateComSet_SetAcc(int nAxis, const CGRandomFloat& value);
CGComSet* CreateComSet_SetAlphaAcc(const CGRandomFloat& value);
CGComSet* CreateComSet_AddAcc(int nAxis, const CGRandomFloat& delta);
CGComSet* CreateComSet_AddAlphaAcc(const CGRandomFloat& delta);
CGComSet* CreateComSet_SpecifyNextFrame(int nFrame);
CGComSet* CreateComSet_SetCoordType(int nType);
// pszPropName null gives "UnDefined", pszWavName null the empty name; pfValues holds 63 floats.
CGComSet* CreateComSet_ReplicatorEnemy(int nRepeat, int nInterval, int nUnits, int nTargetMode, int nPropCode,
                                       const char* pszPropName, const float* pfValues, int bSlave,
                                       int bSlaveRelative, const char* pszWavName, int nWavIndex);
CGComSet* CreateComSet_ReplicatorEneShot(int nRepeat, int nInterval, int nUnits, int nTargetMode, int nPropCode,
                                         const char* pszPropName, const float* pfValues, int bSlave,
                                         int bSlaveRelative, const char* pszWavName, int nWavIndex);
CGComSet* CreateComSet_PosTo(int nAxis, const CGRandomFloat& target, const CGRandomFloat& step);
CGComSet* CreateComSet_PosToByAcc(int nAxis, const CGRandomFloat& target, const CGRandomFloat& acc,
                                  const CGRandomBool& stopOnArrival);
CGComSet* CreateComSet_VelTo(int nAxis, const CGRandomFloat& target, const CGRandomFloat& step);
// pBox holds x1, y1, z1, x2, y2, z2.
CGComSet* CreateComSet_SetHitArea(const CGRandomFloat* pBox);
CGComSet* CreateComSet_EnableDamaging(const CGRandomBool& value);
CGComSet* CreateComSet_EnableAttacking(const CGRandomBool& value);
CGComSet* CreateComSet_SetShield(const CGRandomInt& shield);
CGComSet* CreateComSet_SetPower(const CGRandomInt& power);
CGComSet* CreateComSet_PlayWav(const char* pszWavName, int nWavIndex);
CGComSet* CreateComSet_Damage(int nAmount);
CGComSet* CreateComSet_ImaginationFlow(int nAmount);
