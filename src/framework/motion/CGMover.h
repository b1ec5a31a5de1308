#pragma once

#include "foundation/CGObject.h"
#include "platform/win32/Types.h"

class CGComponent;
class CGStage;

// What a component steps once per frame to change its state.
class CGMover : public CGObject {
 public:
  CGMover();
  CGMover(const CGMover&) = delete;
  CGMover& operator=(const CGMover&) = delete;
  ~CGMover() override;

  virtual int SetComponent(CGComponent* pComponent);
  virtual int Mover(DWORD dwElapsed, float fTimeScale) = 0;
  virtual CGStage* GetStage();

  CGComponent* GetComponent() const { return m_pComponent; }

 protected:
  CGComponent* m_pComponent;
};
