#pragma once
// The framework's own test stage: its property file, enemy map and time charts under
// fixtures/framework/TestStage, its 3D objects and sprite registered from the graphics fixtures,
// and a frame in the order of a play stage's: dispatch, move, hit checks through the grids,
// evaluation, counting. A game builds it by code (0: none) on the process's graphics object.

#include <functional>
#include <string>

#include "framework/data/CGPropManager.h"
#include "framework/motion/CGEneDispatcher.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGGame.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"

class CTestPlayStage : public CGStage {
 public:
  explicit CTestPlayStage(int nCode) : m_nCode(nCode) {}

  static std::string Fixture(const char* pszName) {
    return std::string(VORLET_FIXTURES_DIR) + "/framework/TestStage/" + pszName;
  }

  int Initialize() override {
    if (!CGStage::Initialize() || !RegisterPatterns()) return 0;
    if (!ReadPropData(Fixture("TestStageProp.cfg").c_str())) return 0;
    if (!m_Dispatcher.SetStage(this)) return 0;
    return m_Dispatcher.ReadData(Fixture("TestStageEneMap.cfg").c_str());
  }

  int Move(DWORD dwElapsed) override {
    const int bPaused = m_bPause;
    if (!m_Dispatcher.RequestEnemy(GetProgressFrame())) return 0;
    // The test's script for this frame, before anything moves.
    if (m_onFrame && !m_onFrame(this)) return 0;
    if (!MoveComponents(dwElapsed)) return 0;
    if (bPaused != 1) {
      if (!ClearHitGrids() || !RegistHitGrid(CATEGORY_ENEMY) || !RegistHitGrid(CATEGORY_ENESHOT)) return 0;
      if (!HitCheck(GetMoveCategory(CATEGORY_JIKISHOT), GetEnemyGrid())) return 0;
    }
    if (!EvaluateMoveResults()) return 0;
    if (m_bPause == 1) return 1;
    CountProgressFrame();
    CountEventFrame();
    return 1;
  }

  int Draw(DWORD dwElapsed) override {
    if (m_onDraw) m_onDraw(this);
    return CGStage::Draw(dwElapsed);
  }

  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }

  // Builds a component of the property by name at (x, y) and requests it into the category.
  CGComponent* Fire(const char* pszProp, int nCategory, float fX, float fY) {
    CGComponent* pComponent = BuildComponent(CGPropManager::GetInstance()->GetProp(pszProp), 1);
    if (!pComponent) return nullptr;
    pComponent->SetPos(fX, fY, 0.0f);
    if (!Request(nCategory, pComponent)) {
      delete pComponent;
      return nullptr;
    }
    return pComponent;
  }

  int Count(int n) const { return GetMoveCategory(n) ? GetMoveCategory(n)->GetCount() : -1; }
  void SetNextStage(int nCode) { m_nNextStage = nCode; }

  int m_nCode;
  CGEneDispatcher m_Dispatcher;
  std::function<int(CTestPlayStage*)> m_onFrame;
  std::function<void(CTestPlayStage*)> m_onDraw;

 private:
  static int RegisterPatterns() {
    CDGControl* pDG = CDGControl::GetInstance();
    const std::string strBall = std::string(VORLET_FIXTURES_DIR) + "/graphics/Resource/Common/Ball.x";
    for (const char* pszName : {"Drone", "Bullet", "Needle"}) {
      const int nObject = pDG->Add3DObject(pszName);
      if (nObject < 0 || pDG->AddMesh(nObject, strBall.c_str(), 8.0f) < 0) return 0;
    }
    const std::string strSheet = std::string(VORLET_FIXTURES_DIR) + "/graphics/Resource/Common/Sprites.png";
    const int nTexture = pDG->AddTextureForSprite("TestSheet", strSheet.c_str(), 0, TRUE);
    int nOrdinal = 0;
    const int nSprite = nTexture < 0 ? -1 : pDG->AddSprite("Flash", nTexture, &nOrdinal);
    return nSprite >= 0 && pDG->SetSpriteRect(nSprite, 0, 0, 32, 32) ? 1 : 0;
  }
};

// Builds test stages by code; the test sees each new stage before its first frame.
class CTestPlayGame : public CGGame {
 public:
  using CGGame::Initialize;
  int Initialize(HWND /*hWnd*/) override {
    m_pDGControl = CDGControl::GetInstance();
    m_pStage = PrepareNextStage(1);
    return m_pStage ? 1 : 0;
  }
  CGStage* PrepareNextStage(int nCode) override {
    if (nCode == 0) return nullptr;
    auto* pStage = new CTestPlayStage(nCode);
    if (!pStage->Initialize()) {
      delete pStage;
      return nullptr;
    }
    if (m_onStage) m_onStage(pStage);
    return pStage;
  }
  int CheckEscape() override { return 0; }
  int UpdateInput() override { return 1; }

  CTestPlayStage* GetPlayStage() const { return static_cast<CTestPlayStage*>(m_pStage); }

  std::function<void(CTestPlayStage*)> m_onStage;
};
