// One frame of a dense play stage: 100 enemies on time charts, 500 enemy shots and 30 player
// shots circling, a player ship, the enemy and enemy-shot grids refilled and the hit checks run
// (player shots against enemies, the ship against enemy shots and enemies), as a play stage's
// frame runs them; and the hit checks alone with ten times the shots, to see that their cost
// grows with the shots, not with their square.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/components/CGCmpScript.h"
#include "framework/data/CGPropManager.h"
#include "framework/stage/CGBGMesh.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"

namespace {

// Nothing takes damage, so the scene stays as dense in every frame; every exchange still runs.
const char kSceneFile[] =
    "ComponentProperty\n{\n"
    "\tScriptComponent ( Gunship )\n\t{\n\t\tMover ( GunshipPath )\n"
    "\t\tHitArea ( -8 , -8 , -8 , 8 , 8 , 8 )\n\t\tEnableDamaging ( FALSE )\n\t\tPower ( 1 )\n\t}\n"
    "\tScriptComponent ( Pellet )\n\t{\n\t\tMover ( Circle )\n"
    "\t\tHitArea ( -2 , -2 , -2 , 2 , 2 , 2 )\n\t\tEnableDamaging ( FALSE )\n\t\tPower ( 1 )\n\t}\n"
    "\tScriptComponent ( Needle )\n\t{\n\t\tMover ( Circle )\n"
    "\t\tHitArea ( -3 , -6 , -3 , 3 , 6 , 3 )\n\t\tEnableDamaging ( FALSE )\n\t\tPower ( 1 )\n\t}\n"
    "\tScriptComponent ( Ship )\n\t{\n"
    "\t\tHitArea ( -6 , -6 , -6 , 6 , 6 , 6 )\n\t\tEnableDamaging ( FALSE )\n\t}\n"
    "}\nMoverDesc\n{\n"
    "\tTimeChart ( GunshipPath ) = ( GunshipPath )\n\tTimeChart ( Circle ) = ( Circle )\n"
    "}\nMovTimeChart\n{\n"
    "\tMover ( GunshipPath )\n\t{\n"
    "\t\tClipAreaX ( -100000 , 100000 ) ClipAreaY ( -100000 , 100000 )\n"
    "\t\tSetVel ( 1 , X , 0.5 )\n"
    "\t\tSetVel ( 61 , X , -0.5 )\n"
    "\t\tSpecifyNextFrame ( 120 , 2 )\n"
    "\t\tAddPos ( 0 to Infinite , Rz , 0.01 )\n"
    "\t}\n"
    "\tMover ( Circle )\n\t{\n"
    "\t\tClipAreaX ( -100000 , 100000 ) ClipAreaY ( -100000 , 100000 )\n"
    "\t\tSetCoordType ( Initialize , XYPOLAR )\n"
    "\t\tSetVel ( Initialize , X , 1.5 )\n"
    "\t\tAddVel ( 0 to Infinite , Y , 0.05 )\n"
    "\t}\n"
    "}\n";

// A play stage's frame without a screen: grids over a 800 x 480 view, 20 x 20 cells each.
class CBenchStage : public CGStage {
 public:
  CBenchStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
    m_EnemyGrid.Initialize(-400, -240, 400, 240, 20, 20);
    m_EneShotGrid.Initialize(-400, -240, 400, 240, 20, 20);
    CGBGMesh::Register(CATEGORY_ENEMY, &m_EnemyGrid);
    CGBGMesh::Register(CATEGORY_ENESHOT, &m_EneShotGrid);
  }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }

  int HitChecks() {
    if (!ClearHitGrids() || !RegistHitGrid(CATEGORY_ENEMY) || !RegistHitGrid(CATEGORY_ENESHOT)) return 0;
    if (!HitCheck(GetMoveCategory(CATEGORY_JIKISHOT), &m_EnemyGrid)) return 0;
    CGComponent* pShip = GetJiki(0);
    return ExecuteHitCheck(pShip, &m_EneShotGrid) && ExecuteHitCheck(pShip, &m_EnemyGrid) ? 1 : 0;
  }
  int Frame(DWORD dwElapsed) {
    if (!MoveComponents(dwElapsed) || !HitChecks() || !EvaluateMoveResults()) return 0;
    CountProgressFrame();
    CountEventFrame();
    return 1;
  }
};

// Places n components of the property over the view on a spread lattice.
int Scatter(CBenchStage* pStage, const char* pszProp, int nCategory, int n, float fTop, float fBottom) {
  CGProp* pProp = CGPropManager::GetInstance()->GetProp(pszProp);
  for (int i = 0; i < n; i++) {
    CGComponent* pComponent = pStage->BuildComponent(pProp, 1);
    if (!pComponent) return 0;
    // A multiplicative hash spreads i over the view without a random draw.
    const unsigned int nHash = static_cast<unsigned int>(i) * 2654435761u;
    const float fX = static_cast<float>(nHash % 760u) - 380.0f;
    const float fY = fBottom + static_cast<float>((nHash >> 10) % 1000u) / 1000.0f * (fTop - fBottom);
    pComponent->SetPos(fX, fY, 0.0f);
    if (!pStage->Request(nCategory, pComponent)) {
      delete pComponent;
      return 0;
    }
  }
  return 1;
}

// The scene after a warm-up of a few frames; null when it could not be built. nScale multiplies
// the shots.
CBenchStage* Scene(int nScale) {
  const std::string strPath = (std::filesystem::temp_directory_path() / "vorlet-bench-stage.cfg").string();
  std::ofstream(strPath, std::ios::binary) << kSceneFile;
  auto* pStage = new CBenchStage();
  const int bRead = pStage->ReadPropData(strPath.c_str());
  std::remove(strPath.c_str());
  if (!bRead || !Scatter(pStage, "Ship", CGStage::CATEGORY_JIKI, 1, -200, -200) ||
      !Scatter(pStage, "Gunship", CGStage::CATEGORY_ENEMY, 100, 220, 0) ||
      !Scatter(pStage, "Pellet", CGStage::CATEGORY_ENESHOT, 500 * nScale, 230, -230) ||
      !Scatter(pStage, "Needle", CGStage::CATEGORY_JIKISHOT, 30 * nScale, 230, -230)) {
    delete pStage;
    return nullptr;
  }
  for (int i = 0; i < 8; i++) {
    pStage->Frame(16);
    pStage->RemoveDeadComponents();
  }
  return pStage;
}

void Report(benchmark::State& state, const CBenchStage* pStage) {
  for (int n : {CGStage::CATEGORY_ENEMY, CGStage::CATEGORY_ENESHOT, CGStage::CATEGORY_JIKISHOT}) {
    const char* pszName = n == CGStage::CATEGORY_ENEMY ? "enemies" : n == CGStage::CATEGORY_ENESHOT ? "enemy_shots"
                                                                                                    : "player_shots";
    state.counters[pszName] = pStage->GetMoveCategory(n)->GetCount();
  }
}

// Move plus hit checks, one frame per iteration.
void BM_StageFrame(benchmark::State& state) {
  CBenchStage* pStage = Scene(1);
  if (!pStage) {
    state.SkipWithError("the scene did not build");
    return;
  }
  for (auto _ : state) {
    if (!pStage->Frame(16)) {
      state.SkipWithError("a frame failed");
      break;
    }
  }
  Report(state, pStage);
  delete pStage;
  CGPropManager::DeleteInstance();
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

// The hit checks alone: grids refilled and every pass run, with 1x and 10x the shots.
void BM_HitChecks(benchmark::State& state) {
  CBenchStage* pStage = Scene(static_cast<int>(state.range(0)));
  if (!pStage) {
    state.SkipWithError("the scene did not build");
    return;
  }
  for (auto _ : state) {
    if (!pStage->HitChecks()) {
      state.SkipWithError("a hit check failed");
      break;
    }
  }
  Report(state, pStage);
  delete pStage;
  CGPropManager::DeleteInstance();
}
BENCHMARK(BM_HitChecks)->Arg(1)->Arg(10)->ArgName("shots_x")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
