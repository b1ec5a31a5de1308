/*
 * Drives the game one frame at a time. OnOneFrame checks for quitting, reads input, measures the
 * elapsed time, moves the stage, draws it if wanted, sweeps dead components and swaps a finished
 * stage for the next. Present is a separate step that OnOneFrame does not call. The clock and the
 * sweep hook are static, so all game objects share them.
 */
#include "framework/stage/CGGame.h"

#include "foundation/CGLogFile.h"
#include "framework/stage/CGStage.h"
#include "graphics/CDGControl.h"
#include "platform/Win32.h"
#include "platform/WinMM.h"

namespace {
// The clock reading of the previous frame, shared by every frame of the run; -1 before the first.
DWORD s_dwPrevFrameTime = 0xFFFFFFFFu;
void (*s_pfnFrameSwept)(CGGame* pGame) = nullptr;
}  // namespace

CGGame::CGGame() { ResetMembers(); }

// Within a destructor the derived part is already gone, so the call names this class's own
// Release.
CGGame::~CGGame() { CGGame::Release(); }

// Overwrites the pointers without freeing anything, so it suits only an object that owns nothing
// yet.
void CGGame::ResetMembers() {
  m_pDGControl = nullptr;
  m_nQuit = 0;
  m_pStage = nullptr;
}

void CGGame::ResetFrameClock() { s_dwPrevFrameTime = 0xFFFFFFFFu; }

void CGGame::SetFrameSweptHook(void (*pfnHook)(CGGame* pGame)) { s_pfnFrameSwept = pfnHook; }

int CGGame::Initialize() {
  WriteDebugLog("CGGame::Initialize : この関数は呼ばれてはいけません。\n");
  return 0;
}

int CGGame::Release() {
  if (m_pStage) {
    // The stage goes first so that the graphics control still exists while it is torn down.
    m_pStage->Release();
    delete m_pStage;
    m_pStage = nullptr;
  }
  if (m_pDGControl) CDGControl::DeleteInstance();
  m_pDGControl = nullptr;
  m_nQuit = 0;
  return 1;
}

int CGGame::Present() {
  // A stage that skips drawing has nothing new to show, so the flip is left out and reported as
  // success.
  if (m_pStage && m_pStage->GetSkipDraw() == 1) return 1;
  if (!m_pDGControl) {
    WriteDebugLog("CGGame::Present : DGControl構築前に呼ばれました\n");
    return 0;
  }
  if (!m_pDGControl->Flip()) {
    WriteDebugLog("CGGame::Present : バックバッファを Present できませんでした。\n");
    return 0;
  }
  return 1;
}

int CGGame::IsQuit() { return m_nQuit; }

int CGGame::Move(DWORD dwElapsed) {
  if (!m_pStage) {
    WriteDebugLog("CGGame::Move : ワールド初期化前に呼ばれました。\n");
    return 0;
  }
  return m_pStage->Move(dwElapsed) ? 1 : 0;
}

int CGGame::DrawQueue() {
  if (!m_pStage) {
    WriteDebugLog("CGGame::DrawQueue : ワールド初期化前に呼ばれました。\n");
    return 0;
  }
  return m_pStage->DrawQueue() ? 1 : 0;
}

int CGGame::Draw(DWORD dwElapsed) {
  if (!m_pStage) {
    WriteDebugLog("CGGame::Draw : Stage構築前に呼ばれました\n");
    return 0;
  }
  if (!m_pDGControl || !m_pDGControl->StartToDraw()) {
    WriteDebugLog("CGGame::Draw : 描画開始できませんでした。\n");
    return 0;
  }
  if (!m_pStage->Draw(dwElapsed)) return 0;
  if (!m_pDGControl->EndToDraw()) {
    WriteErrorLog("CGGame::DrawLayers : 描画終了できませんでした。\n");
    return 0;
  }
  return 1;
}

int CGGame::OnOneFrame(int nDrawOnlyWhenForced) {
  if (!m_pStage) {
    WriteErrorLog("CGGame::OnOneFrame : m_pStage が NULL になっています。\n");
    m_nQuit = 1;
    return 0;
  }
  // Escape returns 1 although the game is ending, so the caller has to ask IsQuit as well as test
  // the result.
  if (CheckEscape() == 1) {
    m_nQuit = 1;
    return 1;
  }
  if (!UpdateInput()) return 0;

  const DWORD dwNow = timeGetTime();
  // The first frame gets 0 instead of a huge step. The unsigned subtraction also survives the wrap
  // of the timer: from 0xFFFFFFF0 to 0x10 it yields 32.
  const DWORD dwElapsed = s_dwPrevFrameTime == 0xFFFFFFFFu ? 0 : dwNow - s_dwPrevFrameTime;
  s_dwPrevFrameTime = dwNow;

  if (!Move(dwElapsed)) return 0;
  // A nonzero argument limits drawing to frames the stage has forced. The request is cleared only
  // after a successful draw, so it waits through frames that skip drawing.
  if (m_pStage->GetSkipDraw() == 0 && (nDrawOnlyWhenForced == 0 || m_pStage->GetForceDraw() == 1)) {
    if (!DrawQueue()) return 0;
    if (!Draw(dwElapsed)) return 0;
    m_pStage->SetForceDraw(0);
  }
  // Dead components are removed after moving and drawing, so neither pass loses a component to
  // this sweep.
  if (!m_pStage->RemoveDeadComponents()) return 0;
  if (s_pfnFrameSwept) s_pfnFrameSwept(this);
  if (m_pStage->IsFinished() != 1) return 1;

  if (!ChangeStage()) {
    WriteErrorLog("CGGame::OnOneFrame : ステージの組み替えに失敗しました。\n");
    return 0;
  }
  // No next stage means the run is over: the quit flag is set and 0 is returned, as for a failure,
  // so IsQuit tells them apart.
  if (m_pStage) return 1;
  m_nQuit = 1;
  return 0;
}

int CGGame::ChangeStage() {
  // The code has to be read before the stage holding it is deleted. The old stage is gone before
  // the next is built, so the two never exist together, and m_pStage is null during
  // PrepareNextStage.
  const int nCode = m_pStage->GetNextStage();
  delete m_pStage;
  m_pStage = nullptr;
  m_pStage = PrepareNextStage(nCode);
  // Makes the new stage's first picture appear even when the caller draws only on request.
  if (m_pStage && !m_pStage->SetForceDraw(1)) {
    WriteErrorLog("CGGame::OnOneFrame : 強制描画指定に失敗しました。\n");
    return 0;
  }
  return 1;
}

// Any nonzero result counts: the high bit means the key is down now, the low bit that it was
// pressed since the last query, which can catch a short tap between frames.
int CGGame::CheckEscape() { return GetAsyncKeyState(VK_ESCAPE) != 0 ? 1 : 0; }
