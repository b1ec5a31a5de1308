#include "game/common/CGStageCommon.h"

CGStageCommon::CGStageCommon()
    : m_pJiki(nullptr),
      m_pMotionBlur(nullptr),
      m_pMask(nullptr),
      m_nItemCount(0),
      m_bNoMiss(1),
      m_bConversationEvent(1) {}

CGStageCommon::~CGStageCommon() = default;

int CGStageCommon::Move(DWORD) { return 0; }
CGComponent* CGStageCommon::GetJiki(int) { return nullptr; }
int CGStageCommon::Initialize() { return 0; }
int CGStageCommon::Release() { return 0; }
CGCmpEnemy* CGStageCommon::NewEnemy() { return nullptr; }
int CGStageCommon::ResetMembers() { return 0; }
int CGStageCommon::AppearJiki() { return 0; }
int CGStageCommon::RemoveJiki() { return 0; }
int CGStageCommon::SetNoMiss(int) { return 0; }
int CGStageCommon::IsNoMiss() { return 0; }
int CGStageCommon::AddItemCount() { return 0; }
int CGStageCommon::SetItemCount(int) { return 0; }
int CGStageCommon::GetItemCount() { return 0; }
int CGStageCommon::StartMotionBlur(int) { return 0; }
int CGStageCommon::StopMotionBlur() { return 0; }
int CGStageCommon::SetMotionBlur(int, int, int) { return 0; }
int CGStageCommon::HitCheck() { return 0; }
int CGStageCommon::HitCheckBlade() { return 0; }
int CGStageCommon::HitCheckLaser() { return 0; }
int CGStageCommon::OnJikiLost() { return 0; }
int CGStageCommon::SetConversationEvent(int) { return 0; }
int CGStageCommon::ReadCommonResource(const char*) { return 0; }
int CGStageCommon::ReadJikiResource(const char*) { return 0; }
int CGStageCommon::FirstRequest() { return 0; }
