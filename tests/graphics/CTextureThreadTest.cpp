// Movie textures locked on another thread while the main thread changes the texture registry,
// as a movie's streaming thread does; run under the thread sanitizer too.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "CGraphicsFixture.h"
#include "platform/Win32.h"

namespace {

class TextureThreadTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    Start(true);
    m_nMovie = m_body.AddTextureForMovie("movie", 16, 16);
    ASSERT_GE(m_nMovie, 0);
    MarkLogs();
  }

  // One frame of the movie renderer: find the texture, lock it, fill it, unlock it.
  bool RenderFrame(DWORD dwTexel) {
    const int nIndex = m_body.GetTextureIndex("movie");
    if (m_body.GetTextureFormat(nIndex) != D3DFMT_X8R8G8B8) return false;
    D3DLOCKED_RECT locked;
    if (!m_body.LockTextureRect(nIndex, &locked, nullptr, 0)) return false;
    const int nWidth = m_body.GetTextureWidth(nIndex), nHeight = m_body.GetTextureHeight(nIndex);
    for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < nWidth; ++x)
        reinterpret_cast<DWORD*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x] = dwTexel;
    return m_body.UnlockTextureRect(nIndex) == TRUE;
  }

  int m_nMovie = -1;
};

// The screen's release comes while the movie still plays: the texture goes only once the frame
// being written is unlocked.
TEST_F(TextureThreadTest, ATextureOutlivesTheLockTakenOnAnotherThread) {
  std::atomic<int> nLocked{-1};
  BOOL bUnlocked = FALSE;
  std::thread streaming([&] {
    D3DLOCKED_RECT rect;
    const BOOL bLocked = m_body.LockTextureRect(m_nMovie, &rect, nullptr, 0);
    nLocked = bLocked;
    if (!bLocked) return;
    // The main thread is releasing meanwhile.
    Sleep(20);
    static_cast<DWORD*>(rect.pBits)[0] = 0xFF00FF00u;
    bUnlocked = m_body.UnlockTextureRect(m_nMovie);
  });
  while (nLocked < 0) Sleep(1);
  EXPECT_EQ(nLocked.load(), TRUE);
  EXPECT_EQ(m_body.ReleaseAllObjects(), TRUE);
  streaming.join();
  EXPECT_EQ(bUnlocked, TRUE);
  EXPECT_EQ(m_body.GetTextureCount(), 0);
  EXPECT_EQ(m_body.GetTextureIndex("movie"), -1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TextureThreadTest, FramesAreWrittenWhileTheRegistryChanges) {
  constexpr int kFrames = 200;
  std::atomic<int> nRendered{0};
  std::thread streaming([&] {
    for (int i = 0; i < kFrames; ++i) nRendered += RenderFrame(0xFF000000u | static_cast<DWORD>(i));
  });
  // Registrations that grow and shrink the registry under the streaming thread.
  for (int i = 0; i < 50; ++i) {
    int anAdded[4];
    for (int& nIndex : anAdded) nIndex = m_body.AddTextureForMovie(nullptr, 4, 4);
    for (int nIndex : anAdded) EXPECT_EQ(m_body.RemoveTexture(nIndex), TRUE);
  }
  streaming.join();
  EXPECT_EQ(nRendered.load(), kFrames);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(m_body.LockTextureRect(m_nMovie, &locked, nullptr, 0), TRUE);
  EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[0], 0xFF000000u | (kFrames - 1));
  ASSERT_EQ(m_body.UnlockTextureRect(m_nMovie), TRUE);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
