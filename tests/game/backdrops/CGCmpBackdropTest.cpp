// The backdrops on the recording device with stage 5's and stage 6's own lists: the star layers'
// parallax, the globe's drift and stop, the noise's pictures, fade and sound, and the movie
// plates' draws and lifetime.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../CGameScreenFixture.h"
#include "foundation/Random.h"
#include "framework/stage/CGFContCategory.h"
#include "framework/stage/CGStage.h"
#include "game/backdrops/CGCmpMovie.h"
#include "game/backdrops/CGCmpNoise.h"
#include "game/backdrops/CGCmpStar2.h"
#include "graphics/CDGControl.h"
#include "graphics/CDGControlBody.h"
#include "graphics/CGDGConfig.h"
#include "media/CGAVConfig.h"
#include "platform/testing.h"

namespace {

// Drives the star, noise and movie backdrops by hand through Initialize, Move and Draw, then
// checks what two recorders caught: the device's draws and the sound layer's calls. Load runs a
// stage's list first, so that the pictures, meshes and sounds are registered before a backdrop
// asks for them. SetUp opens the drawing and TearDown closes it, so a test may call Draw at any
// point between its moves. Recorded draws are cleared each time they are read, while sound calls
// pile up for the whole test and are picked out by index.
class CBackdropStage : public CGStage {
 public:
  CBackdropStage() {
    AddMoveCategory(MOVE_CATEGORY_COUNT);
    AddDrawCategory(DRAW_LAYER_COUNT);
  }
  // No prop yields a component here; each test makes its own backdrop on the stack.
  CGComponent* BuildEmbeddedComponent(CGProp* /*pProp*/) override { return nullptr; }
};

// One quad of a 2D draw: its first vertex.
struct CQuadVertex {
  // The fields must keep the order and sizes that kQuadFVF describes, since Quad copies raw bytes
  // into them: four floats of position, a 4 byte colour and one texture coordinate pair, 28 bytes
  // in all.
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};
// Also what tells the draws apart: one with this format counts as a 2D quad, one with another
// format as part of a mesh.
constexpr DWORD kQuadFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

class BackdropTest : public CGameScreenFixture {
 protected:
  // Looping music in the lists needs the media's window.
  BackdropTest() : CGameScreenFixture("BackdropTest", "backdrop") { m_bMediaWindow = true; }
  void PrepareDevices() override {
    D3D9Testing::UseRecordingDevice(true);
    // The recorder is a member of this fixture and is handed over by pointer, so ReleaseDevices
    // resets the sound layer before the fixture is destroyed.
    DSoundTesting_SetRecorder(&m_sound);
  }
  void ReleaseDevices() override { DSoundTesting_Reset(); }
  void SetUp() override {
    CGameScreenFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function. Stopping here leaves
    // m_pDG null, which TearDown takes as the sign that no drawing was started.
    if (HasFatalFailure()) return;
    m_pDG = CDGControl::GetInstance();
    ASSERT_EQ(m_pDG->StartToDraw(), TRUE);
  }
  void TearDown() override {
    if (m_pDG) m_pDG->EndToDraw();
    // Left to the fixture's destructor, the stage would outlive the base TearDown.
    m_pStage.reset();
    CGameScreenFixture::TearDown();
  }
  // The screen's lists as the stage reads them.
  void Load(const char* pszPath) {
    // The same file is run twice, by the graphics reader and then by the media reader. Both
    // readers are locals, so the tests rely on what they registered, not on the readers
    // themselves.
    CGDGConfig graphics;
    graphics.SetGraphics(static_cast<CDGControlBody*>(m_pDG));
    ASSERT_EQ(graphics.Initialize(), 1);
    ASSERT_EQ(graphics.SetBaseDirectory(CGString("Resource/DoGA")), 1);
    ASSERT_EQ(graphics.ReadFile(pszPath), 1);
    ASSERT_EQ(graphics.Exec(), 1) << ErrorLog();
    CGAVConfig media;
    ASSERT_EQ(media.Initialize(), 1);
    ASSERT_EQ(media.ReadFile(pszPath), 1);
    ASSERT_EQ(media.Exec(), 1) << ErrorLog();
  }
  IDirect3DDevice9* Device() { return m_pDG->GetDeviceInfo()->m_pD3DDevice; }
  std::vector<D3D9Testing::CRecordedDraw> Draws() {
    // Copied before the recording is cleared, because the device returns a pointer to its own
    // list. Calling this and dropping the result is how the tests discard earlier draws.
    std::vector<D3D9Testing::CRecordedDraw> draws = *D3D9Testing::GetRecordedDraws(Device());
    D3D9Testing::ClearRecording(Device());
    return draws;
  }
  static CQuadVertex Quad(const D3D9Testing::CRecordedDraw& draw) {
    CQuadVertex vertex{};
    // A draw with fewer than 28 bytes gives a quad of zeros instead of a read past its end.
    if (draw.vertices.size() >= sizeof vertex) std::memcpy(&vertex, draw.vertices.data(), sizeof vertex);
    return vertex;
  }
  // The texel column at which each 2D draw of the layer starts, for textures 1024 wide.
  std::vector<int> ScrollColumns(CGComponent* pComponent, int nLayer) {
    Draws();
    EXPECT_EQ(pComponent->Draw(16, 1.0f, nLayer), 1);
    std::vector<int> columns;
    for (const D3D9Testing::CRecordedDraw& draw : Draws())
      if (draw.fvf == kQuadFVF && Quad(draw).x <= 0.0f)
        columns.push_back(static_cast<int>(std::lround(Quad(draw).u * 1024.0f)));
    return columns;
  }
  // The calls of the kind from the nFrom-th recorded call on.
  std::vector<CDSoundRecorder::SCall> SoundCalls(CDSoundRecorder::ECall eCall, size_t nFrom = 0) {
    std::vector<CDSoundRecorder::SCall> calls;
    for (size_t i = nFrom; i < m_sound.m_calls.size(); i++)
      if (m_sound.m_calls[i].eCall == eCall) calls.push_back(m_sound.m_calls[i]);
    return calls;
  }

  // Never emptied between the cases of a test, so a caller notes the call count first and passes
  // it to SoundCalls.
  CDSoundRecorder m_sound;
  CDGControl* m_pDG = nullptr;
  std::unique_ptr<CBackdropStage> m_pStage = std::make_unique<CBackdropStage>();
};

TEST_F(BackdropTest, TheStarsScrollAtTwiceAndFourTimesThePicturesSpeed) {
  Load("Resource/Stage5/Stage5.cfg");
  struct Case {
    float fTimeScale;
    int nFrames;
    int nPicture;
  };
  // The picture moves 1.5 a frame times the time scale, cut to a whole number: 1 frame gives 1.5,
  // seen as 1, and 100 frames at 0.5 give 75.
  const Case cases[] = {{1.0f, 0, 0}, {1.0f, 1, 1}, {1.0f, 100, 150}, {0.5f, 100, 75}, {1.0f, 300, 450}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nFrames << " frames at " << c.fTimeScale);
    CGCmpStar2 star;
    ASSERT_EQ(star.Initialize(), 1);
    for (int n = 0; n < c.nFrames; n++) ASSERT_EQ(star.Move(16, c.fTimeScale), 1);
    const int nX = static_cast<int>(star.GetPos(0));
    EXPECT_EQ(nX, c.nPicture);
    // The texels start where the graphic's wrapping puts the scroll.
    EXPECT_EQ(ScrollColumns(&star, CGCmpStar2::LAYER_FAR), std::vector<int>{nX % 1024});
    // The near layers multiply the already truncated position, so after one frame they stand at 2
    // and 4, not 3 and 6. After 300 frames 450 gives 900 and 1800, and the latter wraps to 776.
    EXPECT_EQ(ScrollColumns(&star, CGCmpStar2::LAYER_NEAR), (std::vector<int>{2 * nX % 1024, 4 * nX % 1024}));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(BackdropTest, TheGlobeDriftsLeftUntilItHasPassedMinus1000) {
  Load("Resource/Stage5/Stage5.cfg");
  CGCmpStar2 star;
  ASSERT_EQ(star.Initialize(), 1);
  struct Case {
    int nFrame;
    float fX;
  };
  // -450 - 0.3 n: the first x at or below -1000 comes at frame 1834 and stays.
  const Case cases[] = {{0, -450.0f}, {1000, -750.0f}, {1833, -999.9f}, {1834, -1000.2f}, {3000, -1000.2f}};
  int nFrame = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nFrame);
    // One star is carried through all cases and moved only by the frames still lacking, so the
    // table must stay in ascending order of frames.
    for (; nFrame < c.nFrame; nFrame++) ASSERT_EQ(star.Move(16, 1.0f), 1);
    // The tolerance takes up the rounding of up to 1834 additions, yet is well below the step of
    // 0.3, so stopping a frame early or late still fails.
    EXPECT_NEAR(star.GetGlobe()->GetPos(0), c.fX, 0.05f);
    EXPECT_FLOAT_EQ(star.GetGlobe()->GetPos(1), 360.0f);
    EXPECT_FLOAT_EQ(star.GetGlobe()->GetPos(2), -1050.0f);
  }
  EXPECT_EQ(star.GetGlobe()->GetVel(0), 0.0f);
  EXPECT_FLOAT_EQ(star.GetGlobe()->GetPos(5), 0.5f);
  // Only the drift ends: component 4 still has its speed after the globe has stopped.
  EXPECT_FLOAT_EQ(star.GetGlobe()->GetVel(4), -0.0007f);
  // The planet and its air, on the far layer only.
  Draws();
  ASSERT_EQ(star.Draw(16, 1.0f, CGCmpStar2::LAYER_FAR), 1);
  int nMeshDraws = 0;
  for (const D3D9Testing::CRecordedDraw& draw : Draws())
    if (draw.fvf != kQuadFVF) nMeshDraws++;
  EXPECT_GT(nMeshDraws, 1);
  ASSERT_EQ(star.Draw(16, 1.0f, CGCmpStar2::LAYER_NEAR), 1);
  for (const D3D9Testing::CRecordedDraw& draw : Draws()) EXPECT_EQ(draw.fvf, kQuadFVF);
}

// The base Initialize comes first, so a star backdrop made again starts from the picture's origin.
TEST_F(BackdropTest, InitializingAgainStartsTheBackdropOver) {
  Load("Resource/Stage5/Stage5.cfg");
  CGCmpStar2 star;
  ASSERT_EQ(star.Initialize(), 1);
  for (int n = 0; n < 50; n++) ASSERT_EQ(star.Move(16, 1.0f), 1);
  ASSERT_EQ(star.Initialize(), 1);
  EXPECT_EQ(star.GetFrameCount(), 0);
  EXPECT_EQ(star.GetPos(0), 0.0f);
  EXPECT_EQ(star.GetVel(0), 0.0f);
  EXPECT_FLOAT_EQ(star.GetGlobe()->GetPos(0), -450.0f);
  ASSERT_EQ(star.Move(16, 1.0f), 1);
  // The 50 moves before had brought the picture to 75; a position kept over the second Initialize
  // would give 76.5 here.
  EXPECT_FLOAT_EQ(star.GetPos(0), 1.5f);
}

TEST_F(BackdropTest, AFadingNoiseThinsOutAndGoesAfter43Frames) {
  Load("Resource/Stage5/Stage5.cfg");
  CGCmpNoise noise;
  ASSERT_EQ(noise.Initialize(), 1);
  std::vector<IDirect3DBaseTexture9*> pictures;
  int nFrames = 0;
  // The limit of 100 keeps a noise that never goes from hanging the test; the frame count below
  // then fails instead.
  while (noise.IsExist() == 1 && nFrames < 100) {
    ASSERT_EQ(noise.Move(16, 1.0f), 1);
    nFrames++;
    Draws();
    ASSERT_EQ(noise.Draw(16, 1.0f, CGCmpNoise::LAYER), 1);
    const std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
    // This holds for the last frame too: the move that ends the noise is still followed by one
    // draw, with alpha 0.
    ASSERT_EQ(draws.size(), 1u);
    pictures.push_back(draws[0].texture);
    EXPECT_EQ(static_cast<int>(Quad(draws[0]).color >> 24), noise.GetNoiseAlpha());
    // The colour stays white, so the noise thins out through its alpha alone.
    EXPECT_EQ(Quad(draws[0]).color & 0xFFFFFF, 0xFFFFFFu);
  }
  EXPECT_EQ(nFrames, 43);
  EXPECT_EQ(noise.GetNoiseAlpha(), 0);
  // Every second frame the next of the four pictures; picture k is drawn at frame counter k + 1.
  ASSERT_GE(pictures.size(), 9u);
  // Halving the counter gives the picture: entry 0 has counter 1 and picture 0, entries 1 and 2
  // have counters 2 and 3 and share picture 1, and entry 8 has counter 9, where 9 / 2 = 4 wraps to
  // picture 0.
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[1], pictures[2]);
  EXPECT_EQ(pictures[8], pictures[0]);
  EXPECT_EQ(std::set<IDirect3DBaseTexture9*>(pictures.begin(), pictures.end()).size(), 4u);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(BackdropTest, TheNoisesSoundLoopsOnlyWhenItDoesNotFadeAndStopsWithIt) {
  Load("Resource/Stage5/Stage5.cfg");
  struct Case {
    int bFading;
    bool bWantLoop;
    int nWantStops;  // of the voice that played, once the noise is gone
  };
  const Case cases[] = {{1, false, 0}, {0, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bFading);
    const size_t nStart = m_sound.m_calls.size();
    CDSoundRecorder::SCall play{};
    size_t nPlayed = 0;
    {
      CGCmpNoise noise;
      ASSERT_EQ(noise.Initialize(), 1);
      // Set after Initialize and before the first Move. The single play must already carry the
      // matching loop flag, so the sound may not start in Initialize.
      ASSERT_EQ(noise.SetFading(c.bFading), 1);
      for (int n = 0; n < 100; n++) ASSERT_EQ(noise.Move(16, 1.0f), 1);
      EXPECT_EQ(noise.IsExist(), c.bFading ? 0 : 1);
      EXPECT_EQ(noise.GetNoiseAlpha(), c.bFading ? 0 : 255);
      const std::vector<CDSoundRecorder::SCall> plays = SoundCalls(CDSoundRecorder::CALL_PLAY, nStart);
      ASSERT_EQ(plays.size(), 1u);
      play = plays[0];
      EXPECT_EQ((play.dwArg & DSBPLAY_LOOPING) != 0, c.bWantLoop);
      // Taken while the noise still lives, so the stops counted below are those made by its
      // destruction at the end of this block.
      nPlayed = m_sound.m_calls.size();
    }
    int nStops = 0;
    for (const CDSoundRecorder::SCall& stop : SoundCalls(CDSoundRecorder::CALL_STOP, nPlayed))
      if (stop.iVoice == play.iVoice) nStops++;
    EXPECT_EQ(nStops, c.nWantStops);
  }
}

TEST_F(BackdropTest, AMoviePlateDrawsItsPlateAndGoesWhenFadedOrOld) {
  Load("Resource/Stage6/Stage6_OffMovieTexture.cfg");
  struct Case {
    const char* what;
    float fAlphaVel;
    int nWantFrames;
  };
  // Alpha 0.5 falls by 0.0015 a frame to exactly 0 (the alpha stops there) in about 334 frames.
  const Case cases[] = {{"fading", -0.0015f, 335}, {"never fading", 0.0f, 513}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGCmpMovie movie;
    ASSERT_EQ(movie.Initialize(), 1);
    movie.SetAlphaVel(c.fAlphaVel);
    int nFrames = 0;
    while (movie.IsExist() == 1 && nFrames < 1000) {
      ASSERT_EQ(movie.Move(16, 1.0f), 1);
      nFrames++;
    }
    // Two frames of slack, since repeated float subtraction can shift the frame at which the alpha
    // reaches 0.
    EXPECT_NEAR(nFrames, c.nWantFrames, 2);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(BackdropTest, AMoviePlateStartsWithinItsRanges) {
  Load("Resource/Stage6/Stage6_OffMovieTexture.cfg");
  // A fixed seed makes the 200 plates the same on each run, so the ranges and the set of plates
  // cannot fail by chance.
  SRand(123456);
  std::set<int> plates;
  for (int n = 0; n < 200; n++) {
    CGCmpMovie movie;
    ASSERT_EQ(movie.Initialize(), 1);
    plates.insert(movie.GetPlate());
    EXPECT_GE(movie.GetVel(0), -4.0f);
    EXPECT_LT(movie.GetVel(0), 4.0f);
    EXPECT_GE(movie.GetVel(1), 0.0f);
    EXPECT_LT(movie.GetVel(1), 8.0f);
    EXPECT_GE(movie.GetVel(2), 2.0f);
    EXPECT_LT(movie.GetVel(2), 6.0f);
    for (int nAxis = 3; nAxis < 6; nAxis++) {
      EXPECT_GE(movie.GetVel(nAxis), 0.015f);
      EXPECT_LT(movie.GetVel(nAxis), 0.045f);
    }
    EXPECT_FLOAT_EQ(movie.GetAcc(1), -0.025f);
    EXPECT_FLOAT_EQ(movie.GetAlpha(), 0.5f);
    // Drawn on layer 3 only, at half alpha.
    Draws();
    ASSERT_EQ(movie.Draw(16, 1.0f, 2), 1);
    EXPECT_TRUE(Draws().empty());
    ASSERT_EQ(movie.Draw(16, 1.0f, CGCmpMovie::LAYER), 1);
    EXPECT_FALSE(Draws().empty());
  }
  // Compares both ways: each of the five plates must have come up, and no number outside 0 to 4.
  EXPECT_EQ(plates, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
