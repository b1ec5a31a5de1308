// The title as the game runs it: the game object with the title as its stage, a frame per
// OnOneFrame, keys pressed on the keyboard stand-in. START and QUIT each fade to black and then
// lead on; the music stays paused when it is switched off; a list without a tune plays none.

#include "game/title/CGTitle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../overlays/COverlayFixture.h"
#include "game/CGVorlet.h"
#include "game/CGVorletConfig.h"
#include "game/overlays/CGCmpBlackMask.h"
#include "game/title/CGCmpTitleMenu.h"
#include "media/CDShowControl.h"
#include "media/CGWaveManager.h"

namespace {

// A play screen standing in for stage 1: it only notes that it was built.
class CMarker : public CGStageCommon {
 public:
  int Initialize() override { return 1; }
  int Move(DWORD /*dwElapsed*/) override { return 1; }
  int GetSkipDraw() override { return 1; }
  int ExecEvent(int /*nStep*/) override { return 1; }
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
};

// The game with the title as its stage, drawing on the fixture's graphics object, and a marker
// where stage 1 would be.
class CTitleGame : public CGVorlet {
 public:
  std::vector<int> m_built;
  // The graphics object is the fixture's, not the game's to delete.
  ~CTitleGame() override {
    delete m_pStage;
    m_pStage = nullptr;
    m_pDGControl = nullptr;
  }
  CGStage* PrepareStage1() override {
    m_built.push_back(STAGE_1);
    return new CMarker();
  }
  int Start() {
    m_pDGControl = CDGControl::GetInstance();
    m_pStage = PrepareNextStage(STAGE_TITLE);
    return m_pStage != nullptr;
  }
  CGTitle* Title() const { return dynamic_cast<CGTitle*>(m_pStage); }
  CGStage* Stage() const { return m_pStage; }
};

class TitleTest : public COverlayFixture {
 protected:
  TitleTest() { m_bMediaWindow = true; }
  void TearDown() override {
    CDShowControl::GetInstance()->StopAll();
    COverlayFixture::TearDown();
  }
  // One frame of the game with these keys down; the frame's result.
  static int Frame(CTitleGame& game, const std::vector<BYTE>& down) {
    for (BYTE vk : {BYTE(VK_UP), BYTE(VK_DOWN), BYTE('Z')}) {
      const bool bDown = std::find(down.begin(), down.end(), vk) != down.end();
      Win32_Test_SetKeyState(vk, bDown, bDown);
    }
    return game.OnOneFrame(0);
  }
  // Sounds started since the last look. The menu's only other sound is the cursor's, for the
  // stick, so a press alone plays the decide chime or nothing.
  int Sounds() {
    int n = 0;
    for (; m_nMark < m_sound.m_calls.size(); ++m_nMark)
      if (m_sound.m_calls[m_nMark].eCall == CDSoundRecorder::CALL_PLAY) ++n;
    return n;
  }
  size_t m_nMark = 0;
};

TEST_F(TitleTest, StartFadesToBlackAndThenBuildsStageOneAndQuitEndsTheGame) {
  struct Case {
    const char* what;
    std::vector<std::vector<BYTE>> menu;  // the frames before the decide press
    bool bQuits;
  } kCases[] = {
      {"START at once", {}, false},
      {"START after a wait", {{}, {}, {}}, false},
      {"QUIT", {{}, {VK_DOWN}, {}}, true},
      {"QUIT and back to START", {{}, {VK_DOWN}, {}, {VK_UP}, {}}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CTitleGame game;
    ASSERT_TRUE(game.Start()) << ErrorLog();
    CGTitle* pTitle = game.Title();
    ASSERT_NE(pTitle, nullptr);
    for (const std::vector<BYTE>& keys : c.menu) ASSERT_EQ(Frame(game, keys), 1);
    Sounds();
    // The press is taken in the frame it comes.
    ASSERT_EQ(Frame(game, {'Z'}), 1);
    EXPECT_EQ(pTitle->GetStep(), CGTitle::STEP_FADE);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(pTitle->GetMask()->GetMode(), CGCmpBlackMask::MODE_FADE);
    // 255 in steps of 6, and the mask reports the fade done the frame after it lands.
    int nFrames = 0, nResult = 1;
    while (game.Stage() == pTitle && nFrames < 200) {
      EXPECT_EQ(pTitle->IsFinished(), 0);
      nResult = Frame(game, {'Z'});
      ++nFrames;
      if (nResult == 0) break;
    }
    EXPECT_NEAR(nFrames, 44, 2);
    if (c.bQuits) {
      EXPECT_EQ(nResult, 0);
      EXPECT_EQ(game.IsQuit(), 1);
      EXPECT_TRUE(game.m_built.empty());
    } else {
      EXPECT_EQ(nResult, 1);
      EXPECT_EQ(game.IsQuit(), 0);
      EXPECT_EQ(game.m_built, std::vector<int>{CGVorlet::STAGE_1});
    }
    EXPECT_EQ(Sounds(), 0);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TitleTest, WithTheMusicSwitchedOffTheTuneStaysPausedAtItsStart) {
  for (int bSwitch : {1, 0}) {
    SCOPED_TRACE(bSwitch);
    BGM_SWITCH = bSwitch;
    CTitleGame game;
    ASSERT_TRUE(game.Start()) << ErrorLog();
    const int nBGM = game.Title()->GetBGMIndex();
    ASSERT_NE(nBGM, -1);
    EXPECT_EQ(CDShowControl::GetInstance()->IsPause(nBGM), 1);
    for (int i = 0; i < 30; ++i) ASSERT_EQ(Frame(game, {}), 1);
    EXPECT_EQ(CDShowControl::GetInstance()->IsPause(nBGM), bSwitch ? 0 : 1);
    EXPECT_EQ(CDShowControl::GetInstance()->IsStop(nBGM), 0);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// A title list without a tune: the title stays silent and asks the media for nothing, where
// taking the missing name as index 0 would play whatever medium 0 is or fail on none.
TEST_F(TitleTest, AListWithoutATunePlaysNothing) {
  CTestFolder game;
  std::filesystem::copy(VORLET_DATA_DIR, game.Path(""), std::filesystem::copy_options::recursive);
  const std::string strList = game.Path("Resource/Title/Title.cfg");
  std::string strText = CTestFolder::Read(strList);
  const size_t nAt = strText.find("\tAudio(BGM)");
  ASSERT_NE(nAt, std::string::npos);
  strText.erase(nAt, strText.find('\n', nAt) + 1 - nAt);
  game.Write("Resource/Title/Title.cfg", strText);
  std::filesystem::current_path(game.Path(""));
  CTitleGame title;
  ASSERT_TRUE(title.Start()) << ErrorLog();
  EXPECT_EQ(title.Title()->GetBGMIndex(), -1);
  EXPECT_EQ(CDShowControl::GetInstance()->GetCount(), 0);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Frame(title, {}), 1);
  ASSERT_EQ(Frame(title, {'Z'}), 1);
  EXPECT_EQ(title.Title()->GetStep(), CGTitle::STEP_FADE);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
