// Stages 1 to 3 played through by gamerun as a process, each in its own copy of the game's data
// started on the stage with endless lives and a key file that holds fire (and the page button,
// so that the conversations turn their pages): the stage reaches the next stage's code, passes
// every step of its script on the way and leaves the error log empty. Shots of the run at chosen
// frames (caption, waves, mid-boss, boss, result) are compared with references a person can look
// at, kept at half size. The opening of each stage, its caption, talk and first waves, runs the
// same twice, trace and shots. The runs print their figures: frames, wall time and peak memory.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"

namespace {

namespace fs = std::filesystem;

struct SShot {
  int nFrame;
  const char* pszName;
};

struct SStageRun {
  const char* pszName;
  const char* pszStartingStage;
  int nCode;
  int nNextCode;
  int nLastStep;
  // Frames the run is given; the stage ends well before.
  int nFrames;
  std::vector<SShot> shots;
};

// One frame of the trace: its number, the stage code, progress frame, event step, the sixteen
// category counts and the hash.
struct STraceLine {
  int nFrame = 0, nCode = 0, nProgress = 0, nStep = 0;
  int anCounts[16] = {};
  std::string strHash;
};

std::vector<STraceLine> ParseTrace(const std::string& strTrace) {
  std::vector<STraceLine> lines;
  std::istringstream in(strTrace);
  for (std::string strLine; std::getline(in, strLine);) {
    std::istringstream fields(strLine);
    STraceLine line;
    fields >> line.nFrame >> line.nCode >> line.nProgress >> line.nStep;
    for (int& n : line.anCounts) fields >> n;
    fields >> line.strHash;
    lines.push_back(line);
  }
  return lines;
}

// The first n lines of a text.
std::string FirstLines(const std::string& strText, int n) {
  size_t at = 0;
  for (int i = 0; i < n && at != std::string::npos; i++) {
    at = strText.find('\n', at);
    if (at != std::string::npos) at++;
  }
  return at == std::string::npos ? strText : strText.substr(0, at);
}

// An image as 0xRRGGBB pixels.
struct SImage {
  int nWidth = 0, nHeight = 0;
  std::vector<uint32_t> pixels;
};

uint32_t ReadBigEndian(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
         uint32_t(uint8_t(s[at + 3]));
}

// An 8-bit RGB PNG without interlace whose rows use filter 0, as gamerun and this test write.
bool ReadPng(const std::string& strPath, SImage& image) {
  const std::string s = CTestFolder::Read(strPath);
  if (s.size() < 8 || s.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) return false;
  std::string idat;
  for (size_t at = 8; at + 8 <= s.size();) {
    const uint32_t nLength = ReadBigEndian(s, at);
    const std::string strType = s.substr(at + 4, 4);
    if (at + 12 + nLength > s.size()) return false;
    if (strType == "IHDR") {
      image.nWidth = static_cast<int>(ReadBigEndian(s, at + 8));
      image.nHeight = static_cast<int>(ReadBigEndian(s, at + 12));
      if (s[at + 16] != 8 || s[at + 17] != 2 || s[at + 20] != 0) return false;
    } else if (strType == "IDAT") {
      idat += s.substr(at + 8, nLength);
    }
    at += 12 + nLength;
  }
  const size_t nStride = static_cast<size_t>(image.nWidth) * 3 + 1;
  std::string raw(nStride * image.nHeight, '\0');
  uLongf nRaw = static_cast<uLongf>(raw.size());
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &nRaw, reinterpret_cast<const Bytef*>(idat.data()),
                 static_cast<uLong>(idat.size())) != Z_OK ||
      nRaw != raw.size())
    return false;
  image.pixels.resize(static_cast<size_t>(image.nWidth) * image.nHeight);
  for (int y = 0; y < image.nHeight; y++) {
    if (raw[y * nStride] != 0) return false;
    for (int x = 0; x < image.nWidth; x++) {
      const size_t at = y * nStride + 1 + x * 3;
      image.pixels[static_cast<size_t>(y) * image.nWidth + x] =
          (uint32_t(uint8_t(raw[at])) << 16) | (uint32_t(uint8_t(raw[at + 1])) << 8) | uint32_t(uint8_t(raw[at + 2]));
    }
  }
  return true;
}

void AppendChunk(std::string& png, const char* pszType, const std::string& data) {
  std::string chunk = std::string(pszType, 4) + data;
  const uint32_t nLength = static_cast<uint32_t>(data.size());
  const uint32_t nCrc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size()));
  for (int k = 3; k >= 0; k--) png += static_cast<char>((nLength >> (8 * k)) & 0xFF);
  png += chunk;
  for (int k = 3; k >= 0; k--) png += static_cast<char>((nCrc >> (8 * k)) & 0xFF);
}

bool WritePng(const std::string& strPath, const SImage& image) {
  std::string raw;
  for (int y = 0; y < image.nHeight; y++) {
    raw += '\0';
    for (int x = 0; x < image.nWidth; x++) {
      const uint32_t p = image.pixels[static_cast<size_t>(y) * image.nWidth + x];
      raw += static_cast<char>((p >> 16) & 0xFF);
      raw += static_cast<char>((p >> 8) & 0xFF);
      raw += static_cast<char>(p & 0xFF);
    }
  }
  std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
  uLongf nPacked = static_cast<uLongf>(packed.size());
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &nPacked, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(nPacked);
  std::string header;
  for (uint32_t v : {static_cast<uint32_t>(image.nWidth), static_cast<uint32_t>(image.nHeight)})
    for (int k = 3; k >= 0; k--) header += static_cast<char>((v >> (8 * k)) & 0xFF);
  header += std::string("\x08\x02\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1A\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  std::ofstream(strPath, std::ios::binary) << png;
  return true;
}

// Each 2 x 2 block averaged, channel by channel.
SImage Half(const SImage& image) {
  SImage half;
  half.nWidth = image.nWidth / 2;
  half.nHeight = image.nHeight / 2;
  half.pixels.resize(static_cast<size_t>(half.nWidth) * half.nHeight);
  for (int y = 0; y < half.nHeight; y++)
    for (int x = 0; x < half.nWidth; x++) {
      uint32_t sum[3] = {};
      for (int dy = 0; dy < 2; dy++)
        for (int dx = 0; dx < 2; dx++) {
          const uint32_t p = image.pixels[static_cast<size_t>(2 * y + dy) * image.nWidth + 2 * x + dx];
          for (int c = 0; c < 3; c++) sum[c] += (p >> (16 - 8 * c)) & 0xFF;
        }
      half.pixels[static_cast<size_t>(y) * half.nWidth + x] = ((sum[0] / 4) << 16) | ((sum[1] / 4) << 8) | (sum[2] / 4);
    }
  return half;
}

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every channel within this of the reference: the same run draws the same picture.
constexpr int kShotTolerance = 8;
// Frames of the opening run.
constexpr int kOpeningFrames = 1500;

class StageRunTest : public ::testing::TestWithParam<SStageRun> {
 protected:
  struct SResult {
    int nExitCode = -1;
    std::string strStderr, strTrace, strErrorLog;
    std::vector<std::string> shots;
    double dWallSeconds = 0;
    long lPeakRssKb = 0;
  };

  // One run of the stage in a fresh copy of the data, with the given settings.
  SResult Play(const std::string& strTag, int nFrames, const std::vector<SShot>& shots) {
    const SStageRun& run = GetParam();
    const fs::path game = fs::path(m_work.Path(strTag));
    fs::create_directories(game);
    fs::copy(VORLET_DATA_DIR, game, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string strSystem = CTestFolder::Read((game / "Resource/system.dat").string());
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"STARTING_STAGE", run.pszStartingStage},
                                     {"INFINITE_JIKI_LEFT", "TRUE"},
                                     {"CONVERSATION_EVENT", "ON"}}) {
      const size_t at = strSystem.find("\n" + key + " ");
      EXPECT_NE(at, std::string::npos) << key;
      const size_t end = strSystem.find('\n', at + 1);
      strSystem.replace(at + 1, end - at - 1, key + " " + value);
    }
    std::ofstream(game / "Resource/system.dat", std::ios::binary) << strSystem;
    // Fire held from the first frame, let go for one frame in every hundred so that the result
    // screen takes a press; the page button held throughout.
    std::ostringstream keys;
    keys << "1 Z down\n1 SPACE down\n";
    for (int f = 100; f < nFrames; f += 100) keys << f << " Z up\n" << f + 1 << " Z down\n";
    const std::string strKeys = m_work.Write(strTag + ".keys", keys.str());
    const std::string strTrace = m_work.Path(strTag + ".trace");
    std::vector<std::string> args = {"--dir", game.string(), "--unpaced", "--frames", std::to_string(nFrames),
                                     "--keys", strKeys, "--trace", strTrace};
    SResult result;
    for (const SShot& shot : shots) {
      result.shots.push_back(m_work.Path(strTag + "-" + shot.pszName + ".png"));
      args.push_back("--shot");
      args.push_back(std::to_string(shot.nFrame) + ":" + result.shots.back());
    }
    const std::string strErr = m_work.Path(strTag + ".stderr");
    const double dStart = Now();
    const pid_t pid = fork();
    if (pid == 0) {
      const int fdNull = open("/dev/null", O_WRONLY);
      const int fdErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fdNull < 0 || fdErr < 0 || dup2(fdNull, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
      std::vector<char*> argv = {const_cast<char*>(VORLET_GAMERUN)};
      for (std::string& strArg : args) argv.push_back(strArg.data());
      argv.push_back(nullptr);
      execv(VORLET_GAMERUN, argv.data());
      _exit(127);
    }
    int nStatus = 0;
    struct rusage usage {};
    if (pid > 0 && wait4(pid, &nStatus, 0, &usage) == pid && WIFEXITED(nStatus)) result.nExitCode = WEXITSTATUS(nStatus);
    result.dWallSeconds = Now() - dStart;
    result.lPeakRssKb = usage.ru_maxrss;
    result.strStderr = CTestFolder::Read(strErr);
    result.strTrace = CTestFolder::Read(strTrace);
    result.strErrorLog = CTestFolder::Read((game / "error.log").string());
    return result;
  }

  // The stage ran from its first frame, passed every step of its script and handed over.
  void ExpectFinished(const SResult& result) {
    const SStageRun& run = GetParam();
    ASSERT_EQ(result.nExitCode, 0) << result.strStderr;
    EXPECT_EQ(result.strErrorLog, "");
    const std::vector<STraceLine> lines = ParseTrace(result.strTrace);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().nCode, run.nCode);
    std::set<int> steps;
    int nHandOver = 0;
    for (const STraceLine& line : lines) {
      if (line.nCode == run.nCode) steps.insert(line.nStep);
      if (line.nCode == run.nNextCode && nHandOver == 0) nHandOver = line.nFrame;
    }
    EXPECT_GT(nHandOver, 0) << "never reached code " << run.nNextCode;
    for (int nStep = 1; nStep <= run.nLastStep + 1; nStep++) EXPECT_EQ(steps.count(nStep), 1u) << "step " << nStep;
    std::printf("[ figures ] %s: hand-over at frame %d of %zu; %.1f s wall; peak RSS %ld kB\n", run.pszName, nHandOver,
                lines.size(), result.dWallSeconds, result.lPeakRssKb);
  }

  CTestFolder m_work;
};

// The shot at half size against its reference; with VORLET_UPDATE_REFERENCES set it becomes
// the reference instead.
void ExpectShotMatches(const std::string& strShot, const std::string& strName) {
  SCOPED_TRACE(strName);
  SImage image, reference;
  ASSERT_TRUE(ReadPng(strShot, image)) << strShot;
  const SImage half = Half(image);
  const std::string strReference = std::string(VORLET_FIXTURES_DIR) + "/game/stages/" + strName + ".png";
  if (std::getenv("VORLET_UPDATE_REFERENCES")) {
    ASSERT_TRUE(WritePng(strReference, half));
    return;
  }
  ASSERT_TRUE(ReadPng(strReference, reference)) << strReference;
  ASSERT_EQ(reference.nWidth, half.nWidth);
  ASSERT_EQ(reference.nHeight, half.nHeight);
  int nOff = 0;
  for (size_t p = 0; p < half.pixels.size(); p++)
    for (int c = 0; c < 3; c++) {
      const int a = (half.pixels[p] >> (8 * c)) & 0xFF, b = (reference.pixels[p] >> (8 * c)) & 0xFF;
      if (std::abs(a - b) > kShotTolerance) ++nOff;
    }
  EXPECT_EQ(nOff, 0);
}

TEST_P(StageRunTest, WithConversationsTheStageIsPlayedThrough) {
  const SStageRun& run = GetParam();
  const SResult result = Play("full", run.nFrames, run.shots);
  ASSERT_NO_FATAL_FAILURE(ExpectFinished(result));
  for (size_t i = 0; i < run.shots.size(); i++)
    ExpectShotMatches(result.shots[i], std::string(run.pszName) + "-" + run.shots[i].pszName);
}

// The opening, caption, talk and the first waves, twice: the same trace and the same pictures.
TEST_P(StageRunTest, TheOpeningRunsTheSameTwice) {
  const std::vector<SShot> shots = {{450, "Caption"}, {1400, "Waves"}};
  const SResult first = Play("first", kOpeningFrames, shots);
  const SResult second = Play("second", kOpeningFrames, shots);
  ASSERT_EQ(first.nExitCode, 0) << first.strStderr;
  ASSERT_EQ(second.nExitCode, 0) << second.strStderr;
  // The frames asked for; the close after the last one is taken by one more frame or, on a busy
  // machine, by two, so the frames after them are not compared.
  const std::string strFirst = FirstLines(first.strTrace, kOpeningFrames);
  EXPECT_EQ(ParseTrace(strFirst).size(), static_cast<size_t>(kOpeningFrames));
  EXPECT_EQ(FirstLines(second.strTrace, kOpeningFrames), strFirst);
  EXPECT_EQ(first.strErrorLog, "");
  for (size_t i = 0; i < shots.size(); i++) {
    SCOPED_TRACE(shots[i].pszName);
    const std::string strShot = CTestFolder::Read(first.shots[i]);
    EXPECT_FALSE(strShot.empty());
    EXPECT_EQ(CTestFolder::Read(second.shots[i]), strShot);
  }
}

// Frames each run is given: some way past the hand-over of a run that holds fire throughout.
const SStageRun kRuns[] = {
    {"Stage1", "STAGE1", 3, 4, 33, 11000,
     {{300, "Caption"}, {2500, "Waves"}, {5000, "MidBoss"}, {9500, "Boss"}, {10680, "Result"}}},
    {"Stage2", "STAGE2", 4, 5, 32, 13200,
     {{300, "Caption"}, {2500, "Waves"}, {5500, "MidBoss"}, {11500, "Boss"}, {12880, "Result"}}},
    {"Stage3", "STAGE3", 5, 6, 28, 13400,
     {{300, "Caption"}, {2500, "Waves"}, {5500, "MidBoss"}, {11500, "Boss"}, {13090, "Result"}}},
};

void PrintTo(const SStageRun& run, std::ostream* os) { *os << run.pszName; }

INSTANTIATE_TEST_SUITE_P(FirstStages, StageRunTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<SStageRun>& info) { return info.param.pszName; });

}  // namespace
