#include "game/common/CGCmpTalkScene.h"

const CGCmpTalkScene::CBalloonKind CGCmpTalkScene::KIND_UPPER = {};
const CGCmpTalkScene::CBalloonKind CGCmpTalkScene::KIND_LOWER = {};
const CGCmpTalkScene::CBalloonKind CGCmpTalkScene::KIND_RADIO = {};
const CGCmpTalkScene::CBalloonKind CGCmpTalkScene::KIND_RIGHT_FAR = {};
const CGCmpTalkScene::CBalloonKind CGCmpTalkScene::KIND_RIGHT_NEAR = {};
const CGCmpTalkScene::CBalloonKind CGCmpTalkScene::KIND_UPPER_RIGHT = {};
const CGCmpTalkScene::CBalloonKind CGCmpTalkScene::KIND_LOWER_LEFT = {};

CGCmpTalkScene::CGCmpTalkScene(const CScript* pScript) : m_pScript(pScript), m_abFaceFromRight{}, m_bEnded(0) {}

CGCmpTalkScene::~CGCmpTalkScene() = default;

int CGCmpTalkScene::ResetMembers() { return 0; }

int CGCmpTalkScene::Release() { return 0; }

int CGCmpTalkScene::Initialize() { return 0; }

int CGCmpTalkScene::Move(DWORD /*dwElapsed*/, float /*fTimeScale*/) { return 0; }

int CGCmpTalkScene::Draw(DWORD /*dwElapsed*/, float /*fTimeScale*/, int /*nLayer*/) { return 0; }

int CGCmpTalkScene::DrawQueue() { return 0; }

int CGCmpTalkScene::AdvanceStepOnButton(int /*nStep*/) { return 0; }

int CGCmpTalkScene::OpenBalloonA(int /*nStep*/) { return 0; }

int CGCmpTalkScene::OpenBalloonB(int /*nStep*/) { return 0; }

int CGCmpTalkScene::OpenBalloonC(int /*nStep*/) { return 0; }

CGCmpFace* CGCmpTalkScene::GetFace(int /*nSlot*/) const { return nullptr; }

CGCmpBalloon* CGCmpTalkScene::GetBalloon(int /*nSlot*/) const { return nullptr; }

int CGCmpTalkScene::SetFaceSprite(int /*nFace*/, int /*nSprite*/) { return 0; }

int CGCmpTalkScene::GetFaceSprite(int /*nFace*/) { return -1; }

void CGCmpTalkScene::ResetFaceSprites() {}

int CGCmpTalkScene::IsTalking(CGStage* /*pStage*/) { return 0; }

int CGCmpTalkScene::StartScene(CGCmpTalkScene* /*pScene*/, CGStage* /*pStage*/, const char* /*pszClass*/) { return 0; }

int CGCmpTalkScene::OpenBalloon(int /*nStep*/, int /*nSlot*/) { return 0; }

int CGCmpTalkScene::RunStep(const CStep& /*step*/) { return 0; }

void CGCmpTalkScene::ResetSlots() {}
void CGCmpTalkScene::MakeFaceLeave(int /*nSlot*/) {}
