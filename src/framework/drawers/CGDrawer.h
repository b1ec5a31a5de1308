#pragma once
// The part of a component that draws it. A drawer keeps the layers it was configured for; only
// the first one is drawn on.

#include "foundation/CGObject.h"
#include "foundation/DArray.h"
#include "platform/win32/Types.h"

class CGComponent;

class CGDrawer : public CGObject {
 public:
  CGDrawer();
  CGDrawer(const CGDrawer&) = delete;
  CGDrawer& operator=(const CGDrawer&) = delete;
  ~CGDrawer() override;

  virtual int SetComponent(CGComponent* pComponent);
  virtual int Draw(DWORD dwElapsed, float fTimeScale, int nLayer) = 0;
  // The layer's position in the list, or -1 when the list cannot grow.
  virtual int AddLayer(int nLayer);
  // The layer at i, -1 outside the list.
  virtual int GetLayer(int i) const;
  virtual int GetLayerCount() const;

  CGComponent* GetComponent() const { return m_pComponent; }

 protected:
  // 1 when the drawer has layers and nLayer is not the first of them; a drawer without layers
  // draws on every layer it is called for.
  int IsOffLayer(int nLayer) const;

  CGComponent* m_pComponent;
  DArray<int> m_aLayers;
};
