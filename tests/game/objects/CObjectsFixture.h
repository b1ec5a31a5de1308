#pragma once
// The game's enemy, items and effects on the recording device: the game's own common lists read
// by the real readers and their indexes filled as the common stage fills them, the objects' test
// properties in the manager, sounds recorded by name, and a stage that runs a frame in the common
// stage's order (move, the hit passes of shots and bombs, evaluation, the sweep).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../CGameScreenFixture.h"
#include "framework/components/CGCmpScript.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"
#include "platform/testing.h"

class CDGControl;
class CGCmpEnemyCommon;

// Stands where the player's ship stands, at a place the test chooses; does nothing itself.
class CShipStandIn : public CGCmpScript {
 public:
  int Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) override { return 1; }
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) override { return 1; }
  int DrawQueue() override { return 1; }
};

// The live components of the stage's category n that are of class T.
template <class T>
std::vector<T*> LiveOf(const CGStage& stage, int n) {
  std::vector<T*> found;
  for (CGComponent* p = stage.GetMoveCategory(n)->GetHead(); p; p = p->GetNextInCategory()) {
    T* pT = dynamic_cast<T*>(p);
    if (pT && pT->IsExist() == 1) found.push_back(pT);
  }
  return found;
}

class CObjectStage : public CGStage {
 public:
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  // The game's enemy wherever the framework builds its own, as the common stage does.
  CGCmpEnemy* NewEnemy() override;

  // One frame: move, hit checks of the player's shots (6) against enemies and of the bombs (8)
  // against enemies and enemy shots, evaluation, counting, the draw queue and the sweep. Between
  // the two passes, where the ship is hit, m_onShipPass runs when set.
  int Frame();
  // An enemy of the property at (x, y), with the item property by name (null: none), requested
  // into the enemies' category.
  CGCmpEnemyCommon* Enemy(const char* pszProp, float fX, float fY, const char* pszItem = nullptr);
  // A component of a script property at (x, y), requested into the category.
  CGCmpScript* Fire(const char* pszProp, int nCategory, float fX, float fY);
  CShipStandIn* Ship(float fX, float fY);

  int Count(int n) const { return GetMoveCategory(n) ? GetMoveCategory(n)->GetCount() : -1; }
  template <class T>
  std::vector<T*> Of(int n) const;

  std::function<void(CObjectStage*)> m_onShipPass;
};

template <class T>
std::vector<T*> CObjectStage::Of(int n) const {
  return LiveOf<T>(*this, n);
}

class CObjectsFixture : public CGameScreenFixture {
 protected:
  CObjectsFixture() : CGameScreenFixture("ObjectsTest", "objects") {}
  void SetUp() override;
  void TearDown() override;
  void PrepareDevices() override;
  void ReleaseDevices() override;

  // The test's stage emptied of every component. Tests use this one stage: the release of a
  // stage releases the screen's graphics and sounds with it.
  CObjectStage& Fresh();
  // The sound effects started since the last look, by name ("?" for another).
  std::vector<std::string> PlayedSounds();
  // The recorded draws since the last look.
  std::vector<D3D9Testing::CRecordedDraw> Draws();
  // The error lines written since the last look.
  std::string TakeErrorLog();

  // Cleared by a fixture whose test makes its own screen: the lists, the properties and the test
  // stage are then left to it.
  bool m_bOwnStage = true;
  // Cleared by a fixture that draws on the real headless device and reads back what it presented.
  bool m_bRecording = true;
  CDSoundRecorder m_sound;
  size_t m_nSoundMark = 0;
  size_t m_nErrorMark = 0;
  CDGControl* m_pDG = nullptr;
  CObjectStage* m_pStage = nullptr;
};

// One error-log line as the log writes it.
inline std::string ErrorLine(const std::string& text) { return "[error] " + text; }
