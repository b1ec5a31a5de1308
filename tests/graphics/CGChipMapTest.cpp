/*
 * Checks a scrolling map of chip lines, first through direct calls and then through the reader
 * that fills it from a text file. A map is sized first, then gets its lines, chips and loops, and
 * a start line last; from there each cursor move puts the line it lands on at the newest end of a
 * ring of display lines. The tests compare the cursor, the stored chips and the ring with
 * worked-out values. They also compare the error log as a whole, so an extra, missing or reordered
 * message fails a test just as a wrong value does.
 */
#include "graphics/CGChipMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "GraphicsTestSupport.h"
#include "graphics/CGChipMapReader.h"

namespace {

// A map of lineCount lines of one chip each, chip value line * 10, ring of 3.
void Fill(CGChipMap& map, int lineCount, const std::vector<int>& stops, const std::vector<std::pair<int, int>>& loops) {
  // The arguments are chips per line, then ring lines. Sizing comes first because it drops lines
  // added earlier.
  ASSERT_EQ(map.SetDispSize(1, 3), 1);
  for (int line = 0; line < lineCount; ++line) {
    bool stop = false;
    for (int s : stops) stop = stop || s == line;
    // AddLine returns the index of the new line, so the lines must be added in order from 0; the
    // argument 1 marks a stop line.
    ASSERT_EQ(map.AddLine(stop ? 1 : 0), line);
    ASSERT_EQ(map.SetData(line, 0, line * 10), 1);
  }
  for (const auto& loop : loops) ASSERT_EQ(map.SetLoop(loop.first, loop.second), 1);
  ASSERT_EQ(map.SetData(0), 1);
}

class CGChipMapTest : public CSceneryTest {};

// Each step is a cursor move ('m'), ExitLoop (1) ('x') or ExitLoop (0) ('0'), followed by the
// cursor it leaves; the newest ring line must show it.
TEST_F(CGChipMapTest, CursorLoopsAndStops) {
  struct Case {
    const char* name;
    std::vector<int> stops;
    std::vector<std::pair<int, int>> loops;  // {end, start}
    const char* steps;
    std::vector<int> cursors;
  } cases[] = {
      {"loop, then the last line", {}, {{5, 2}}, "mmmmmmmxmmmmmm", {1, 2, 3, 4, 5, 2, 3, 5, 6, 7, 8, 9, 9, 9}},
      {"loop, then a stop line", {8}, {{5, 2}}, "mmmmmmxmmmmm", {1, 2, 3, 4, 5, 2, 5, 6, 7, 8, 8, 8}},
      {"only the first stop line halts", {3, 7}, {}, "mmmmm", {1, 2, 3, 3, 3}},
      {"two loops in turn", {}, {{3, 1}, {7, 5}}, "mmmmxmmmmmmxmmm", {1, 2, 3, 1, 3, 4, 5, 6, 7, 5, 6, 7, 8, 9, 9}},
      {"ExitLoop (0) changes nothing", {}, {{2, 1}}, "mmm0mm", {1, 2, 1, 1, 2, 1}},
      {"no loop left to exit", {}, {}, "mxm", {1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGChipMap map;
    Fill(map, 10, c.stops, c.loops);
    // The loop below indexes steps by the length of cursors, so a table row with unequal lengths
    // must end here.
    ASSERT_EQ(std::string(c.steps).size(), c.cursors.size());
    for (size_t k = 0; k < c.cursors.size(); ++k) {
      SCOPED_TRACE(k);
      const char step = c.steps[k];
      if (step == 'm') {
        ASSERT_EQ(map.MoveCursor(), 1);
        // The newest line has the highest display index, 2 in this ring of three. Chip values are
        // line * 10, so cursor 5 must show 50. The ring is compared after moves only; for ExitLoop
        // the cursor alone is checked.
        EXPECT_EQ(map.GetDispData(map.GetDispLineCount() - 1, 0), c.cursors[k] * 10);
      } else {
        // ExitLoop returns 1 even when it changes nothing, be it for the argument 0 or for want of
        // a loop.
        EXPECT_EQ(map.ExitLoop(step == 'x' ? 1 : 0), 1);
      }
      EXPECT_EQ(map.GetCursor(), c.cursors[k]);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGChipMapTest, TheRingShowsTheLatestLinesOldestFirst) {
  CGChipMap map;
  ASSERT_EQ(map.SetDispSize(2, 4), 1);
  for (int line = 0; line < 10; ++line) {
    map.AddLine(0);
    // Only chip 1 is written; chip 0 keeps its initial 0, which the last ring check relies on.
    map.SetData(line, 1, line);
  }
  // As the screens load it: the start line, then one step per ring line.
  ASSERT_EQ(map.SetData(0), 1);
  for (int k = 0; k < map.GetDispLineCount(); ++k) ASSERT_EQ(map.MoveCursor(), 1);
  for (int disp = 0; disp < 4; ++disp) EXPECT_EQ(map.GetDispData(disp, 1), disp + 1) << disp;
  EXPECT_EQ(map.FindDispData(0, 1), 1);
  EXPECT_EQ(map.FindDispData(0, 2), 0);
  ASSERT_EQ(map.MoveCursor(), 1);
  EXPECT_EQ(map.GetDispData(0, 1), 2);
  EXPECT_EQ(map.GetDispData(3, 1), 5);
  EXPECT_EQ(map.GetDispData(3, 0), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGChipMapTest, RefusedIndexesAndSizes) {
  CGChipMap map;
  // Before any sizing the ring cannot take a line, which logs twice: once from the ring buffer and
  // once from the map.
  EXPECT_EQ(map.MoveCursor(), 0);
  EXPECT_EQ(map.GetDispData(0, 0), -1);
  // GetDispData gives -1 for a chip that is not there, yet a search for -1 must not count that as
  // a hit. Neither call logs anything.
  EXPECT_EQ(map.FindDispData(0, -1), 0);
  // The message prints ring lines before chips, the reverse of the argument order: (0, 4) appears
  // as [4, 0].
  EXPECT_EQ(map.SetDispSize(0, 4), 0);
  EXPECT_EQ(map.SetDispSize(3, 0), 0);
  ASSERT_EQ(map.SetDispSize(3, 4), 1);
  // Two lines make 0 and 1 the valid indexes, so 2 is the first one too large; with three chips
  // per line the same holds for chip 3.
  map.AddLine(0);
  map.AddLine(1);
  EXPECT_EQ(map.SetData(2, 0, 7), 0);
  EXPECT_EQ(map.SetData(-1, 0, 7), 0);
  EXPECT_EQ(map.SetData(0, 3, 7), 0);
  EXPECT_EQ(map.SetData(0, -1, 7), 0);
  EXPECT_EQ(map.GetData(2, 0), -1);
  EXPECT_EQ(map.GetData(-1, 0), -1);
  EXPECT_EQ(map.GetData(0, 3), -1);
  EXPECT_EQ(map.GetData(0, -1), -1);
  EXPECT_EQ(map.SetData(2), 0);
  EXPECT_EQ(map.SetData(-1), 0);
  EXPECT_EQ(map.SetLoop(2, 0), 0);
  EXPECT_EQ(map.SetLoop(1, -1), 0);
  // A valid chip that was never written reads 0 without a message, unlike the -1 of a refused
  // index.
  EXPECT_EQ(map.GetData(1, 2), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGRingBuffer::Add : 初期化前に呼び出されました。\n"
            "[error] CGChipMap::MoveCursor : リングバッファの更新に失敗しました。\n"
            "[error] CGChipMap::SetDispSize : 不正な表示サイズ[4, 0]が指定されました。\n"
            "[error] CGChipMap::SetDispSize : 不正な表示サイズ[0, 3]が指定されました。\n"
            "[error] CGChipMap::SetData : 指定されたラインが大きすぎます\n"
            "[error] CGChipMap::SetData : 不のライン番号が指定されました。\n"
            "[error] CGChipMap::SetData : 指定された lIndex が大きすぎます\n"
            "[error] CGChipMap::SetData : 負の lIndex が指定されています。\n"
            "[error] CGChipMap::GetData : 指定されたラインが大きすぎます\n"
            "[error] CGChipMap::GetData : 負のライン番号が指定されました。\n"
            "[error] CGChipMap::GetData : 指定された lIndex が大きすぎます\n"
            "[error] CGChipMap::GetData : 負の lIndex が指定されています。\n"
            "[error] CGChipMap::SetData : 指定されたlIndexが大きすぎます\n"
            "[error] CGChipMap::SetData : 不のlIndexが指定されました。\n"
            "[error] CGChipMap::SetLoop : 指定されたラインが大きすぎます\n"
            "[error] CGChipMap::SetLoop : 不のライン番号が指定されました。\n");
}

class CGChipMapReaderTest : public CSceneryTest {
 protected:
  // Registration order gives the names their numbers, which are the chip values the reader tests
  // expect: Sea 0, Sand 1, Rock 2.
  void SetUp() override {
    CSceneryTest::SetUp();
    // 3D objects 0, 1 and 2.
    for (const char* name : {"Sea", "Sand", "Rock"}) m_graphics.m_reg3DObjects.Register(new C3DObject(), name);
  }
  // Returns -1 when the file cannot be read, otherwise the result of Exec: 1 for success, 0 for a
  // failing block. The shared map is reset first so that one test can load several files, and it
  // keeps the result after the local reader is gone.
  int Load(const std::string& path) {
    m_map.Reset();
    CGChipMapReader reader;
    EXPECT_EQ(reader.Initialize(), 1);
    if (reader.ReadFile(path.c_str()) == 0) return -1;
    reader.SetChipMap(&m_map);
    reader.SetGraphics(&m_graphics);
    return reader.Exec();
  }
  // Each row is as wide as the map, so chips that a short line left out show up as 0.
  std::vector<std::vector<int>> Lines() const {
    std::vector<std::vector<int>> lines;
    for (int line = 0; line < m_map.GetLineCount(); ++line) {
      lines.emplace_back();
      for (int chip = 0; chip < m_map.GetLineChipCount(); ++chip) lines.back().push_back(m_map.GetData(line, chip));
    }
    return lines;
  }

  CTestBody m_graphics;
  CGChipMap m_map;
};

TEST_F(CGChipMapReaderTest, ReadsSizesLinesLoopsAndStops) {
  ASSERT_EQ(Load(FixturePath("chipmap/ChipMap.cfg")), 1);
  EXPECT_EQ(m_map.GetDispLineCount(), 4);
  EXPECT_EQ(m_map.GetLineChipCount(), 3);
  // Both values are exact in binary, so plain equality is enough; the height keeps its negative
  // sign.
  EXPECT_EQ(m_map.GetChipWidth(), 32.5f);
  EXPECT_EQ(m_map.GetChipHeight(), -16.0f);
  // An unknown name stores -1; a short line keeps 0 in its remaining chips.
  EXPECT_EQ(Lines(), (std::vector<std::vector<int>>{
                         {0, 0, 0}, {0, 1, 0}, {1, 2, 1}, {2, -1, 2}, {1, 0, 0}, {2, 2, 2}, {0, 0, 0}}));
  // The loop runs over lines 2 and 3, line 5 stops the cursor.
  ASSERT_EQ(m_map.SetData(0), 1);
  std::vector<int> cursors;
  for (int k = 0; k < 6; ++k) {
    m_map.MoveCursor();
    cursors.push_back(m_map.GetCursor());
  }
  m_map.ExitLoop(1);
  for (int k = 0; k < 4; ++k) {
    m_map.MoveCursor();
    cursors.push_back(m_map.GetCursor());
  }
  EXPECT_EQ(cursors, (std::vector<int>{1, 2, 3, 2, 3, 2, 4, 5, 5, 5}));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGChipMapReaderTest, FilesWithoutTheBlockReadNothing) {
  // A file without the block counts as a success and leaves the map unsized.
  EXPECT_EQ(Load(m_folder.Write("none.cfg", "Other { DispSize = ( 1, 1 ) }\n")), 1);
  EXPECT_EQ(m_map.GetLineChipCount(), 0);
  CGChipMapReader reader;
  // A reader that was given no map refuses to run, and this is the single message of the test.
  EXPECT_EQ(reader.Exec(), 0);
  EXPECT_EQ(ErrorLog(), "[error] CGChipMapReader::Exec : 処理対象のオブジェクトが設定されていません。\n");
}

TEST_F(CGChipMapReaderTest, DispSizeResetsTheLinesBeforeIt) {
  ASSERT_EQ(Load(m_folder.Write("late.cfg",
                                "ChipMapSetting { DispSize = ( 2, 2 ) MapData = { ( Sea, Sand ), TRUE }\n"
                                "  DispSize = ( 3, 1 ) MapData = { ( Rock ), FALSE } }\n")),
            1);
  EXPECT_EQ(Lines(), (std::vector<std::vector<int>>{{2}}));
  EXPECT_EQ(m_map.GetDispLineCount(), 3);
  // The stop line went with its line: the cursor runs on.
  m_map.AddLine(0);
  m_map.SetData(0);
  m_map.MoveCursor();
  EXPECT_EQ(m_map.GetCursor(), 1);
}

TEST_F(CGChipMapReaderTest, TheLargestDisplaySizeLoads) {
  ASSERT_EQ(Load(m_folder.Write("wide.cfg", "ChipMapSetting { DispSize = ( 256, 256 ) MapData = { ( Sea ), FALSE } }\n")),
            1);
  EXPECT_EQ(m_map.GetDispLineCount(), CGChipMap::kMaxDispSize);
  EXPECT_EQ(m_map.GetLineChipCount(), CGChipMap::kMaxDispSize);
  // The last chip of the widest line is in range: it reads its initial 0, not -1.
  EXPECT_EQ(m_map.GetData(0, 255), 0);
  EXPECT_EQ(TakeErrorLog(), "");
}

TEST_F(CGChipMapReaderTest, MalformedFilesFailWithTheirLines) {
  // Messages run from the innermost failure outwards, so every expected log ends with this line,
  // and failures inside MapData put one more before it.
  const std::string block = "[error] CGChipMapReader::Exec : ChipMapSetting ブロックの処理中にエラーが発生しました。\n";
  const std::string mapData = "[error] CGChipMapReader::OnMapData : マップデータの取り込みに失敗しました。\n" + block;
  struct Case {
    const char* name;
    const char* body;
    std::string log;
  } cases[] = {
      {"ChipSize before DispSize", "ChipSize = ( 1, 1 )",
       "[error] CGChipMapReader::OnChipSize : DispSize 指定前に呼びだされました。ChipSize は DispSize "
       "の後に記述してください。\n" +
           block},
      {"unknown entry", "DispSize = ( 1, 1 )\n  Tiles = ( 1 )",
       "[error] CGChipMapReader::ExecChipMapSetting : 3行目 不正なコマンド [Tiles] が指定されています。\n" + block},
      {"empty ring", "DispSize = ( 0, 3 )",
       "[error] CGChipMap::SetDispSize : 不正な表示サイズ[0, 3]が指定されました。\n"
       "[error] CGChipMapReader::OnDispSize : ChipMap の初期化に失敗しました。\n" +
           block},
      {"ring longer than a map may show", "DispSize = ( 2147483647, 3 )",
       "[error] CGChipMap::SetDispSize : 不正な表示サイズ[2147483647, 3]が指定されました。\n"
       "[error] CGChipMapReader::OnDispSize : ChipMap の初期化に失敗しました。\n" +
           block},
      {"line wider than a map may be", "DispSize = ( 4, 2147483647 ) MapData = { ( Sea ), FALSE }",
       "[error] CGChipMap::SetDispSize : 不正な表示サイズ[4, 2147483647]が指定されました。\n"
       "[error] CGChipMapReader::OnDispSize : ChipMap の初期化に失敗しました。\n" +
           block},
      {"ring one line longer than the longest", "DispSize = ( 257, 256 )",
       "[error] CGChipMap::SetDispSize : 不正な表示サイズ[257, 256]が指定されました。\n"
       "[error] CGChipMapReader::OnDispSize : ChipMap の初期化に失敗しました。\n" +
           block},
      {"long line", "DispSize = ( 2, 2 ) MapData = { ( Sea, Sea, Sea ), FALSE }",
       "[error] CGChipMap::SetData : 指定された lIndex が大きすぎます\n"
       "[error] CGChipMapReader::OnMapData_Data : 値の設定に失敗しました。\n"
       "[error] CGChipMapReader::ExecMapData : データの値取り込みに失敗しました。\n" +
           mapData},
      {"LOOP without LOOPSTART", "DispSize = ( 2, 2 ) MapData = { ( Sea ), FALSE LOOP }",
       "[error] CGChipMapReader::OnMapData_Data_LOOP : LOOP が LOOPSTART に対応しません。\n"
       "[error] CGChipMapReader::ExecMapData : ループ終了設定に失敗しました。\n" +
           mapData},
      {"LOOP after LOOP", "DispSize = ( 2, 2 ) MapData = { LOOPSTART ( Sea ), FALSE LOOP LOOP }",
       "[error] CGChipMapReader::OnMapData_Data_LOOP : LOOP が LOOPSTART に対応しません。\n"
       "[error] CGChipMapReader::ExecMapData : ループ終了設定に失敗しました。\n" +
           mapData},
      {"unknown item", "DispSize = ( 2, 2 ) MapData = { Sea }",
       "[error] CGChipMapReader::ExecMapData : 不正なトークン [Sea] が検出されました。\n" + mapData},
      {"no stop flag", "DispSize = ( 2, 2 ) MapData = { ( Sea ), 1 }",
       "[error] CMIRKAN2::GetBool : [2]行目 TRUE/FALSE が予想される所に[1]が記述されています。\n"
       "[error] CGChipMapReader::ExecMapData : データの値取り込みに失敗しました。\n" +
           mapData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result must be 0, not -1: the file itself is read, and it is running the block that
    // fails.
    EXPECT_EQ(Load(m_folder.Write("bad.cfg", std::string("ChipMapSetting {\n  ") + c.body + "\n}\n")), 0);
    EXPECT_EQ(TakeErrorLog(), c.log);
  }
}

// A long run in a map without a final stop line must stay on its last line, quietly.
TEST_F(CGChipMapReaderTest, ScrollingLongPastTheLoopWritesNoErrorLine) {
  ASSERT_EQ(Load(m_folder.Write("long.cfg",
                                "ChipMapSetting { DispSize = ( 8, 3 ) MapData = {\n"
                                "  ( Sea ), FALSE LOOPSTART ( Sand ), FALSE ( Rock ), FALSE LOOP\n"
                                "  ( Sea, Sand ), FALSE ( Rock, Rock, Rock ), FALSE } }\n")),
            1);
  ASSERT_EQ(m_map.SetData(0), 1);
  for (int step = 0; step < 2000; ++step) {
    if (step == 1000) m_map.ExitLoop(1);
    ASSERT_EQ(m_map.MoveCursor(), 1) << step;
    // Every display line is read from the first step on, before eight moves have filled the ring;
    // a message from any of these reads would show in the final log check.
    for (int disp = 0; disp < m_map.GetDispLineCount(); ++disp)
      for (int chip = 0; chip < m_map.GetLineChipCount(); ++chip) m_map.GetDispData(disp, chip);
  }
  EXPECT_EQ(m_map.GetCursor(), 4);
  // The newest line is the last map line, three times Rock, so its third chip is 2.
  EXPECT_EQ(m_map.GetDispData(7, 2), 2);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
