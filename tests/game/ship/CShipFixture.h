#pragma once
// The player's ship in a small stage of its own on the game's screen: the common lists read from
// the game's folder by the real readers and their indexes filled as the common stage fills them,
// the input device with button 0 on 'Z', 1 on 'X' and 2 on 'C', sounds on a recording device,
// and frames run in a play stage's order (move, evaluate, queue, draw, sweep).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../CGameScreenFixture.h"
#include "framework/core/CGComponent.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"
#include "platform/testing.h"

class CGCmpJikiKorune;

// A play field with the sixteen categories and thirty layers, nothing of its own.
class CShipStage : public CGStage {
 public:
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  int Count(int n) const { return GetMoveCategory(n) ? GetMoveCategory(n)->GetCount() : -1; }
  // The live components of category n that are of class T, in category order.
  template <class T>
  std::vector<T*> Live(int n) const {
    std::vector<T*> found;
    if (!GetMoveCategory(n)) return found;
    for (CGComponent* p = GetMoveCategory(n)->GetHead(); p; p = p->GetNextInCategory())
      if (T* pT = dynamic_cast<T*>(p); pT && p->IsExist() == 1) found.push_back(pT);
    return found;
  }
};

class CShipFixture : public CGameScreenFixture {
 protected:
  explicit CShipFixture(bool bRecording = true)
      : CGameScreenFixture(bRecording ? "ShipTest" : "ShipPixelTest", "ship"), m_bRecording(bRecording) {}
  void SetUp() override;
  void TearDown() override;
  void PrepareDevices() override;
  void ReleaseDevices() override;

  // A ship in the normal state at (x, y), rolled to rest, requested into the ship's category;
  // its invincibility still runs from 180.
  CGCmpJikiKorune* NewShip(float fX = -120.0f, float fY = 0.0f);
  // One frame: the keys held (all others up), then the stage's move, evaluation, queue, draw and
  // sweep.
  void Frame(const std::vector<BYTE>& keys = {});
  // The keys held for this frame's input, and the input device's update, without a frame.
  static void Input(const std::vector<BYTE>& keys);
  // The sound effects started since the last look, by name.
  std::vector<std::string> PlayedSounds();
  std::string DebugLog() const;

  bool m_bRecording;
  CDSoundRecorder m_sound;
  size_t m_nSoundMark = 0;
  CGLogFile m_debug;
  CDGControl* m_pDG = nullptr;
  std::unique_ptr<CShipStage> m_pStage;
};
