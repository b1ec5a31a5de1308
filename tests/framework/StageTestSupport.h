#pragma once
// A stage without a screen, a probe component that records what the stage asks of it, and a
// fixture with both logs in a private folder.

#include <functional>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "framework/core/CGComponent.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"

// The stage's categories and layers without a graphics object: what Initialize adds.
class CTestStage : public CGStage {
 public:
  CTestStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
  }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
  // The number of components linked into category n.
  int Count(int n) const { return GetMoveCategory(n) ? GetMoveCategory(n)->GetCount() : -1; }
  using CGStage::m_nNextStage;
};

using CallLog = std::vector<std::string>;

// A plain component that notes its moves, queues itself on its layers and can be told to fail
// or to act from inside its own Move.
class CProbe : public CGComponent {
 public:
  CProbe(const char* pszName, CallLog* pLog) : m_strName(pszName), m_pLog(pLog) {}
  ~CProbe() override {
    if (m_pDeleted) m_pDeleted->push_back(m_strName);
  }

  int Move(DWORD dwElapsed, float fTimeScale) override {
    if (m_pLog) m_pLog->push_back(m_strName);
    if (m_onMove && !m_onMove(this)) return 0;
    if (m_nMoveResult == 0) return 0;
    return CGComponent::Move(dwElapsed, fTimeScale);
  }
  int Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int nLayer) override {
    if (m_pLog) m_pLog->push_back(m_strName + "@" + std::to_string(nLayer));
    return 1;
  }
  int DrawQueue() override {
    for (int nLayer : m_Layers)
      if (!GetStage() || !GetStage()->RegistDrawQueue(nLayer, this)) return 0;
    return 1;
  }
  int EvaluateMoveResult() override {
    if (m_pLog && m_bNoteEvaluate) m_pLog->push_back("eval:" + m_strName);
    return 1;
  }
  void SetSortKey(float fKey) { m_fSortKey = fKey; }

  std::string m_strName;
  CallLog* m_pLog;
  CallLog* m_pDeleted = nullptr;
  std::function<int(CProbe*)> m_onMove;
  int m_nMoveResult = 1;
  bool m_bNoteEvaluate = false;
  std::vector<int> m_Layers;
};

class CStageTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    ASSERT_EQ(m_debug.SetFileName(m_folder.Path("debug.log").c_str()), 1);
    m_debug.SetLevel(1);
    SetDebugLogFile(&m_debug);
  }
  void TearDown() override {
    CGPropManager::DeleteInstance();
    CErrorLogTest::TearDown();
  }
  std::string DebugLog() const { return CTestFolder::Read(m_folder.Path("debug.log")); }

  // The motion fixture's properties in the manager, as a stage reads them.
  static int ReadMotionProps() {
    CGPropManager::GetInstance()->Initialize();
    CGPropReader reader;
    if (!reader.Initialize()) return 0;
    if (!reader.ReadFile((std::string(VORLET_FIXTURES_DIR) + "/framework/MotionProp.cfg").c_str())) return 0;
    return reader.Exec();
  }
  // A script property registered in code, with one time-chart mover whose chart the caller fills;
  // the property's index. Run the manager's NameResolve after the last one.
  static int AddChartProp(const char* pszName, CGMTCData** ppChart) {
    CGPropManager* pManager = CGPropManager::GetInstance();
    const int nProp = pManager->AddProp(pszName);
    pManager->GetPropByIndex(nProp)->SetType(CGProp::SCRIPT);
    const std::string strChart = std::string(pszName) + "Chart";
    *ppChart = pManager->GetMTCDataByIndex(pManager->AddMTCData(strChart.c_str()));
    const int nDesc = pManager->AddMoverDesc(strChart.c_str());
    pManager->GetMoverDescByIndex(nDesc)->ConfigureTimeChart(strChart.c_str());
    pManager->AddMoverDesc(nProp, strChart.c_str());
    return nProp;
  }

  CGLogFile m_debug;
};
