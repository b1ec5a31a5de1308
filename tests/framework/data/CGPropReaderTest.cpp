/*
 * Feeds property files to the reader and compares what ends up in the property manager, and in the
 * error log, with the expected text. Most cases sit in one table: each file is written to a
 * temporary folder, read into an emptied manager, and the manager is then rendered as one line per
 * entry. Two further tests cover the records inside time charts and a larger file shaped like a
 * real stage. All of them resolve pattern and sound names through a fake lookup, so no graphics or
 * sound data is needed.
 */
#include "framework/data/CGPropReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../foundation/TestFolder.h"
#include "CaseName.h"
#include "ComSetText.h"
#include "FakeNameLookup.h"
#include "framework/core/CGComSet.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/data/CGMTCData.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"

namespace {

// With %g, whole numbers print without a decimal point and trailing zeros are dropped: 1 gives "1"
// and 0.5 gives "0.5". The expected texts in the table depend on this form.
std::string Num(double value) {
  char szText[32];
  std::snprintf(szText, sizeof(szText), "%g", value);
  return szText;
}

// A string with a null buffer prints as "(none)", which keeps it apart from an empty one. The
// drawer defaults in the table show the empty form, with nothing between the quotes.
std::string Text(const CGString& str) { return str.GetString() ? str.GetString() : "(none)"; }

// The manager's contents, one line per entry:
//   P<i> name t<type> c<code> m[desc=index ...] d[desc=index ...] h[box|- ...] D A S W $ (settings)
//   M<i> name t<type> 'chart'=index e<id>
//   D<i> name t<type> 'pattern'=code s(scale) l[layers] f<frames> n<count> v<interval> F(switches) V(values)
//   C<i> name i<initialize> x<destruct> g<damage> t<timed>
std::string ManagerText() {
  CGPropManager* pManager = CGPropManager::GetInstance();
  std::string text;
  // The printed number is the manager's own index, so the links in the text can be followed by
  // eye: "m[walk=0]" points to the line starting with "M0".
  for (int i = 0; i < pManager->GetPropCount(); i++) {
    const CGProp* p = pManager->GetPropByIndex(i);
    // A null entry is left out but still uses up its number, so a gap shows as a jump in the
    // numbering.
    if (!p) continue;
    text += "P" + std::to_string(i) + " " + Text(p->GetName()) + " t" + std::to_string(p->GetType()) + " c" +
            std::to_string(p->GetCode()) + " m[";
    for (int k = 0; k < p->GetMoverDescCount(); k++)
      text += (k ? " " : "") + Text(p->GetMoverDesc(k)) + "=" + std::to_string(p->GetMoverDescIndex(k));
    text += "] d[";
    for (int k = 0; k < p->GetDrawerDescCount(); k++)
      text += (k ? " " : "") + Text(p->GetDrawerDesc(k)) + "=" + std::to_string(p->GetDrawerDescIndex(k));
    text += "] h[";
    // A slot may be empty, because a property can hold a model at a higher slot than its count of
    // models suggests. Such a slot prints as "-" to keep the positions readable.
    for (int k = 0; k < p->GetHitAreaModelCount(); k++) {
      const CGHitAreaModel* pModel = p->GetHitAreaModel(k);
      text += k ? " " : "";
      if (!pModel) {
        text += "-";
        continue;
      }
      // The six values are printed as the model stores them. The table shows that HitArea puts the
      // lower corner first: ( 1 , 2 , 3 , -1 , -2 , -3 ) comes out as -1,-2,-3,1,2,3.
      for (int v = 0; v < 6; v++) text += (v ? "," : "") + Num(pModel->GetParams()[v]);
    }
    text += "] D" + std::to_string(p->GetEnableDamaging()) + " A" + std::to_string(p->GetEnableAttacking()) + " S" +
            std::to_string(p->GetShield()) + " W" + std::to_string(p->GetPower()) + " $" +
            std::to_string(p->GetScore()) + "\n";
  }
  for (int i = 0; i < pManager->GetMoverDescCount(); i++) {
    const CGMoverDesc* p = pManager->GetMoverDescByIndex(i);
    if (!p) continue;
    text += "M" + std::to_string(i) + " " + Text(p->GetName()) + " t" + std::to_string(p->GetType()) + " '" +
            Text(p->GetTimeChartName()) + "'=" + std::to_string(p->GetTimeChartIndex()) + " e" +
            std::to_string(p->GetEmbeddedId()) + "\n";
  }
  for (int i = 0; i < pManager->GetDrawerDescCount(); i++) {
    const CGDrawerDesc* p = pManager->GetDrawerDescByIndex(i);
    if (!p) continue;
    text += "D" + std::to_string(i) + " " + Text(p->GetName()) + " t" + std::to_string(p->GetType()) + " '" +
            Text(p->GetPatternName()) + "'=" + std::to_string(p->GetPatternCode()) + " s(";
    // All four values are printed for both drawer types. A sprite sets only two of them, so Scale
    // = ( 0.5 , 2 ) shows as s(0.5,2,1,1).
    for (int k = 0; k < 4; k++) text += (k ? "," : "") + Num(p->GetScale(k));
    text += ") l[";
    for (int k = 0; k < p->GetLayerCount(); k++) text += (k ? " " : "") + std::to_string(p->GetLayer(k));
    text += "] f" + std::to_string(p->GetFrames()) + " n" + std::to_string(p->GetPatternCount()) + " v" +
            std::to_string(p->GetPatternInterval()) + " F(";
    // The switches are single digits and need no separator: TRUE in the second and sixth place
    // gives F(010001).
    for (int k = 0; k < 6; k++) text += std::to_string(p->GetForceCoordArray()[k]);
    text += ") V(";
    for (int k = 0; k < 6; k++) text += (k ? "," : "") + Num(p->GetForceCoordValueArray()[k]);
    text += ")\n";
  }
  // Records bound to an event are counted apart from the timed ones. A lone StopMove ( 0 )
  // therefore appears as t1, with the three event counts at 0.
  for (int i = 0; i < pManager->GetMTCDataCount(); i++) {
    const CGMTCData* p = pManager->GetMTCDataByIndex(i);
    if (!p) continue;
    text += "C" + std::to_string(i) + " " + Text(p->GetName()) + " i" + std::to_string(p->GetEventComSetCount(0)) +
            " x" + std::to_string(p->GetEventComSetCount(1)) + " g" + std::to_string(p->GetEventComSetCount(2)) +
            " t" + std::to_string(p->GetComSetCount()) + "\n";
  }
  return text;
}

// Installs the fake lookup before each test. Its numbers all differ from -1, the value of an
// unresolved name, so a failed lookup cannot pass for a found one.
class PropReaderTest : public CErrorLogTest {
 protected:
  void SetUp() override {
    CErrorLogTest::SetUp();
    m_lookup.m_objects["ship"] = 4;
    m_lookup.m_objects["rock"] = 1;
    m_lookup.m_sprites["spark"] = 2;
    m_lookup.m_wavs["boom"] = 6;
    CGPropManager* pManager = CGPropManager::GetInstance();
    // The lookups are set once here, although ReadProps empties the manager afterwards. The tests
    // therefore also rely on Initialize keeping them; otherwise "ship" would not resolve to 4.
    pManager->SetGraphicsLookup(&m_lookup);
    pManager->SetSoundLookup(&m_lookup);
  }
  void TearDown() override {
    // The manager is deleted while m_lookup still exists, since it holds a pointer to that member.
    CGPropManager::DeleteInstance();
    CErrorLogTest::TearDown();
  }

  // Reads the file as a stage does: the manager emptied, a fresh reader.
  int ReadProps(const std::string& path) {
    // Emptying the manager first makes the indexes start at 0 for every file, which the expected
    // texts take for granted.
    CGPropManager::GetInstance()->Initialize();
    CGPropReader reader;
    // A result of -1 means that the reader could not be set up or the file could not be read.
    // Exec's own failures give 0, so the table can tell the two apart.
    if (!reader.Initialize() || !reader.ReadFile(path.c_str())) return -1;
    return reader.Exec();
  }

  // The manager refers to this object and does not copy it, so a test may still change its tables
  // after SetUp, as StageShapedFileLoadsCleanly does.
  CFakeNameLookup m_lookup;
};

// The line for a Solid that sets nothing but its pattern: scale 1, layer 13, one pattern with
// interval 1, and no forced coordinates. The number 4 comes from the fixture's entry for "ship".
const char kPlainSolid[] = "D0 body t0 'ship'=4 s(1,1,1,1) l[13] f0 n1 v1 F(000000) V(0,0,0,0,0,0)\n";

struct FileCase {
  // Shown in the trace and also passed through CaseName to make the test's name, so it should
  // differ from case to case.
  const char* name;
  std::string file;
  // What Exec returns, 1 or 0. Logged errors do not always mean 0: the unknown words "Armour ( 3
  // )" inside a property are passed over one token at a time, giving four log lines and a result
  // of 1. Inside a Solid or a Sprite an unknown word does fail the file.
  int result;
  // The state left behind, checked after failures too. A property whose settings fail stays
  // registered with what it had so far, while a Solid, Sprite or time chart that fails leaves no
  // entry. When only the final name resolution fails, all the entries remain.
  std::string manager;
  // Written without the "[error] " prefix and the line end, which the test adds. The message about
  // a wrong hit-area mode has no line end of its own, so in that case it shares one element with
  // the message that follows it.
  std::vector<std::string> errors;  // "%F" stands for the file name
};

// The table lives in a static local and is built on first use. That matters because the test
// registration at the end asks for its size before any test has run.
const std::vector<FileCase>& FileCases() {
  // Several cases pin down how values are read. A repeated setting or block counts the last time
  // it appears. For numbers, 7.9 becomes 7, 2147483648 is held at 2147483647, and "- 0x10" with a
  // space gives -16 while "-0x10" gives 0. An interval of 0 is accepted for a single pattern but
  // refused for two. Mover, drawer and chart names that match nothing stay at -1 without an error,
  // whereas an unknown pattern name makes the file fail.
  static const std::vector<FileCase> cases = {
      {"no blocks", "# nothing here\nOther { Shield ( 3 ) { } }\n", 1, "", {}},
      {"blocks in any order",
       "MovTimeChart {\n Mover ( path ) { StopMove ( 0 ) }\n}\n"
       "DrawerDesc {\n Solid ( body ) = { FirstPattern = ship }\n}\n"
       "MoverDesc {\n TimeChart ( walk ) = ( path )\n}\n"
       "ComponentProperty {\n ScriptComponent ( Zako ) { Mover ( walk ) Drawer ( body ) }\n}\n",
       1,
       "P0 Zako t1 c-1 m[walk=0] d[body=0] h[] D1 A1 S1 W1 $0\nM0 walk t0 'path'=0 e0\n" + std::string(kPlainSolid) +
           "C0 path i0 x0 g0 t1\n",
       {}},
      {"a duplicate block: the second counts",
       "ComponentProperty { ScriptComponent ( first ) { } }\nComponentProperty { ScriptComponent ( second ) { } }\n", 1,
       "P0 second t1 c-1 m[] d[] h[] D1 A1 S1 W1 $0\n", {}},
      {"numbers and signs",
       "ComponentProperty {\n"
       " ScriptComponent ( a ) { Shield ( -5 ) Power ( 0x10 ) Score ( - 0x10 ) }\n"
       " ScriptComponent ( b ) { Shield ( -0x10 ) Power ( 7.9 ) Score ( 2147483648 ) }\n"
       " EmbeddedComponent ( boss ) = ( 12 )\n}\n",
       1,
       "P0 a t1 c-1 m[] d[] h[] D1 A1 S-5 W16 $-16\nP1 b t1 c-1 m[] d[] h[] D1 A1 S0 W7 $2147483647\n"
       "P2 boss t0 c12 m[] d[] h[] D1 A1 S1 W1 $0\n",
       {}},
      {"booleans",
       "ComponentProperty { ScriptComponent ( a ) { EnableDamaging ( FALSE ) EnableAttacking ( FALSE ) "
       "EnableAttacking ( TRUE ) } }\n",
       1, "P0 a t1 c-1 m[] d[] h[] D0 A1 S1 W1 $0\n", {}},
      {"a boolean written as a number",
       "ComponentProperty {\n ScriptComponent ( a ) {\n  EnableDamaging ( 1 )\n }\n}\n",
       0,
       "P0 a t1 c-1 m[] d[] h[] D1 A1 S1 W1 $0\n",
       {"CMIRKAN2::GetBool : [3]行目 TRUE/FALSE が予想される所に[1]が記述されています。",
        "CGPropReader::ExecComponentProperty : %F(1):ScriptComponent の設定に失敗しました。",
        "CGPropReader::Exec : ComponentProperty ブロックの処理中にエラーが発生しました。"}},
      {"hit areas: the last one counts",
       "ComponentProperty {\n ScriptComponent ( a ) { HitArea ( 4 , -1 , 0 , -4 , 1 , 0 ) HitArea ( 1 , 2 , 3 , -1 , -2 , -3 ) }\n"
       " ScriptComponent ( b ) { HitAreaModel ( BOUNDARYBOX , -8 , -8 , -8 , 8 , 8 , 0.5 ) }\n}\n",
       1,
       "P0 a t1 c-1 m[] d[] h[-1,-2,-3,1,2,3] D1 A1 S1 W1 $0\nP1 b t1 c-1 m[] d[] h[-8,-8,-8,8,8,0.5] D1 A1 S1 W1 $0\n",
       {}},
      {"a hit-area model of another mode",
       "ComponentProperty {\n ScriptComponent ( a ) { HitAreaModel ( NOP , 0 , 0 , 0 , 1 , 1 , 1 ) }\n}\n",
       0,
       "P0 a t1 c-1 m[] d[] h[] D1 A1 S1 W1 $0\n",
       {"CGPropReader::OnComponentProperty_ScriptComponent_HitAreaModel : 不正なモードが指定されています。(NOP)"
        "[error] CGPropReader::ExecComponentProperty : %F(1):ScriptComponent の設定に失敗しました。",
        "CGPropReader::Exec : ComponentProperty ブロックの処理中にエラーが発生しました。"}},
      {"layer keywords",
       "DrawerDesc {\n"
       " Solid ( a ) = { FirstPattern = ship Layer = 背景 }\n"
       " Solid ( b ) = { FirstPattern = ship Layer = '画面手前の演出関連(3)' }\n"
       " Sprite ( c ) = { FirstPattern = spark Layer = '平面画像 - 優先１' }\n"
       " Sprite ( d ) = { FirstPattern = spark Layer = デバッグ情報の表示用レイヤー Layer = αを使った２Ｄ画像 }\n}\n",
       1,
       "D0 a t0 'ship'=4 s(1,1,1,1) l[3] f0 n1 v1 F(000000) V(0,0,0,0,0,0)\n"
       "D1 b t0 'ship'=4 s(1,1,1,1) l[20] f0 n1 v1 F(000000) V(0,0,0,0,0,0)\n"
       "D2 c t1 'spark'=2 s(1,1,1,1) l[19] f0 n0 v0 F(000000) V(0,0,0,0,0,0)\n"
       "D3 d t1 'spark'=2 s(1,1,1,1) l[18] f0 n0 v0 F(000000) V(0,0,0,0,0,0)\n",
       {}},
      {"a layer keyword with parentheses left unquoted",
       "DrawerDesc {\n Solid ( a ) = {\n  Layer = 画面手前の演出関連(3)\n }\n}\n",
       0,
       "",
       {"CGPropReader::GetLayer : 3行目 予期せぬトークン [画面手前の演出関連]  レイヤー名が不正です。",
        "CGPropReader::ExecDrawerDesc : %F(1):Solid の設定に失敗しました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"settings of every kind",
       "DrawerDesc {\n"
       " Solid ( s ) = { Scale = ( 2 , 3 , 4 , 0.5 ) PatternCount = 3 PatternInterval = 4 FirstPattern = rock\n"
       "   ForceCoord = ( FALSE , TRUE , FALSE , FALSE , FALSE , TRUE ) ForceCoordValue = ( 1 , -2 , 3 , 0 , 0 , 1.5 ) }\n"
       " Sprite ( p ) = { Scale = ( 0.5 , 2 ) Frames = 30 SPCount = 4 SPStep = 2 FirstPattern = spark }\n}\n",
       1,
       "D0 s t0 'rock'=1 s(2,3,4,0.5) l[13] f0 n3 v4 F(010001) V(1,-2,3,0,0,1.5)\n"
       "D1 p t1 'spark'=2 s(0.5,2,1,1) l[16] f30 n4 v2 F(000000) V(0,0,0,0,0,0)\n",
       {}},
      {"defaults of empty entries",
       "ComponentProperty { ScriptComponent ( a ) { } }\nMoverDesc { }\n"
       "DrawerDesc { Solid ( s ) = { } Sprite ( p ) = { } }\n",
       0,
       "P0 a t1 c-1 m[] d[] h[] D1 A1 S1 W1 $0\n"
       "D0 s t0 ''=-1 s(1,1,1,1) l[13] f0 n1 v1 F(000000) V(0,0,0,0,0,0)\n"
       "D1 p t1 ''=-1 s(1,1,1,1) l[16] f0 n0 v0 F(000000) V(0,0,0,0,0,0)\n",
       {"CGDrawerDesc::NameResolve : ３Ｄオブジェクトのパターンコードの解決に失敗しました。（）",
        "CGDrawerDesc::NameResolve : スプライトのパターンコードの解決に失敗しました。",
        "CGPropReader::Exec : 名前解決に失敗しました。データの整合性を確認してください。"}},
      {"a pattern count without an interval",
       "DrawerDesc {\n Solid ( s ) = { FirstPattern = ship PatternCount = 2 PatternInterval = 0 }\n}\n",
       0,
       "",
       {"CGPropReader::OnDrawerDesc_Solid : 2行目 PatternCount が2以上のときは PatternInterval に1以上を指定してください。",
        "CGPropReader::ExecDrawerDesc : %F(1):Solid の設定に失敗しました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"a sprite animation without a step",
       "DrawerDesc {\n Sprite ( p ) = { FirstPattern = spark\n SPCount = 3 }\n}\n",
       0,
       "",
       {"CGPropReader::OnDrawerDesc_Sprite : 2行目 SPCount が2以上のときは SPStep に1以上を指定してください。",
        "CGPropReader::ExecDrawerDesc : %F(1):Sprite の設定に失敗しました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"a single pattern needs no interval",
       "DrawerDesc { Solid ( s ) = { FirstPattern = ship PatternCount = 1 PatternInterval = 0 } }\n", 1,
       "D0 s t0 'ship'=4 s(1,1,1,1) l[13] f0 n1 v0 F(000000) V(0,0,0,0,0,0)\n", {}},
      {"a file cut off inside a block",
       "ComponentProperty {\n ScriptComponent ( a ) {\n  Shield ( 3 )\n", 0, "",
       {"CMIRKAN2::GetToken : 指定されたインデックス番号が大きすぎます。",
        "MIRKAN2::GetCloseBraceIndex : トークン取得に失敗しました。",
        "CGPropReader::Exec : ブロック先頭インデックスの検出に失敗しました。"}},
      // The property opens with a quoted brace, which the block index does not count, and the
      // block's only closing brace is the name of a Mover item: the property runs out of tokens.
      {"a property cut off by the end of the file",
       "ComponentProperty {\n ScriptComponent ( a ) '{'\n  Shield ( 3 ) Mover ( } )\n", 0,
       "P0 a t1 c-1 m[}=-1] d[] h[] D1 A1 S3 W1 $0\n",
       {"CMIRKAN2::GetToken : 指定されたインデックス番号が大きすぎます。",
        "CGPropReader::ExecComponentProperty : %F(1):ScriptComponent の設定に失敗しました。",
        "CGPropReader::Exec : ComponentProperty ブロックの処理中にエラーが発生しました。"}},
      // Entry failures name the line of the block's "{", not of its keyword.
      {"a block's brace on the line after its keyword",
       "DrawerDesc\n{\n Solid ( a ) =\n {\n  Colour = 3\n }\n}\n", 0, "",
       {"CGPropReader::OnDrawerDesc_Solid : 3行目 予期せぬトークン [Colour] が指定されています。",
        "CGPropReader::ExecDrawerDesc : %F(2):Solid の設定に失敗しました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"an unknown word inside a property is passed over",
       "ComponentProperty {\n ScriptComponent ( a ) {\n  Armour ( 3 ) Shield ( 2 )\n }\n}\n",
       1,
       "P0 a t1 c-1 m[] d[] h[] D1 A1 S2 W1 $0\n",
       {"CGPropReader::OnComponentProperty_ScriptComponent : 3行目 不正なコマンド [Armour] が指定されています。",
        "CGPropReader::OnComponentProperty_ScriptComponent : 3行目 不正なコマンド [(] が指定されています。",
        "CGPropReader::OnComponentProperty_ScriptComponent : 3行目 不正なコマンド [3] が指定されています。",
        "CGPropReader::OnComponentProperty_ScriptComponent : 3行目 不正なコマンド [)] が指定されています。"}},
      {"an unknown entry in ComponentProperty",
       "ComponentProperty {\n Component ( a ) { }\n}\n", 0, "",
       {"CGPropReader::ExecComponentProperty : 2行目 不正なコマンド [Component] が指定されています。",
        "CGPropReader::Exec : ComponentProperty ブロックの処理中にエラーが発生しました。"}},
      {"an unknown entry in MoverDesc",
       "MoverDesc {\n Chart ( a ) = ( b )\n}\n", 0, "",
       {"CGPropReader::ExecMovTimeChart : 2行目 不正なコマンド [Chart] が指定されています。",
        "CGPropReader::Exec : MoverDesc ブロックの処理中にエラーが発生しました。"}},
      {"an unknown entry in DrawerDesc",
       "DrawerDesc {\n Mesh ( a ) = { }\n}\n", 0, "",
       {"CGPropReader::ExecDrawerDesc : 2行目 不正なコマンド [Mesh] が指定されています。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"an unknown entry in MovTimeChart",
       "MovTimeChart {\n Path ( a ) { }\n}\n", 0, "",
       {"CGMTCDataReader::ExecMovTimeChart : 2行目 不正なコマンド [Path] が指定されています。",
        "CGPropReader::Exec : MovTimeChart ブロックの処理中にエラーが発生しました。"}},
      {"an unknown setting in a Solid",
       "DrawerDesc {\n Solid ( a ) = {\n  Colour = 3\n }\n}\n", 0, "",
       {"CGPropReader::OnDrawerDesc_Solid : 2行目 予期せぬトークン [Colour] が指定されています。",
        "CGPropReader::ExecDrawerDesc : %F(1):Solid の設定に失敗しました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"a Sprite setting in a Solid",
       "DrawerDesc {\n Solid ( a ) = { SPStep = 3 }\n}\n", 0, "",
       {"CGPropReader::OnDrawerDesc_Solid : 2行目 予期せぬトークン [SPStep] が指定されています。",
        "CGPropReader::ExecDrawerDesc : %F(1):Solid の設定に失敗しました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"an unknown setting in a Sprite",
       "DrawerDesc {\n Sprite ( a ) = { PatternCount = 3 }\n}\n", 0, "",
       {"CGPropReader::OnDrawerDesc_Sprite : 2行目 予期せぬトークン [PatternCount] が指定されています。",
        "CGPropReader::ExecDrawerDesc : %F(1):Sprite の設定に失敗しました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"an empty word in ComponentProperty", "ComponentProperty {\n ''\n}\n", 0, "",
       {"CGPropReader::ExecMovTimeChart : 不正なEOFが検出されました。",
        "CGPropReader::Exec : ComponentProperty ブロックの処理中にエラーが発生しました。"}},
      {"an empty word in MoverDesc", "MoverDesc { '' }\n", 0, "",
       {"CGPropReader::ExecMoverDesc : 不正なEOFが検出されました。",
        "CGPropReader::Exec : MoverDesc ブロックの処理中にエラーが発生しました。"}},
      {"an empty word in DrawerDesc", "DrawerDesc { '' }\n", 0, "",
       {"CGPropReader::ExecDrawerDesc : 不正なEOFが検出されました。",
        "CGPropReader::Exec : DrawerDesc ブロックの処理中にエラーが発生しました。"}},
      {"Shift-JIS names whose second bytes are braces and a backslash",
       "ComponentProperty { ScriptComponent ( マボソ ) { Mover ( ボマ ) } }\n"
       "MoverDesc { TimeChart ( ボマ ) = ( 表ソ ) }\nMovTimeChart { Mover ( 表ソ ) { } }\n",
       1, "P0 マボソ t1 c-1 m[ボマ=0] d[] h[] D1 A1 S1 W1 $0\nM0 ボマ t0 '表ソ'=0 e0\nC0 表ソ i0 x0 g0 t0\n", {}},
      {"unresolved descriptions and charts are not errors",
       "ComponentProperty { ScriptComponent ( a ) { Mover ( nowhere ) Drawer ( none ) } }\n"
       "MoverDesc { TimeChart ( m ) = ( nochart ) }\n",
       1, "P0 a t1 c-1 m[nowhere=-1] d[none=-1] h[] D1 A1 S1 W1 $0\nM0 m t0 'nochart'=-1 e0\n", {}},
      {"an unregistered pattern",
       "DrawerDesc { Solid ( a ) = { FirstPattern = wing } }\n", 0,
       "D0 a t0 'wing'=-1 s(1,1,1,1) l[13] f0 n1 v1 F(000000) V(0,0,0,0,0,0)\n",
       {"CGDrawerDesc::NameResolve : ３Ｄオブジェクトのパターンコードの解決に失敗しました。（wing）",
        "CGPropReader::Exec : 名前解決に失敗しました。データの整合性を確認してください。"}},
      {"an embedded mover description",
       "MoverDesc { Embedded ( fixed ) = ( 3 ) TimeChart ( walk ) = ( path ) }\nMovTimeChart { Mover ( path ) { } }\n", 0,
       "M0 fixed t1 ''=-1 e3\nM1 walk t0 'path'=0 e0\nC0 path i0 x0 g0 t0\n",
       {"CGMoverDesc::NameResolve : MoverDesc [fixed] にタイムチャート名が指定されていません。",
        "CGPropReader::Exec : 名前解決に失敗しました。データの整合性を確認してください。"}},
      {"a failing time chart keeps what came before",
       "ComponentProperty { ScriptComponent ( a ) { } }\n"
       "MovTimeChart {\n Mover ( path ) {\n  StopMove ( 0 ) Jump ( 1 )\n }\n}\n",
       0, "P0 a t1 c-1 m[] d[] h[] D1 A1 S1 W1 $0\n",
       {"CGMTCDataReader::OnMovTimeChartMover : 4行目 不正なコマンド [Jump] が指定されています。",
        "CGMTCDataReader::ExecMovTimeChart : %F(2):Mover の設定に失敗しました。",
        "CGPropReader::Exec : MovTimeChart ブロックの処理中にエラーが発生しました。"}},
  };
  return cases;
}

// The parameter is an index into the table rather than the case itself, so each test borrows its
// case from the static vector.
class PropFileTest : public PropReaderTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(PropFileTest, Read) {
  const FileCase& tc = FileCases()[GetParam()];
  SCOPED_TRACE(tc.name);
  const std::string path = m_folder.Write("props.cfg", tc.file);
  // This has to come before the two comparisons below, since reading the file is what fills both
  // the manager and the log.
  EXPECT_EQ(ReadProps(path), tc.result);
  EXPECT_EQ(ManagerText(), tc.manager);
  std::string want;
  // Each line is taken by value, because the placeholder is replaced in it and the shared table
  // must stay as it is.
  for (std::string line : tc.errors) {
    // The search starts over after each replacement and stops when no placeholder is left. With
    // the path put in, "%F(1):Solid" reads as the file's path followed by "(1):Solid", where 1 is
    // a line number in that file.
    for (size_t at; (at = line.find("%F")) != std::string::npos;) line.replace(at, 2, path);
    want += "[error] " + line + "\n";
  }
  EXPECT_EQ(ErrorLog(), want);
}

// Range leaves out its end value, so the indexes run from 0 to the last case. A case added to the
// table is picked up without any change here.
INSTANTIATE_TEST_SUITE_P(Files, PropFileTest, ::testing::Range<size_t>(0, FileCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) { return CaseName(FileCases()[info.param].name); });

// Follows names inside time chart records to the numbers they become. "shooter" is property 0 and
// "bullet" is property 1, so a resolved property code of 1 cannot be mistaken for the first entry.
TEST_F(PropReaderTest, RecordsResolveAgainstTheManager) {
  std::string floats;
  // Fills the rest of a replicator's argument list with 63 zeros. The text starts with a comma
  // because it is joined directly to the property name.
  for (int i = 0; i < 63; i++) floats += " , 0";
  const std::string file =
      "ComponentProperty { ScriptComponent ( shooter ) { } ScriptComponent ( bullet ) { } }\n"
      "MovTimeChart { Mover ( path ) {\n"
      "  ReplicatorEneShot ( Initialize , 1 , 1 , 1 , 0 , 9 , bullet" + floats + " ) , PlayWav ( boom )\n"
      "  ReplicatorEnemy ( 5 , 1 , 1 , 1 , 0 , 9 , nobody" + floats + " )\n"
      "  PlayWav ( Destruct , boom ) PlayWav ( 8 , hush )\n } }\n";
  // The file counts as read, with result 1, although "nobody" and "hush" match nothing. Unresolved
  // names in records do not make the reader fail.
  ASSERT_EQ(ReadProps(m_folder.Write("records.cfg", file)), 1);
  const CGMTCData* pChart = CGPropManager::GetInstance()->GetMTCData("path");
  ASSERT_NE(pChart, nullptr);
  // The first record under Initialize, which is event 0. The PlayWav joined to it by a comma
  // supplies its sound, so its wave index becomes 6, the number of "boom".
  const CGComSet* pShot = pChart->GetEventComSet(0, 0);
  EXPECT_EQ(pShot->GetIntParam(REPLICATOR_INT_PROPCODE)->GetBase(), 1);
  EXPECT_EQ(pShot->GetIntParam(REPLICATOR_INT_WAVINDEX)->GetBase(), 6);
  const CGComSet* pEnemy = pChart->GetComSet(0);
  // An unknown property name leaves -1 and writes nothing to the log, unlike the unknown sound
  // further down.
  EXPECT_EQ(pEnemy->GetIntParam(REPLICATOR_INT_PROPCODE)->GetBase(), -1);
  // This replicator has no PlayWav joined to it. Its wave index ends as -2, distinct from the -1
  // that an unregistered sound gets.
  EXPECT_EQ(pEnemy->GetIntParam(REPLICATOR_INT_WAVINDEX)->GetBase(), -2);
  // Event 1 holds the Destruct records. For PlayWav, integer parameter 0 is the wave index.
  EXPECT_EQ(pChart->GetEventComSet(1, 0)->GetIntParam(0)->GetBase(), 6);
  // Event records are not in the timed list, so the record at time 8 is second there, right after
  // the replicator at time 5.
  EXPECT_EQ(pChart->GetComSet(1)->GetIntParam(0)->GetBase(), -1);
  // An unregistered sound is reported on a line of its own that the next line continues.
  EXPECT_EQ(ErrorLog(), "[error] CGComSet::NameResolve_PlayWav : 指定された名称 hush は、SoundUnitに登録されていませんでした。");
}

TEST_F(PropReaderTest, StageShapedFileLoadsCleanly) {
  // Replaces the fixture's names with those the stage file uses. The file loads without errors
  // only if the patterns it names are in these tables.
  m_lookup.m_objects = {{"Hornet", 0}, {"Mantis", 1}, {"Rock", 2}, {"Shell", 3}, {"Carrier", 4}};
  m_lookup.m_sprites = {{"Spark", 0}, {"Flash", 1}, {"Smoke", 2}};
  m_lookup.m_wavs = {{"shot", 0}, {"blast", 1}};
  // The remaining checks need a complete load, so the test stops here if the file cannot be read
  // or resolved.
  ASSERT_EQ(ReadProps(std::string(VORLET_FIXTURES_DIR) + "/framework/StageProp.cfg"), 1);
  EXPECT_EQ(ErrorLog(), "");
  CGPropManager* pManager = CGPropManager::GetInstance();
  // The lower bounds keep the loops below from passing simply because the lists are empty.
  EXPECT_GE(pManager->GetPropCount(), 8);
  EXPECT_GE(pManager->GetMTCDataCount(), 8);
  for (int i = 0; i < pManager->GetPropCount(); i++) {
    const CGProp* pProp = pManager->GetPropByIndex(i);
    SCOPED_TRACE(pProp->GetName().GetString());
    // The result of 1 and the empty log do not prove these links, because an unknown mover or
    // drawer name is not reported. Each index has to be checked by itself.
    for (int k = 0; k < pProp->GetMoverDescCount(); k++) EXPECT_GE(pProp->GetMoverDescIndex(k), 0);
    for (int k = 0; k < pProp->GetDrawerDescCount(); k++) EXPECT_GE(pProp->GetDrawerDescIndex(k), 0);
  }
  // The same holds for charts: a description that names a missing chart would keep -1 without
  // failing the load.
  for (int i = 0; i < pManager->GetMoverDescCount(); i++) EXPECT_GE(pManager->GetMoverDescByIndex(i)->GetTimeChartIndex(), 0);
}

}  // namespace
