/*
 * Feeds short chart texts to the reader and checks the records, chart settings and error lines
 * that result. Each text is written to a file, split into tokens by ReadFile and parsed from token
 * 0, after which the charts are fetched from the reader by name. Stored commands are compared
 * through the text that ComSetText makes of them, and failures through the exact chain of log
 * lines. The delimiters have to be set before ReadFile, so every test goes through Prepare first.
 */
#include "framework/data/CGMTCDataReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "ComSetText.h"
#include "framework/core/CGComSet.h"

namespace {

// Reads a MovTimeChart block body from a file of its own; the block's "{" is on line 1 and each
// entry's keyword where the text puts it.
class MTCReaderTest : public CErrorLogTest {
 protected:
  int Read(const std::string& body) {
    m_path = m_folder.Write("chart.cfg", "{\n" + body + "\n}\n");
    Prepare();
    if (m_reader.ReadFile(m_path.c_str()) != 1) return -2;
    return m_reader.ExecMovTimeChart(0);
  }
  // One chart "c" holding the command, on line 3.
  int ReadCommand(const std::string& command) { return Read("Mover ( c ) {\n" + command + "\n}"); }
  CGMTCData& Chart(const char* pszName = "c") { return m_reader.GetMTCData(CGString(pszName)); }
  std::string Line(const std::string& text) { return "[error] " + text + "\n"; }

  // The delimiters of a property file, where a sign belongs to its number.
  void Prepare() {
    m_reader.Initialize();
    m_reader.SetTokenHeader(CMIRKAN2::kSignedTokenHeader);
  }

  // One reader serves all the reads of a test, which is why Prepare runs again before each of
  // them.
  CGMTCDataReader m_reader;
  // Kept after the read because error lines contain the path and the expected texts need it.
  std::string m_path;
};

// Each number brings its own leading comma, so the result can follow the last named argument
// directly: Floats(0, 2) gives " , 0 , 1".
std::string Floats(int nFirst, int nCount) {
  std::string text;
  for (int i = 0; i < nCount; i++) text += " , " + std::to_string(nFirst + i);
  return text;
}

// The same numbers in the form a record's text shows them: FloatText(-30, 3) gives "-30,-29,-28".
std::string FloatText(int nFirst, int nCount) {
  std::string text;
  for (int i = 0; i < nCount; i++) text += (i ? "," : "") + std::to_string(nFirst + i);
  return text;
}

TEST_F(MTCReaderTest, EveryCommandKeyword) {
  // The record text starts with the command's kind number, followed by its integers, floats,
  // booleans and names in four groups. A random value shows as rnd with three parts, while a fixed
  // one shows as a plain number.
  struct Case {
    std::string command;
    std::string record;
  };
  // Axis words are stored as 0 to 5 in the order X, Y, Z, Rx, Ry, Rz, so SetPos with Ry gives
  // i(4). Some values are supplied by the reader: rnd ( FALSE , TRUE ) gains a third part of 0,
  // and a replicator written with five integers after its frame is stored with a sixth, -1.
  // Numbers may also be written as .5 or 0x10, which give 0.5 and 16.
  const Case cases[] = {
      {"SetExist ( 3 , TRUE )", "0: i() f() b(1) n()"},
      {"SetExist ( 3 , rnd ( FALSE , TRUE ) )", "0: i() f() b(rnd(0,1,0)) n()"},
      {"StopMove ( 3 )", "1: i() f() b() n()"},
      {"SetPos ( 3 , Ry , -2.5 )", "2: i(4) f(-2.5) b() n()"},
      {"SetAlpha ( 3 , rnd ( 0.5 , 0.25 , -0.125 ) )", "3: i() f(rnd(0.5,0.25,-0.125)) b() n()"},
      {"AddPos ( 3 , X , 4 )", "4: i(0) f(4) b() n()"},
      {"AddAlpha ( 3 , -0.125 )", "5: i() f(-0.125) b() n()"},
      {"SetVel ( 3 , Z , 1.5 )", "6: i(2) f(1.5) b() n()"},
      {"AddVel ( 3 , Rx , .5 )", "7: i(3) f(0.5) b() n()"},
      {"AddAlphaVel ( 3 , 0.5 )", "8: i() f(0.5) b() n()"},
      {"SetAcc ( 3 , Y , -0.25 )", "9: i(1) f(-0.25) b() n()"},
      {"SetAlphaAcc ( 3 , 0.0625 )", "10: i() f(0.0625) b() n()"},
      {"AddAcc ( 3 , Rz , 2 )", "11: i(5) f(2) b() n()"},
      {"AddAlphaAcc ( 3 , -1 )", "12: i() f(-1) b() n()"},
      {"SpecifyNextFrame ( 3 , 40 )", "13: i(40) f() b() n()"},
      {"SetCoordType ( 3 , NORMAL )", "14: i(0) f() b() n()"},
      {"SetCoordType ( 3 , XYPOLAR )", "14: i(1) f() b() n()"},
      {"SetCoordType ( 3 , XYPOLAR_RZ )", "14: i(2) f() b() n()"},
      {"ReplicatorEnemy ( 3 , 2 , 10 , 3 , 1 , 0 , Zako" + Floats(0, 63) + " )",
       "15: i(2,10,3,1,0,-1) f(" + FloatText(0, 63) + ") b(0,1) n('Zako','')"},
      {"ReplicatorEneShot ( 3 , 1 , 1 , 1 , 2 , 5 , 'Big shot'" + Floats(-30, 63) + " ) as Slave ( FALSE ) , PlayWav ( shot )",
       "16: i(1,1,1,2,5,-1) f(" + FloatText(-30, 63) + ") b(1,0) n('Big shot','shot')"},
      {"PosTo ( 3 , X , 100 , rnd ( 2 , 1 , 0 ) )", "17: i(0) f(100,rnd(2,1,0)) b() n()"},
      {"PosToByAcc ( 3 , Y , -50 , 0.5 , TRUE )", "18: i(1) f(-50,0.5) b(1) n()"},
      {"VelTo ( 3 , Z , 0 , 0.1 )", "19: i(2) f(0,0.1) b() n()"},
      {"SetHitArea ( 3 , -8 , -8 , -2 , 8 , 8 , rnd ( 2 , 1 , 0 ) )", "20: i() f(-8,-8,-2,8,8,rnd(2,1,0)) b() n()"},
      {"EnableDamaging ( 3 , FALSE )", "22: i() f() b(0) n()"},
      {"EnableAttacking ( 3 , TRUE )", "23: i() f() b(1) n()"},
      {"SetShield ( 3 , rnd ( 10 , 5 , 0 ) )", "24: i(rnd(10,5,0)) f() b() n()"},
      {"SetPower ( 3 , 0x10 )", "25: i(16) f() b() n()"},
      {"PlayWav ( 3 , 'boom' )", "26: i(-1) f() b() n('boom') sound"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.command);
    ASSERT_GT(ReadCommand(tc.command), 0);
    CGMTCData& chart = Chart();
    // An ASSERT, because the next lines use record 0 and must not run on an empty chart.
    ASSERT_EQ(chart.GetComSetCount(), 1);
    EXPECT_EQ(ComSetText(chart.GetComSet(0)), tc.record);
    // The frame argument is not part of the record's text; the chart keeps it beside the record,
    // so it is checked separately.
    EXPECT_EQ(chart.GetStartFrame(0), 3);
  }
  // Checked once after the loop, so an error line logged by any of the commands fails the test.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MTCReaderTest, FrameSpecs) {
  struct Case {
    const char* spec;
    int event;  // -1: a timed record
    int start;
    int endKind;
    int end;
  };
  // Only Infinite gives an open end. Other words that are neither numbers nor events read as frame
  // 0 without an error line, so Twelve starts at 0 and "0 to end" is a range ending at 0.
  const Case cases[] = {
      {"12", -1, 12, CGMTCFrameSpec::END_SINGLE, 0},
      {"12 to 20", -1, 12, CGMTCFrameSpec::END_RANGE, 20},
      {"12 to Infinite", -1, 12, CGMTCFrameSpec::END_OPEN, 0},
      {"0 to end", -1, 0, CGMTCFrameSpec::END_RANGE, 0},
      {"Twelve", -1, 0, CGMTCFrameSpec::END_SINGLE, 0},
      {"Initialize", CGMTCFrameSpec::EVENT_INITIALIZE, 0, 0, 0},
      {"Destruct", CGMTCFrameSpec::EVENT_DESTRUCT, 0, 0, 0},
      {"Damage", CGMTCFrameSpec::EVENT_DAMAGE, 0, 0, 0},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.spec);
    ASSERT_GT(ReadCommand(std::string("StopMove ( ") + tc.spec + " )"), 0);
    CGMTCData& chart = Chart();
    // Looks at all three event lists, so a record filed under the wrong event is noticed; for a
    // timed case each list must be empty.
    for (int event = 0; event < 3; event++) {
      EXPECT_EQ(chart.GetEventComSetCount(event), event == tc.event ? 1 : 0) << event;
    }
    if (tc.event < 0) {
      ASSERT_EQ(chart.GetComSetCount(), 1);
      EXPECT_EQ(chart.GetStartFrame(0), tc.start);
      EXPECT_EQ(chart.GetEndFrameSpec(0), tc.endKind);
      EXPECT_EQ(chart.GetEndFrame(0), tc.end);
    } else {
      // An event record takes no place in the timed list.
      EXPECT_EQ(chart.GetComSetCount(), 0);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MTCReaderTest, ReplicatorClauses) {
  struct Case {
    const char* clauses;
    std::string flagsAndNames;
  };
  // The first flag tells whether the Slave clause was written and the second holds its value,
  // which is 1 when the clause is absent. The second name is the sound from the PlayWav clause and
  // stays empty without one.
  const Case cases[] = {
      {"", "b(0,1) n('Zako','')"},
      {" as Slave ( TRUE )", "b(1,1) n('Zako','')"},
      {" as Slave ( FALSE )", "b(1,0) n('Zako','')"},
      {" , PlayWav ( boom )", "b(0,1) n('Zako','boom')"},
      {" as Slave ( FALSE ) , PlayWav ( 'boom' )", "b(1,0) n('Zako','boom')"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.clauses);
    // The StopMove behind the clauses shows where the reader stopped: a clause that took a token
    // too many or too few would upset the next command, and the count of two would fail.
    ASSERT_GT(ReadCommand("ReplicatorEnemy ( 0 , 1 , 1 , 1 , 0 , -1 , Zako" + Floats(0, 63) + " )" + tc.clauses +
                          "\nStopMove ( 1 )"),
              0);
    CGMTCData& chart = Chart();
    ASSERT_EQ(chart.GetComSetCount(), 2);
    const std::string text = ComSetText(chart.GetComSet(0));
    // Cuts the text at the boolean group, leaving the integers and the 63 floats out of the
    // comparison.
    EXPECT_EQ(text.substr(text.find(" b(")), " " + tc.flagsAndNames);
  }
  // An empty property name is stored as UnDefined.
  ASSERT_GT(ReadCommand("ReplicatorEneShot ( 0 , 1 , 1 , 1 , 0 , -1 , ''" + Floats(0, 63) + " )"), 0);
  const std::string text = ComSetText(Chart().GetComSet(0));
  EXPECT_EQ(text.substr(text.find(" n(")), " n('UnDefined','')");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MTCReaderTest, ChartSettings) {
  // The bounds of X and Y are given high value first here, and those of Z low value first; both
  // orders are accepted.
  ASSERT_GT(ReadCommand("ClipAreaX ( 300 , -300 )\nClipAreaY ( 50 , -50 )\nClipAreaZ ( -1.5 , 2 )\n"
                        "RotSequence ( Z , X , Y )"),
            0);
  float area[6];
  Chart().GetClipArea(area);
  // The array holds the lower bounds of X, Y and Z and then the upper ones, so ClipAreaX ( 300 ,
  // -300 ) ends up as -300 at index 0 and 300 at index 3.
  const float want[6] = {-300, -50, -1.5f, 300, 50, 2};
  for (int i = 0; i < 6; i++) EXPECT_EQ(area[i], want[i]) << i;
  // The sequence keeps the written order with X as 0, Y as 1 and Z as 2, so Z , X , Y is stored as
  // 2, 0, 1.
  EXPECT_EQ(Chart().GetRotSequence()[0], 2);
  EXPECT_EQ(Chart().GetRotSequence()[1], 0);
  EXPECT_EQ(Chart().GetRotSequence()[2], 1);
  // These settings change the chart itself and add no record to it.
  EXPECT_EQ(Chart().GetComSetCount(), 0);

  // A chart that sets nothing keeps the defaults.
  ASSERT_GT(ReadCommand("StopMove ( 0 )"), 0);
  Chart().GetClipArea(area);
  EXPECT_EQ(area[0], -400);
  EXPECT_EQ(Chart().GetRotSequence()[0], 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MTCReaderTest, EntriesAndTheirNames) {
  // Chart a is given twice, and the later entry replaces the earlier one instead of adding to it:
  // both StopMove records are gone and one SetAlpha is left. MTCData works as a second keyword for
  // the same kind of entry.
  ASSERT_GT(Read("Mover ( a ) { StopMove ( 1 ) StopMove ( 2 ) }\n"
                 "MTCData ( b ) { SetPos ( 0 , X , 1 ) }\n"
                 "Mover ( a ) { SetAlpha ( 9 , 1 ) }"),
            0);
  ASSERT_EQ(Chart("a").GetComSetCount(), 1);
  EXPECT_EQ(ComSetText(Chart("a").GetComSet(0)), "3: i() f(1) b() n()");
  EXPECT_EQ(Chart("a").GetName(), "a");
  EXPECT_EQ(Chart("b").GetComSetCount(), 1);
  EXPECT_EQ(Chart("b").GetName(), "b");
  // An absent name yields an empty chart.
  EXPECT_EQ(Chart("absent").GetComSetCount(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MTCReaderTest, ErrorChains) {
  // Which of the two prefixes a command's error line carries depends on the command: RotSequence,
  // EnableDamaging and the replicators with their clauses use the second, and the other commands
  // tried here use the first.
  const std::string kMTC = "CGMTCDataReader::OnMovTimeChartMover : ";
  const std::string kTCM = "CGTCMSettingReader::OnMovTimeChartMover : ";
  struct Case {
    std::string body;
    std::vector<std::string> lines;  // "%F" stands for the file name
  };
  const std::string kEntry = "CGMTCDataReader::ExecMovTimeChart : %F(1):Mover の設定に失敗しました。";
  const Case cases[] = {
      {"Mover ( c ) {\nSetPos ( 0 , W , 1 )\n}",
       {"CGMTCDataReader::GetAxis : 3行目 予期せぬトークン [W]  軸名が不正です。", kMTC + "%F(2):SetPos の設定に失敗しました。", kEntry}},
      {"Mover ( c ) {\nSetCoordType ( 0 , POLAR )\n}",
       {"CGMTCDataReader::GetCoordType : 3行目 予期せぬトークン [POLAR]  座標タイプ名が不正です。",
        kMTC + "%F(2):SetCoordType の設定に失敗しました。", kEntry}},
      {"Mover ( c ) {\nRotSequence ( X , Q , Z )\n}",
       {"CGMTCDataReader::GetRotAxis : 3行目 予期せぬトークン [Q]  回転軸名が不正です。",
        kTCM + "%F(2):RotSequence の設定に失敗しました。", kEntry}},
      {"Mover ( c ) {\nStopMove ( -1 )\n}",
       {"CGMTCData::AddComSet : 開始フレームに負のフレーム番号[-1]が指定されました。", kMTC + "%F(2):StopMove の設定に失敗しました。",
        kEntry}},
      {"Mover ( c ) {\nEnableDamaging ( 2 to -4 , TRUE )\n}",
       {"CGMTCData::AddComSet : 終了フレームに負のフレーム番号[-4]が指定されました。",
        kTCM + "%F(2):EnableDamaging の設定に失敗しました。", kEntry}},
      {"Mover ( c ) {\nSetExist ( 0 , true )\n}",
       {"CMIRKAN2::GetBool : [3]行目 TRUE/FALSE が予想される所に[true]が記述されています。",
        kMTC + "%F(2):SetExist の設定に失敗しました。", kEntry}},
      {"Mover ( c ) {\nSetAlpha ( 0 1 )\n}",
       {"CMIRKAN2::JudgeToken : %F(3):[,]が予想される所に[1]が記述されています。", kMTC + "%F(2):SetAlpha の設定に失敗しました。",
        kEntry}},
      {"Mover ( c ) {\nClipAreaX ( 1 , rnd ( 1 , 2 , 3 ) )\n}",
       {"CMIRKAN2::JudgeToken : %F(3):[)]が予想される所に[(]が記述されています。", kMTC + "%F(2):ClipAreaX の設定に失敗しました。",
        kEntry}},
      {"Mover ( c ) {\nReplicatorEnemy ( 0 , 1 , 1 , 1 , 0 , -1 , Zako" + Floats(0, 63) + " ) PlayWav ( boom )\n}",
       {"CMIRKAN2::JudgeToken : %F(3):[,]が予想される所に[)]が記述されています。", kTCM + "%F(2):PlayWav の設定に失敗しました。",
        kEntry}},
      {"Mover ( c ) {\nReplicatorEnemy ( 0 , 1 , 1 , 1 , 0 , -1 , Zako" + Floats(0, 63) + " ) as Slave TRUE\n}",
       {"CMIRKAN2::JudgeToken : %F(3):[(]が予想される所に[TRUE]が記述されています。",
        kTCM + "%F(2):ReplicatorEnemy の設定に失敗しました。", kEntry}},
      {"Mover ( c ) {\nReplicatorEneShot ( 0 , 1 , 1 , 1 , 0 , -1 , Zako" + Floats(0, 62) + " )\n}",
       {"CMIRKAN2::JudgeToken : %F(3):[,]が予想される所に[)]が記述されています。",
        kTCM + "%F(2):ReplicatorEneShot の設定に失敗しました。", kEntry}},
      {"Mover ( c ) {\nMoveTo ( 0 , X , 1 )\n}",
       {"CGMTCDataReader::OnMovTimeChartMover : 3行目 不正なコマンド [MoveTo] が指定されています。", kEntry}},
      {"Mover ( c ) {\n''\n}", {"CGMTCDataReader::OnMovTimeChartMover : 不正なEOFが検出されました。", kEntry}},
      {"Chart ( c ) { }", {"CGMTCDataReader::ExecMovTimeChart : 2行目 不正なコマンド [Chart] が指定されています。"}},
      {"''", {"CGMTCDataReader::ExecMovTimeChart : 不正なEOFが検出されました。"}},
      {"Mover c { }", {"CMIRKAN2::JudgeToken : %F(2):[(]が予想される所に[c]が記述されています。", kEntry}},
      // A chart's "{" on a line of its own: the command names the keyword's line, the block its "{".
      {"Mover ( c )\n{\nSetPos ( 0 , W , 1 )\n}",
       {"CGMTCDataReader::GetAxis : 4行目 予期せぬトークン [W]  軸名が不正です。", kMTC + "%F(2):SetPos の設定に失敗しました。", kEntry}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.body);
    // The log keeps growing across the cases, so the length before the read marks where this
    // case's lines begin.
    const size_t before = ErrorLog().size();
    EXPECT_EQ(Read(tc.body), -1);
    std::string want;
    // Works on a copy of each line, since the placeholder is overwritten. This has to follow Read,
    // which sets the path that goes in.
    for (std::string line : tc.lines) {
      for (size_t at; (at = line.find("%F")) != std::string::npos;) line.replace(at, 2, m_path);
      want += Line(line);
    }
    EXPECT_EQ(ErrorLog().substr(before), want);
  }
}

TEST_F(MTCReaderTest, RunningOutOfTokensFails) {
  // Written directly because Read would append a closing brace; here both opened braces stay open
  // and the tokens end after StopMove.
  m_path = m_folder.Write("cut.cfg", "{ Mover ( c ) { StopMove ( 1 )");
  Prepare();
  ASSERT_EQ(m_reader.ReadFile(m_path.c_str()), 1);
  EXPECT_EQ(m_reader.ExecMovTimeChart(0), -1);
  EXPECT_EQ(ErrorLog(), Line("CMIRKAN2::GetToken : 指定されたインデックス番号が大きすぎます。") +
                            Line("CGMTCDataReader::ExecMovTimeChart : " + m_path + "(1):Mover の設定に失敗しました。"));
}

TEST_F(MTCReaderTest, EntryKeywordIsChecked) {
  // ExecMovTimeChart refuses an unknown entry word with a message of its own, as the Chart case
  // above shows. Calling the inner method directly at token 0 reaches its separate check, and the
  // text needs no outer brace for that.
  m_path = m_folder.Write("entry.cfg", "Timeline ( c ) { }");
  Prepare();
  ASSERT_EQ(m_reader.ReadFile(m_path.c_str()), 1);
  EXPECT_EQ(m_reader.OnMovTimeChartMover(0), -1);
  EXPECT_EQ(ErrorLog(), Line("CGMTCDataReader::OnMovTimeChartMover : Mover か MTCData が想定されるところに Timeline が指定されました。"));
}

}  // namespace
