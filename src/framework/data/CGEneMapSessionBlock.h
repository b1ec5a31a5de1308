#pragma once

#include "foundation/CGObject.h"
#include "framework/data/CGEneMapSession.h"

// A session placed on the stage's frames: the stage frame at which it begins and its own copy
// of the session.
class CGEneMapSessionBlock : public CGObject {
 public:
  CGEneMapSessionBlock();
  CGEneMapSessionBlock(const CGEneMapSessionBlock&) = delete;
  CGEneMapSessionBlock& operator=(const CGEneMapSessionBlock&) = delete;
  ~CGEneMapSessionBlock() override;

  // Start -1 and an empty session.
  int Initialize();
  // Start and the whole session; 0 when the session cannot be copied.
  int CopyMembers(const CGEneMapSessionBlock& source);

  int GetStartFrame() const { return m_nStartFrame; }
  void SetStartFrame(int nFrame) { m_nStartFrame = nFrame; }
  CGEneMapSession* GetSession() { return &m_Session; }
  const CGEneMapSession* GetSession() const { return &m_Session; }

 private:
  int m_nStartFrame;
  CGEneMapSession m_Session;
};
