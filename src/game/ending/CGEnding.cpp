/*
 * Plays the ending as a script of numbered steps on a stage with little more than a camera.
 * Initialize reads the common list and the ending's own list, then prepares the music in a paused
 * state. The first Move starts that music, and each Move runs ExecEvent before the components.
 * Steps that put something on screen alternate with steps that wait until CATEGORY_EFFECT is
 * empty, so the components set the pace by removing themselves. The last step sends the game to
 * the title.
 */
#include "game/ending/CGEnding.h"

#include <new>
#include <string>

#include "foundation/CGLogFile.h"
#include "foundation/CGScreenMode.h"
#include "foundation/CGSystemConfig.h"
#include "foundation/Random.h"
#include "framework/components/CGCmpCamera.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/ending/CGCmpEndingPicture.h"
#include "game/ending/CGCmpSpinChip.h"
#include "game/ending/CGEndingResource.h"
#include "graphics/CDGControl.h"
#include "graphics/CGDGConfig.h"
#include "media/CDShowControl.h"
#include "media/CGAVConfig.h"
#include "platform/Win32.h"

namespace {

// One page: where its picture and monologue stand, where its credit chips stand.
struct SPage {
  int nLeftX;
  int nRollX;
  int nRolls;
  // Only the first nRolls entries are read; the rest of a row is zero.
  int anRollY[5];
};

// The sides alternate from page to page. Where nLeftX is 536, the picture and monologue stand
// right of the credits at 143.
const SPage kPages[CGEnding::PAGE_COUNT] = {
    {264, 657, 3, {82, 192, 276}},          {536, 143, 3, {133, 208, 307}},
    {264, 657, 5, {65, 137, 228, 320, 408}}, {536, 143, 4, {94, 165, 267, 372}},
    {264, 657, 5, {32, 88, 179, 293, 414}},  {536, 143, 3, {90, 190, 350}},
};

// The stage pictures are stored square and drawn at 250 x 150.
const float kPictureScaleX = 0.9765625f;
// 250 / 256 = 0.9765625 and 150 / 256 = 0.5859375, so the factors fit a picture 256 pixels square.
const float kPictureScaleY = 0.5859375f;

}  // namespace

CGEnding::CGEnding() : m_bStarted(0), m_nBGM(-1) {}

CGEnding::~CGEnding() { CGEnding::Release(); }

int CGEnding::ResetMembers() {
  CGStageCommon::ResetMembers();
  m_bStarted = 0;
  m_nBGM = -1;
  return 1;
}

int CGEnding::Release() {
  m_bStarted = 0;
  m_nBGM = -1;
  return CGStage::Release();
}

CGComponent* CGEnding::BuildEmbeddedComponent(CGProp* /*pProp*/) { return nullptr; }

int CGEnding::Initialize() {
  WriteDetailLog("CGEnding::Initialize : Initializing Ending.\n");
  SRand(123456);
  if (!Release()) return 0;
  if (!CGStage::Initialize()) return 0;
  if (!ReadCommonResource("Resource/Common/StageCommon.cfg")) {
    WriteErrorLog("CGEnding::Initialize : 共通データの読み込みに失敗しました。\n");
    return 0;
  }
  if (!ReadResouce("Resource/Ending/Ending.cfg")) {
    WriteErrorLog("CGEnding::Initialize : データの読み込みに失敗しました。\n");
    return 0;
  }
  return FirstRequest();
}

int CGEnding::ReadResouce(const char* pszFileName) {
  CGDGConfig graphics;
  graphics.SetGraphics(CDGControl::GetInstance());
  if (!graphics.Initialize()) return 0;
  if (!graphics.SetBaseDirectory(CGSystemConfig::GetInstance()->GetPath())) return 0;
  if (!graphics.ReadFile(pszFileName)) return 0;
  if (!graphics.Exec()) return 0;
  CGAVConfig media;
  if (!media.Initialize()) return 0;
  if (!media.ReadFile(pszFileName)) return 0;
  if (!media.Exec()) return 0;
  // -1 stands for no music, and both FirstRequest and Move test for it; the table is asked first
  // so that a missing name gives exactly that.
  m_nBGM = media.GetAudioMap().IsExist("BGM") ? media.GetAudioMap().Get("BGM") : -1;
  CGEndingResource& res = CGEndingResource::Get();
  // CGCmpEndingPicture draws from these shared indexes, so they must be filled before the script
  // requests it.
  res.nSleep1 = graphics.GetSpriteTable().Get("sleep1");
  res.nSleep2 = graphics.GetSpriteTable().Get("sleep2");
  return 1;
}

// Unlike the base's first requests, this one adds no blur, score board or status panel. Those are
// placed in CATEGORY_EFFECT, and there they would keep the script's waiting steps from seeing it
// empty.
int CGEnding::FirstRequest() {
  CGScreenMode* pScreen = CGScreenMode::GetInstance();
  CGCmpCamera* pCamera = new (std::nothrow) CGCmpCamera();
  if (!pCamera) return 0;
  if (!pCamera->Initialize()) {
    delete pCamera;
    return 0;
  }
  pCamera->SetUp(0.0f, 1.0f, 0.0f);
  pCamera->SetPers(45.0f, pScreen ? pScreen->GetViewAspect() : 1.0f, 1.0f, 10000.0f);
  pCamera->SetPos(0.0f, 30.0f, 0.0f);
  pCamera->SetTarget(0.0f, 30.0f, -200.0f);
  if (!Request(CATEGORY_CAMERA, pCamera)) {
    delete pCamera;
    return 0;
  }

  Sleep(300);
  if (m_nBGM == -1) return 1;
  CDShowControl* pShow = CDShowControl::GetInstance();
  // Play followed by Pause gets the music ready ahead of time, so that the Play in the first Move
  // only has to resume it.
  if (!pShow->Play(m_nBGM)) {
    WriteErrorLog("CGEnding::FirstRequest : ＢＧＭの再生開始に失敗しました。\n");
    return 0;
  }
  if (!pShow->Pause(m_nBGM)) {
    WriteErrorLog("CGEnding::FirstRequest : ＢＧＭの再生準備に失敗しました。\n");
    return 0;
  }
  // Waits at most 100 times 4 ms, about 0.4 seconds. Running out of polls is not a failure.
  for (int i = 0; i < 100 && pShow->IsPause(m_nBGM) != 1; ++i) Sleep(4);
  return 1;
}

int CGEnding::Move(DWORD dwElapsed) {
  // The flag is set even when there is no music to play, so this block is passed once; a failed
  // Play leaves it at 0 and fails the frame.
  if (!m_bStarted) {
    if (BGM_SWITCH && m_nBGM != -1 && !CDShowControl::GetInstance()->Play(m_nBGM)) {
      WriteErrorLog("CGEnding::Move : ＢＧＭの再生開始に失敗しました。\n");
      return 0;
    }
    m_bStarted = 1;
  }
  if (!ExecEvent(GetEventStep())) {
    WriteErrorLog("CGEnding::Move : Eventの実行に失敗しました。\n");
    return 0;
  }
  if (!MoveComponents(dwElapsed)) return 0;
  if (!EvaluateMoveResults()) return 0;
  // In a pause the script and the components have still been called, but both frame counts stand
  // still.
  if (IsPause()) return 1;
  return CountProgressFrame() && CountEventFrame() ? 1 : 0;
}

int CGEnding::RequestChip(const char* pszSprite, int nX, int nY, float fScaleX, float fScaleY) {
  CDGControl* pDG = CDGControl::GetInstance();
  CGCmpSpinChip* pChip = new (std::nothrow) CGCmpSpinChip();
  if (!pChip) return 0;
  if (!pChip->Initialize() ||
      !pChip->SetInitialCondition(pDG ? pDG->GetSpriteIndex(pszSprite) : -1, CHIP_LAYER, static_cast<float>(nX),
                                  static_cast<float>(nY), 0.0f, 0.0f, fScaleX, fScaleY, CHIP_LIFE, 0.003f)) {
    delete pChip;
    return 0;
  }
  if (!Request(CATEGORY_EFFECT, pChip)) {
    delete pChip;
    return 0;
  }
  return 1;
}

int CGEnding::RequestPage(int nPage) {
  // nPage must lie between 0 and PAGE_COUNT - 1, as it is not checked. The sprite names count from
  // 1: page 0 uses st1, monologue1 and roll_1_1 to roll_1_3. If a chip fails, those already
  // requested stay on screen.
  const SPage& page = kPages[nPage];
  const std::string strNumber = std::to_string(nPage + 1);
  if (!RequestChip(("st" + strNumber).c_str(), page.nLeftX, 165, kPictureScaleX, kPictureScaleY)) return 0;
  if (!RequestChip(("monologue" + strNumber).c_str(), page.nLeftX, 397, 1.0f, 1.0f)) return 0;
  for (int i = 0; i < page.nRolls; ++i) {
    const std::string strRoll = "roll_" + strNumber + "_" + std::to_string(i + 1);
    if (!RequestChip(strRoll.c_str(), page.nRollX, page.anRollY[i], 1.0f, 1.0f)) return 0;
  }
  return 1;
}

int CGEnding::ExecEvent(int nStep) {
  switch (nStep) {
    case 0:
      if (GetEventFrame() == 200) NextEventStep();
      return 1;
    case 1: {
      CGCmpEndingPicture* pPicture = new (std::nothrow) CGCmpEndingPicture();
      // A picture that cannot be made is skipped: the category stays empty and the next step
      // passes straight on.
      if (pPicture && (!pPicture->Initialize() || !Request(CATEGORY_EFFECT, pPicture))) delete pPicture;
      NextEventStep();
      return 1;
    }
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:
    case 14:
    case 16:
      // Anything lasting placed in this category would hold the ending here.
      if (IsMoveCategoryEmpty(CATEGORY_EFFECT) == 1) NextEventStep();
      return 1;
    case 3:
    case 5:
    case 7:
    case 9:
    case 11:
    case 13:
      // Steps 3, 5, 7, 9, 11 and 13 give pages 0 to 5. The result is not used, so a failed page
      // does not stop the script.
      RequestPage((nStep - 3) / 2);
      NextEventStep();
      return 1;
    case 15:
      RequestChip("finmark", 573, 425, 1.0f, 1.0f);
      NextEventStep();
      return 1;
    case 17:
      m_nNextStage = CGVorlet::STAGE_TITLE;
      // Moves on to a step without a case, so the title is requested once and later frames do
      // nothing.
      NextEventStep();
      return 1;
    default:
      return 1;
  }
}
