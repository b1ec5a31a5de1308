/*
 * Reads a tokenized definition text and fills the CGPropManager singleton from it. Exec finds the
 * top of each block, runs the block readers in a fixed order, copies the time charts gathered in
 * the reader into the manager and finally has the manager resolve names. Below Exec, the parsing
 * methods share one convention: they take a token index and return the index after what they
 * consumed, or a negative value on failure, which callers pass upward. Values come back through
 * reference or pointer arguments. What was registered before a failure stays in the manager.
 */
#include "framework/data/CGPropReader.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/TextOf.h"
#include "framework/core/CGHitAreaModel.h"
#include "framework/data/CGBlockGrammar.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGMoverDesc.h"
#include "framework/data/CGProp.h"
#include "framework/data/CGPropManager.h"

namespace {

// The draw layer keywords, by layer number.
const char* const s_pszLayers[] = {
    "カメラ設定",
    "プレエフェクト",
    "背景グラフィック（２Ｄ）",
    "背景",
    "背景（追加１）",
    "背景（追加２）",
    "背景（追加３）",
    "背景（ライティングなし）",
    "キャラクタカメラ",
    "背景ＥＳＰ１",
    "背景ＥＳＰ２",
    "背景ＥＳＰ３",
    "背景ＥＳＰ４",
    "３Ｄオブジェクト",
    "３Ｄオブジェクト（ライティングなし）",
    "３Ｄオブジェクト（半透明プレート）",
    "平面画像",
    "αを使ったエフェクトポリゴン等",
    "αを使った２Ｄ画像",
    "平面画像 - 優先１",
    "画面手前の演出関連(3)",
    "画面手前の演出関連(2)",
    "画面手前の演出関連(1)",
    "画面手前の演出関連(0)",
    "アフターエフェクト",
    "画面一番手前のフレーム表示(3)",
    "画面一番手前のフレーム表示(2)",
    "画面一番手前のフレーム表示(1)",
    "画面一番手前のフレーム表示(0)",
    "デバッグ情報の表示用レイヤー",
};

}  // namespace

// Collects the settings of one drawer entry before anything is registered, for both kinds. Solid
// uses four scale values and the force fields; Sprite uses the first two scale values and nFrames.
// nPatternCount and nPatternInterval hold PatternCount and PatternInterval for Solid, SPCount and
// SPStep for Sprite.
struct CGPropReader::DrawerSettings {
  CGString strPattern{""};
  float fScale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  int nLayer = 0;
  int nFrames = 0;
  int nPatternCount = 0;
  int nPatternInterval = 0;
  int bForce[6] = {};
  float fForceValues[6] = {};
};

CGPropReader::CGPropReader() = default;

CGPropReader::~CGPropReader() = default;

// To be called before a text is parsed. The charts of an earlier run are cleared because Exec
// registers each chart it finds in the table, and leftovers would be registered again.
int CGPropReader::Initialize() {
  CMIRKAN2::Initialize();
  ClearMTCData();
  if (!SetTokenHeader(kSignedTokenHeader)) {
    WriteErrorLog("CGPropReader::Initialize : トークンヘッダを設定できませんでした。\n");
    return 0;
  }
  return 1;
}

// Returns 1 when the blocks present were read and their names resolved, otherwise 0. It adds to
// whatever the manager already holds, so a caller who wants a fresh set must initialize the
// manager first.
int CGPropReader::Exec() {
  struct Block {
    const char* pszName;
    int (CGPropReader::*pfnRead)(int);
  };
  static const Block s_blocks[] = {
      {"ComponentProperty", &CGPropReader::ExecComponentProperty},
      {"MoverDesc", &CGPropReader::ExecMoverDesc},
      {"DrawerDesc", &CGPropReader::ExecDrawerDesc},
      {"MovTimeChart", &CGPropReader::ExecMovTimeChart},
  };
  CGPropManager* pManager = CGPropManager::GetInstance();
  if (!pManager) return 0;
  DPtrArray<CGString> wanted;
  for (const Block& block : s_blocks) wanted.Add(CGString(block.pszName));
  // The 4 is the number of rows in s_blocks and must change with it. A lower count means that a
  // name could not be added to the list, and its block would then go unnoticed.
  if (wanted.GetCount() != 4 || !TakeInBlockTop(wanted, 0)) {
    WriteErrorLog("CGPropReader::Exec : ブロック先頭インデックスの検出に失敗しました。\n");
    return 0;
  }
  // Blocks run in table order, wherever they stand in the text. A block that is absent is skipped
  // without an error.
  for (const Block& block : s_blocks) {
    if (!IsBlockExist(block.pszName)) continue;
    if ((this->*block.pfnRead)(m_hashBlockIndex.Get(block.pszName)) < 0) {
      WriteErrorLog("CGPropReader::Exec : %s ブロックの処理中にエラーが発生しました。\n", block.pszName);
      return 0;
    }
  }
  // The time charts are held in the reader's own table up to here, so the hash is walked bucket by
  // bucket to hand them over. They are registered in bucket order, not in the order of the text,
  // so a chart is best found by name.
  const CGStringHash<CGMTCData>& charts = GetMTCDataTable();
  for (int b = 0; b < charts.GetBucketCount(); b++) {
    const CGStringHashBucket<CGMTCData>* pBucket = charts.GetBucket(b);
    for (int e = 0; e < pBucket->GetCount(); e++) {
      const CGStringHashEntry<CGMTCData>* pEntry = pBucket->GetAt(e);
      // A failed AddMTCData gives -1, which GetMTCDataByIndex turns into null, so the single test
      // below covers both calls. The manager's chart is a separate object filled from the reader's
      // entry.
      CGMTCData* pChart = pManager->GetMTCDataByIndex(pManager->AddMTCData(TextOf(pEntry->GetKey())));
      if (!pChart || !pChart->CopyMembers(pEntry->GetValue())) return 0;
    }
  }
  // Must come last: a property may name a mover or drawer from a later block, and a mover may name
  // a chart that was registered only in the loop above.
  if (!pManager->NameResolve()) {
    WriteErrorLog("CGPropReader::Exec : 名前解決に失敗しました。データの整合性を確認してください。\n");
    return 0;
  }
  return 1;
}

// The position of a keyword in s_pszLayers is its layer number, so reordering the table changes
// where things are drawn. For example, "カメラ設定" is 0, "３Ｄオブジェクト" is 13 and "平面画像" is 16; the last
// two are the defaults ReadDrawer uses.
int CGPropReader::GetLayer(int i, int& nLayer) const {
  return CGBlockGrammar::GetKeyword(*this, i, s_pszLayers, static_cast<int>(sizeof(s_pszLayers) / sizeof(s_pszLayers[0])),
                    "CGPropReader::GetLayer : %d行目 予期せぬトークン [%s]  レイヤー名が不正です。\n", nLayer);
}

int CGPropReader::ExecComponentProperty(int i) {
  // The end-of-file line names the time-chart block, as the messages of this block always did.
  static const CGBlockGrammar::Entry s_entries[] = {
      {"ScriptComponent", "CGPropReader::ExecComponentProperty : %s(%d):ScriptComponent の設定に失敗しました。\n"},
      {"EmbeddedComponent", "CGPropReader::ExecComponentProperty : %s(%d):EmbeddedComponent の設定に失敗しました。\n"},
  };
  static const CGBlockGrammar s_grammar(
      "CGPropReader::ExecMovTimeChart : 不正なEOFが検出されました。\n",
      "CGPropReader::ExecComponentProperty : %d行目 不正なコマンド [%s] が指定されています。\n", s_entries, 2);
  // nEntry is the position in s_entries, so 0 is ScriptComponent and 1 is EmbeddedComponent; the
  // order there and the test here must agree. The grammar is static and built once, while this
  // lambda is made on each call because it captures the current reader.
  auto read = [this](int nEntry, int at) {
    return nEntry == 0 ? OnComponentProperty_ScriptComponent(at) : OnComponentProperty_EmbeddedComponent(at);
  };
  return s_grammar.Exec(*this, i, read);
}

int CGPropReader::ExecMoverDesc(int i) {
  // The unknown-entry line names the time-chart block.
  static const CGBlockGrammar::Entry s_entries[] = {
      {"TimeChart", "CGPropReader::ExecMoverDesc : %s(%d):TimeChart の設定に失敗しました。\n"},
      {"Embedded", "CGPropReader::ExecMoverDesc : %s(%d):Embedded の設定に失敗しました。\n"},
  };
  static const CGBlockGrammar s_grammar(
      "CGPropReader::ExecMoverDesc : 不正なEOFが検出されました。\n",
      "CGPropReader::ExecMovTimeChart : %d行目 不正なコマンド [%s] が指定されています。\n", s_entries, 2);
  // The same pairing by position: 0 is TimeChart, 1 is Embedded.
  auto read = [this](int nEntry, int at) {
    return nEntry == 0 ? OnExecMoverDesc_TimeChart(at) : OnExecMoverDesc_Embedded(at);
  };
  return s_grammar.Exec(*this, i, read);
}

int CGPropReader::ExecDrawerDesc(int i) {
  static const CGBlockGrammar::Entry s_entries[] = {
      {"Solid", "CGPropReader::ExecDrawerDesc : %s(%d):Solid の設定に失敗しました。\n"},
      {"Sprite", "CGPropReader::ExecDrawerDesc : %s(%d):Sprite の設定に失敗しました。\n"},
  };
  static const CGBlockGrammar s_grammar(
      "CGPropReader::ExecDrawerDesc : 不正なEOFが検出されました。\n",
      "CGPropReader::ExecDrawerDesc : %d行目 不正なコマンド [%s] が指定されています。\n", s_entries, 2);
  // Entry 0 is Solid, entry 1 is Sprite, following s_entries.
  auto read = [this](int nEntry, int at) { return nEntry == 0 ? OnDrawerDesc_Solid(at) : OnDrawerDesc_Sprite(at); };
  return s_grammar.Exec(*this, i, read);
}

// Reads one token in parentheses and returns the index behind the ")". Each step runs only while i
// is not negative, so the first failure falls through to the return unchanged.
int CGPropReader::ReadParenToken(int i, CGString& strValue) const {
  i = JudgeToken(i, "(");
  if (i >= 0) i = GetToken(i, strValue);
  if (i >= 0) i = JudgeToken(i, ")");
  return i;
}

// As ReadParenToken, but the content must be accepted by GetInt.
int CGPropReader::ReadParenInt(int i, int& nValue) const {
  i = JudgeToken(i, "(");
  if (i >= 0) i = GetInt(i, nValue);
  if (i >= 0) i = JudgeToken(i, ")");
  return i;
}

int CGPropReader::ReadParenBool(int i, int& bValue) const {
  i = JudgeToken(i, "(");
  if (i >= 0) i = GetBool(i, bValue);
  if (i >= 0) i = JudgeToken(i, ")");
  return i;
}

// n floats separated by commas.
int CGPropReader::ReadFloats(int i, float* pfValues, int nCount) const {
  // A comma is required before each value but the first, so a list of six has exactly five commas.
  // On failure, the values read so far are already in pfValues, and callers discard them by
  // returning the error.
  for (int k = 0; k < nCount && i >= 0; k++) {
    if (k > 0) i = JudgeToken(i, ",");
    if (i >= 0) i = GetFloat(i, pfValues[k]);
  }
  return i;
}

// The same walk as ReadFloats, with GetBool for the values.
int CGPropReader::ReadBools(int i, int* pbValues, int nCount) const {
  for (int k = 0; k < nCount && i >= 0; k++) {
    if (k > 0) i = JudgeToken(i, ",");
    if (i >= 0) i = GetBool(i, pbValues[k]);
  }
  return i;
}

// Reads ScriptComponent ( name ) { items }. The property is registered as soon as the "{" is seen,
// because the item readers find it through its index nProp; an error further on leaves it
// registered and ends the block with -1.
int CGPropReader::OnComponentProperty_ScriptComponent(int i) {
  struct Item {
    const char* pszKeyword;
    int (CGPropReader::*pfnRead)(int, int);
  };
  // Each item reader gets the index of its keyword and the property index, and returns the index
  // behind its value. Keywords are compared whole, so HitArea and HitAreaModel don't get in each
  // other's way.
  static const Item s_items[] = {
      {"Mover", &CGPropReader::OnComponentProperty_ScriptComponent_Mover},
      {"Drawer", &CGPropReader::OnComponentProperty_ScriptComponent_Drawer},
      {"HitArea", &CGPropReader::OnComponentProperty_ScriptComponent_HitArea},
      {"HitAreaModel", &CGPropReader::OnComponentProperty_ScriptComponent_HitAreaModel},
      {"EnableDamaging", &CGPropReader::OnComponentProperty_ScriptComponent_EnableDamaging},
      {"EnableAttacking", &CGPropReader::OnComponentProperty_ScriptComponent_EnableAttacking},
      {"Shield", &CGPropReader::OnComponentProperty_ScriptComponent_Shield},
      {"Power", &CGPropReader::OnComponentProperty_ScriptComponent_Power},
      {"Score", &CGPropReader::OnComponentProperty_ScriptComponent_Score},
  };
  CGPropManager* pManager = CGPropManager::GetInstance();
  if (!pManager) return -1;
  // The line is taken now, since i moves on and the message below should name the line of the
  // entry.
  const int nLine = GetTokenLine(i);
  CGString strName;
  i = ReadParenToken(i + 1, strName);
  if (i >= 0) i = JudgeToken(i, "{");
  if (i < 0) return -1;
  const int nProp = pManager->AddProp(TextOf(strName));
  if (nProp < 0) {
    WriteErrorLog("CGPropReader::OnComponentProperty_ScriptComponent : %d行目 新規Prop(%s)を作成できませんでした。\n",
                  nLine, TextOf(strName));
    return -1;
  }
  // AddProp has just stored an object at nProp, so the lookup can't give null here.
  if (!pManager->GetPropByIndex(nProp)->ConfigureEmpty(TextOf(strName))) return -1;
  // Leaves the loop at the closing brace, returning the index behind it, or with -1 when the
  // tokens run out or an item fails.
  for (;;) {
    const CGParseToken* pToken = GetTokenAt(i);
    if (!pToken) return -1;
    const CGString& strToken = pToken->GetText();
    if (strToken == "}") return i + 1;
    const Item* pItem = nullptr;
    for (const Item& item : s_items) {
      if (strToken == item.pszKeyword) pItem = &item;
    }
    if (!pItem) {
      // Unknown words inside a property are passed over, not fatal.
      WriteErrorLog("CGPropReader::OnComponentProperty_ScriptComponent : %d行目 不正なコマンド [%s] が指定されています。\n",
                    pToken->GetLine(), TextOf(strToken));
      // Steps over one token only, so the value of an unknown word is reported piece by piece: Foo
      // ( 3 ) writes four lines, for Foo, "(", 3 and ")".
      i++;
      continue;
    }
    i = (this->*pItem->pfnRead)(i, nProp);
    if (i < 0) return -1;
  }
}

// Adds one mover name to the property. Several Mover items may follow each other, each adding a
// name in turn.
int CGPropReader::OnComponentProperty_ScriptComponent_Mover(int i, int nProp) {
  CGString strName;
  const int nNext = ReadParenToken(i + 1, strName);
  if (nNext < 0) return -1;
  // A name that can't be added is logged and reading goes on; only a syntax error returns -1. The
  // manager needs no null test here because ScriptComponent made that test before calling. Whether
  // the mover exists is settled later, in NameResolve.
  if (CGPropManager::GetInstance()->AddMoverDesc(nProp, TextOf(strName)) < 0) {
    WriteErrorLog("CGPropReader::OnComponentProperty_ScriptComponent_Mover : %d行目 MoverDesc名 [%s] を設定できませんでした。\n",
                  GetTokenLine(i), TextOf(strName));
  }
  return nNext;
}

// Works like the Mover item, for drawer names: a refused name is logged but does not stop the
// block.
int CGPropReader::OnComponentProperty_ScriptComponent_Drawer(int i, int nProp) {
  CGString strName;
  const int nNext = ReadParenToken(i + 1, strName);
  if (nNext < 0) return -1;
  if (CGPropManager::GetInstance()->AddDrawerDesc(nProp, TextOf(strName)) < 0) {
    WriteErrorLog("CGPropReader::OnComponentProperty_ScriptComponent_Drawer : %d行目 DrawerDesc [%s] を設定できませんでした。\n",
                  GetTokenLine(i), TextOf(strName));
  }
  return nNext;
}

// Builds a box model from six floats for both HitArea and HitAreaModel, and so logs under the name
// HitArea in either case. Returns 1 or 0, not a token index, and callers turn 0 into -1.
int CGPropReader::StoreHitArea(int nLine, int nProp, const float* pfBox) {
  CGHitAreaModel* pModel = new (std::nothrow) CGHitAreaModel;
  if (!pModel) {
    WriteErrorLog("CGPropReader::OnComponentProperty_ScriptComponent_HitArea : %d行目 HitAreaModel を作成できませんでした。\n",
                  nLine);
    return 0;
  }
  pModel->SetBox(pfBox[0], pfBox[1], pfBox[2], pfBox[3], pfBox[4], pfBox[5]);
  // Both keywords write model slot 0. The property owns the model only if it was stored, so on
  // refusal it is still ours and has to be deleted here.
  if (!CGPropManager::GetInstance()->GetPropByIndex(nProp)->SetHitAreaModel(0, pModel)) {
    WriteErrorLog("CGPropReader::OnComponentProperty_ScriptComponent_HitArea : %d行目 HitAreaModel を追加できませんでした。\n",
                  nLine);
    delete pModel;
    return 0;
  }
  return 1;
}

// The short form: six floats and no mode word. The model is stored only after the closing
// parenthesis was found, so a broken list leaves the property's model untouched.
int CGPropReader::OnComponentProperty_ScriptComponent_HitArea(int i, int nProp) {
  float fBox[6] = {};
  int nNext = JudgeToken(i + 1, "(");
  if (nNext >= 0) nNext = ReadFloats(nNext, fBox, 6);
  if (nNext >= 0) nNext = JudgeToken(nNext, ")");
  if (nNext < 0 || !StoreHitArea(GetTokenLine(i), nProp, fBox)) return -1;
  return nNext;
}

// The long form, with a mode word before the six floats, as in HitAreaModel ( BOUNDARYBOX , 6
// floats ).
int CGPropReader::OnComponentProperty_ScriptComponent_HitAreaModel(int i, int nProp) {
  CGString strMode;
  float fBox[6] = {};
  int nNext = JudgeToken(i + 1, "(");
  if (nNext >= 0) nNext = GetToken(nNext, strMode);
  if (nNext >= 0) nNext = JudgeToken(nNext, ",");
  if (nNext >= 0) nNext = ReadFloats(nNext, fBox, 6);
  if (nNext >= 0) nNext = JudgeToken(nNext, ")");
  if (nNext < 0) return -1;
  // BOUNDARYBOX is the one mode accepted. Any other word ends the block with an error, unlike an
  // unknown keyword in the enclosing braces, which is skipped.
  if (strMode != "BOUNDARYBOX") {
    WriteErrorLog("CGPropReader::OnComponentProperty_ScriptComponent_HitAreaModel : 不正なモードが指定されています。(%s)",
                  TextOf(strMode));
    return -1;
  }
  return StoreHitArea(GetTokenLine(i), nProp, fBox) ? nNext : -1;
}

// ( bool ) or ( int ), handed to the property's setter, which cannot refuse.
int CGPropReader::ReadPropSetting(int i, int nProp, int bFlag, int (CGProp::*pfnSet)(int)) {
  // bFlag picks the parser: 1 for a bool, 0 for an integer. The setter is called only when the
  // whole parenthesis was read, so after a syntax error the property keeps its earlier value.
  int nValue = 0;
  const int nNext = bFlag ? ReadParenBool(i + 1, nValue) : ReadParenInt(i + 1, nValue);
  if (nNext >= 0) (CGPropManager::GetInstance()->GetPropByIndex(nProp)->*pfnSet)(nValue);
  return nNext;
}

int CGPropReader::OnComponentProperty_ScriptComponent_EnableDamaging(int i, int nProp) {
  // The member pointer is all that tells these five items apart; the parsing and the property
  // lookup are shared.
  return ReadPropSetting(i, nProp, 1, &CGProp::SetEnableDamaging);
}

int CGPropReader::OnComponentProperty_ScriptComponent_EnableAttacking(int i, int nProp) {
  return ReadPropSetting(i, nProp, 1, &CGProp::SetEnableAttacking);
}

int CGPropReader::OnComponentProperty_ScriptComponent_Shield(int i, int nProp) {
  return ReadPropSetting(i, nProp, 0, &CGProp::SetShield);
}

int CGPropReader::OnComponentProperty_ScriptComponent_Power(int i, int nProp) {
  return ReadPropSetting(i, nProp, 0, &CGProp::SetPower);
}

int CGPropReader::OnComponentProperty_ScriptComponent_Score(int i, int nProp) {
  return ReadPropSetting(i, nProp, 0, &CGProp::SetScore);
}

// Reads EmbeddedComponent ( name ) = ( code ). For EmbeddedComponent(Foo) = (12) with the keyword
// at index 0, the tokens fill indexes 0 to 7, nCode becomes 12 and the result is 8.
int CGPropReader::OnComponentProperty_EmbeddedComponent(int i) {
  CGPropManager* pManager = CGPropManager::GetInstance();
  if (!pManager) return -1;
  const int nLine = GetTokenLine(i);
  CGString strName;
  int nCode = 0;
  i = ReadParenToken(i + 1, strName);
  if (i >= 0) i = JudgeToken(i, "=");
  if (i >= 0) i = ReadParenInt(i, nCode);
  // The entry is parsed to its end before AddProp, so a malformed one registers nothing.
  if (i < 0) return -1;
  const int nProp = pManager->AddProp(TextOf(strName));
  if (nProp < 0) {
    WriteErrorLog("CGPropReader::OnComponentProperty_EmbeddedComponent : %d行目 特性 [%s] の追加に失敗しました。\n",
                  nLine, TextOf(strName));
    return -1;
  }
  return pManager->GetPropByIndex(nProp)->ConfigureProgrammed(TextOf(strName), nCode) ? i : -1;
}

// Both mover entries write the TimeChart lines.
CGMoverDesc* CGPropReader::RegisterMoverDesc(int nLine, const CGString& strName) {
  // Returns the new description, or null after logging. A missing manager is treated like a failed
  // registration and gives the same message. The manager keeps ownership, so callers must not
  // delete the result.
  CGPropManager* pManager = CGPropManager::GetInstance();
  const int nDesc = pManager ? pManager->AddMoverDesc(TextOf(strName)) : -1;
  if (nDesc < 0) {
    WriteErrorLog("CGPropReader::OnExecMoverDesc_TimeChart : %d行目 MoverDesc [%s] の追加に失敗しました。\n", nLine,
                  TextOf(strName));
    return nullptr;
  }
  CGMoverDesc* pDesc = pManager->GetMoverDescByIndex(nDesc);
  if (!pDesc) {
    WriteErrorLog("CGPropReader::OnExecMoverDesc_TimeChart : %d行目 MoverDesc [%s] の取得に失敗しました。\n", nLine,
                  TextOf(strName));
  }
  return pDesc;
}

// Reads TimeChart ( mover name ) = ( chart name ). The chart is passed on by name because chart
// blocks are read after mover blocks; NameResolve connects the two later.
int CGPropReader::OnExecMoverDesc_TimeChart(int i) {
  const int nLine = GetTokenLine(i);
  CGString strName;
  CGString strChart;
  i = ReadParenToken(i + 1, strName);
  if (i >= 0) i = JudgeToken(i, "=");
  if (i >= 0) i = ReadParenToken(i, strChart);
  if (i < 0) return -1;
  CGMoverDesc* pDesc = RegisterMoverDesc(nLine, strName);
  if (!pDesc) return -1;
  if (!pDesc->ConfigureTimeChart(strChart)) {
    WriteErrorLog("CGPropReader::OnExecMoverDesc_TimeChart : %d行目 タイムチャート [%s] の初期化に失敗しました。\n", nLine,
                  TextOf(strChart));
    return -1;
  }
  // Registration has already named the description; setting the name again after the configure
  // call makes sure that it ends up with the name it is registered under.
  pDesc->SetName(strName);
  return i;
}

// Reads Embedded ( mover name ) = ( number ). It follows the same steps as TimeChart, but the
// integer goes straight to ConfigureEmbedded in place of a chart name.
int CGPropReader::OnExecMoverDesc_Embedded(int i) {
  const int nLine = GetTokenLine(i);
  CGString strName;
  int nId = 0;
  i = ReadParenToken(i + 1, strName);
  if (i >= 0) i = JudgeToken(i, "=");
  if (i >= 0) i = ReadParenInt(i, nId);
  if (i < 0) return -1;
  CGMoverDesc* pDesc = RegisterMoverDesc(nLine, strName);
  if (!pDesc) return -1;
  if (!pDesc->ConfigureEmbedded(nId)) {
    WriteErrorLog("CGPropReader::OnExecMoverDesc_Embedded : %d行目 組み込みMoverDesc [%s] の初期化に失敗しました。\n",
                  nLine, TextOf(strName));
    return -1;
  }
  pDesc->SetName(strName);
  return i;
}

// ( n floats )
int CGPropReader::ReadParenFloats(int i, float* pfValues, int nCount) const {
  i = JudgeToken(i, "(");
  if (i >= 0) i = ReadFloats(i, pfValues, nCount);
  return i >= 0 ? JudgeToken(i, ")") : -1;
}

// Reads one "keyword = value" into s and returns the index behind the value. FirstPattern, Scale
// and Layer exist for both kinds; the others belong to one kind and are errors in the other. A
// setting given twice keeps the later value, and a setting not given keeps what ReadDrawer put
// there.
int CGPropReader::ReadDrawerSetting(int i, bool bSolid, int nEntryLine, DrawerSettings& s) const {
  const CGParseToken* pToken = GetTokenAt(i);
  if (!pToken) return -1;
  const CGString& strKeyword = pToken->GetText();
  // The value after the keyword's "=".
  auto value = [this, i]() { return JudgeToken(i + 1, "="); };
  // Holds the index behind "=". Each branch stores value() in it and goes on to the value only if
  // the sign was there, so a missing "=" returns -1.
  int v = -1;
  if (strKeyword == "FirstPattern") return (v = value()) < 0 ? -1 : GetToken(v, s.strPattern);
  // Solid must give exactly four numbers and Sprite exactly two, since ReadParenFloats demands the
  // ")" right after the last one.
  if (strKeyword == "Scale") return (v = value()) < 0 ? -1 : ReadParenFloats(v, s.fScale, bSolid ? 4 : 2);
  if (strKeyword == "Layer") return (v = value()) < 0 ? -1 : GetLayer(v, s.nLayer);
  if (bSolid) {
    if (strKeyword == "PatternCount") return (v = value()) < 0 ? -1 : GetInt(v, s.nPatternCount);
    if (strKeyword == "PatternInterval") return (v = value()) < 0 ? -1 : GetInt(v, s.nPatternInterval);
    // Six flags in parentheses; ForceCoordValue has the six numbers that go with them. The two are
    // read independently, so either may come first or be left out.
    if (strKeyword == "ForceCoord") {
      if ((v = value()) >= 0) v = JudgeToken(v, "(");
      if (v >= 0) v = ReadBools(v, s.bForce, 6);
      return v >= 0 ? JudgeToken(v, ")") : -1;
    }
    if (strKeyword == "ForceCoordValue") return (v = value()) < 0 ? -1 : ReadParenFloats(v, s.fForceValues, 6);
  } else {
    if (strKeyword == "Frames") return (v = value()) < 0 ? -1 : GetInt(v, s.nFrames);
    // Sprite has its own keywords for the count and step but fills the same fields as Solid, which
    // lets ReadDrawer check both kinds with one test.
    if (strKeyword == "SPCount") return (v = value()) < 0 ? -1 : GetInt(v, s.nPatternCount);
    if (strKeyword == "SPStep") return (v = value()) < 0 ? -1 : GetInt(v, s.nPatternInterval);
  }
  // An unknown keyword is fatal here, unlike in ScriptComponent. The line reported is that of the
  // whole entry, not of the setting.
  WriteErrorLog(bSolid ? "CGPropReader::OnDrawerDesc_Solid : %d行目 予期せぬトークン [%s] が指定されています。\n"
                       : "CGPropReader::OnDrawerDesc_Sprite : %d行目 予期せぬトークン [%s] が指定されています。\n",
                nEntryLine, TextOf(strKeyword));
  return -1;
}

// Reads name ( ) = { settings } for either kind, then registers and configures the description.
// The settings go to a local DrawerSettings first, so an error inside the braces leaves no
// half-filled description in the manager.
int CGPropReader::ReadDrawer(int i, bool bSolid) {
  const char* const pszEntry = bSolid ? "CGPropReader::OnDrawerDesc_Solid" : "CGPropReader::OnDrawerDesc_Sprite";
  const int nLine = GetTokenLine(i);
  CGString strName;
  i = ReadParenToken(i + 1, strName);
  if (i >= 0) i = JudgeToken(i, "=");
  if (i >= 0) i = JudgeToken(i, "{");
  if (i < 0) return -1;
  DrawerSettings s;
  // Defaults depend on the kind: layer 13 for Solid and 16 for Sprite. Solid also starts with a
  // pattern count and interval of 1, while for Sprite both stay 0 unless given.
  s.nLayer = bSolid ? 13 : 16;
  if (bSolid) {
    s.nPatternCount = 1;
    s.nPatternInterval = 1;
  }
  for (;;) {
    const CGParseToken* pToken = GetTokenAt(i);
    if (!pToken) return -1;
    // Leaves i on the closing brace; the final return steps over it. An empty pair of braces is
    // accepted and keeps the defaults.
    if (pToken->GetText() == "}") break;
    i = ReadDrawerSetting(i, bSolid, nLine, s);
    if (i < 0) return -1;
  }
  // Two or more patterns need a step of at least 1. Sprite with SPCount = 4 and no SPStep is
  // rejected, as its step is still 0; Solid with PatternCount = 4 and no PatternInterval passes
  // with its default of 1. The test stands after the loop because the two settings may come in
  // either order.
  if (s.nPatternCount >= 2 && s.nPatternInterval < 1) {
    WriteErrorLog(bSolid ? "%s : %d行目 PatternCount が2以上のときは PatternInterval に1以上を指定してください。\n"
                         : "%s : %d行目 SPCount が2以上のときは SPStep に1以上を指定してください。\n",
                  pszEntry, nLine);
    return -1;
  }
  CGPropManager* pManager = CGPropManager::GetInstance();
  const int nDesc = pManager ? pManager->AddDrawerDesc(TextOf(strName)) : -1;
  if (nDesc < 0) {
    WriteErrorLog("%s : %d行目 DrawerDesc [%s] の追加に失敗しました。\n", pszEntry, nLine, TextOf(strName));
    return -1;
  }
  CGDrawerDesc* pDesc = pManager->GetDrawerDescByIndex(nDesc);
  // Solid passes on the four scale values and the force arrays. Sprite passes two scale values and
  // the frame count instead, and its argument order differs: the layer comes before the counts.
  const int nConfigured =
      bSolid ? pDesc->Configure3DObject(s.strPattern, s.fScale[0], s.fScale[1], s.fScale[2], s.fScale[3],
                                        s.nPatternCount, s.nPatternInterval, s.nLayer, s.bForce, s.fForceValues)
             : pDesc->Configure2DAnim(s.strPattern, s.fScale[0], s.fScale[1], s.nLayer, s.nFrames, s.nPatternCount,
                                      s.nPatternInterval);
  // The description is already registered here and stays in the manager; the -1 stops the block
  // and, through it, Exec.
  if (!nConfigured) {
    WriteErrorLog("%s : %d行目 DrawerDesc [%s] の初期化に失敗しました。\n", pszEntry, nLine, TextOf(strName));
    return -1;
  }
  return i + 1;
}

// The flag selects the keywords, defaults, messages and configure call in the shared reader.
int CGPropReader::OnDrawerDesc_Solid(int i) { return ReadDrawer(i, true); }

int CGPropReader::OnDrawerDesc_Sprite(int i) { return ReadDrawer(i, false); }
