#pragma once
// AddComSet and AddEventComSet leave a record they refuse with the caller, and the frame specs
// and the timed records always stay paired.

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/CGStringHash.h"
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"
#include "framework/data/CGMTCFrameSpec.h"

class CGComSet;
class CGSoundNameLookup;

// A move time chart: timed command records under frame specs, the records of the Initialize,
// Destruct and Damage events, the clip box outside which its component dies and the rotation
// order of its component's coordinate. The chart owns every record it holds.
class CGMTCData : public CGObject {
 public:
  CGMTCData();
  CGMTCData(const CGMTCData&) = delete;
  ~CGMTCData() override;

  int Release();
  int CopyMembers(const CGMTCData& source);
  CGMTCData& operator=(const CGMTCData& source);

  const CGString& GetName() const { return m_strName; }
  int SetName(const CGString& strName);

  int AddComSet(CGMTCFrameSpec spec, CGComSet* pComSet);
  int AddEventComSet(int nEventKind, CGComSet* pComSet);
  int GetEventComSetCount(int nEventKind) const;
  CGComSet* GetEventComSet(int nEventKind, int i) const;
  int GetComSetCount() const { return m_aComSets.GetCount(); }
  CGComSet* GetComSet(int i) const;
  int GetStartFrame(int i) const;
  int GetEndFrame(int i) const;
  int GetEndFrameSpec(int i) const;

  int SetClipAreaX(float fA, float fB);
  int SetClipAreaY(float fA, float fB);
  int SetClipAreaZ(float fA, float fB);
  // Minimum x, y, z, then maximum x, y, z.
  void GetClipArea(float* pfArea) const;
  int SetRotSequence(int nFirst, int nSecond, int nThird);
  // The three axis codes, first to last.
  const int* GetRotSequence() const { return m_nRotSequence; }

  int NameResolve(CGStringHash<int>& propNames, CGSoundNameLookup* pSounds);

  // "Initialize" 0, "Destruct" 1, "Damage" 2, anything else -1.
  static int GetMTCEventKind(const char* pszText);

 private:
  DArray<CGComSet*>* GetEventList(int nEventKind);
  const DArray<CGComSet*>* GetEventList(int nEventKind) const;
  const CGMTCFrameSpec* GetFrameSpec(int i, const char* pszNegative, const char* pszTooLarge) const;
  void ResetClipAndRotation();

  CGString m_strName;
  DPtrArray<CGMTCFrameSpec> m_aFrameSpecs;
  DArray<CGComSet*> m_aInitialize;
  DArray<CGComSet*> m_aDestruct;
  DArray<CGComSet*> m_aDamage;
  DArray<CGComSet*> m_aComSets;
  float m_fClipMin[3];
  float m_fClipMax[3];
  int m_nRotSequence[3];
};
