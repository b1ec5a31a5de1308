/*
 * Runs CGEneMapReader over small map files and compares its return value, the blocks it built and
 * its error log with expected text. A file holds named sessions of timed appearances and a map
 * that places those sessions at start frames; sessions are read first, so the map can refer to
 * them wherever they stand. Each test writes or names a file, passes it to Read, which initialises
 * the reader, loads the file and executes it, and then prints the result through BlocksText.
 * Property names turn into codes through the CGPropManager singleton, which the fixture fills
 * before each test and deletes afterwards.
 */
#include "framework/data/CGEneMapReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "CaseName.h"
#include "framework/data/CGPropManager.h"

namespace {

// The %g format drops trailing zeros, so 5.0 prints as 5 and 4.75 stays 4.75, which keeps the
// expected texts short. It shows six significant digits, enough for the values in these maps.
std::string Num(double value) {
  char szText[32];
  std::snprintf(szText, sizeof(szText), "%g", value);
  return szText;
}

// A CGString may hold a null pointer, and a std::string must not be built from one, so that case
// gets a text of its own.
std::string Text(const CGString& str) { return str.GetString() ? str.GetString() : "(none)"; }

// The blocks read, one line per block and one per sheet:
//   B<start> name h<highest frame> c<cursor>
//    f<frame> prop=code (X,Y,Z,Rx,Ry,Rz) item=code l<last flag>
std::string BlocksText(const CGEneMapReader& reader) {
  std::string text;
  for (int b = 0; b < reader.GetBlockCount(); b++) {
    // Sheets are reached through the block's session, so two blocks that place the same session
    // print the same sheets under different start frames.
    const CGEneMapSessionBlock* pBlock = reader.GetBlock(b);
    const CGEneMapSession* pSession = pBlock->GetSession();
    text += "B" + std::to_string(pBlock->GetStartFrame()) + " " + Text(pSession->GetName()) + " h" +
            std::to_string(pSession->GetHighestFrame()) + " c" + std::to_string(pSession->GetCursor()) + "\n";
    // Sheets are printed in stored order. That makes the sorting by frame, and the file order
    // within one frame, part of what the comparison checks.
    for (int s = 0; s < pSession->GetSheetCount(); s++) {
      const CGEneSheet& sheet = pSession->GetSheet(s);
      // The frame printed is relative to the session; the start frame of the block is not added to
      // it.
      text += " f" + std::to_string(sheet.m_nFrame) + " " + sheet.m_szPropName + "=" + std::to_string(sheet.m_nPropCode) +
              " (" + Num(sheet.m_fX) + "," + Num(sheet.m_fY) + "," + Num(sheet.m_fZ) + "," + Num(sheet.m_fRx) + "," +
              Num(sheet.m_fRy) + "," + Num(sheet.m_fRz) + ") " + sheet.m_szItemName + "=" +
              std::to_string(sheet.m_nItemCode) + " l" + std::to_string(sheet.m_bLastFlag) + "\n";
    }
  }
  return text;
}

// Gives each test a reader and a property manager with known codes, on top of the error log and
// the temporary folder of the base fixture.
class EneMapReaderTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    CGPropManager* pManager = CGPropManager::GetInstance();
    pManager->Initialize();
    for (const char* pszName : {"E", "I", "F"}) pManager->AddProp(pszName);
  }
  void TearDown() override {
    // The singleton is removed here so that the names of one test cannot reach the next. The base
    // fixture is taken down last, in the reverse order of SetUp.
    CGPropManager::DeleteInstance();
    CErrorLogTest::TearDown();
  }

  // The value -1 means that the reader could not be initialised or the file could not be loaded;
  // otherwise the result is what Exec returns, 1 or 0. Initialize comes first on each call, so one
  // reader can take several files in a row.
  int Read(const std::string& path) {
    if (!m_reader.Initialize() || !m_reader.ReadFile(path.c_str())) return -1;
    return m_reader.Exec();
  }

  // The error lines, "%F" standing for the file name.
  static std::string Lines(const std::vector<std::string>& lines, const std::string& path) {
    std::string text;
    // The line is taken by value because the placeholder is replaced inside it. An empty list
    // gives an empty text, which is what a log without errors has to equal.
    for (std::string line : lines) {
      for (size_t at; (at = line.find("%F")) != std::string::npos;) line.replace(at, 2, path);
      text += "[error] " + line + "\n";
    }
    return text;
  }

  // gtest creates a new fixture object for each test, so the reader starts fresh there and is
  // reused only within a test that calls Read more than once.
  CGEneMapReader m_reader;
};

// A session block over one session of the given statements.
std::string Map(const std::string& statements) {
  return "EneMapSession {\n Session ( S ) {\n" + statements + " }\n}\nEneMap {\n SessionBlock ( 0 , S )\n}\n";
}

// It begins with the comma after the item and ends with the closing parenthesis, so it completes
// an Appear once frame, property and item are written. A case that needs steps or another flag
// writes its values out instead.
const std::string kRest = " , 0 , 0 , 0 , 0 , 0 , 0 , 0 )";  // flag and position of a plain Appear
// The longest property or item name that the reader accepts.
const std::string k63(63, 'n');
// One byte over the limit, which must make the read fail with an error that quotes the whole name.
const std::string k64(64, 'n');

// One file and everything that reading it should leave behind. Names have to stay distinct, since
// they also become the names of the tests.
struct FileCase {
  const char* name;
  std::string file;
  // Unregistered names, undefined sessions and repeated sessions still give 1; broken syntax,
  // misplaced statements and values out of range give 0.
  int result;
  // Compared after a failure too. An error in a session leaves this empty because the map has not
  // been read yet, while an error in the map keeps the blocks that came before it.
  std::string blocks;
  std::vector<std::string> errors;
};

// Built on the first call and kept for the whole run, so references into it stay valid. It uses
// kRest, k63 and k64, so nothing initialised before those strings may call it. The limit cases sit
// right at the edge of int: 2147483637 inc 5 for 3 ends at 2147483647 and passes, while for 4
// would reach 2147483652 and is refused. Likewise 0 inc -1073741825 for 3 would end at
// -2147483650, two below the lowest int.
const std::vector<FileCase>& FileCases() {
  // Following means one frame after the current point, and Wait moves that point: 120, then
  // Following at 121, then Wait ( 30 ) to 151, then Following at 152. ClipFrame ( 10 ) after frame
  // 120 makes a later ClipFrame appearance land on 120 + 10 + 1 = 131, and ClipOffset ( 5 ) on
  // 136. A Following block starts at the previous start plus that session's highest frame plus
  // one, so 1000 + 350 + 1 = 1351. Item lists count repetitions from 0, so I ( 2 ) gives the item
  // to the third one only.
  static const std::vector<FileCase> cases = {
      {"repetitions step the frame and the position and carry the item",
       Map("  Appear ( 100 inc 10 , E , I , 0 , 0 inc 5 , 0 , 0 , 0 , 0 , 0 ) for 3\n"
           "  Appear ( Following , F , none" + kRest + "\n"),
       1,
       "B0 S h121 c0\n f100 E=0 (0,0,0,0,0,0) I=1 l0\n f110 E=0 (5,0,0,0,0,0) I=1 l0\n f120 E=0 (10,0,0,0,0,0) I=1 l0\n"
       " f121 F=2 (0,0,0,0,0,0) none=-1 l0\n",
       {}},
      {"an item list gives the item to the listed repetitions only",
       Map("  Appear ( 100 inc 10 , E , I ( 2 ) , 0 , 0 inc 5 , 0 , 0 , 0 , 0 , 0 ) for 3\n"
           "  Appear ( 200 inc 10 , E , I ( 0 , 2 ) , 0 , 0 , 0 , 0 , 0 , 0 , 0 ) for 3\n"),
       1,
       "B0 S h220 c0\n f100 E=0 (0,0,0,0,0,0) =-1 l0\n f110 E=0 (5,0,0,0,0,0) =-1 l0\n f120 E=0 (10,0,0,0,0,0) I=1 l0\n"
       " f200 E=0 (0,0,0,0,0,0) I=1 l0\n f210 E=0 (0,0,0,0,0,0) =-1 l0\n f220 E=0 (0,0,0,0,0,0) I=1 l0\n",
       {}},
      {"Following and Wait",
       Map("  Appear ( 120 , E , I" + kRest + "\n  Appear ( Following , E , I" + kRest +
           "\n  Wait ( 30 )\n  Appear ( Following , E , I" + kRest + "\n"),
       1, "B0 S h152 c0\n f120 E=0 (0,0,0,0,0,0) I=1 l0\n f121 E=0 (0,0,0,0,0,0) I=1 l0\n f152 E=0 (0,0,0,0,0,0) I=1 l0\n",
       {}},
      {"Wait then Following after one Appear",
       Map("  Appear ( 120 , E , I" + kRest + "\n  Wait ( 30 )\n  Appear ( Following , E , I" + kRest + "\n"), 1,
       "B0 S h151 c0\n f120 E=0 (0,0,0,0,0,0) I=1 l0\n f151 E=0 (0,0,0,0,0,0) I=1 l0\n", {}},
      {"ClipFrame and ClipOffset",
       Map("  Appear ( 120 , E , I" + kRest + "\n  ClipFrame ( 10 )\n  Appear ( ClipFrame , E , I" + kRest +
           "\n  Appear ( ClipOffset ( 5 ) , E , I" + kRest + "\n"),
       1, "B0 S h136 c0\n f120 E=0 (0,0,0,0,0,0) I=1 l0\n f131 E=0 (0,0,0,0,0,0) I=1 l0\n f136 E=0 (0,0,0,0,0,0) I=1 l0\n",
       {}},
      {"sheets are sorted by frame when the session ends, same frames in file order",
       Map("  Appear ( 50 , E , I" + kRest + "\n  Appear ( 10 , F , I" + kRest + "\n  Appear ( 30 , E , I" + kRest +
           "\n  Appear ( 10 , I , I" + kRest + "\n  Appear ( 10 , E , I" + kRest + "\n"),
       1,
       "B0 S h50 c0\n f10 F=2 (0,0,0,0,0,0) I=1 l0\n f10 I=1 (0,0,0,0,0,0) I=1 l0\n f10 E=0 (0,0,0,0,0,0) I=1 l0\n"
       " f30 E=0 (0,0,0,0,0,0) I=1 l0\n f50 E=0 (0,0,0,0,0,0) I=1 l0\n",
       {}},
      {"a Following block starts after the previous block's last appearance",
       "EneMapSession {\n Session ( S ) {\n  Appear ( 350 , E , I" + kRest + "\n }\n}\n"
       "EneMap {\n SessionBlock ( 1000 , S )\n SessionBlock ( Following , S )\n}\n",
       1, "B1000 S h350 c0\n f350 E=0 (0,0,0,0,0,0) I=1 l0\nB1351 S h350 c0\n f350 E=0 (0,0,0,0,0,0) I=1 l0\n", {}},
      {"an undefined session gives a block without enemies",
       "EneMapSession { }\nEneMap {\n SessionBlock ( 200 , Nowhere )\n SessionBlock ( Following , Nowhere )\n}\n", 1,
       "B200 Nowhere h0 c0\nB201 Nowhere h0 c0\n", {}},
      {"a second session of a name replaces the first",
       "EneMapSession {\n Session ( S ) {\n  Appear ( 5 , E , I" + kRest + "\n  Appear ( 9 , E , I" + kRest +
           "\n }\n Session ( S ) {\n  Appear ( 7 , F , I" + kRest + "\n }\n}\nEneMap { SessionBlock ( 0 , S ) }\n",
       1, "B0 S h7 c0\n f7 F=2 (0,0,0,0,0,0) I=1 l0\n", {}},
      {"blocks keep file order, sessions are read before the map wherever they stand",
       "EneMap {\n SessionBlock ( 500 , A )\n SessionBlock ( 0 , B )\n}\n"
       "EneMapSession {\n Session ( B ) { Appear ( 1 , F , I" + kRest + " }\n"
       " Session ( A ) { Appear ( 2 , E , I" + kRest + " }\n}\n",
       1, "B500 A h2 c0\n f2 E=0 (0,0,0,0,0,0) I=1 l0\nB0 B h1 c0\n f1 F=2 (0,0,0,0,0,0) I=1 l0\n", {}},
      {"the flag lands on the last repetition only, as TRUE or as a number",
       Map("  Appear ( 0 , E , I , TRUE , 1 , 2 , 3 , 4 , 5 , 6 ) for 2\n"
           "  Appear ( 10 , E , I , 1 , 0 , 0 , 0 , 0 , 0 , 0 )\n  Appear ( 20 , E , I , FALSE , 0 , 0 , 0 , 0 , 0 , 0 )\n"),
       1,
       "B0 S h20 c0\n f0 E=0 (1,2,3,4,5,6) I=1 l0\n f0 E=0 (1,2,3,4,5,6) I=1 l1\n f10 E=0 (0,0,0,0,0,0) I=1 l1\n"
       " f20 E=0 (0,0,0,0,0,0) I=1 l0\n",
       {}},
      {"every coordinate steps, negative and fractional steps too",
       Map("  Appear ( 0 , E , I , 0 , 1 inc 1 , 2 inc -2 , 3 inc 0.5 , 4 inc 4 , 5 inc -0.25 , 6 inc 6 ) for 2\n"), 1,
       "B0 S h0 c0\n f0 E=0 (1,2,3,4,5,6) I=1 l0\n f0 E=0 (2,0,3.5,8,4.75,12) I=1 l0\n", {}},
      {"for 0 adds nothing", Map("  Appear ( 5 , E , I" + kRest + " for 0\n"), 1, "B0 S h-1 c0\n", {}},
      {"unregistered names give code -1 without a line",
       Map("  Appear ( 5 , Ghost , Gold" + kRest + "\n"), 1, "B0 S h5 c0\n f5 Ghost=-1 (0,0,0,0,0,0) Gold=-1 l0\n", {}},
      {"a Windows-written file: CRLF lines and Shift-JIS names whose second bytes are braces",
       "# 敵配置\r\nEneMapSession {\r\n Session ( 表ソ ) {\r\n  Appear ( 4 , ボマ , 表ソ , 0 , 1 , 2 , 3 , 4 , 5 , 6 )\r\n"
       " }\r\n}\r\nEneMap {\r\n SessionBlock ( 8 , 表ソ )\r\n}\r\n",
       1, "B8 表ソ h4 c0\n f4 ボマ=-1 (1,2,3,4,5,6) 表ソ=-1 l0\n", {}},
      {"empty blocks: a map without enemies", "EneMapSession { }\nEneMap { }\n", 1, "", {}},
      {"names of 63 bytes fit",
       Map("  Appear ( 5 , " + k63 + " , " + k63 + kRest + "\n"), 1,
       "B0 S h5 c0\n f5 " + k63 + "=-1 (0,0,0,0,0,0) " + k63 + "=-1 l0\n", {}},
      {"a property name of 64 bytes",
       Map("  Appear ( 5 ,\n  " + k64 + " , I" + kRest + "\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionAppear : 4行目 敵の特性名 [" + k64 + "] が63バイトを超えています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"an item name of 64 bytes",
       Map("  Appear ( 5 , E ,\n\n  " + k64 + " ( 0 )" + kRest + "\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionAppear : 5行目 アイテムの特性名 [" + k64 + "] が63バイトを超えています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"ClipOffset without its closing parenthesis",
       Map("  Appear ( 1 , E , I" + kRest + "\n  ClipFrame ( 0 )\n  Appear ( ClipOffset ( 5 , E , I" + kRest + "\n"), 0,
       "",
       {"CMIRKAN2::JudgeToken : %F(5):[)]が予想される所に[,]が記述されています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"repetitions that reach the int limit exactly",
       Map("  Appear ( 2147483637 inc 5 , E , I" + kRest + " for 3\n"
           "  Appear ( -2147483638 inc -5 , E , I" + kRest + " for 3\n"),
       1,
       "B0 S h2147483647 c0\n f-2147483648 E=0 (0,0,0,0,0,0) I=1 l0\n f-2147483643 E=0 (0,0,0,0,0,0) I=1 l0\n"
       " f-2147483638 E=0 (0,0,0,0,0,0) I=1 l0\n f2147483637 E=0 (0,0,0,0,0,0) I=1 l0\n"
       " f2147483642 E=0 (0,0,0,0,0,0) I=1 l0\n f2147483647 E=0 (0,0,0,0,0,0) I=1 l0\n",
       {}},
      {"more repetitions than a line may ask for",
       Map("  Appear ( 1 , E , I" + kRest + "\n  Appear ( 0 , E , I" + kRest + " for 2000000000\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionAppear : 4行目 繰り返し回数 2000000000 が上限 10000 を超えています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"repetitions beyond the int range",
       Map("  Appear ( 1 , E , I" + kRest + "\n  Appear ( 2147483637 inc 5 , E , I" + kRest + " for 4\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionAppear : 4行目 フレーム値が int の範囲を超えています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"repetitions below the int range",
       Map("  Appear ( 0 inc -1073741825 , E , I" + kRest + " for 3\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionAppear : 3行目 フレーム値が int の範囲を超えています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"Following past the int range",
       Map("  Appear ( 2147483647 , E , I" + kRest + "\n  Appear ( Following , E , I" + kRest + "\n"), 0, "",
       {"CGEneMapReader::GetAppearCount : 4行目 フレーム値が int の範囲を超えています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"a Wait past the int range",
       Map("  Appear ( 2 , E , I" + kRest + "\n  Wait ( 2147483647 )\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionWait : 4行目 フレーム値が int の範囲を超えています。",
        "CGEneMapReader::OnEneMapSessionSession : Wait の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"a Following block past the int range",
       "EneMapSession { Session ( S ) { Appear ( 10 , E , I" + kRest + " } }\n"
       "EneMap {\n SessionBlock ( 2147483637 , S )\n SessionBlock ( Following , S )\n}\n",
       0, "B2147483637 S h10 c0\n f10 E=0 (0,0,0,0,0,0) I=1 l0\n",
       {"CGEneMapReader::OnEneMapSessionBlock : 4行目 フレーム値が int の範囲を超えています。",
        "CGEneMapReader::ExecEneMap : %F(2):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMap ブロックの処理中にエラーが発生しました。"}},
      {"Following on the session's first Appear",
       "EneMapSession {\n Session ( A ) { Appear ( 3 , E , I" + kRest + " }\n Session ( S ) {\n"
       "  Appear ( Following , E , I" + kRest + "\n }\n}\nEneMap { }\n",
       0, "",
       {"CGEneMapReader::GetAppearCount : 4行目 初回の Appear で Following が指定されました。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"ClipFrame as a frame before a ClipFrame statement",
       Map("  Appear ( 1 , E , I" + kRest + "\n  Appear ( ClipFrame , E , I" + kRest + "\n"), 0, "",
       {"CGEneMapReader::GetAppearCount : 4行目 ClipFrame 値保存前に、フレーム指定に ClipFrame が指定されました。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"ClipOffset before a ClipFrame statement",
       Map("  Appear ( 1 , E , I" + kRest + "\n  Appear ( ClipOffset ( 2 ) , E , I" + kRest + "\n"), 0, "",
       {"CGEneMapReader::GetAppearCount : 4行目 ClipFrame 値保存前に、フレーム指定に ClipFrame が指定されました。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"the clip frame does not outlive its session",
       "EneMapSession {\n Session ( A ) { Appear ( 3 , E , I" + kRest + " ClipFrame ( 1 ) }\n Session ( S ) {\n"
       "  Appear ( 3 , E , I" + kRest + "\n  Appear ( ClipFrame , E , I" + kRest + "\n }\n}\nEneMap { }\n",
       0, "",
       {"CGEneMapReader::GetAppearCount : 5行目 ClipFrame 値保存前に、フレーム指定に ClipFrame が指定されました。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"Wait before the first Appear", Map("  Wait ( 30 )\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionWait : 3行目 Appear 実行前に Wait が指定されました。",
        "CGEneMapReader::OnEneMapSessionSession : Wait の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"ClipFrame before the first Appear", Map("  ClipFrame ( 30 )\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionClipFrame : 3行目 Appear 実行前に ClipFrame が指定されました。",
        "CGEneMapReader::OnEneMapSessionSession : ClipFrame の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"an unknown statement in a session", Map("  Appear ( 1 , E , I" + kRest + "\n  Hold ( 3 )\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSession : 4行目 不正なコマンド [Hold] が指定されています。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"an unknown entry in EneMapSession", "EneMapSession {\n Sessions ( S ) { }\n}\nEneMap { }\n", 0, "",
       {"CGEneMapReader::ExecEneMapSession : 2行目 不正なコマンド [Sessions] が指定されています。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"an unknown entry in EneMap", "EneMapSession { }\nEneMap {\n\n Block ( 0 , S )\n}\n", 0, "",
       {"CGEneMapReader::ExecEneMap : 4行目 不正なコマンド [Block] が指定されています。",
        "CGEneMapReader::Exec : EneMap ブロックの処理中にエラーが発生しました。"}},
      {"an empty word in EneMapSession", "EneMapSession { '' }\nEneMap { }\n", 0, "",
       {"CGEneMapReader::ExecEneMapSession : 不正なEOFが検出されました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"an empty word in EneMap", "EneMapSession { }\nEneMap { '' }\n", 0, "",
       {"CGEneMapReader::ExecEneMap : 不正なEOFが検出されました。",
        "CGEneMapReader::Exec : EneMap ブロックの処理中にエラーが発生しました。"}},
      {"a session without its opening brace",
       "EneMapSession {\n Session ( S ) Appear ( 1 , E , I" + kRest + "\n}\nEneMap { }\n", 0, "",
       {"CGEneMapReader::OnEneMapSessionSession : 開始ブレースがありません。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"an item list with another separator",
       Map("  Appear ( 1 , E , I ( 0\n  ; 2 )" + kRest + "\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionAppear : 4行目 , が期待されるところに別のトークン[;]が指定されています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"an item list without a number",
       Map("  Appear ( 1 , E , I (\n  ) , 0 , 0 , 0 , 0 , 0 , 0 , 0 )\n"), 0, "",
       {"CGEneMapReader::OnEneMapSessionSessionAppear : 4行目 アイテムを持たせる回の番号がありません。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
      {"Following on the first session block",
       "EneMapSession { }\nEneMap {\n SessionBlock (\n  Following , S )\n}\n", 0, "",
       {"CGEneMapReader::OnEneMapSessionBlock : 4行目 初回 SessionBlock で Following が指定されました。",
        "CGEneMapReader::ExecEneMap : %F(2):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMap ブロックの処理中にエラーが発生しました。"}},
      {"a map without its EneMap block",
       "EneMapSession {\n Session ( S ) { Appear ( 1 , E , I" + kRest + " }\n}\n", 0, "",
       {"CMIRKAN2::TakeInBlockTop : ブロック[EneMap]が存在しません。",
        "CGEneMapReader::Exec : ブロック先頭インデックスの検出に失敗しました。"}},
      {"a map without its EneMapSession block", "EneMap { SessionBlock ( 0 , S ) }\n", 0, "",
       {"CMIRKAN2::TakeInBlockTop : ブロック[EneMapSession]が存在しません。",
        "CGEneMapReader::Exec : ブロック先頭インデックスの検出に失敗しました。"}},
      {"an empty file", "", 0, "",
       {"CMIRKAN2::TakeInBlockTop : ブロック[EneMapSession]が存在しません。",
        "CMIRKAN2::TakeInBlockTop : ブロック[EneMap]が存在しません。",
        "CGEneMapReader::Exec : ブロック先頭インデックスの検出に失敗しました。"}},
      {"a file cut off inside an Appear",
       "EneMapSession {\n Session ( S ) {\n  Appear ( 1 , E , I , 0 , 0 ,", 0, "",
       {"CMIRKAN2::GetToken : 指定されたインデックス番号が大きすぎます。",
        "MIRKAN2::GetCloseBraceIndex : トークン取得に失敗しました。",
        "CGEneMapReader::Exec : ブロック先頭インデックスの検出に失敗しました。"}},
      {"an Appear that runs into the block's closing brace",
       "EneMapSession {\n Session ( S ) {\n  Appear ( 1 , E , I , 0 , 0\n }\n}\nEneMap { }\n", 0, "",
       {"CMIRKAN2::JudgeToken : %F(4):[,]が予想される所に[}]が記述されています。",
        "CGEneMapReader::OnEneMapSessionSession : Appear の設定に失敗しました。",
        "CGEneMapReader::ExecEneMapSession : %F(1):Session の設定に失敗しました。",
        "CGEneMapReader::Exec : EneMapSession ブロックの処理中にエラーが発生しました。"}},
  };
  return cases;
}

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time. The parameter is an
// index into FileCases, not the case itself.
class EneMapFileTest : public EneMapReaderTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(EneMapFileTest, Read) {
  const FileCase& tc = FileCases()[GetParam()];
  // Adds the readable case name to a failure, since the parameter alone is just a number.
  SCOPED_TRACE(tc.name);
  const std::string path = m_folder.Write("EneMap.cfg", tc.file);
  // These are non-fatal checks, so a wrong return value still lets the blocks and the log be
  // compared, and all three differences show up in one run.
  EXPECT_EQ(Read(path), tc.result);
  EXPECT_EQ(BlocksText(m_reader), tc.blocks);
  // The path is known only after the file has been written, so the placeholders are filled in
  // here.
  EXPECT_EQ(ErrorLog(), Lines(tc.errors, path));
}

// Range excludes its upper end, so the indices run from 0 to the last case, and a case added to
// the table becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(Files, EneMapFileTest, ::testing::Range<size_t>(0, FileCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) { return CaseName(FileCases()[info.param].name); });

// Reads a larger map from the fixtures folder, with several sessions and property names, in place
// of a text built in the test.
TEST_F(EneMapReaderTest, StageShapedMapLoadsCleanly) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  pManager->Initialize();
  for (const char* pszName : {"Hornet", "Mantis", "Rock", "Carrier", "AimShot", "Spark"}) pManager->AddProp(pszName);
  // A fatal check, because the blocks below mean nothing if the file did not load.
  ASSERT_EQ(Read(std::string(VORLET_FIXTURES_DIR) + "/framework/StageEneMap.cfg"), 1);
  EXPECT_EQ(ErrorLog(), "");
  // Codes follow the list above, from Hornet as 0 to Spark as 5, and the unregistered None stays
  // -1 without an error. The second block starts at 92, which is 30 + 61 + 1: the first block's
  // start, its session's highest frame and one more. An item printed as an empty name marks a
  // repetition that its item list left out.
  EXPECT_EQ(BlocksText(m_reader),
            "B30 HornetPair h61 c0\n"
            " f0 Hornet=0 (420,120,0,0,0,0) =-1 l0\n"
            " f20 Hornet=0 (420,60,0,0,0,0) Spark=5 l0\n"
            " f61 Rock=2 (420,0,0,0,0,90) None=-1 l1\n"
            "B92 MantisSweep h75 c0\n"
            " f10 Mantis=1 (420,-150,0,0,0,0) None=-1 l0\n"
            " f40 Carrier=3 (450,0,0,0,0,0) Spark=5 l0\n"
            " f55 Hornet=0 (420,200,0,0,0,0) None=-1 l0\n"
            " f65 Hornet=0 (420,100,0,0,0,0) None=-1 l0\n"
            " f75 Hornet=0 (420,0,0,0,0,0) None=-1 l0\n");
}

// A reader used for a second file forgets the first file's sessions and blocks.
TEST_F(EneMapReaderTest, ALineMayAskForTenThousandRepetitions) {
  // The limit itself is still allowed; only a count above 10000 is refused. The frame has no step,
  // so the int range plays no part in this test.
  ASSERT_EQ(Read(m_folder.Write("EneMap.cfg", Map("  Appear ( 0 , E , I" + kRest + " for 10000\n"))), 1);
  ASSERT_EQ(m_reader.GetBlockCount(), 1);
  // Each repetition becomes a sheet of its own, even though all of them share frame 0 and the same
  // position.
  EXPECT_EQ(m_reader.GetBlock(0)->GetSession()->GetSheetCount(), 10000);
  EXPECT_EQ(ErrorLog(), "");
}

// Reads two files with one reader and checks that nothing of the first is left after the second.
TEST_F(EneMapReaderTest, InitializeForgetsThePreviousFile) {
  ASSERT_EQ(Read(m_folder.Write("a.cfg", Map("  Appear ( 5 , E , I" + kRest + "\n"))), 1);
  ASSERT_EQ(m_reader.GetBlockCount(), 1);
  // The second file places S without defining it. If the session of the first file had survived,
  // the block would show h5 and a sheet; an undefined session gives h0 and no sheets instead. The
  // block count would also be wrong if the old block were still there.
  ASSERT_EQ(Read(m_folder.Write("b.cfg", "EneMapSession { }\nEneMap { SessionBlock ( 9 , S ) }\n")), 1);
  EXPECT_EQ(BlocksText(m_reader), "B9 S h0 c0\n");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(EneMapReaderTest, AMissingFileIsNotRead) {
  // Path only names a file in the folder, whereas Write creates it, so loading fails here. The
  // result has to be -1 and not 0, because Exec is not reached.
  EXPECT_EQ(Read(m_folder.Path("none.cfg")), -1);
  // A failed load must leave the reader without blocks, not with half-built ones.
  EXPECT_EQ(m_reader.GetBlockCount(), 0);
}

}  // namespace
