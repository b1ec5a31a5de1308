// Text windows on the recording device: their lines, scrolling and cuts, the draws of strings,
// and the failure lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "graphics/CTextWindow.h"

namespace {

std::string Error(const char* pszWhere, const char* pszText) {
  return std::string("[error] ") + pszWhere + " : " + pszText;
}

constexpr const char* kFace = "ＭＳ ゴシック";

// A pre-transformed vertex of the font's quads.
struct CTextVertex {
  // The order and size of these fields must match the recorded vertex bytes, which are copied
  // straight into them: four floats of position, the colour, then one pair of texture coordinates,
  // 28 bytes in all.
  float x, y, z, rhw;
  D3DCOLOR color;
  float u, v;
};

class TextWindowTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    // The corner is away from (0, 0), and its x and y differ, so a missing or swapped viewport
    // offset shows in the positions.
    const RECT viewport{4, 6, 60, 46};
    Start(true, &viewport);
    // Opens the drawing here, so that the tests can draw strings and windows at once.
    ASSERT_EQ(m_body.StartToDraw(), TRUE);
    MarkLogs();
  }
  // A window of the given height in a 16-pixel font, with lines of nBuffer bytes.
  int Window(int nHeight, int nBuffer = 32, int nFontHeight = 16) {
    // EXPECT instead of ASSERT, because a function that returns a value cannot use ASSERT.
    const int nIndex = m_body.AddTW("window");
    EXPECT_GE(nIndex, 0);
    const RECT rc{0, 0, 60, nHeight};
    EXPECT_EQ(m_body.InitializeTW(nIndex, &rc, nBuffer, 0, nFontHeight, FALSE, FALSE, kFace), TRUE) << ErrorLog();
    return nIndex;
  }
  std::vector<std::string> Lines(int nIndex) {
    // Goes to the registry directly, since the lines are read from the window object.
    const CTextWindow* pWindow = m_body.m_regTextWindows.Get(nIndex);
    std::vector<std::string> lines;
    for (int i = 0; i < pWindow->GetLineCount(); ++i) lines.push_back(pWindow->GetLine(i));
    return lines;
  }
  std::vector<D3D9Testing::CRecordedDraw> Draws() {
    // Copies the list before clearing it, so each call hands out the draws made since the previous
    // one.
    std::vector<D3D9Testing::CRecordedDraw> draws = *D3D9Testing::GetRecordedDraws(Device());
    D3D9Testing::ClearRecording(Device());
    return draws;
  }
  static std::vector<CTextVertex> VerticesOf(const D3D9Testing::CRecordedDraw& draw) {
    std::vector<CTextVertex> vertices(draw.vertices.size() / sizeof(CTextVertex));
    // A draw without vertices may have no data pointer to copy from, so memcpy is skipped for it.
    if (!vertices.empty()) std::memcpy(vertices.data(), draw.vertices.data(), vertices.size() * sizeof(CTextVertex));
    return vertices;
  }
};

TEST_F(TextWindowTest, TheRectangleHoldsAsManyLinesAsTheFontFits) {
  struct Case {
    int nHeight, nFontHeight;
    int nLines;  // 0: refused
  };
  // The number of lines is the height divided by the font height, rounded down: 100 / 16 = 6 and
  // 47 / 16 = 2. A height of 15 leaves no whole line and is refused. Font heights of zero or below
  // are refused with the same message.
  const Case cases[] = {{100, 16, 6}, {16, 16, 1}, {47, 16, 2}, {15, 16, 0}, {10, 16, 0}, {100, -16, 0}, {100, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nHeight << " pixels, font " << c.nFontHeight);
    MarkLogs();
    const int nIndex = m_body.AddTW("window");
    const RECT rc{0, 0, 60, c.nHeight};
    // The result is kept and judged later, because a refusal is the expected outcome of some
    // cases.
    const BOOL bInitialized = m_body.InitializeTW(nIndex, &rc, 32, 0, c.nFontHeight, FALSE, FALSE, kFace);
    const CTextWindow* pWindow = m_body.m_regTextWindows.Get(nIndex);
    EXPECT_EQ(pWindow->GetLineCount(), c.nLines);
    if (c.nLines > 0) {
      EXPECT_EQ(bInitialized, TRUE);
      EXPECT_EQ(m_body.GetCharHeight(nIndex), c.nFontHeight);
      EXPECT_EQ(ErrorLog(), "");
    } else {
      // Released, but still registered under its name.
      EXPECT_EQ(bInitialized, FALSE);
      // A refused window answers 0 here, while an index without a window answers -1.
      EXPECT_EQ(m_body.GetCharHeight(nIndex), 0);
      EXPECT_EQ(m_body.GetTWIndex("window"), nIndex);
      EXPECT_EQ(ErrorLog(), Error("CTextWindow::Initialize", "描画矩形が小さすぎます。\n") +
                                Error("CDGControlBody::InitializeTW", "テキストウィンドウの初期化に失敗しました。\n"));
    }
  }
}

TEST_F(TextWindowTest, LinesScrollUpAndAreCutToTheirBufferOnWholeCharacters) {
  struct CStep {
    bool bCat;
    const char* pszText;
  };
  struct Case {
    const char* pszWhat;
    // Bytes of one line, terminator included: 8 leaves room for 7.
    int nBuffer;
    std::vector<CStep> steps;
    std::vector<std::string> lines;  // top to bottom
  };
  // The windows start with six empty lines. Adding moves the lines up and puts the text at the
  // bottom; appending extends the bottom line. The Japanese characters take two bytes each, so
  // after "ab" two of them fill 6 of 7 bytes and the third, which would need 8, is left out whole.
  // After "a" three of them fit exactly, 1 + 6 = 7.
  const Case cases[] = {
      {"seven lines into six",
       32,
       {{false, "1"}, {false, "2"}, {false, "3"}, {false, "4"}, {false, "5"}, {false, "6"}, {false, "7"}},
       {"2", "3", "4", "5", "6", "7"}},
      {"appended to the bottom line", 32, {{false, "up"}, {false, "ab"}, {true, "cd"}, {true, "ef"}},
       {"", "", "", "", "up", "abcdef"}},
      {"appended to an empty window", 32, {{true, "x"}}, {"", "", "", "", "", "x"}},
      {"a long line cut", 8, {{false, "abcdefghij"}}, {"", "", "", "", "", "abcdefg"}},
      {"an appendix cut", 8, {{false, "abc"}, {true, "defghij"}, {true, "k"}}, {"", "", "", "", "", "abcdefg"}},
      {"double-byte characters that fit", 8, {{false, "a表示ソ"}}, {"", "", "", "", "", "a表示ソ"}},
      {"a double-byte character left out whole", 8, {{false, "ab表示ソ"}}, {"", "", "", "", "", "ab表示"}},
      {"an appended character left out whole", 8, {{false, "abcd"}, {true, "能能"}}, {"", "", "", "", "", "abcd能"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    // A height of 100 with the 16-pixel font gives the six lines that the table expects.
    const int nIndex = Window(100, c.nBuffer);
    for (const CStep& step : c.steps)
      ASSERT_EQ(step.bCat ? m_body.CatTWString(nIndex, "%s", step.pszText) : m_body.AddTWString(nIndex, "%s", step.pszText),
                TRUE);
    EXPECT_EQ(Lines(nIndex), c.lines);
    // Removes the window so that the next case starts with empty lines under the same name.
    ASSERT_EQ(m_body.RemoveTW(nIndex), TRUE);
  }
  const int nIndex = Window(100);
  // Both calls take a printf format. The appended number is padded to three digits, so 7 becomes
  // 007.
  ASSERT_EQ(m_body.AddTWString(nIndex, "%d:%s", 42, "x"), TRUE);
  ASSERT_EQ(m_body.CatTWString(nIndex, " %03d", 7), TRUE);
  EXPECT_EQ(Lines(nIndex).back(), "42:x 007");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TextWindowTest, WindowsWithoutLinesOrFontRefuseWithTheirLines) {
  // The one window registered in this test. It has neither lines nor font, and it makes index 1
  // the first one past the end.
  const int nBare = m_body.AddTW("bare");
  MarkLogs();
  struct Case {
    const char* pszWhat;
    // A plain function pointer, so the lambdas cannot capture; the body and the index reach them
    // as arguments.
    BOOL (*pfnRun)(CDGControlBody& body, int nIndex);
    int nIndex;  // kBare: the window never initialised
    std::string log;
  };
  // A marker for the loop below, which swaps in nBare. It differs from -2 and 5, which the table
  // passes on as indexes without a window.
  constexpr int kBare = -100;
  const std::string missing = "テキストウィンドウを取得できませんでした。\n";
  // The logs go from the inside out: the window's own refusal first, then that of the graphics
  // object. With no window found, the graphics object's line stands alone. GetCharHeight reports
  // failure as -1, which its case turns into FALSE to suit the common check.
  const Case cases[] = {
      {"adding to a window never sized", [](CDGControlBody& b, int i) { return b.AddTWString(i, "x"); }, kBare,
       Error("CTextWindow::AddString", "サイズ初期化前です。\n") +
           Error("CDGControlBody::AddTWString", "テキストウィンドウに文字列を追加できませんでした。\n")},
      {"appending to a window never sized", [](CDGControlBody& b, int i) { return b.CatTWString(i, "x"); }, kBare,
       Error("CTextWindow::CatString", "サイズ初期化前です。\n") +
           Error("CDGControlBody::CatTWString", "テキストウィンドウに文字列を追加できませんでした。\n")},
      {"drawing a window without font", [](CDGControlBody& b, int i) { return b.DrawTW(i); }, kBare,
       Error("CTextWindow::Draw", "初期化前です。\n") +
           Error("CDGControlBody::DrawTW", "テキストウィンドウの描画に失敗しました。\n")},
      {"a string without font", [](CDGControlBody& b, int i) { return b.DrawString(i, "x", 0, 0, 0xFFFFFFFF); }, kBare,
       Error("CTextWindow::DrawString", "初期化前です。\n") +
           Error("CDGControlBody::DrawString", "テキストウィンドウの描画に失敗しました。\n")},
      {"adding to a missing window", [](CDGControlBody& b, int i) { return b.AddTWString(i, "x"); }, 5,
       Error("CDGControlBody::AddTWString", missing.c_str())},
      {"appending to a missing window", [](CDGControlBody& b, int i) { return b.CatTWString(i, "x"); }, -2,
       Error("CDGControlBody::CatTWString", missing.c_str())},
      {"initialising a missing window",
       [](CDGControlBody& b, int i) {
         // The rectangle and the font would do for a real window, so the missing index is the one
         // reason to fail.
         const RECT rc{0, 0, 10, 100};
         return b.InitializeTW(i, &rc, 8, 0, 16, FALSE, FALSE, kFace);
       },
       5, Error("CDGControlBody::InitializeTW", missing.c_str())},
      {"the height of a missing window", [](CDGControlBody& b, int i) { return b.GetCharHeight(i) == -1 ? FALSE : TRUE; },
       5, Error("CDGControlBody::GetCharHeight", missing.c_str())},
      {"drawing a missing window", [](CDGControlBody& b, int i) { return b.DrawTW(i); }, 5,
       Error("CDGControlBody::DrawTW", missing.c_str())},
      {"a string of a missing window", [](CDGControlBody& b, int i) { return b.DrawString(i, "x", 0, 0, 0); }, 5,
       Error("CDGControlBody::DrawString", missing.c_str())},
      {"a shadowed string of a missing window",
       [](CDGControlBody& b, int i) { return b.DrawStringShadow(i, "x", 0, 0, 0, 0); }, 5,
       Error("CDGControlBody::DrawStringShadow", missing.c_str())},
      {"removing -1", [](CDGControlBody& b, int) { return b.RemoveTW(-1); }, 0,
       Error("CDGControlBody::RemoveTW", "負のインデックス番号が指定されました。\n")},
      {"removing past the end", [](CDGControlBody& b, int) { return b.RemoveTW(1); }, 0,
       Error("CDGControlBody::RemoveTW", "指定されたインデックス番号が大きすぎます。\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    MarkLogs();
    EXPECT_EQ(c.pfnRun(m_body, c.nIndex == kBare ? nBare : c.nIndex), FALSE);
    EXPECT_EQ(ErrorLog(), c.log);
  }
}

// A window with a font whose lines were sized to none: the joined text is empty but still needs
// its terminator, and printing into it refuses. AddressSanitizer gives an empty allocation a byte,
// so only valgrind shows a terminator written past a buffer of line size x 0 lines.
TEST_F(TextWindowTest, AWindowSizedToNoLinesDrawsNothingAndRefusesText) {
  const int nIndex = Window(48);
  CTextWindow* pWindow = m_body.m_regTextWindows.Get(nIndex);
  // Takes away the three lines but keeps the font. The draw therefore gets past the check that
  // stops a window without a font, and returns TRUE.
  ASSERT_EQ(pWindow->SetSize(0, 32), TRUE);
  ASSERT_EQ(pWindow->GetLineCount(), 0);
  D3D9Testing::ClearRecording(Device());
  EXPECT_EQ(m_body.DrawTW(nIndex), TRUE);
  // Leaves open whether an empty text reaches the device as a draw, but any draw that does must
  // have no vertices.
  for (const D3D9Testing::CRecordedDraw& draw : Draws()) EXPECT_TRUE(VerticesOf(draw).empty());
  // Having a font does not help here: with no lines the window counts as not sized yet.
  EXPECT_EQ(m_body.AddTWString(nIndex, "x"), FALSE);
  EXPECT_EQ(m_body.CatTWString(nIndex, "x"), FALSE);
  EXPECT_EQ(ErrorLog(), Error("CTextWindow::AddString", "サイズ初期化前です。\n") +
                            Error("CDGControlBody::AddTWString", "テキストウィンドウに文字列を追加できませんでした。\n") +
                            Error("CTextWindow::CatString", "サイズ初期化前です。\n") +
                            Error("CDGControlBody::CatTWString", "テキストウィンドウに文字列を追加できませんでした。\n"));
}

TEST_F(TextWindowTest, AShadowedStringIsDrawnFiveTimesTheStringLast) {
  const int nIndex = Window(16);
  ASSERT_EQ(m_body.DrawString(nIndex, "Ab", 10, 20, 0xFF00FF00), TRUE);
  std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  const std::vector<CTextVertex> plain = VerticesOf(draws[0]);
  // Without vertices the comparison loop below would pass without checking anything.
  ASSERT_FALSE(plain.empty());

  ASSERT_EQ(m_body.DrawStringShadow(nIndex, "Ab", 10, 20, 0xFF00FF00, 0x80000000), TRUE);
  draws = Draws();
  ASSERT_EQ(draws.size(), 5u);
  // Left, right, up and down by one pixel for the shadow, then the string itself. It comes last so
  // that it covers the shadow's copies.
  const int aOffsets[5][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::vector<CTextVertex> vertices = VerticesOf(draws[i]);
    ASSERT_EQ(vertices.size(), plain.size());
    for (size_t k = 0; k < vertices.size(); ++k) {
      // Whole-pixel shifts of the plain string's vertices, which shows that the five draws use the
      // same glyphs in the same order.
      EXPECT_EQ(vertices[k].x, plain[k].x + static_cast<float>(aOffsets[i][0]));
      EXPECT_EQ(vertices[k].y, plain[k].y + static_cast<float>(aOffsets[i][1]));
      // Draws 0 to 3 carry the shadow's colour with its own alpha, draw 4 the colour of the text.
      EXPECT_EQ(vertices[k].color, i < 4 ? 0x80000000u : 0xFF00FF00u);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(TextWindowTest, AStringStandsAtItsPositionInTheViewportAndTheLinesOneUnderAnother) {
  const int nIndex = Window(48);
  ASSERT_EQ(m_body.DrawString(nIndex, "I", 10, 20, 0xFFFFFFFF), TRUE);
  std::vector<D3D9Testing::CRecordedDraw> draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  const std::vector<CTextVertex> glyph = VerticesOf(draws[0]);
  // One glyph is a quad of two triangles, hence six vertices.
  ASSERT_EQ(glyph.size(), 6u);
  // The glyph's cell starts at the viewport's (4, 6) plus the position: its ink lies within it.
  for (const CTextVertex& v : glyph) {
    // 4 + 10 = 14 across and 6 + 20 = 26 down; the cell reaches 16 pixels further in both
    // directions.
    EXPECT_GE(v.x, 14.0f);
    EXPECT_LE(v.x, 14.0f + 16);
    EXPECT_GE(v.y, 26.0f);
    EXPECT_LE(v.y, 26.0f + 16);
  }

  // The window's three lines in its rectangle, top to bottom, without the viewport.
  ASSERT_EQ(m_body.AddTWString(nIndex, "I"), TRUE);
  // The middle line is empty. It yields no vertices but still takes up its height.
  ASSERT_EQ(m_body.AddTWString(nIndex, "%s", ""), TRUE);
  ASSERT_EQ(m_body.AddTWString(nIndex, "I"), TRUE);
  ASSERT_EQ(m_body.DrawTW(nIndex), TRUE);
  draws = Draws();
  ASSERT_EQ(draws.size(), 1u);
  const std::vector<CTextVertex> lines = VerticesOf(draws[0]);
  // Two visible glyphs of six vertices, sent to the device in a single draw.
  ASSERT_EQ(lines.size(), 12u);
  // Taking 14 and 26 off removes both the viewport's corner and the string's position, which
  // leaves the glyph's place within its cell. The window's rectangle starts at (0, 0), so its
  // first line has to match that.
  EXPECT_EQ(lines[0].x, glyph[0].x - 14.0f);
  EXPECT_EQ(lines[0].y, glyph[0].y - 26.0f);
  // Vertex 6 is the first of the second glyph. It lies two lines of 16 pixels lower, the empty
  // line included.
  EXPECT_EQ(lines[6].y, lines[0].y + 32.0f);
  EXPECT_EQ(lines[0].color, 0xFFFFFFFFu);
  EXPECT_EQ(ErrorLog(), "");
}

TEST(CTextWindow, TheGDIFontCopiesTheDescription) {
  CTextWindow window;
  // Zeroed, so there is no device in it. With GDI text switched on the font is made without one,
  // and the test needs no fixture.
  DeviceInfo info{};
  info.m_bGDIText = TRUE;
  // Width comes before height, 7 and 13. The face name is 40 characters long to go beyond what a
  // LOGFONTA can hold.
  ASSERT_EQ(window.CreateFont(&info, 7, 13, TRUE, TRUE, "0123456789012345678901234567890123456789"), TRUE);
  const LOGFONTA& font = window.GetLogFont();
  EXPECT_EQ(font.lfHeight, 13);
  EXPECT_EQ(font.lfWidth, 7);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(font.lfOutPrecision, OUT_DEVICE_PRECIS);
  EXPECT_EQ(font.lfQuality, DEFAULT_QUALITY);
  EXPECT_EQ(font.lfEscapement, 0);
  EXPECT_EQ(font.lfUnderline, 0);
  // At most 31 bytes of the face.
  EXPECT_EQ(std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)), "0123456789012345678901234567890");
  EXPECT_EQ(window.GetFontHeight(), 13);
  // Creates the font again on the same window. A bold flag of 2 gives the normal weight: TRUE
  // itself turns bold on, not just any value other than zero.
  ASSERT_EQ(window.CreateFont(&info, 0, 16, 2, FALSE, kFace), TRUE);
  EXPECT_EQ(window.GetLogFont().lfWeight, FW_NORMAL);
}

}  // namespace
