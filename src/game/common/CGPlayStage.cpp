#include "game/common/CGPlayStage.h"

CGPlayStage::CGPlayStage() : m_nBGMIndex(-1), m_nBossBGMIndex(-1), m_pBackBall(nullptr) {}

CGPlayStage::~CGPlayStage() = default;

int CGPlayStage::Release() { return 0; }
int CGPlayStage::ResetMembers() { return 0; }
CGComponent* CGPlayStage::BuildEmbeddedComponent(CGProp* /*pProp*/) { return nullptr; }
int CGPlayStage::RemoveDeadComponents() { return 0; }

CGCmpCamera* CGPlayStage::GetMainCamera() { return nullptr; }
CGCmpCamera* CGPlayStage::GetSubCamera() { return nullptr; }
CGCmpBackBall* CGPlayStage::GetBackBall() { return nullptr; }

int CGPlayStage::ReadLists(const char* /*pszFileName*/, CGDGConfig* /*pGraphics*/, CGAVConfig* /*pMedia*/) { return 0; }
int CGPlayStage::ReadStageFiles(const char* /*pszResourceFile*/, const char* /*pszPropFile*/,
                                const char* /*pszPropFailure*/, const char* /*pszEnemyMap*/,
                                const char* const* /*ppszChipMaps*/, int /*nChipMaps*/, CGDGConfig* /*pGraphics*/,
                                CGAVConfig* /*pMedia*/) {
  return 0;
}
int CGPlayStage::ReadJikiLists(const char* /*pszFileName*/, const int* /*pnFaces*/, int /*nFaces*/) { return 0; }
int CGPlayStage::ReadMusic(CGAVConfig* /*pMedia*/) { return 0; }
int CGPlayStage::ReadEnemyMap(const char* /*pszFileName*/) { return 0; }
int CGPlayStage::LoadChipMap(int /*n*/, const char* /*pszFileName*/) { return 0; }
int CGPlayStage::LookUp(CGStringHash<int>& /*table*/, const char* /*pszName*/) { return 0; }

int CGPlayStage::SetBackBall(CGCmpBackBall* /*pBackBall*/) { return 0; }
int CGPlayStage::RequestStageCamera() { return 0; }
int CGPlayStage::PlaceMainCamera(float /*fX*/, float /*fY*/, float /*fZ*/, float /*fTargetX*/, float /*fTargetY*/,
                                 float /*fTargetZ*/) {
  return 0;
}
int CGPlayStage::PreRollMusic(const char* /*pszPlayFailure*/, const char* /*pszPauseFailure*/) { return 0; }

int CGPlayStage::StartStageMusic(const char* /*pszFailure*/) { return 0; }
int CGPlayStage::SwitchToBossMusic() { return 0; }
int CGPlayStage::DispatchEnemies(const char* /*pszFailure*/) { return 0; }
int CGPlayStage::SetDispatch(int /*bEnable*/, const char* /*pszFailure*/) { return 0; }
int CGPlayStage::IsProgressReached(int /*nThreshold*/) { return 0; }
int CGPlayStage::IsCategoryClear(int /*n*/) { return 0; }
int CGPlayStage::TickBackBall() { return 0; }
int CGPlayStage::RequestCaption() { return 0; }

int CGPlayStage::BuildEnemy(const char* /*pszProp*/, const float* /*pfPos*/, int /*nSlot*/, const char* /*pszFailure*/) {
  return 0;
}
int CGPlayStage::ReplaceEnemy(int /*nSlot*/, const char* /*pszProp*/, const char* /*pszFailure*/) { return 0; }
CGComponent* CGPlayStage::GetRemembered(int /*nSlot*/) { return nullptr; }
int CGPlayStage::IsRememberedOlderThan(int /*nSlot*/, int /*nFrames*/) { return 0; }

int CGPlayStage::StartJikiExit() { return 0; }
int CGPlayStage::IsJikiGone() { return 0; }
int CGPlayStage::ShowStageResult() { return 0; }
int CGPlayStage::IsResultShown() { return 0; }
int CGPlayStage::IsDecidePressed() { return 0; }
int CGPlayStage::SetNextStage(int /*nStageCode*/) { return 0; }

CGChipMap* CGPlayStage::GetChipMap(int /*n*/) { return nullptr; }
