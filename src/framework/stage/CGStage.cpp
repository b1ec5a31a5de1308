/*
 * Runs one game stage: it owns the components sorted by move category, moves them, queues and
 * draws them by layer, tests them for hits, deletes the dead and builds new ones from prop data. A
 * builder returns a component its caller owns; Request links it into a category, and from then on
 * the sweep deletes it. In a frame, Move comes first, DrawQueue refills the layer queues and Draw
 * reads them. The existence state ties the passes together: 0 marks a component for deletion, and
 * a depth counter holds the sweep back while a pass still walks the lists.
 */
#include "framework/stage/CGStage.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "framework/components/CGCmpEneShot.h"
#include "framework/components/CGCmpEnemy.h"
#include "framework/components/CGCmpScript.h"
#include "framework/core/CGComponent.h"
#include "framework/core/CGComponentSheet.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGEneSheet.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"
#include "framework/drawers/CGDrawer.h"
#include "framework/motion/CGMovTimeChart.h"
#include "framework/motion/CGReplicatorSheet.h"
#include "framework/stage/CGFContCategory.h"
#include "graphics/CDGControl.h"
#include "media/CDShowControl.h"
#include "media/CGWaveManager.h"

namespace {

// Indexed by category number, so the order has to follow the category constants. An entry added to
// the enum without a name here would leave a null pointer at the end of the table.
const char* const s_apszCategoryNames[CGStage::MOVE_CATEGORY_COUNT] = {
    "背景",     "自機", "オプション装備", "アイテム", "カメラ", "背景グラフィック", "自機弾", "サブショット", "ボム",
    "敵",       "敵弾", "爆発",           "エフェクトオブジェクト", "エフェクトオブジェクト（２）", "地形マップ",
    "フレーム制御",
};

// Per layer: Z clear, unlit, no Z, no cull. Layer 29's Z clear depends on GDI text.
struct SLayerSettings {
  bool bClearZ;
  bool bUnlit;
  bool bNoZ;
  bool bNoCull;
};

// The position in the table is the layer number, three layers to a line. Layer 16, for example, is
// the second entry of the sixth line: no Z clear, lit, no Z buffer, no culling. Inserting an entry
// shifts the settings of the layers after it.
const SLayerSettings s_aLayers[CGStage::DRAW_LAYER_COUNT] = {
    {true, false, false, false},  {false, false, false, false}, {false, false, true, false},
    {true, false, false, false},  {false, true, false, false},  {true, false, false, false},
    {true, false, false, false},  {true, false, false, false},  {false, false, false, false},
    {false, true, true, false},   {false, true, true, false},   {false, true, true, false},
    {false, true, true, false},   {true, false, false, false},  {false, true, false, false},
    {false, true, true, false},   {false, false, true, true},   {false, true, false, false},
    {false, true, true, true},    {false, true, true, true},    {false, true, true, false},
    {false, true, true, false},   {false, true, true, false},   {false, true, true, false},
    {false, false, false, false}, {false, true, true, false},   {false, true, true, false},
    {false, true, true, false},   {false, true, true, false},   {false, false, true, false},
};

// Guards the settings table, whose size is fixed. The number of queues is a separate value that is
// 0 until Initialize has run, so queue access checks GetDrawLayerCount instead.
bool IsLayer(int nLayer) { return nLayer >= 0 && nLayer < CGStage::DRAW_LAYER_COUNT; }

// Counts a pass over the components while it runs.
class CPass {
 public:
  // Tied to scope so that the many early returns inside a pass still lower the count. Passes nest:
  // a forced Request made from within MoveComponents raises the depth from 1 to 2, and the sweep
  // stays blocked until both have ended.
  explicit CPass(int& nDepth) : m_nDepth(nDepth) { ++m_nDepth; }
  ~CPass() { --m_nDepth; }
  // A copy would lower the count a second time when destroyed, without having raised it.
  CPass(const CPass&) = delete;
  CPass& operator=(const CPass&) = delete;

 private:
  int& m_nDepth;
};

}  // namespace

// The pass depth is set here because ResetMembers leaves it alone.
CGStage::CGStage() : m_aCategories(10), m_nPassDepth(0) { ResetMembers(); }

CGStage::~CGStage() {
  CGStage::Release();
  DeleteContainers();
  // The grids unregister themselves as they are destroyed.
}

// Puts the members into the state before Initialize. The value -1 means "none" for both the next
// stage and the debug font. Components are not deleted here, just the containers, so this suits a
// stage that holds none.
void CGStage::ResetMembers() {
  m_bProgressCounting = 1;
  m_nProgressFrame = 0;
  m_bSkipDraw = 0;
  m_nEventStep = 0;
  m_nEventFrame = 0;
  m_MapData.Initialize();
  m_ParaWorld.Initialize();
  DeleteContainers();
  m_bPause = 0;
  m_fTimeScale = 1.0f;
  m_bForceDraw = 1;
  m_nNextStage = -1;
  m_nDebugFont = -1;
  m_bDebugInfo = 0;
  m_EnemyGrid.Release();
  m_EneShotGrid.Release();
}

// Clearing alone would keep the outer vector's memory, hence the shrink. Both containers must be
// empty before Initialize, because the Add methods append and an index equals its category or
// layer number only when counting starts at 0.
void CGStage::DeleteContainers() {
  m_aCategories.Clear();
  m_DrawQueues.clear();
  m_DrawQueues.shrink_to_fit();
}

// Pure queries of the tables.

int CGStage::IsMovingWhilePaused(int nCategory) {
  return nCategory == CATEGORY_CAMERA || nCategory == CATEGORY_FRAME ? 1 : 0;
}

int CGStage::IsSortedLayer(int nLayer) { return nLayer == LAYER_SORTED ? 1 : 0; }

// The debug layer is decided before the table is read, so its bClearZ entry has no effect. It
// clears Z when the device draws text through GDI. Without a device control, or for a layer out of
// range, the answer is 0.
int CGStage::IsClearZLayer(int nLayer) {
  if (nLayer == LAYER_DEBUG) {
    CDGControl* pDG = CDGControl::GetInstance();
    return pDG && pDG->GetDeviceInfo()->m_bGDIText ? 1 : 0;
  }
  return IsLayer(nLayer) && s_aLayers[nLayer].bClearZ ? 1 : 0;
}

int CGStage::IsUnlitLayer(int nLayer) { return IsLayer(nLayer) && s_aLayers[nLayer].bUnlit ? 1 : 0; }

int CGStage::IsNoZBufferLayer(int nLayer) { return IsLayer(nLayer) && s_aLayers[nLayer].bNoZ ? 1 : 0; }

int CGStage::IsNoCullLayer(int nLayer) { return IsLayer(nLayer) && s_aLayers[nLayer].bNoCull ? 1 : 0; }

// An index out of range gives an empty string rather than null, so the result can go straight into
// a %s format.
const char* CGStage::GetMoveCategoryName(int nCategory) {
  return nCategory >= 0 && nCategory < MOVE_CATEGORY_COUNT ? s_apszCategoryNames[nCategory] : "";
}

// Answers a bad index with a quiet null, unlike CheckCategory, which writes to the error log.
CGFContCategory* CGStage::GetMoveCategory(int n) const {
  return n >= 0 && n < m_aCategories.GetCount() ? m_aCategories.GetAt(n) : nullptr;
}

const std::vector<CGComponent*>* CGStage::GetDrawQueue(int nLayer) const {
  return nLayer >= 0 && nLayer < GetDrawLayerCount() ? &m_DrawQueues[static_cast<size_t>(nLayer)] : nullptr;
}

// The operation name goes into the log message, so callers pass their own method name. Before
// Initialize there are no categories, and any index fails here.
int CGStage::CheckCategory(const char* pszOperation, int n) const {
  if (n >= 0 && n < m_aCategories.GetCount()) return 1;
  WriteErrorLog("CGStage::%s : Moveカテゴリ数 %d に対し、Moveカテゴリインデックス %d が指定されました。\n", pszOperation,
                m_aCategories.GetCount(), n);
  return 0;
}

// Life cycle.

int CGStage::Initialize() {
  m_bProgressCounting = 1;
  SetProgressFrame(0);
  SetEventStep(0);
  m_bPause = 0;
  if (!AddMoveCategory(MOVE_CATEGORY_COUNT)) return 0;
  if (!AddDrawCategory(DRAW_LAYER_COUNT)) return 0;
  CGScreenMode* pScreen = CGScreenMode::GetInstance();
  if (!pScreen) return 0;
  const RECT* pView = pScreen->GetViewRect();
  // The subtraction is done in 64 bits so that extreme edges can't overflow, and the halving is an
  // integer division: a width of 640 gives 320, and 641 gives 320 as well. The grids are centred
  // on the origin, so a 640 by 480 view covers -320 to 320 across and -240 to 240 down.
  const float fHalfWidth = static_cast<float>((static_cast<long long>(pView->right) - pView->left) / 2);
  const float fHalfHeight = static_cast<float>((static_cast<long long>(pView->bottom) - pView->top) / 2);
  // Initialize releases a grid first, so a second Initialize starts from empty grids.
  if (!m_EnemyGrid.Initialize(-fHalfWidth, -fHalfHeight, fHalfWidth, fHalfHeight, 20, 20)) return 0;
  if (!m_EneShotGrid.Initialize(-fHalfWidth, -fHalfHeight, fHalfWidth, fHalfHeight, 20, 20)) return 0;
  // The static registry is how ClearHitGrids reaches these grids later. It holds pointers to
  // members of this stage, so the registration is valid only as long as the stage lives.
  CGBGMesh::Register(CATEGORY_ENEMY, &m_EnemyGrid);
  CGBGMesh::Register(CATEGORY_ENESHOT, &m_EneShotGrid);
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  m_nDebugFont = pDG->AddTW(nullptr);
  if (m_nDebugFont == -1) return 0;
  const RECT rcFont = {0, 0, 640, 480};
  // The second attempt reuses the same text handle with the same size settings and changes nothing
  // but the font name. Initialize fails only when both fonts are refused.
  if (!pDG->InitializeTW(m_nDebugFont, &rcFont, 10, 0, 12, FALSE, FALSE, "ＭＳ ゴシック")) {
    WriteDebugLog("CGStage::Initialize : ＭＳゴシックでフォントの初期化に失敗。FixedSysでリトライします。\n");
    if (!pDG->InitializeTW(m_nDebugFont, &rcFont, 10, 0, 12, FALSE, FALSE, "FixedSys")) return 0;
  }
  m_bDebugInfo = 0;
  return 1;
}

// Call it outside any pass: with a depth above 0 the sweep returns without deleting, and the
// containers are dropped right after it. Time scale, forced drawing and the next stage keep their
// values, so the successor can still be read after the release. A missing device control gives 0,
// but the components are gone by then.
int CGStage::Release() {
  m_bProgressCounting = 1;
  m_nProgressFrame = 0;
  m_bSkipDraw = 0;
  m_bDebugInfo = 0;
  m_nEventStep = 0;
  m_nEventFrame = 0;
  m_bPause = 0;
  m_MapData.Initialize();
  m_ParaWorld.Initialize();
  // The queues go first: a queue may still hold a slave whose owner the sweep deletes.
  for (std::vector<CGComponent*>& queue : m_DrawQueues) queue.clear();
  // Components are just marked here; unlinking and deleting is left to the sweep, so there is one
  // place that knows how to free a component and its slaves.
  for (int n = 0; n < m_aCategories.GetCount(); n++) {
    for (CGComponent* p = m_aCategories.GetAt(n)->GetHead(); p; p = p->GetNextInCategory()) p->SetExist(0);
  }
  RemoveDeadComponents();
  DeleteContainers();
  m_nDebugFont = -1;
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) {
    WriteDebugLog("CGStage::Release : DGControl のインスタンスを取得出来ませんでした。\n");
    return 0;
  }
  pDG->ReleaseAllObjects();
  CDShowControl* pShow = CDShowControl::GetInstance();
  CGWaveManager* pWaves = CGWaveManager::GetInstance();
  // Both sound managers are stopped before either is emptied, so nothing is still playing when its
  // data goes.
  if (pShow) pShow->StopAll();
  if (pWaves) pWaves->StopAll();
  if (pShow) pShow->ReleaseAll();
  if (pWaves) pWaves->Clear();
  return 1;
}

// Appends n empty categories. Those added before a failure stay in the list.
int CGStage::AddMoveCategory(int n) {
  for (int i = 0; i < n; i++) {
    CGFContCategory* pCategory = new (std::nothrow) CGFContCategory();
    // Ownership passes to the array only when AddOwned succeeds. On failure the category still
    // belongs to this method, and deleting a null pointer does nothing when the allocation itself
    // failed.
    if (!pCategory || m_aCategories.AddOwned(pCategory) < 0) {
      delete pCategory;
      WriteDebugLog("CGFCont::AddMoveCategory : 配列オブジェクトの追加に失敗しました。\n");
      return 0;
    }
  }
  return 1;
}

// Each queue gets its room up front, so normal frames need no allocation. An allocation failure
// here shows up as an exception, not as a 0.
int CGStage::AddDrawCategory(int n) {
  for (int i = 0; i < n; i++) {
    m_DrawQueues.emplace_back();
    m_DrawQueues.back().reserve(DRAW_QUEUE_ROOM);
  }
  return 1;
}

// Settings and counters.

CGComponent* CGStage::GetJiki(int n) {
  if (!CheckCategory("GetJiki", CATEGORY_JIKI)) return nullptr;
  return m_aCategories.GetAt(CATEGORY_JIKI)->GetNth(n);
}

CGComponent* CGStage::GetCamera(int n) {
  if (!CheckCategory("GetCamera", CATEGORY_CAMERA)) return nullptr;
  return m_aCategories.GetAt(CATEGORY_CAMERA)->GetNth(n);
}

int CGStage::GetDebugFont() { return m_nDebugFont; }

// Affects components requested from now on, since Request copies the flag into each newcomer.
// Components already in the lists are not told.
int CGStage::SetDebugInfo(int bFlag) {
  m_bDebugInfo = bFlag;
  return 1;
}

int CGStage::SetTimeScale(float fScale) {
  m_fTimeScale = fScale;
  return 1;
}

float CGStage::GetTimeScale() { return m_fTimeScale; }

int CGStage::SetForceDraw(int nFlag) {
  m_bForceDraw = nFlag;
  return 1;
}

int CGStage::GetForceDraw() { return m_bForceDraw; }

int CGStage::SetSkipDraw(int nFlag) {
  m_bSkipDraw = nFlag;
  return 1;
}

int CGStage::GetSkipDraw() { return m_bSkipDraw; }

// A next stage of -1 means the stage is still running.
int CGStage::IsFinished() { return m_nNextStage != -1 ? 1 : 0; }

int CGStage::GetNextStage() { return m_nNextStage; }

// The passes compare with exactly 1, so another non-zero value does not pause the stage.
int CGStage::SetPause(int bPause) {
  m_bPause = bPause;
  return 1;
}

int CGStage::SetProgressFrame(int n) {
  m_nProgressFrame = n;
  return 1;
}

int CGStage::SetProgressCounting(int bFlag) {
  m_bProgressCounting = bFlag;
  return 1;
}

int CGStage::CountProgressFrame() {
  if (m_bProgressCounting == 1) m_nProgressFrame++;
  return 1;
}

int CGStage::GetProgressFrame() { return m_nProgressFrame; }

// Entering a step restarts its frame count, so event frames are measured from the start of the
// step: after SetEventStep(3) and two unpaused moves the step is 3 and the frame is 2.
int CGStage::SetEventStep(int n) {
  m_nEventStep = n;
  m_nEventFrame = 0;
  return 1;
}

int CGStage::NextEventStep() {
  m_nEventStep++;
  m_nEventFrame = 0;
  return 1;
}

int CGStage::GetEventStep() { return m_nEventStep; }

int CGStage::CountEventFrame() {
  m_nEventFrame++;
  return 1;
}

int CGStage::GetEventFrame() { return m_nEventFrame; }

// Requests and the per-frame passes.

int CGStage::Request(int nCategory, CGComponent* pComponent, int nFromCategory, DWORD dwElapsed, int bForce) {
  WriteDetailLog("CGStage::Request : MoveCategory=%d , FromMovCategory=%d\n", nCategory, nFromCategory);
  if (nCategory < 0 || nCategory >= m_aCategories.GetCount()) {
    WriteDebugLog("CGStage::Request : Moveカテゴリ数 %d に対し、Moveカテゴリインデックス %d が指定されました。\n",
                  m_aCategories.GetCount(), nCategory);
    return 0;
  }
  if (!pComponent) return 0;
  CGFContCategory* pCategory = m_aCategories.GetAt(nCategory);
  // Category, stage and list link are set before the first move, because the component's Move may
  // already rely on them.
  pComponent->SetMoveCategory(nCategory);
  pComponent->SetStage(this);
  pCategory->Append(pComponent);
  // MoveComponents walks the categories in rising order. A component that category 9 requests into
  // 6 comes too late for this frame's walk, so it is moved here to avoid lagging a frame; one
  // requested into 11 is reached by the loop itself. A source of -1 means no such catch-up. This
  // move happens even during a pause and does not raise the move count.
  if (bForce == 1 || (nFromCategory != -1 && nCategory < nFromCategory)) {
    CPass pass(m_nPassDepth);
    if (!pComponent->Move(dwElapsed, m_fTimeScale)) {
      // Unlinked, so that the caller's delete leaves no dangling link behind.
      pCategory->Remove(pComponent);
      return 0;
    }
  }
  pComponent->SetDebugInfo(m_bDebugInfo);
  return 1;
}

// The plain form passes -1 as the source and no force, so the component just waits for the next
// move pass.
int CGStage::Request(int nCategory, CGComponent* pComponent) { return Request(nCategory, pComponent, -1, 0, 0); }

int CGStage::MoveComponents(DWORD dwElapsed) {
  CPass pass(m_nPassDepth);
  for (int n = 0; n < m_aCategories.GetCount(); n++) {
    if (m_bPause == 1 && !IsMovingWhilePaused(n)) continue;
    CGComponent* pComponent = m_aCategories.GetAt(n)->GetHead();
    while (pComponent) {
      // Any state other than 0 moves here, while queuing, drawing and hit checks demand exactly 1.
      // A component in another state can therefore keep moving unseen and untouched.
      if (pComponent->IsExist() != 0) {
        if (!pComponent->Move(dwElapsed, m_fTimeScale)) return 0;
        pComponent->IncrementMoveCount();
      }
      // The link is read after Move, so components appended behind this one meanwhile are still
      // visited. That works because the open pass keeps the sweep from deleting the current
      // component.
      pComponent = pComponent->GetNextInCategory();
    }
  }
  return 1;
}

// A separate walk after the move pass, so results are judged once the components have reached
// their new places. There is no existence check, so components that died during the move are
// evaluated too.
int CGStage::EvaluateMoveResults() {
  CPass pass(m_nPassDepth);
  for (int n = 0; n < m_aCategories.GetCount(); n++) {
    if (m_bPause == 1 && !IsMovingWhilePaused(n)) continue;
    for (CGComponent* p = m_aCategories.GetAt(n)->GetHead(); p; p = p->GetNextInCategory()) {
      if (!p->EvaluateMoveResult()) return 0;
    }
  }
  return 1;
}

// A failure in either walk returns before the counters advance. A paused stage also returns early,
// so the progress and event frames stand still while the camera goes on moving.
int CGStage::Move(DWORD dwElapsed) {
  if (!MoveComponents(dwElapsed)) return 0;
  if (!EvaluateMoveResults()) return 0;
  if (m_bPause == 1) return 1;
  CountProgressFrame();
  CountEventFrame();
  return 1;
}

int CGStage::ClearDrawQueue() {
  for (std::vector<CGComponent*>& queue : m_DrawQueues) queue.clear();
  return 1;
}

// Stores a plain pointer and takes no ownership, which is why the sweep has to blank queue entries
// before it deletes. Layer numbers are range checked here, and a bad one is logged and refused.
int CGStage::RegistDrawQueue(int nLayer, CGComponent* pComponent) {
  if (nLayer < 0 || nLayer >= GetDrawLayerCount()) {
    WriteErrorLog("CGStage::RegistDrawQueue : 描画レイヤー数 %d に対し、描画レイヤー %d が指定されました。\n",
                  GetDrawLayerCount(), nLayer);
    return 0;
  }
  std::vector<CGComponent*>& queue = m_DrawQueues[static_cast<size_t>(nLayer)];
  // Grows by a fixed step instead of the vector's own growth factor, which keeps memory modest in
  // a stage with many layers.
  if (queue.size() == queue.capacity()) queue.reserve(queue.capacity() + DRAW_QUEUE_ROOM);
  queue.push_back(pComponent);
  return 1;
}

// Refills the queues from scratch in category order, so within a layer lower categories are drawn
// first. An owner whose state is not 1 is skipped together with its slaves.
int CGStage::DrawQueueComponents() {
  CPass pass(m_nPassDepth);
  ClearDrawQueue();
  for (int n = 0; n < m_aCategories.GetCount(); n++) {
    for (CGComponent* p = m_aCategories.GetAt(n)->GetHead(); p; p = p->GetNextInCategory()) {
      if (p->IsExist() != 1) continue;
      // Slaves go before their owner, so in a layer they share, what they queue is drawn first and
      // the owner comes on top when there is no Z test.
      if (!p->DrawQueueSlaves()) return 0;
      if (!p->DrawQueue()) return 0;
    }
  }
  return 1;
}

int CGStage::DrawQueue() { return DrawQueueComponents(); }

// Reads the queues that DrawQueue filled and leaves them as they are, so a second call draws the
// same entries again. The pass depth is held throughout, because the queues keep plain pointers to
// the components.
int CGStage::Draw(DWORD dwElapsed) {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) {
    WriteDebugLog("CGStage::Draw : DGControl インスタンスを取得できませんでした。\n");
    return 0;
  }
  CPass pass(m_nPassDepth);
  if (GetDrawLayerCount() > LAYER_SORTED) {
    std::vector<CGComponent*>& sorted = m_DrawQueues[LAYER_SORTED];
    // Larger keys first, empty entries before everything; stable, so equal keys keep queue order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const CGComponent* a, const CGComponent* b) {
      // Two empty entries compare as equal, which keeps this a valid ordering for the sort.
      // Entries with the keys 5, empty, 9 come out as empty, 9, 5.
      if (!a || !b) return !a && b;
      return a->GetSortKey() > b->GetSortKey();
    });
  }
  if (!pDG->Clear()) {
    WriteErrorLog("CGStage::Draw : 描画前クリアに失敗しました。\n");
    return 0;
  }
  // Remembered once, so that each unlit layer can put back the state the frame began with instead
  // of simply switching the light on.
  const BOOL bLighting = pDG->GetLightingState();
  DeviceInfo* pInfo = pDG->GetDeviceInfo();
  // Bounded by both counts: the first protects the queues, the second the settings table.
  for (int nLayer = 0; nLayer < GetDrawLayerCount() && nLayer < DRAW_LAYER_COUNT; nLayer++) {
    // Set again for each layer, so a viewport changed by a drawer in one layer does not carry over
    // into the next. A failure ends the frame with the remaining layers undrawn.
    if (!pInfo || !pInfo->m_pD3DDevice || pInfo->m_pD3DDevice->SetViewport(&pInfo->m_Viewport) != D3D_OK) {
      WriteErrorLog("CGStage::Draw : ビューポート設定に失敗しました。\n");
      return 0;
    }
    if (IsClearZLayer(nLayer)) pDG->ClearZBuffer();
    const int bUnlit = IsUnlitLayer(nLayer);
    if (bUnlit) pDG->LightingOff();
    // Z and cull modes are set for each layer either way, so unlike lighting they need no
    // restoring between layers.
    pDG->SetZBufferMode(IsNoZBufferLayer(nLayer) ? 0 : 1);
    pDG->SetCullMode(IsNoCullLayer(nLayer) ? 0 : 1);
    // By index: a drawer may queue more while the layer draws.
    std::vector<CGComponent*>& queue = m_DrawQueues[static_cast<size_t>(nLayer)];
    for (size_t i = 0; i < queue.size(); i++) {
      CGComponent* pComponent = queue[i];
      // The state is asked again at draw time, since a component can die after it was queued.
      // Empty entries come from the sweep. The result of Draw is ignored, so one failing component
      // does not cost the rest of the frame.
      if (!pComponent || pComponent->IsExist() != 1) continue;
      pDG->SetAlphaMode(pComponent->GetAlphaMode());
      pComponent->Draw(dwElapsed, m_fTimeScale, nLayer);
    }
    if (bUnlit) pDG->SetLightingState(bLighting);
  }
  // A layer that redirected the drawing and whose closing layer never came leaves its target
  // bound: the frame is presented from the back buffer.
  if (pDG->GetCurrentRenderTarget() != -1) pDG->SetRenderTargetAsBackBuffer();
  return 1;
}

int CGStage::DrawFrameCount() {
  CDGControl* pDG = CDGControl::GetInstance();
  if (!pDG) return 0;
  char szText[64];
  std::snprintf(szText, sizeof(szText), "FrameCount = %d", m_nProgressFrame);
  return pDG->DrawStringShadow(m_nDebugFont, szText, 10, 60, 0xff0000ff, 0xffffffff) ? 1 : 0;
}

// An invalid index also gives 0, the same answer as for a category that still has members.
int CGStage::IsMoveCategoryEmpty(int n) {
  if (!CheckCategory("IsMoveCategoryEmpty", n)) return 0;
  return m_aCategories.GetAt(n)->IsEmpty();
}

// An index of -1 means all categories. The members are marked first and freed by the sweep; when
// called during a pass they stay marked and linked until a sweep runs outside it.
int CGStage::DestroyMoveCategory(int n) {
  if (n != -1 && !CheckCategory("DestroyMoveCategory", n)) return 0;
  for (int i = 0; i < m_aCategories.GetCount(); i++) {
    if (n != -1 && i != n) continue;
    for (CGComponent* p = m_aCategories.GetAt(i)->GetHead(); p; p = p->GetNextInCategory()) p->SetExist(0);
  }
  return RemoveDeadComponents();
}

// A point without a cell has nothing to draw, and that counts as success.
int CGStage::DrawCellPolygons(float fX, float fY) {
  const CGParaWorld::Cell* pCell = m_ParaWorld.GetBGMeshCell(fX, fY);
  if (!pCell) return 1;
  for (int i = 0; i < pCell->GetCount(); i++) {
    const CGParaPoly* pPoly = pCell->GetAt(i);
    if (pPoly) pPoly->Draw();
  }
  return 1;
}

int CGStage::DrawGroundPolygon(float fX, float fY, float fZ) {
  const CGParaPoly* pPoly = m_ParaWorld.FindGroundPoly(fX, fY, fZ);
  if (pPoly) pPoly->Draw();
  return 1;
}

// Hit checks.

int CGStage::OnAffect(CGComponent* pAttacker, CGComponent* pTarget) {
  if (!pAttacker || !pAttacker->DoAffect(pTarget)) {
    WriteErrorLog("CGStage::OnAffect : 当たり判定処理でエラーが発生しました。\n");
    return 0;
  }
  return 1;
}

// Goes through the registry rather than the two members, so a grid registered from elsewhere is
// emptied too. Slots without a grid are skipped.
int CGStage::ClearHitGrids() {
  for (int n = 0; n < CGBGMesh::REGISTRY_SIZE; n++) {
    CGBGMesh* pGrid = CGBGMesh::GetRegistered(n);
    if (pGrid) pGrid->Clear();
  }
  return 1;
}

// Adds to the grids without emptying them, so ClearHitGrids has to come first once components have
// moved; otherwise entries from their old places remain.
int CGStage::RegistHitGrid(int nCategory) {
  if (!CheckCategory("RegistHitGrid", nCategory)) return 0;
  for (CGComponent* p = m_aCategories.GetAt(nCategory)->GetHead(); p; p = p->GetNextInCategory()) {
    if (p->IsExist() == 1 && !CGBGMesh::AddComponent(p)) return 0;
  }
  return 1;
}

namespace {

// 1 when one of the candidate's models hits the model at the coordinate.
bool Hits(const CGHitAreaModel* pModel, const CGCoordinate* pCoord, CGComponent* pCandidate) {
  for (int i = 0; i < pCandidate->GetHitAreaModelCount(); i++) {
    const CGHitAreaModel* pOther = pCandidate->GetHitAreaModel(i);
    // One touching pair of models is enough. The comparison with 1 keeps any other result of
    // HitTest from counting as a hit.
    if (pOther && pModel->HitTest(pCoord, pCandidate->GetCoordinate(), pOther) == 1) return true;
  }
  return false;
}

}  // namespace

// Works in two steps: the grid narrows the search to the cells the model covers, then Hits tests
// the exact shapes. Hits are appended to pOut and what it already holds is kept, so a caller can
// gather the results of several models in one list.
int CGStage::GetHittingComponentsOfModel(const CGHitAreaModel* pModel, const CGCoordinate* pCoord, CGBGMesh* pGrid,
                                         DArray<CGComponent*>* pOut) {
  if (!pModel || !pCoord || !pGrid || !pOut) return 0;
  int nColumn0 = 0, nRow0 = 0, nColumn1 = 0, nRow1 = 0;
  if (!pGrid->GetModelCellRange(pModel, pCoord, &nColumn0, &nRow0, &nColumn1, &nRow1)) return 0;
  DArray<CGComponent*> candidates(10);
  // Mind the argument order: the range call above gives column, row, column, row, while this one
  // takes both columns and then both rows.
  if (!pGrid->GetComponentList(nColumn0, nColumn1, nRow0, nRow1, 1, &candidates)) return 0;
  for (int i = 0; i < candidates.GetCount(); i++) {
    CGComponent* pCandidate = candidates.GetAt(i);
    if (pCandidate->IsExist() != 1 || !Hits(pModel, pCoord, pCandidate)) continue;
    if (pOut->Add(pCandidate) < 0) return 0;
  }
  return 1;
}

int CGStage::GetHittingComponents(CGComponent* pAttacker, CGBGMesh* pGrid, DArray<CGComponent*>* pOut) {
  // A dead attacker hits nothing, and that is a success with an empty list, not an error.
  if (!pAttacker || pAttacker->IsExist() != 1) return 1;
  for (int i = 0; i < pAttacker->GetHitAreaModelCount(); i++) {
    const CGHitAreaModel* pModel = pAttacker->GetHitAreaModel(i);
    if (!pModel) continue;
    // A model that fails is logged and the others are still tested, so this method returns 1 on
    // all its paths. Hits of the models are joined without checking here whether a target is
    // already listed.
    if (!GetHittingComponentsOfModel(pModel, pAttacker->GetCoordinate(), pGrid, pOut))
      WriteErrorLog("CGStage::GetHittingComponents : 当たり判定処理に失敗しました。\n");
  }
  return 1;
}

// The way without a grid: it tests each live member of the category, so it also works for
// categories that have no grid, at a cost that grows with their size.
int CGStage::GetHittingComponentsInCategory(const CGHitAreaModel* pModel, const CGCoordinate* pCoord, int nCategory,
                                            DArray<CGComponent*>* pOut) {
  if (!pModel || !pCoord || !pOut || !CheckCategory("GetHittingComponentsInCategory", nCategory)) return 0;
  for (CGComponent* p = m_aCategories.GetAt(nCategory)->GetHead(); p; p = p->GetNextInCategory()) {
    if (p->IsExist() != 1 || !Hits(pModel, pCoord, p)) continue;
    if (pOut->Add(p) < 0) return 0;
  }
  return 1;
}

// The targets are collected completely before the first one is affected, so the effects can't
// disturb the search. An error in one effect leaves the later targets unaffected.
int CGStage::ExecuteHitCheck(CGComponent* pAttacker, CGBGMesh* pGrid) {
  if (!pAttacker) {
    WriteErrorLog("CGStage::ExecuteHitCheck : pComponentにNULLが指定されました。\n");
    return 0;
  }
  DArray<CGComponent*> targets(10);
  if (!GetHittingComponents(pAttacker, pGrid, &targets)) {
    WriteErrorLog("ExecuteHitCheck::HitCheck : 当たり判定対象コンポーネントを取得できませんでした。\n");
    return 0;
  }
  for (int i = 0; i < targets.GetCount(); i++) {
    if (!OnAffect(pAttacker, targets.GetAt(i))) {
      WriteErrorLog("ExecuteHitCheck::HitCheck : 当たり判定の影響を与えるメソッドの途中でエラーが発生しました。\n");
      return 0;
    }
  }
  return 1;
}

// Tests a model given by the caller, placed at the attacker's coordinate, instead of the
// attacker's own models.
int CGStage::ExecuteHitCheck(CGComponent* pAttacker, const CGHitAreaModel* pModel, int nCategory) {
  if (!pAttacker) {
    WriteErrorLog("CGStage::ExecuteHitCheck : pComponentにNULLが指定されました。\n");
    return 0;
  }
  DArray<CGComponent*> targets(10);
  if (!GetHittingComponentsInCategory(pModel, pAttacker->GetCoordinate(), nCategory, &targets)) {
    WriteErrorLog("ExecuteHitCheck::HitCheck : 当たり判定対象コンポーネントを取得できませんでした。\n");
    return 0;
  }
  for (int i = 0; i < targets.GetCount(); i++) {
    if (!OnAffect(pAttacker, targets.GetAt(i))) {
      WriteErrorLog("ExecuteHitCheck::HitCheck : 当たり判定の影響を与えるメソッドの途中でエラーが発生しました。\n");
      return 0;
    }
    // In this form a target is used up by the hit. It is marked after OnAffect, so the effect
    // still sees it in its previous state; the memory is freed by a later sweep.
    targets.GetAt(i)->SetExist(0);
  }
  return 1;
}

int CGStage::HitCheck(CGFContCategory* pAttackers, CGBGMesh* pGrid) {
  if (!pAttackers) return 0;
  CGComponent* pAttacker = pAttackers->GetHead();
  while (pAttacker) {
    // The successor is taken before the check, so the walk does not depend on what the effects do
    // to this attacker's links.
    CGComponent* pNext = pAttacker->GetNextInCategory();
    if (!ExecuteHitCheck(pAttacker, pGrid)) {
      WriteErrorLog("CGStage::HitCheck : 当たり判定処理に失敗しました。\n");
      return 0;
    }
    pAttacker = pNext;
  }
  return 1;
}

// Blanks the queue entries of all slaves below the owner, at any depth. They can still be in state
// 1 while the owner is dead, so the state check in the sweep would miss them. Entries are set to
// null, not erased, so the others keep their places. The owner's own entries are left to the
// caller.
void CGStage::ForgetQueuedSlaves(CGComponent* pOwner) {
  DArray<CGComponent*>* pSlaves = pOwner->GetSlaves();
  for (int i = 0; i < pSlaves->GetCount(); i++) {
    CGComponent* pSlave = pSlaves->GetAt(i);
    if (!pSlave) continue;
    for (std::vector<CGComponent*>& queue : m_DrawQueues)
      std::replace(queue.begin(), queue.end(), pSlave, static_cast<CGComponent*>(nullptr));
    ForgetQueuedSlaves(pSlave);
  }
}

// Frees the dead slaves of a living owner and goes down into the living ones, so a dead slave
// several levels below is found as well.
void CGStage::SweepSlaves(CGComponent* pOwner) {
  DArray<CGComponent*>* pSlaves = pOwner->GetSlaves();
  int i = 0;
  while (i < pSlaves->GetCount()) {
    CGComponent* pSlave = pSlaves->GetAt(i);
    if (pSlave && pSlave->IsExist() == 0) {
      ForgetQueuedSlaves(pSlave);
      pSlaves->Remove(i);
      pSlave->Release();
      delete pSlave;
      // No step forward after a removal, because the next slave has moved into slot i. With a dead
      // A followed by B, slot 0 holds B after the removal and must be looked at again.
      continue;
    }
    if (pSlave) SweepSlaves(pSlave);
    i++;
  }
}

// The one place that frees components in the lists. The order matters: queue entries first, then
// the slaves' entries, then the list link, then the object. A call during a pass returns 1
// although nothing was freed, so callers must not take 1 as proof that the dead are gone.
int CGStage::RemoveDeadComponents() {
  // A component asked for this during a pass: the pass's own sweep after drawing does it.
  if (m_nPassDepth > 0) return 1;
  for (std::vector<CGComponent*>& queue : m_DrawQueues) {
    // Must run before anything is deleted, as it reads the state through the queued pointers. It
    // drops entries in any state but 1, while only state 0 is deleted below.
    for (CGComponent*& pEntry : queue)
      if (pEntry && pEntry->IsExist() != 1) pEntry = nullptr;
  }
  for (int n = 0; n < m_aCategories.GetCount(); n++) {
    CGFContCategory* pCategory = m_aCategories.GetAt(n);
    CGComponent* pComponent = pCategory->GetHead();
    while (pComponent) {
      // Read before the component may be deleted, since the link lies inside it.
      CGComponent* pNext = pComponent->GetNextInCategory();
      if (pComponent->IsExist() == 0) {
        ForgetQueuedSlaves(pComponent);
        pCategory->Remove(pComponent);
        delete pComponent;
      } else {
        SweepSlaves(pComponent);
      }
      pComponent = pNext;
    }
  }
  return 1;
}

// Builders.

CGComponent* CGStage::BuildComponent(CGProp* pProp, int bByName) {
  if (!pProp) {
    WriteErrorLog("CGStage::BuildComponent : Prop に NULL が指定されました。\n");
    return nullptr;
  }
  if (pProp->GetType() == CGProp::SCRIPT) return ConfigureComponent(pProp, bByName);
  return BuildEmbeddedComponent(pProp);
}

CGComponent* CGStage::BuildComponent(CGComponentSheet* pSheet, int bByName) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  CGProp* pProp = nullptr;
  if (pManager && pSheet) {
    // Exactly 1 selects the lookup by name; any other value uses the numeric code from the sheet.
    // The same flag is handed down, so movers, drawers and charts are looked up the same way.
    pProp = bByName == 1 ? pManager->GetProp(pSheet->m_szPropName) : pManager->GetPropByIndex(pSheet->m_nPropCode);
  }
  if (!pProp) {
    WriteErrorLog("CGStage::BuildComponent : Prop を取得できませんでした。\n");
    return nullptr;
  }
  CGComponent* pComponent =
      pProp->GetType() == CGProp::SCRIPT ? ConfigureComponent(pProp, bByName) : BuildEmbeddedComponent(pProp);
  if (!pComponent) return nullptr;
  if (!pComponent->TakeInSheetInfo(pSheet)) {
    delete pComponent;
    WriteErrorLog("CGStage::BuildComponent : パラメータの初期化に失敗しました。\n");
    return nullptr;
  }
  return pComponent;
}

// Has to succeed before the builders are used, since they look up their props in the same manager.
// Each step stops the following ones when it fails.
int CGStage::ReadPropData(const char* pszFileName) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  if (!pManager || !pManager->Initialize()) {
    WriteErrorLog("CGStage::ReadPropData : PropManager の初期化に失敗しました。\n");
    return 0;
  }
  CGPropReader reader;
  if (!reader.Initialize() || !reader.ReadFile(pszFileName)) {
    WriteErrorLog("CGStage::ReadPropData : ファイルの読み込みに失敗しました。\n");
    return 0;
  }
  if (!reader.Exec()) {
    WriteErrorLog("CGStage::ReadPropData : ファイルの解釈に失敗しました。\n");
    return 0;
  }
  return 1;
}

namespace {

// Returns null for a missing manager, sheet or prop alike and leaves the logging to the caller. A
// result other than null also proves that the sheet is not null, which is why the callers use the
// sheet afterwards without checking it.
CGProp* PropOf(const CGReplicatorSheet* pSheet, int bByName) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  if (!pManager || !pSheet) return nullptr;
  if (bByName == 1) return pManager->GetProp(pSheet->GetPropName().GetString());
  return pManager->GetPropByIndex(pSheet->GetPropCode());
}

}  // namespace

CGComponent* CGStage::BuildEnemy(CGReplicatorSheet* pSheet, int bByName) {
  CGProp* pProp = PropOf(pSheet, bByName);
  if (!pProp) {
    WriteErrorLog("CGStage::BuildEnemy : Prop を取得できませんでした。\n");
    return nullptr;
  }
  CGComponent* pComponent = nullptr;
  if (pProp->GetType() == CGProp::SCRIPT) {
    pComponent = ConfigureEnemy(pProp, bByName);
  } else {
    pComponent = BuildEmbeddedComponent(pProp);
  }
  if (!pComponent) return nullptr;
  // An embedded prop may yield a component that is not an enemy. Such a component takes just the
  // coordinate from the sheet, while an enemy takes in the whole sheet.
  CGCmpEnemy* pEnemy = dynamic_cast<CGCmpEnemy*>(pComponent);
  const int bPlaced =
      pEnemy ? pEnemy->TakeInSheetInfo(pSheet, bByName) : pComponent->TakeInCoordinate(pSheet->GetCoordinate());
  if (!bPlaced) {
    delete pComponent;
    WriteErrorLog("CGStage::BuildEnemy : パラメータの初期化に失敗しました。\n");
    return nullptr;
  }
  return pComponent;
}

// The same course for the other kind of sheet, where a component that is not an enemy gets its
// position and rotation from six plain numbers.
CGComponent* CGStage::BuildEnemy(CGEneSheet* pSheet, int bByName) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  CGProp* pProp = nullptr;
  if (pManager && pSheet) {
    pProp = bByName == 1 ? pManager->GetProp(pSheet->m_szPropName) : pManager->GetPropByIndex(pSheet->m_nPropCode);
  }
  if (!pProp) {
    WriteErrorLog("CGStage::BuildEnemy : Prop を取得できませんでした。\n");
    return nullptr;
  }
  CGComponent* pComponent = nullptr;
  if (pProp->GetType() == CGProp::SCRIPT) {
    pComponent = ConfigureEnemy(pProp, bByName);
  } else {
    pComponent = BuildEmbeddedComponent(pProp);
  }
  if (!pComponent) return nullptr;
  CGCmpEnemy* pEnemy = dynamic_cast<CGCmpEnemy*>(pComponent);
  const int bPlaced = pEnemy ? pEnemy->TakeInSheetInfo(pSheet)
                             : pComponent->SetPos(pSheet->m_fX, pSheet->m_fY, pSheet->m_fZ, pSheet->m_fRx,
                                                  pSheet->m_fRy, pSheet->m_fRz);
  if (!bPlaced) {
    delete pComponent;
    WriteErrorLog("CGStage::BuildEnemy : パラメータの初期化に失敗しました。\n");
    return nullptr;
  }
  return pComponent;
}

// Follows BuildEnemy, with the shot class in place of the enemy class. A component that can't be
// placed is deleted here, so the caller gets either a finished one or null.
CGComponent* CGStage::BuildEneShot(CGReplicatorSheet* pSheet, int bByName) {
  CGProp* pProp = PropOf(pSheet, bByName);
  if (!pProp) {
    WriteErrorLog("CGStage::BuildEneShot : Prop を取得できませんでした。\n");
    return nullptr;
  }
  CGComponent* pComponent = nullptr;
  if (pProp->GetType() == CGProp::SCRIPT) {
    pComponent = ConfigureEneShot(pProp, bByName);
  } else {
    pComponent = BuildEmbeddedComponent(pProp);
  }
  if (!pComponent) return nullptr;
  CGCmpEneShot* pShot = dynamic_cast<CGCmpEneShot*>(pComponent);
  const int bPlaced = pShot ? pShot->TakeInSheetInfo(pSheet) : pComponent->TakeInCoordinate(pSheet->GetCoordinate());
  if (!bPlaced) {
    delete pComponent;
    WriteErrorLog("CGStage::BuildEneShot : パラメータの初期化に失敗しました。\n");
    return nullptr;
  }
  return pComponent;
}

CGCmpScript* CGStage::ConfigureComponent(CGProp* pProp, int bByName) {
  CGCmpScript* pComponent = NewComponent();
  if (!pComponent) {
    WriteErrorLog("CGStage::ConfigureComponent : コンポーネントオブジェクトの構築に失敗しました。\n");
    return nullptr;
  }
  // On failure the component is deleted together with the movers, drawers and hit models it had
  // accepted so far, so no half-built component gets out.
  if (!ConfigureProp(pComponent, pProp, bByName)) {
    delete pComponent;
    return nullptr;
  }
  return pComponent;
}

CGCmpEnemy* CGStage::ConfigureEnemy(CGProp* pProp, int bByName) {
  CGCmpEnemy* pComponent = NewEnemy();
  if (!pComponent) {
    WriteErrorLog("CGStage::ConfigureEnemy : コンポーネントオブジェクトの構築に失敗しました。\n");
    return nullptr;
  }
  if (!ConfigureProp(pComponent, pProp, bByName)) {
    delete pComponent;
    return nullptr;
  }
  return pComponent;
}

CGCmpEneShot* CGStage::ConfigureEneShot(CGProp* pProp, int bByName) {
  CGCmpEneShot* pComponent = NewEneShot();
  if (!pComponent) {
    WriteErrorLog("CGStage::ConfigureEneShot : コンポーネントオブジェクトの構築に失敗しました。\n");
    return nullptr;
  }
  if (!ConfigureProp(pComponent, pProp, bByName)) {
    delete pComponent;
    return nullptr;
  }
  return pComponent;
}

// Gives null when memory runs out, which the caller reports. The result of Initialize is not
// looked at.
CGCmpScript* CGStage::NewComponent() {
  CGCmpScript* pComponent = new (std::nothrow) CGCmpScript();
  if (pComponent) pComponent->Initialize();
  return pComponent;
}

CGCmpEnemy* CGStage::NewEnemy() {
  CGCmpEnemy* pComponent = new (std::nothrow) CGCmpEnemy();
  if (pComponent) pComponent->Initialize();
  return pComponent;
}

CGCmpEneShot* CGStage::NewEneShot() {
  CGCmpEneShot* pComponent = new (std::nothrow) CGCmpEneShot();
  if (pComponent) pComponent->Initialize();
  return pComponent;
}

// Shared by plain components, enemies and shots, which all pass as CGCmpScript. It stops at the
// first failure and cleans up nothing but the clone in hand; deleting the component is the
// caller's part.
int CGStage::ConfigureProp(CGCmpScript* pComponent, CGProp* pProp, int bByName) {
  if (!pComponent || !pComponent->SetProp(pProp)) {
    WriteErrorLog("CGStage::ConfigureProp : コンポーネントに特性を設定できませんでした。\n");
    return 0;
  }
  if (!ConfigureMovers(pComponent, pProp, bByName)) {
    WriteErrorLog("CGStage::ConfigureProp : Moverの構築に失敗しました。\n");
    return 0;
  }
  if (!ConfigureDrawers(pComponent, pProp, bByName)) {
    WriteErrorLog("CGStage::ConfigureProp : Drawerの構築に失敗しました。\n");
    return 0;
  }
  for (int i = 0; i < pProp->GetHitAreaModelCount(); i++) {
    const CGHitAreaModel* pModel = pProp->GetHitAreaModel(i);
    if (!pModel) continue;
    // The prop serves as a pattern for many components, so each gets its own copy of the model.
    // The component owns the clone once AddHitAreaModel accepts it; until then it has to be
    // deleted here.
    CGHitAreaModel* pClone = pModel->Clone();
    if (!pClone || pComponent->AddHitAreaModel(pClone) < 0) {
      WriteErrorLog("CGStage::ConfigureProp : %d 番目の当たり判定モデルの登録に失敗しました。\n", i);
      delete pClone;
      return 0;
    }
  }
  if (!pComponent->SetEnableDamaging(pProp->GetEnableDamaging())) {
    WriteErrorLog("CGStage::ConfigureProp : ダメージ受け入れ設定に失敗しました。\n");
    return 0;
  }
  if (!pComponent->SetEnableAttacking(pProp->GetEnableAttacking())) {
    WriteErrorLog("CGStage::ConfigureProp : 攻撃設定に失敗しました。\n");
    return 0;
  }
  if (!pComponent->SetShield(pProp->GetShield())) {
    WriteErrorLog("CGStage::ConfigureProp : シールド量設定に失敗しました。\n");
    return 0;
  }
  if (!pComponent->SetPower(pProp->GetPower())) {
    WriteErrorLog("CGStage::ConfigureProp : 攻撃力設定に失敗しました。\n");
    return 0;
  }
  if (!pComponent->SetScore(pProp->GetScore())) {
    WriteErrorLog("CGStage::ConfigureProp : スコア基底値設定に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Adds one mover per description, in the prop's order. A prop without movers is valid and gives 1;
// a description that can't be found fails the whole component.
int CGStage::ConfigureMovers(CGCmpScript* pComponent, CGProp* pProp, int bByName) {
  if (!pComponent) {
    WriteErrorLog("CGStage::ConfigureMovers : 指定された Component が NULL です。\n");
    return 0;
  }
  if (!pProp) {
    WriteErrorLog("CGStage::ConfigureMovers : 指定された Prop が NULL です。\n");
    return 0;
  }
  CGPropManager* pManager = CGPropManager::GetInstance();
  for (int i = 0; i < pProp->GetMoverDescCount(); i++) {
    CGMoverDesc* pDesc = nullptr;
    if (pManager) {
      pDesc = bByName == 1 ? pManager->GetMoverDesc(pProp->GetMoverDesc(i).GetString())
                           : pManager->GetMoverDescByIndex(pProp->GetMoverDescIndex(i));
    }
    if (!pDesc) {
      // The name is logged even when the lookup went by index. The local copy keeps the text alive
      // during the log call, and a null text is replaced because %s must not get one.
      const CGString strName = pProp->GetMoverDesc(i);
      WriteErrorLog("CGStage::ConfigureMovers : Mover定義[%s]を取得できませんでした。\n",
                    strName.GetString() ? strName.GetString() : "");
      return 0;
    }
    CGMover* pMover = ConfigureMover(pDesc, bByName);
    if (!pMover) {
      WriteErrorLog("CGStage::ConfigureMovers : Mover構築に失敗しました。\n");
      return 0;
    }
    // A mover that was refused still belongs to this method, and one that was accepted belongs to
    // the component.
    if (pComponent->AddMover(pMover) < 0) {
      delete pMover;
      WriteErrorLog("CGStage::ConfigureMovers : Mover追加に失敗しました。\n");
      return 0;
    }
  }
  return 1;
}

int CGStage::ConfigureDrawers(CGCmpScript* pComponent, CGProp* pProp, int bByName) {
  if (!pComponent) {
    WriteErrorLog("CGStage::ConfigureDrawers : 指定された Component が NULL です。\n");
    return 0;
  }
  if (!pProp) {
    WriteErrorLog("CGStage::ConfigureDrawers : 指定された Prop が NULL です。\n");
    return 0;
  }
  CGPropManager* pManager = CGPropManager::GetInstance();
  for (int i = 0; i < pProp->GetDrawerDescCount(); i++) {
    CGDrawerDesc* pDesc = nullptr;
    if (pManager) {
      pDesc = bByName == 1 ? pManager->GetDrawerDesc(pProp->GetDrawerDesc(i).GetString())
                           : pManager->GetDrawerDescByIndex(pProp->GetDrawerDescIndex(i));
    }
    if (!pDesc) {
      WriteErrorLog("CGStage::ConfigureDrawers : Drawer定義を取得できませんでした。\n");
      return 0;
    }
    CGDrawer* pDrawer = ConfigureDrawer(pDesc, bByName);
    if (!pDrawer) {
      WriteErrorLog("CGStage::ConfigureDrawers : Drawer構築に失敗しました。\n");
      return 0;
    }
    if (pComponent->AddDrawer(pDrawer) < 0) {
      delete pDrawer;
      WriteErrorLog("CGStage::ConfigureDrawers : Drawer追加に失敗しました。\n");
      return 0;
    }
    // From here on the component owns the drawer, so the error returns below must not delete it.
    for (int j = 0; j < pDesc->GetLayerCount(); j++) {
      // A layer of -1 marks one that could not be resolved. Other values are not range checked
      // here; RegistDrawQueue refuses a bad one when the component is queued.
      const int nLayer = pDesc->GetLayer(j);
      if (nLayer == -1) {
        WriteErrorLog("CGStage::ConfigureDrawers : 描画キューの取得に失敗しました。\n");
        return 0;
      }
      // The layer is entered twice: the component needs to know which queues to join, the drawer
      // in which layers to act. With layers 4 and 20 both lists get both numbers, and the stage
      // passes the current one to the component's Draw.
      if (pComponent->AddDrawLayer(nLayer) == -1) {
        WriteErrorLog("CGStage::ConfigureEnemy : 描画キューの追加登録に失敗しました。\n");
        return 0;
      }
      if (pDrawer->AddLayer(nLayer) == -1) {
        WriteErrorLog("CGStage::ConfigureEnemy : DrawLayer設定に失敗しました。\n");
        return 0;
      }
    }
  }
  return 1;
}

// Makes movers of the time chart type. Another type gives null without a message of its own, and
// ConfigureMovers then reports it and fails the component.
CGMover* CGStage::ConfigureMover(CGMoverDesc* pDesc, int bByName) {
  if (!pDesc) {
    WriteErrorLog("CGStage::ConfigureMover : MoverDesc に NULL が指定されました。\n");
    return nullptr;
  }
  if (pDesc->GetType() != CGMoverDesc::TIMECHART) return nullptr;
  CGMovTimeChart* pMover = new (std::nothrow) CGMovTimeChart();
  if (!pMover) {
    WriteErrorLog("CGStage::ConfigureMover : Moverを作成できませんでした。\n");
    return nullptr;
  }
  CGPropManager* pManager = CGPropManager::GetInstance();
  CGMTCData* pChart = nullptr;
  // Without a manager the chart stays null and meets the same check below as a chart that was not
  // found.
  if (pManager) {
    pChart = bByName == 1 ? pManager->GetMTCData(pDesc->GetTimeChartName().GetString())
                          : pManager->GetMTCDataByIndex(pDesc->GetTimeChartIndex());
  }
  // A chart that was never registered is refused here rather than at the mover's first step.
  if (!pMover->SetMTCData(pChart)) {
    WriteErrorLog(" CGStage::ConfigureMover : TimeChartMoverのConfigureに失敗しました。\n");
    delete pMover;
    return nullptr;
  }
  return pMover;
}

// Picks the builder by type: 0 for a 3D object, 1 for a sprite. An unknown type gives null, which
// ConfigureDrawers turns into a failure of the whole component, so a new drawer type needs a case
// here.
CGDrawer* CGStage::ConfigureDrawer(CGDrawerDesc* pDesc, int bByName) {
  if (!pDesc) {
    WriteErrorLog("CGStage::ConfigureDrawer : DrawerDesc に NULL が指定されました。\n");
    return nullptr;
  }
  switch (pDesc->GetType()) {
    case 0:
      return ConfigureDrawer3DObject(pDesc, bByName);
    case 1:
      return ConfigureDrawerSprite(pDesc, bByName);
    default:
      return nullptr;
  }
}
