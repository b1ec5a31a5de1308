// Reading and name-resolving a generated stage property file of about 1 MB with a few thousand
// move time charts; and one dense frame of logic: 100 time-chart enemies each firing a replicator
// while 500 of their shots are alive.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/components/CGCmpScript.h"
#include "framework/core/CGGraphicsNameLookup.h"
#include "framework/core/CGSoundNameLookup.h"
#include "framework/data/CGPropManager.h"
#include "framework/data/CGPropReader.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"

namespace {

constexpr int kCharts = 2000;
constexpr int kProps = 400;
constexpr int kPatterns = 40;

// Every pattern and sound name of the generated file is registered.
class CBenchLookup : public CGGraphicsNameLookup, public CGSoundNameLookup {
 public:
  int Get3DObjectIndex(const char* pszName) override { return Index(pszName, "Mesh"); }
  int GetSpriteIndex(const char* pszName) override { return Index(pszName, "Sprite"); }
  int GetWavIndex(const char* pszName) override { return Index(pszName, "se"); }

 private:
  // Returns the number written after the prefix: "Mesh12" with prefix "Mesh" gives 12, and a name
  // with another prefix gives -1. The digits are read only once the prefix has matched, so pszName
  // + nPrefix stays inside the string. pszName must not be null.
  static int Index(const char* pszName, const char* pszPrefix) {
    const size_t nPrefix = std::char_traits<char>::length(pszPrefix);
    return std::string(pszName).compare(0, nPrefix, pszPrefix) == 0 ? std::atoi(pszName + nPrefix) : -1;
  }
};

// Makes three groups of 21 values, the layout the replicator command in kDenseFile also uses. In
// each group offset 6 is 2 + n % 5, offset 18 is 1 and the rest are 0; n = 7 puts 4 at positions
// 6, 27 and 48. Each value brings its own leading comma, so the text can follow the property name
// directly.
std::string ReplicatorFloats(int n) {
  std::string text;
  char value[32];
  for (int i = 0; i < 63; i++) {
    std::snprintf(value, sizeof(value), " , %g", i % 21 == 6 ? 2.0 + n % 5 : (i % 21 == 18 ? 1.0 : 0.0));
    text += value;
  }
  return text;
}

// Properties with their descriptions, and charts using every kind of command, as a stage's
// property file holds them (Shift-JIS layer names, rnd values, events, replicators, comments).
std::string MakePropFile() {
  std::string text = "# generated for the framework benchmark\nComponentProperty\n{\n";
  char line[1024];
  for (int p = 0; p < kProps; p++) {
    // Both chart numbers stay below kCharts, so each Mover names a chart written further down.
    // Enemy 10 gets Path0010 and Path0073 (10 * 7 + 3), Body10, a hit area from -5 to 5 in x (4 +
    // 10 % 9), shield 11 and score 100.
    std::snprintf(line, sizeof(line),
                  "\tScriptComponent ( Enemy%04d )\n\t{\n\t\tMover ( Path%04d )\n\t\tMover ( Path%04d )\n"
                  "\t\tDrawer ( Body%02d )\n\t\tHitArea ( -%d , -8 , -4 , %d , 8 , 4 )\n"
                  "\t\tShield ( %d ) Power ( 1 ) Score ( %d )\n\t}\n",
                  p, p % kCharts, (p * 7 + 3) % kCharts, p % kPatterns, 4 + p % 9, 4 + p % 9, 1 + p % 30, p * 10);
    text += line;
  }
  text += "}\nMoverDesc\n{\n";
  for (int c = 0; c < kCharts; c++) {
    std::snprintf(line, sizeof(line), "\tTimeChart ( Path%04d ) = ( Path%04d )\n", c, c);
    text += line;
  }
  text += "}\nDrawerDesc\n{\n";
  for (int d = 0; d < kPatterns; d++) {
    // Even bodies are solids and odd ones sprites. The names must keep the "Mesh" and "Sprite"
    // prefixes that CBenchLookup tests for, or they would resolve to -1.
    if (d % 2 == 0) {
      std::snprintf(line, sizeof(line),
                    "\tSolid ( Body%02d ) = { FirstPattern = Mesh%d Scale = ( 1 , 1 , 1 , 1.5 ) Layer = ３Ｄオブジェクト }\n", d,
                    d);
    } else {
      std::snprintf(line, sizeof(line),
                    "\tSprite ( Body%02d ) = { FirstPattern = Sprite%d Layer = 'αを使った２Ｄ画像' SPCount = 4 SPStep = 3 }\n",
                    d, d);
    }
    text += line;
  }
  text += "}\nMovTimeChart\n{\n";
  for (int c = 0; c < kCharts; c++) {
    // The chart number varies the end frame of PosTo (80 to 129), its target (-100 to 99) and the
    // sound (se0 to se7); chart 130 moves until frame 110 towards Y = 30. The block is left open
    // here, because a replicator may still be added before the closing brace.
    std::snprintf(line, sizeof(line),
                  "\tMover ( Path%04d )\n\t{\n"
                  "\t\tClipAreaX ( -450 , 450 ) RotSequence ( Z , X , Y )\n"
                  "\t\tSetVel ( Initialize , Y , rnd ( -2 , 1 , 0 ) )\n"
                  "\t\tSetCoordType ( Initialize , XYPOLAR )\n"
                  "\t\tSetAcc ( 0 to 40 , X , 0.05 )\n"
                  "\t\tPosTo ( 40 to %d , Y , %d , 1.5 )\n"
                  "\t\tSetAlpha ( 60 , 0.5 ) AddAlphaVel ( 61 , -0.01 )\n"
                  "\t\tPlayWav ( Destruct , se%d )\n",
                  c, 80 + c % 50, c % 200 - 100, c % 8);
    text += line;
    // Charts 0, 3, 6 and so on to 1998 get a replicator, 667 in total. It starts between frames 30
    // and 46 and names an enemy below kProps, so the property exists.
    if (c % 3 == 0) {
      std::snprintf(line, sizeof(line), "\t\tReplicatorEneShot ( %d to Infinite , 0 , 20 , 3 , 1 , -1 , Enemy%04d",
                    30 + c % 17, c % kProps);
      text += line + ReplicatorFloats(c) + " ) , PlayWav ( se1 )\n";
    }
    text += "\t\tSetExist ( 300 , FALSE ) # end\n\t}\n";
  }
  text += "}\n";
  return text;
}

class PropFile {
 public:
  PropFile() : m_path((std::filesystem::temp_directory_path() / "vorlet-bench-framework.cfg").string()) {
    const std::string text = MakePropFile();
    // The stream is a temporary that is flushed and closed at the end of the statement, so the
    // file is complete before the constructor returns.
    std::ofstream(m_path, std::ios::binary) << text;
    m_nBytes = static_cast<int64_t>(text.size());
  }
  ~PropFile() { std::remove(m_path.c_str()); }

  const char* Path() const { return m_path.c_str(); }
  int64_t Bytes() const { return m_nBytes; }

 private:
  std::string m_path;
  int64_t m_nBytes;
};

const PropFile& File() {
  static const PropFile file;
  return file;
}

void BM_ReadPropFile(benchmark::State& state) {
  CBenchLookup lookup;
  CGPropManager* pManager = CGPropManager::GetInstance();
  // The manager is handed the address of a local object, so DeleteInstance at the end of this
  // function has to come before that object goes out of scope. The error path leaves the loop with
  // break, not return, and so passes through it too.
  pManager->SetGraphicsLookup(&lookup);
  pManager->SetSoundLookup(&lookup);
  for (auto _ : state) {
    pManager->Initialize();
    // A new reader per iteration puts its construction and destruction in the measured time.
    CGPropReader reader;
    if (!reader.Initialize() || !reader.ReadFile(File().Path()) || !reader.Exec()) {
      state.SkipWithError("the property file did not read");
      break;
    }
    benchmark::DoNotOptimize(pManager->GetMTCDataCount());
  }
  state.SetBytesProcessed(state.iterations() * File().Bytes());
  state.counters["charts"] = pManager->GetMTCDataCount();
  state.counters["bytes"] = static_cast<double>(File().Bytes());
  CGPropManager::DeleteInstance();
}
BENCHMARK(BM_ReadPropFile)->Unit(benchmark::kMillisecond);

// The reader's own share of the read above: the file into tokens, without the manager's work.
void BM_ReadPropFileTokens(benchmark::State& state) {
  for (auto _ : state) {
    CGPropReader reader;
    if (!reader.Initialize() || !reader.ReadFile(File().Path())) {
      state.SkipWithError("the property file did not read");
      break;
    }
    benchmark::DoNotOptimize(reader.GetTokenCount());
  }
  state.SetBytesProcessed(state.iterations() * File().Bytes());
}
BENCHMARK(BM_ReadPropFileTokens)->Unit(benchmark::kMillisecond);

// Enemies sway to and fro over a 120-frame loop, turn and aim a shot at the player every frame;
// each shot flies for five frames, so 100 enemies keep 500 shots moving in every frame.
const char kDenseFile[] =
    "ComponentProperty\n{\n"
    "\tScriptComponent ( Gunship )\n\t{\n\t\tMover ( GunshipPath )\n"
    "\t\tHitArea ( -8 , -8 , -8 , 8 , 8 , 8 )\n\t\tShield ( 10 )\n\t\tPower ( 1 )\n\t}\n"
    "\tScriptComponent ( Needle )\n\t{\n\t\tMover ( NeedlePath )\n"
    "\t\tHitArea ( -1 , -1 , -1 , 1 , 1 , 1 )\n\t\tEnableDamaging ( FALSE )\n\t}\n"
    "}\nMoverDesc\n{\n"
    "\tTimeChart ( GunshipPath ) = ( GunshipPath )\n\tTimeChart ( NeedlePath ) = ( NeedlePath )\n"
    "}\nMovTimeChart\n{\n"
    "\tMover ( GunshipPath )\n\t{\n"
    "\t\tClipAreaX ( -100000 , 100000 ) ClipAreaY ( -100000 , 100000 )\n"
    "\t\tSetVel ( 1 , X , 0.5 )\n"
    "\t\tSetVel ( 61 , X , -0.5 )\n"
    "\t\tSpecifyNextFrame ( 120 , 2 )\n"
    "\t\tPosTo ( 0 to Infinite , Y , 150 , 0.5 )\n"
    "\t\tAddPos ( 0 to Infinite , Rz , 0.01 )\n"
    "\t\tReplicatorEneShot ( 0 , 1000000 , 1 , 1 , 2 , -1 , Needle ,\n"
    "\t\t\t0 , 0 , 0 , 0 , 0 , 0 ,  3 , 0 , 0 , 0 , 0 , 0 ,  0 , 0 , 0 , 0 , 0 , 0 ,  1 , 0 , 0 ,\n"
    "\t\t\t0 , 0 , 0 , 0 , 0 , 0 ,  0 , 0.05 , 0 , 0 , 0 , 0 ,  0 , 0 , 0 , 0 , 0 , 0 ,  0 , 0 , 0 ,\n"
    "\t\t\t0 , 0 , 0 , 0 , 0 , 0 ,  0 , 0 , 0 , 0 , 0 , 0 ,  0 , 0 , 0 , 0 , 0 , 0 ,  0 , 0 , 0 )\n"
    "\t}\n"
    "\tMover ( NeedlePath )\n\t{\n"
    "\t\tSetCoordType ( Initialize , XYPOLAR )\n"
    "\t\tAddVel ( 0 to Infinite , X , 0.01 )\n"
    "\t\tSetExist ( 4 , FALSE )\n"
    "\t}\n"
    "}\n";

class CBenchStage : public CGStage {
 public:
  // The categories are added in the constructor so that they exist before DenseScene makes its
  // first Request.
  CBenchStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
  }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
};

// The dense scene after its warm-up; null when it could not be built.
CBenchStage* DenseScene(CBenchLookup* pLookup) {
  const std::string path = (std::filesystem::temp_directory_path() / "vorlet-bench-dense.cfg").string();
  std::ofstream(path, std::ios::binary) << kDenseFile;
  CGPropManager* pManager = CGPropManager::GetInstance();
  pManager->SetGraphicsLookup(pLookup);
  pManager->SetSoundLookup(pLookup);
  pManager->Initialize();
  {
    CGPropReader reader;
    // The steps stop at the first failure. The file is removed before the result is tested, so it
    // goes away on the failing path as well.
    const int bRead = reader.Initialize() && reader.ReadFile(path.c_str()) && reader.Exec();
    std::remove(path.c_str());
    if (!bRead) return nullptr;
  }
  auto* pStage = new CBenchStage();
  auto* pPlayer = new CGCmpScript();
  pPlayer->SetPos(0, -200, 0);
  pStage->Request(CGStage::CATEGORY_JIKI, pPlayer);
  CGProp* pProp = pManager->GetProp("Gunship");
  for (int i = 0; i < 100; i++) {
    CGComponent* pEnemy = pStage->BuildComponent(pProp, 1);
    if (!pEnemy) {
      delete pStage;
      return nullptr;
    }
    // A grid of 20 columns and 5 rows, centred on x = 0: x runs from -342 to 342 in steps of 36, y
    // from 0 to 120 in steps of 30. Enemy 25 stands at (-162, 30).
    pEnemy->SetPos(static_cast<float>(i % 20 * 36 - 342), static_cast<float>(i / 20 * 30), 0.0f);
    pStage->Request(CGStage::CATEGORY_ENEMY, pEnemy);
  }
  // Eight frames are more than the five a shot lives, so the number of shots has levelled off
  // before measuring starts. The three calls keep the order of the measured frame.
  for (int i = 0; i < 8; i++) {
    pStage->Move(16);
    pStage->DrawQueue();
    pStage->RemoveDeadComponents();
  }
  return pStage;
}

// Counts the components of a category that still exist, by adding up IsExist; dead ones that have
// not been swept yet may still be linked in the list. An empty category gives 0.
int Live(const CGStage* pStage, int nCategory) {
  int nLive = 0;
  for (CGComponent* p = pStage->GetMoveCategory(nCategory)->GetHead(); p; p = p->GetNextInCategory())
    nLive += p->IsExist();
  return nLive;
}

// One frame's Move, the queueing and the sweep of the dead, as the game loop runs them.
void BM_DenseFrame(benchmark::State& state) {
  CBenchLookup lookup;
  CBenchStage* pStage = DenseScene(&lookup);
  if (!pStage) {
    state.SkipWithError("the dense scene did not build");
    return;
  }
  int nMoved = 0;
  // Argument 0 times Move alone; argument 1 times the queueing and the sweep with it.
  const bool bMoveOnly = state.range(0) == 0;
  for (auto _ : state) {
    if (!pStage->Move(16)) {
      state.SkipWithError("a frame failed");
      break;
    }
    // The count is never timed. In move-only mode the queueing and the sweep still run, but with
    // the clock stopped: leaving them out would let dead shots pile up and make later frames
    // differ from earlier ones.
    state.PauseTiming();
    // Taken between Move and the sweep, unlike shots_alive_after, which is counted after the last
    // sweep.
    nMoved = pStage->GetMoveCategory(CGStage::CATEGORY_ENESHOT)->GetCount();
    if (bMoveOnly) {
      pStage->DrawQueue();
      pStage->RemoveDeadComponents();
    }
    state.ResumeTiming();
    if (!bMoveOnly) {
      pStage->DrawQueue();
      pStage->RemoveDeadComponents();
    }
  }
  state.counters["enemies"] = Live(pStage, CGStage::CATEGORY_ENEMY);
  state.counters["shots_moved"] = nMoved;
  state.counters["shots_alive_after"] = Live(pStage, CGStage::CATEGORY_ENESHOT);
  // The stage goes first, while the manager holding the properties its components were built from
  // is still there; the lookup, a local, goes last.
  delete pStage;
  CGPropManager::DeleteInstance();
}
BENCHMARK(BM_DenseFrame)->Arg(0)->ArgName("move_only")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DenseFrame)->Arg(1)->ArgName("with_queue_and_sweep")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
