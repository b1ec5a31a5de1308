#pragma once

#include "foundation/CGObject.h"
#include "foundation/CGString.h"
#include "foundation/DArray.h"

class CGGraphicsNameLookup;

// How a component is drawn: a 3D object pattern (a Solid) or a sprite animation (a Sprite), with
// its scale, draw layers, pattern animation and, for a Solid, forced coordinates.
class CGDrawerDesc : public CGObject {
 public:
  enum {
    SOLID = 0,
    SPRITE = 1,
  };
  enum { AXIS_COUNT = 6 };

  CGDrawerDesc();
  CGDrawerDesc(const CGDrawerDesc&) = delete;
  ~CGDrawerDesc() override;

  virtual int ResetMembers();
  virtual int CopyMembers(const CGDrawerDesc& source);
  virtual int Release();
  virtual int Clear();
  virtual int Initialize();
  virtual int SetType(int nType);
  virtual int GetType() const;
  virtual int SetPatternName(const CGString& strName);
  // Null means the empty name.
  virtual int SetPatternName(const char* pszName);
  virtual const CGString& GetPatternName() const;
  virtual int SetPatternCode(int nCode);
  virtual int GetPatternCode() const;
  virtual int SetScale(float fX, float fY, float fZ, float fAll);
  virtual float GetScale(int i) const;
  virtual int AddLayer(int nLayer);
  virtual int GetLayer(int i) const;
  virtual int GetLayerCount() const;
  virtual int SetFrames(int nFrames);
  virtual int GetFrames() const;
  virtual int SetPatternCount(int nCount);
  virtual int GetPatternCount() const;
  virtual int SetPatternInterval(int nInterval);
  virtual int GetPatternInterval() const;
  // 1 with the first forced axis in *pnAxis, else 0 with axis 6.
  virtual int FindForceCoord(int* pnAxis) const;
  virtual int SetForceCoord(int nAxis, int bForce);
  virtual int GetForceCoord(int nAxis) const;
  virtual const int* GetForceCoordArray() const;
  virtual int SetForceCoordValue(int nAxis, float fValue);
  virtual float GetForceCoordValue(int nAxis) const;
  virtual const float* GetForceCoordValueArray() const;
  // The pattern code from the 3D object or sprite registry; null registries hold nothing.
  virtual int NameResolve(CGGraphicsNameLookup* pGraphics);
  virtual int Configure3DObject(const CGString& strPattern, float fScaleX, float fScaleY, float fScaleZ,
                                float fScale, int nPatternCount, int nPatternInterval, int nLayer,
                                const int* pbForce, const float* pfForceValues);
  virtual int Configure2DAnim(const CGString& strPattern, float fScaleX, float fScaleY, int nLayer, int nFrames,
                              int nPatternCount, int nPatternInterval);
  virtual CGDrawerDesc& operator=(const CGDrawerDesc& source);

  const CGString& GetName() const { return m_strName; }
  int SetName(const CGString& strName);

 private:
  CGString m_strName;
  int m_nType;
  CGString m_strPatternName;
  int m_nPatternCode;
  float m_fScale[4];
  DArray<int> m_aLayers;
  int m_nFrames;
  int m_nPatternCount;
  int m_nPatternInterval;
  int m_bForceCoord[AXIS_COUNT];
  float m_fForceCoordValue[AXIS_COUNT];
};
