// The ending's data read the way the ending reads it: the common list, then "Resource/Ending/
// Ending.cfg", by the real readers on the drawing device in the game's folder. Every sprite the
// ending and its chips look up must resolve, each page item must lie inside the view where the
// ending places it, the music must pre-roll, and nothing may be logged.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PngFile.h"
#include "ScreenDataTest.h"
#include "graphics/CDGTexture.h"
#include "graphics/CSprite.h"

namespace {

// One item of a page as the ending places it: the sprite, its centre point and its scale.
struct SItem {
  std::string name;
  int x, y;
  float sx, sy;
};

// The six pages, the pictures squeezed to 250 x 150, the closing sign last.
std::vector<SItem> Pages() {
  struct SPage {
    int left;  // x of the picture and the monologue
    int rolls;  // x of the credit chips
    std::vector<int> y;
  } pages[6] = {{264, 657, {82, 192, 276}},          {536, 143, {133, 208, 307}},
                {264, 657, {65, 137, 228, 320, 408}}, {536, 143, {94, 165, 267, 372}},
                {264, 657, {32, 88, 179, 293, 414}},  {536, 143, {90, 190, 350}}};
  std::vector<SItem> items;
  for (int p = 0; p < 6; ++p) {
    const std::string n = std::to_string(p + 1);
    items.push_back({"st" + n, pages[p].left, 165, 0.9765625f, 0.5859375f});
    items.push_back({"monologue" + n, pages[p].left, 397, 1, 1});
    for (size_t r = 0; r < pages[p].y.size(); ++r)
      items.push_back({"roll_" + n + "_" + std::to_string(r + 1), pages[p].rolls, pages[p].y[r], 1, 1});
  }
  items.push_back({"finmark", 573, 425, 1, 1});
  return items;
}

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

class EndingDataTest : public CScreenDataTest {};

TEST_F(EndingDataTest, EverySpriteTheEndingLooksUpResolvesInsideTheViewAndItsMusicPreRolls) {
  SScreenLists common, ending;
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/StageCommon.cfg", common));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Ending/Ending.cfg", ending));
  CGStringHash<int>& sprites = ending.graphics.GetSpriteTable();
  auto Rect = [&](const std::string& name) -> const CSprite* {
    EXPECT_EQ(sprites.IsExist(name.c_str()), 1) << name;
    const CSprite* pSprite = m_body.m_regSprites.Get(sprites.Get(name.c_str()));
    EXPECT_NE(pSprite, nullptr) << name;
    if (pSprite == nullptr) return nullptr;
    const CDGTexture* pTexture = pSprite->GetTexture();
    EXPECT_NE(pTexture, nullptr) << name;
    if (pTexture == nullptr) return nullptr;
    const RECT& rc = pSprite->GetRect();
    EXPECT_TRUE(IsPowerOfTwo(pTexture->GetWidth()) && IsPowerOfTwo(pTexture->GetHeight())) << name;
    EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right < pTexture->GetWidth() && rc.bottom < pTexture->GetHeight())
        << name;
    return pSprite;
  };
  // The two pictures fill the 800 x 480 view from its top left.
  for (const char* pszName : {"sleep1", "sleep2"}) {
    const CSprite* pSprite = Rect(pszName);
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(pSprite->GetRect().right - pSprite->GetRect().left + 1, 800) << pszName;
    EXPECT_EQ(pSprite->GetRect().bottom - pSprite->GetRect().top + 1, 480) << pszName;
    EXPECT_EQ(pSprite->GetCenterX(), 0) << pszName;
    EXPECT_EQ(pSprite->GetCenterY(), 0) << pszName;
  }
  const std::vector<SItem> items = Pages();
  ASSERT_EQ(items.size(), 6u * 2 + 23 + 1);
  for (const SItem& item : items) {
    SCOPED_TRACE(item.name);
    const CSprite* pSprite = Rect(item.name);
    ASSERT_NE(pSprite, nullptr);
    const RECT& rc = pSprite->GetRect();
    const float w = (rc.right - rc.left + 1) * item.sx, h = (rc.bottom - rc.top + 1) * item.sy;
    // A chip spins about its centre as it flies in: the centre is the picture's.
    EXPECT_EQ(pSprite->GetCenterX(), (rc.right - rc.left + 1) / 2);
    EXPECT_EQ(pSprite->GetCenterY(), (rc.bottom - rc.top + 1) / 2);
    EXPECT_GE(item.x - w / 2, 0.0f);
    EXPECT_LE(item.x + w / 2, 800.0f);
    EXPECT_GE(item.y - h / 2, 0.0f);
    EXPECT_LE(item.y + h / 2, 480.0f);
  }
  // The stage pictures are 256 x 256, so that the ending's scales make them 250 x 150.
  for (int k = 1; k <= 6; ++k) {
    const CSprite* pSprite = Rect("st" + std::to_string(k));
    ASSERT_NE(pSprite, nullptr);
    EXPECT_EQ(pSprite->GetRect().right - pSprite->GetRect().left + 1, 256);
    EXPECT_EQ(pSprite->GetRect().bottom - pSprite->GetRect().top + 1, 256);
  }
  ASSERT_EQ(ending.media.GetAudioMap().IsExist("BGM"), 1);
  ASSERT_NO_FATAL_FAILURE(PreRoll(ending.media.GetAudioMap().Get("BGM")));
  EXPECT_EQ(ErrorLog(), "");
}

// Each page as the ending draws it once its chips have arrived, on the black of the empty view:
// the picture shows where it stands, and the lettering of the monologue and of every credit
// chip stands out bright.
TEST_F(EndingDataTest, EveryPageShowsItsPictureMonologueAndChipsOnBlack) {
  SScreenLists common, ending;
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Common/StageCommon.cfg", common));
  ASSERT_NO_FATAL_FAILURE(Read("Resource/Ending/Ending.cfg", ending));
  D3D9Testing::CapturePresents(true);
  const std::vector<SItem> items = Pages();
  for (int page = 1; page <= 7; ++page) {
    SCOPED_TRACE(page);
    const std::string n = std::to_string(page);
    std::vector<SItem> shown;
    for (const SItem& item : items)
      if (page == 7 ? item.name == "finmark"
                    : item.name == "st" + n || item.name == "monologue" + n || item.name.rfind("roll_" + n + "_", 0) == 0)
        shown.push_back(item);
    ASSERT_EQ(m_body.Clear(), TRUE);
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    for (const SItem& item : shown)
      ASSERT_EQ(m_body.DrawSprite(ending.graphics.GetSpriteTable().Get(item.name.c_str()), item.x, item.y, 0.0f,
                                  item.sx, item.sy, 0xFFFFFFFF, 0.0f),
                TRUE);
    ASSERT_EQ(m_body.EndToDraw(), TRUE);
    ASSERT_EQ(m_body.Flip(), TRUE);
    D3D9Testing::CImage image;
    ASSERT_TRUE(D3D9Testing::GetPresentedImage(&image));
    if (const char* pszDir = std::getenv("VORLET_DATA_PREVIEW"))
      WritePngFile((std::string(pszDir) + "/ending" + n + ".png").c_str(), image.width, image.height,
                   image.pixels.data());
    for (const SItem& item : shown) {
      // Night pictures are dark, but never black.
      const DWORD nLevel = item.name.rfind("st", 0) == 0 ? 3 * 40 : 3 * 160;
      int nBright = 0;
      for (int y = item.y - 10; y < item.y + 10; ++y)
        for (int x = item.x - 60; x < item.x + 60; ++x) {
          const DWORD p = image.At(x, y + 60);
          if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > nLevel) ++nBright;
        }
      EXPECT_GT(nBright, 40) << item.name;
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Every picture and tune in the ending's folder is one its list names.
TEST(EndingDataFiles, EveryEndingFileIsNamedByTheList) {
  const std::filesystem::path folder = std::filesystem::path(VORLET_DATA_DIR) / "Resource" / "Ending";
  const std::string list = CTestFolder::Read((folder / "Ending.cfg").string());
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".cfg") continue;
    EXPECT_NE(list.find("'Resource/Ending/" + name + "'"), std::string::npos) << name;
  }
}

}  // namespace
