// Ground queries of a para world through its cell grid against one cell holding every triangle,
// reading a generated DoGA parts file, and the scenery blocks of a resource file building a map
// and the para world of its placed parts.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "graphics/CGParaWorld.h"
#include "graphics/CGSUFParser.h"

namespace {

constexpr int kQuads = 200;  // per side: 80,000 triangles

// Rolling ground of kQuads x kQuads quads, two upward triangles each, over 0 .. 2000.
void BuildTerrain(CGParaWorld& world, int cells) {
  auto height = [](int x, int y) { return static_cast<float>((x * 7 + y * 13) % 23); };
  for (int y = 0; y < kQuads; ++y) {
    for (int x = 0; x < kQuads; ++x) {
      const float x0 = x * 10.0f, y0 = y * 10.0f, x1 = x0 + 10, y1 = y0 + 10;
      CGParaPoly a, b;
      a.SetVertex(0, x0, y0, height(x, y));
      a.SetVertex(1, x0, y1, height(x, y + 1));
      a.SetVertex(2, x1, y0, height(x + 1, y));
      b.SetVertex(0, x1, y0, height(x + 1, y));
      b.SetVertex(1, x0, y1, height(x, y + 1));
      b.SetVertex(2, x1, y1, height(x + 1, y + 1));
      world.AddParaPoly(a);
      world.AddParaPoly(b);
    }
  }
  world.MakeNormals();
  world.MakePolyBoundingBox();
  world.MakeBGMesh(cells, cells);
}

void FindGround(benchmark::State& state) {
  CGParaWorld world;
  BuildTerrain(world, static_cast<int>(state.range(0)));
  unsigned point = 1;
  int found = 0;
  for (auto _ : state) {
    point = point * 1103515245u + 12345u;
    const float x = static_cast<float>(point % 20000) / 10.0f;
    const float y = static_cast<float>((point >> 16) % 20000) / 10.0f;
    found += world.FindGroundPoly(x, y, 100.0f) != nullptr ? 1 : 0;
  }
  benchmark::DoNotOptimize(found);
  state.counters["found"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
// 1: one cell holds every triangle, the scan the grid replaces.
BENCHMARK(FindGround)->Arg(1)->Arg(16)->Arg(64)->Arg(256);

void ReadSUF(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "vorlet-bench-scenery.suf").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "obj suf Ground {\r\n  atr RedLg\r\n";
    char line[256];
    for (int i = 0; i < 20000; ++i) {
      snprintf(line, sizeof(line),
               "  /* quad %d */ prim uvpoly ( %d -1.5 0 0 0  %d 8.25 0 1 0  %d.5 8.25 -2 1 1  %d -1.5 -2 0 1 )\r\n",
               i, i, i, i + 1, i + 1);
      out << line;
    }
    out << "}\r\n";
  }
  const int64_t bytes = static_cast<int64_t>(std::filesystem::file_size(path));
  for (auto _ : state) {
    CGParaObj obj;
    CGSUFParser parser;
    parser.Initialize();
    parser.SetTarget(&obj);
    if (parser.ReadFile(path.c_str()) == 0 || parser.Exec() == 0) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(obj.GetParaPolyCount());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  std::remove(path.c_str());
}
BENCHMARK(ReadSUF)->Unit(benchmark::kMillisecond);

// A DoGA folder with a scene of kParts placed, turned and scaled copies of one part of kPartQuads
// quads, and the resource file that reads them into a map and a world of 64 x 64 cells.
constexpr int kParts = 400;
constexpr int kPartQuads = 50;

std::string WriteSceneryFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "vorlet-bench-doga";
  std::filesystem::create_directories(base / "data" / "mecha");
  std::filesystem::create_directories(base / "common" / "parts");
  {
    std::ofstream scene(base / "data" / "mecha" / "Field.l2p", std::ios::binary);
    for (int i = 0; i < kParts; ++i)
      scene << "fram {\n  mov ( " << (i % 20) * 100 << " " << (i / 20) * 100 << " " << i % 7 << " )\n  rotx ( "
            << i % 5 << " ) roty ( " << i % 3 << " ) rotz ( " << i * 9 << " )\n  scal ( 1 1." << i % 4
            << " 1 )\n  obj Rock\n}\n";
  }
  {
    std::ofstream part(base / "common" / "parts" / "Rock.suf", std::ios::binary);
    part << "obj suf Rock {\n";
    for (int q = 0; q < kPartQuads; ++q)
      part << "  prim poly ( " << q << " 0 0  " << q << " 10 1  " << q + 1 << " 10 1  " << q + 1 << " 0 0 )\n";
    part << "}\n";
  }
  std::ofstream resource(base / "Field.cfg", std::ios::binary);
  resource << "L2PMap {\n  L2PMap(Field) = ('Field.l2p', 1.0)\n}\n"
              "ParaWorld {\n  ParaObjSUF(Rock) = ('Rock.suf', 2.0)\n  ParaWorld(Ground) = (Field, 64, 64)\n}\n";
  return base.string();
}

void ReadSceneryLists(benchmark::State& state) {
  const std::string base = WriteSceneryFolder();
  const std::string resource = base + "/Field.cfg";
  int triangles = 0;
  for (auto _ : state) {
    CDGControlBody graphics;
    CGDGConfig reader;
    reader.SetGraphics(&graphics);
    reader.Initialize();
    reader.SetBaseDirectory(CGString(base.c_str()));
    if (reader.ReadFile(resource.c_str()) == 0 || reader.Exec() == 0) state.SkipWithError("read failed");
    const CGParaWorld* world = graphics.GetParaWorld(graphics.GetParaWorldIndex("Ground"));
    triangles = world != nullptr ? world->GetParaPolyCount() : 0;
  }
  state.counters["triangles"] = triangles;
  std::filesystem::remove_all(base);
}
BENCHMARK(ReadSceneryLists)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
