// The ship in the real game: gamerun starts on the free-play screen over a private copy of the
// game's data and plays a key file (fly in, steer, fire, swing, laser); its trace and its shots
// are checked.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../foundation/TestFolder.h"
#include "platform/d3dx9/CDecodedImage.h"

namespace {

namespace fs = std::filesystem;

// The trace's fields: frame, stage code, progress frame, event step, the sixteen categories'
// counts, the hash.
enum { FIELD_FRAME = 0, FIELD_STAGE = 1, FIELD_CATEGORY0 = 4, FIELD_COUNT = 21 };
constexpr int kShip = 1, kShots = 6, kEffects = 12;

class ShipRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(VORLET_DATA_DIR, m_Game.Path(""), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(m_Game.Path("Resource/system.dat"), std::ios::app)
        << "\nSTARTING_STAGE STAGEOPERATABLE\nINFINITE_JIKI_LEFT TRUE\nBGM_SWITCH OFF\n";
  }

  int Run(const std::vector<std::string>& args) {
    const std::string strErr = m_Output.Path("stderr");
    const pid_t pid = fork();
    if (pid == 0) {
      const int fdNull = open("/dev/null", O_WRONLY);
      const int fdErr = open(strErr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fdNull < 0 || fdErr < 0 || dup2(fdNull, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
      std::vector<char*> argv = {const_cast<char*>(VORLET_GAMERUN)};
      for (const std::string& strArg : args) argv.push_back(const_cast<char*>(strArg.c_str()));
      argv.push_back(nullptr);
      execv(VORLET_GAMERUN, argv.data());
      _exit(127);
    }
    int nStatus = 0;
    if (pid > 0 && waitpid(pid, &nStatus, 0) == pid && WIFEXITED(nStatus)) return WEXITSTATUS(nStatus);
    return -1;
  }

  static std::vector<std::vector<std::string>> Trace(const std::string& strPath) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(CTestFolder::Read(strPath));
    for (std::string strLine; std::getline(in, strLine);) {
      std::istringstream fields(strLine);
      lines.emplace_back();
      for (std::string strField; fields >> strField;) lines.back().push_back(strField);
    }
    return lines;
  }

  static CDecodedImage Picture(const std::string& strPath) {
    const std::string bytes = CTestFolder::Read(strPath);
    CDecodedImage image;
    EXPECT_TRUE(D3DX_ReadPng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &image)) << strPath;
    return image;
  }
  // Pixels of the back buffer's rectangle [x0, x1) x [y0, y1) that are near white, or a bluish
  // white like the blade's edge.
  static int Count(const CDecodedImage& image, int x0, int y0, int x1, int y1, bool bBluish) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) {
        const uint32_t texel = image.texels[static_cast<size_t>(y) * image.width + static_cast<size_t>(x)];
        const int r = (texel >> 16) & 0xFF, g = (texel >> 8) & 0xFF, b = texel & 0xFF;
        if (bBluish ? (b > 200 && g > 200 && r > 150) : (r > 235 && g > 235 && b > 235)) n++;
      }
    return n;
  }

  CTestFolder m_Game;
  CTestFolder m_Output;
};

TEST_F(ShipRunTest, FliesInSteersFiresCutsAndReleasesTheLaser) {
  // The ship enters at the screen's second frame and flies in for 60; the screen opens from
  // black over 255 frames, so the pictures come after that.
  const std::string strKeys =
      m_Output.Write("keys.txt",
                     "# steer up, then right\n"
                     "70 UP down\n80 UP up\n82 RIGHT down\n90 RIGHT up\n"
                     "# a burst\n"
                     "100 Z down\n101 Z up\n"
                     "# back to where it came in\n"
                     "150 DOWN down\n160 DOWN up\n162 LEFT down\n170 LEFT up\n"
                     "# for the pictures: a burst, a short swing, then a swing held to its end\n"
                     "260 Z down\n261 Z up\n"
                     "280 C down\n282 C up\n"
                     "330 C down\n376 C up\n");
  const std::string strTrace = m_Output.Path("trace.txt");
  const std::string strIdle = m_Output.Path("idle.png"), strFiring = m_Output.Path("firing.png"),
                    strCutting = m_Output.Path("cutting.png"), strLaser = m_Output.Path("laser.png");
  const int nExit =
      Run({"--dir", m_Game.Path(""), "--unpaced", "--frames", "380", "--keys", strKeys, "--trace", strTrace, "--shot",
           "258:" + strIdle, "--shot", "262:" + strFiring, "--shot", "284:" + strCutting, "--shot", "378:" + strLaser});
  ASSERT_EQ(nExit, 0) << CTestFolder::Read(m_Output.Path("stderr"));
  EXPECT_EQ(CTestFolder::Read(m_Game.Path("error.log")), "");
  const auto trace = Trace(strTrace);
  ASSERT_GE(trace.size(), 380u);
  auto line = [&](int nFrame) -> const std::vector<std::string>& {
    const std::vector<std::string>& fields = trace[static_cast<size_t>(nFrame - 1)];
    EXPECT_EQ(fields.size(), static_cast<size_t>(FIELD_COUNT));
    EXPECT_EQ(fields[FIELD_FRAME], std::to_string(nFrame));
    EXPECT_EQ(fields[FIELD_STAGE], "1");
    return fields;
  };
  auto count = [&](int nFrame, int nCategory) {
    return std::stoi(line(nFrame).at(static_cast<size_t>(FIELD_CATEGORY0 + nCategory)));
  };
  auto hash = [&](int nFrame) { return line(nFrame).at(FIELD_COUNT - 1); };
  // One ship from its entry on, never lost.
  EXPECT_EQ(count(1, kShip), 0);
  for (int nFrame = 2; nFrame <= 380; nFrame++) ASSERT_EQ(count(nFrame, kShip), 1) << nFrame;
  // At rest once it has flown in, moving while steered (the hash covers every position).
  EXPECT_EQ(hash(68), hash(69));
  for (int nFrame = 69; nFrame < 89; nFrame++) {
    if (nFrame == 79 || nFrame == 80) continue;
    EXPECT_NE(hash(nFrame), hash(nFrame + 1)) << nFrame;
  }
  EXPECT_EQ(hash(79), hash(81)) << "no key in frames 80 and 81";
  EXPECT_EQ(hash(95), hash(96));
  EXPECT_EQ(hash(180), hash(68)) << "back at its place, nothing else moved";
  // The burst: four volleys of two, three frames apart from the press, each with its flashes.
  const int afShots[] = {0, 2, 2, 2, 4, 4, 4, 6, 6, 6, 8};
  for (int i = 0; i < 11; i++) EXPECT_EQ(count(99 + i, kShots), afShots[i]) << 99 + i;
  EXPECT_EQ(count(100, kEffects), count(99, kEffects) + 2);
  // The harness draws every frame: a shot counts its frames as it is drawn, so it flashes once.
  EXPECT_EQ(count(101, kEffects), count(100, kEffects));
  EXPECT_EQ(count(102, kEffects), count(100, kEffects));
  EXPECT_EQ(count(103, kEffects), count(100, kEffects) + 2);
  // The short swing of frame 280 runs until 324; the one from 330 releases the laser in frame 374,
  // and the overheated ship trails smoke from then on.
  EXPECT_EQ(count(373, kEffects), count(260, kEffects) - 2);
  EXPECT_GT(count(380, kEffects), count(373, kEffects));
  // The pictures, with the ship resting at the left of the view's middle (about x 285, y 300 of
  // the back buffer): its shots ahead of it, the blade's arc below and ahead, the beam to the
  // right edge.
  const CDecodedImage idle = Picture(strIdle), firing = Picture(strFiring), cutting = Picture(strCutting),
                      laser = Picture(strLaser);
  ASSERT_EQ(idle.width, 800u);
  ASSERT_EQ(idle.height, 600u);
  EXPECT_GT(Count(firing, 300, 270, 420, 330, false), Count(idle, 300, 270, 420, 330, false) + 300);
  EXPECT_GT(Count(cutting, 260, 325, 380, 410, true), Count(idle, 260, 325, 380, 410, true) + 300);
  EXPECT_GT(Count(laser, 400, 240, 800, 340, false), Count(idle, 400, 240, 800, 340, false) + 8000);
}

}  // namespace
