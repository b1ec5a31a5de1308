// Tokenizing and block-indexing a generated configuration file of several megabytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/CLineRead.h"
#include "foundation/CMIRKAN2.h"

namespace {

constexpr int kBlocks = 400;
constexpr int kEntriesPerBlock = 120;
// Wanted() steps by kBlocks / kWantedBlocks = 400 / 40 = 10, so this must not exceed kBlocks: a
// step of 0 would keep its loop from ending.
constexpr int kWantedBlocks = 40;

// Resource-list blocks like the game's, with Shift-JIS names, quoted paths, hex colours, random
// values, comments, CR-LF line ends and unwanted blocks with nested and quoted braces.
std::string MakeConfig() {
  std::string text;
  char line[512];
  for (int b = 0; b < kBlocks; ++b) {
    snprintf(line, sizeof(line), "# block %d\r\nBlock%d {\r\n", b, b);
    text += line;
    for (int e = 0; e < kEntriesPerBlock; ++e) {
      // Entry 10 gets colour 0xFF00262A (10 * 977 = 9770) and sprite corner (64, 32), from 10 % 8
      // * 32 and 10 / 8 * 32. The stage number runs from 1 to 6 with the block.
      snprintf(line, sizeof(line),
               "  TextureForSP ( '表示ボマ%04d' ) = ( 'Resource\\Stage%d\\tex%04d.png' , 0xFF%06X , TRUE )\r\n"
               "  Sprite ( Sp%04d ) = ( 'Tex%04d' , %d , %d , 64 , 64 , rnd ( 1.5 , - 2.25 , %d ) ) # entry\r\n",
               e, b % 6 + 1, e, e * 977 % 0xFFFFFF, e, e, e % 8 * 32, e / 8 * 32, e);
      text += line;
    }
    // The bare braces of the nested line balance, and the quoted pair cancels out too, so the
    // brace on the last line is the one that closes the block.
    text += "  Nested { { a } '}' '{' }\r\n}\r\n";
  }
  return text;
}

class ConfigFile {
 public:
  ConfigFile() : m_path((std::filesystem::temp_directory_path() / "vorlet-bench-foundation.cfg").string()) {
    const std::string text = MakeConfig();
    // Binary mode keeps the CR-LF pairs as generated, so m_nBytes equals the size on disk. The
    // unnamed stream closes at the end of this statement, before a reader can open the file.
    std::ofstream(m_path, std::ios::binary) << text;
    m_nBytes = static_cast<int64_t>(text.size());
  }
  ~ConfigFile() { std::remove(m_path.c_str()); }

  const char* Path() const { return m_path.c_str(); }
  int64_t Bytes() const { return m_nBytes; }

 private:
  std::string m_path;
  int64_t m_nBytes;
};

// Built on the first call and shared by the benchmarks; the file is deleted when the program
// exits.
const ConfigFile& File() {
  static const ConfigFile file;
  return file;
}

void Wanted(DPtrArray<CGString>& names) {
  char name[32];
  for (int b = 0; b < kBlocks; b += kBlocks / kWantedBlocks) {
    snprintf(name, sizeof(name), "Block%d", b);
    names.Add(CGString(name));
  }
}

void BM_LineReadTokenize(benchmark::State& state) {
  for (auto _ : state) {
    CLineRead reader;
    if (reader.Open(File().Path()) == 0) state.SkipWithError("cannot open the file");
    int tokens = 0;
    while (reader.Read(1) != 0) tokens += reader.GetTokenCount();
    benchmark::DoNotOptimize(tokens);
    reader.Close();
  }
  state.SetBytesProcessed(state.iterations() * File().Bytes());
}
BENCHMARK(BM_LineReadTokenize)->Unit(benchmark::kMillisecond);

void BM_ReadFileAndIndexBlocks(benchmark::State& state) {
  DPtrArray<CGString> wanted;
  Wanted(wanted);
  for (auto _ : state) {
    CMIRKAN2 reader;
    reader.Initialize();
    // TakeInBlockTop runs only after a successful ReadFile; 0 means failure from either.
    if (reader.ReadFile(File().Path()) == 0 || reader.TakeInBlockTop(wanted, 1) == 0)
      state.SkipWithError("cannot read the file");
    benchmark::DoNotOptimize(reader.GetTokenCount());
  }
  state.SetBytesProcessed(state.iterations() * File().Bytes());
}
BENCHMARK(BM_ReadFileAndIndexBlocks)->Unit(benchmark::kMillisecond);

void BM_IndexBlocks(benchmark::State& state) {
  DPtrArray<CGString> wanted;
  Wanted(wanted);
  CMIRKAN2 reader;
  reader.Initialize();
  if (reader.ReadFile(File().Path()) == 0) state.SkipWithError("cannot read the file");
  // The loop indexes the same loaded reader again and again, so reading the file stays outside the
  // measured time.
  for (auto _ : state) benchmark::DoNotOptimize(reader.TakeInBlockTop(wanted, 1));
  state.SetBytesProcessed(state.iterations() * File().Bytes());
  state.counters["tokens"] = reader.GetTokenCount();
}
BENCHMARK(BM_IndexBlocks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
