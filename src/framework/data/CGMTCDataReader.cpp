/*
 * Turns the text of move time chart entries into CGMTCData charts kept by name in a table. The
 * reading methods take a token position and return the position after what they read, or a
 * negative value on failure, so steps chain by testing i. ExecMovTimeChart walks the block,
 * OnMovTimeChartMover opens one chart and looks up its commands in a single keyword table, and the
 * form found there picks the reader. Readers of timed commands build a record from the parsed
 * values and hand it to FileComSet, which gives it to the chart.
 */
#include "framework/data/CGMTCDataReader.h"

#include "foundation/CGLogFile.h"
#include "foundation/Numeric.h"
#include "foundation/TextOf.h"
#include "framework/core/CGComSet.h"
#include "framework/data/CGBlockGrammar.h"

namespace {

// The form decides which reader takes the tokens after the keyword. Clip areas and the rotation
// sequence have no frame spec, since they apply to the whole chart.
enum CommandForm {
  FORM_ARGUMENTS,  // ( F , arguments ) as listed
  FORM_REPLICATOR,
  FORM_CLIPAREA,
  FORM_ROTSEQUENCE,
};

const char kMTCPrefix[] = "CGMTCDataReader::OnMovTimeChartMover : ";
const char kTCMPrefix[] = "CGTCMSettingReader::OnMovTimeChartMover : ";

// The values of a command's arguments, by kind of argument.
struct Arguments {
  int nAxis = 0;
  int nInt = 0;
  int nCoordType = 0;
  // Six slots are enough because the longest run of f in the keyword table is the ffffff of
  // SetHitArea; a row with more would write past the array.
  CGRandomFloat floats[6];
  // Counts the floats read so far and so names the next free slot: for aff the first f fills
  // floats[0] and the second floats[1].
  int nFloats = 0;
  CGRandomBool flag;
  CGRandomInt randomInt;
  CGString strName;
};

// Arguments that a command doesn't list keep their defaults. A kind with no case gives null, which
// FileComSet turns into a failed command. The replicator kinds are absent because ReadReplicator
// creates those records itself.
CGComSet* MakeComSet(int nKind, const Arguments& a) {
  switch (nKind) {
    case COMSET_SETEXIST: return CreateComSet_SetExist(a.flag);
    case COMSET_STOPMOVE: return CreateComSet_StopMove();
    case COMSET_SETPOS: return CreateComSet_SetPos(a.nAxis, a.floats[0]);
    case COMSET_SETALPHA: return CreateComSet_SetAlpha(a.floats[0]);
    case COMSET_ADDPOS: return CreateComSet_AddPos(a.nAxis, a.floats[0]);
    case COMSET_ADDALPHA: return CreateComSet_AddAlpha(a.floats[0]);
    case COMSET_SETVEL: return CreateComSet_SetVel(a.nAxis, a.floats[0]);
    case COMSET_ADDVEL: return CreateComSet_AddVel(a.nAxis, a.floats[0]);
    case COMSET_ADDALPHAVEL: return CreateComSet_AddAlphaVel(a.floats[0]);
    case COMSET_SETACC: return CreateComSet_SetAcc(a.nAxis, a.floats[0]);
    case COMSET_SETALPHAACC: return CreateComSet_SetAlphaAcc(a.floats[0]);
    case COMSET_ADDACC: return CreateComSet_AddAcc(a.nAxis, a.floats[0]);
    case COMSET_ADDALPHAACC: return CreateComSet_AddAlphaAcc(a.floats[0]);
    case COMSET_SPECIFYNEXTFRAME: return CreateComSet_SpecifyNextFrame(a.nInt);
    case COMSET_SETCOORDTYPE: return CreateComSet_SetCoordType(a.nCoordType);
    case COMSET_POSTO: return CreateComSet_PosTo(a.nAxis, a.floats[0], a.floats[1]);
    case COMSET_POSTOBYACC: return CreateComSet_PosToByAcc(a.nAxis, a.floats[0], a.floats[1], a.flag);
    case COMSET_VELTO: return CreateComSet_VelTo(a.nAxis, a.floats[0], a.floats[1]);
    case COMSET_SETHITAREA: return CreateComSet_SetHitArea(a.floats);
    case COMSET_ENABLEDAMAGING: return CreateComSet_EnableDamaging(a.flag);
    case COMSET_ENABLEATTACKING: return CreateComSet_EnableAttacking(a.flag);
    case COMSET_SETSHIELD: return CreateComSet_SetShield(a.randomInt);
    case COMSET_SETPOWER: return CreateComSet_SetPower(a.randomInt);
    case COMSET_PLAYWAV: return CreateComSet_PlayWav(TextOf(a.strName), -1);
    default: return nullptr;
  }
}

// One keyword of the language. Arguments after the frame spec, one letter each: a axis, f random
// float, b random flag, i random int, n plain int, c coordinate type, s name. For the clip areas
// nKind is the axis.
struct Command {
  const char* pszKeyword;
  CommandForm form;
  int nKind;
  const char* pszArguments;
  const char* pszPrefix;
};

const Command* FindCommand(const CGString& strKeyword);

}  // namespace

CGMTCDataReader::CGMTCDataReader() : m_hashMTCData(10) {}

CGMTCDataReader::~CGMTCDataReader() = default;

int CGMTCDataReader::SetMTCData(const CGString& strName, const CGMTCData& chart) {
  return m_hashMTCData.Set(strName, chart);
}

CGMTCData& CGMTCDataReader::GetMTCData(const CGString& strName) { return m_hashMTCData.Get(strName); }

int CGMTCDataReader::ClearMTCData() { return m_hashMTCData.Create(10); }

int CGMTCDataReader::GetAxis(int i, int& nAxis) const {
  static const char* const s_pszAxes[] = {"X", "Y", "Z", "Rx", "Ry", "Rz"};
  return CGBlockGrammar::GetKeyword(*this, i, s_pszAxes, 6, "CGMTCDataReader::GetAxis : %d行目 予期せぬトークン [%s]  軸名が不正です。\n", nAxis);
}

int CGMTCDataReader::GetCoordType(int i, int& nType) const {
  static const char* const s_pszTypes[] = {"NORMAL", "XYPOLAR", "XYPOLAR_RZ"};
  return CGBlockGrammar::GetKeyword(*this, i, s_pszTypes, 3,
                    "CGMTCDataReader::GetCoordType : %d行目 予期せぬトークン [%s]  座標タイプ名が不正です。\n", nType);
}

// RotSequence takes the three plain axes; Rx, Ry and Rz, which GetAxis accepts, are refused here.
int CGMTCDataReader::GetRotAxis(int i, int& nAxis) const {
  static const char* const s_pszAxes[] = {"X", "Y", "Z"};
  return CGBlockGrammar::GetKeyword(*this, i, s_pszAxes, 3, "CGMTCDataReader::GetRotAxis : %d行目 予期せぬトークン [%s]  回転軸名が不正です。\n",
                    nAxis);
}

// Reads an event name, a single frame or a range. For example, 10 gives END_SINGLE with start 10,
// 10 to 20 gives END_RANGE with end 20, 10 to Infinite gives END_OPEN with m_nEndFrame left at 0,
// and Damage gives event kind 2 with both frames left at 0.
int CGMTCDataReader::GetFrameSpec(int i, CGMTCFrameSpec& spec) const {
  spec.Reset();
  CGString strWord;
  i = GetToken(i, strWord);
  if (i < 0) return -1;
  const int nEvent = CGMTCData::GetMTCEventKind(strWord.GetString());
  if (nEvent != CGMTCFrameSpec::EVENT_NONE) {
    spec.m_nEventKind = nEvent;
    return i;
  }
  spec.m_nStartFrame = ::Atol(TextOf(strWord));
  // The next token is only peeked at, because after a single frame it belongs to the caller, which
  // expects a comma or a closing parenthesis.
  const CGParseToken* pNext = PeekToken(i);
  if (!pNext || pNext->GetText() != "to") return i;
  i = GetToken(i + 1, strWord);
  if (i < 0) return -1;
  if (strWord == "Infinite") {
    spec.m_nEndKind = CGMTCFrameSpec::END_OPEN;
  } else {
    spec.m_nEndKind = CGMTCFrameSpec::END_RANGE;
    spec.m_nEndFrame = ::Atol(TextOf(strWord));
  }
  return i;
}

// Takes over the record in every case: the chart keeps it when the add succeeds, and otherwise it
// is deleted here, because a chart leaves a refused record with its caller. A null record counts
// as a failure, so a factory result can be passed straight in.
int CGMTCDataReader::FileComSet(const CGMTCFrameSpec& spec, CGComSet* pComSet, CGMTCData& chart) {
  if (!pComSet) return 0;
  const int nIndex = spec.m_nEventKind != CGMTCFrameSpec::EVENT_NONE ? chart.AddEventComSet(spec.m_nEventKind, pComSet)
                                                                      : chart.AddComSet(spec, pComSet);
  if (nIndex < 0) {
    delete pComSet;
    return 0;
  }
  return 1;
}

// Walks the argument letters of a command, then files the record. For PosTo, with letters aff, it
// expects an opening parenthesis, a frame spec, then an axis and two floats with a comma before
// each, and the closing parenthesis. i is the position of the keyword itself, hence the i + 1.
int CGMTCDataReader::ReadCommand(int i, int nKind, const char* pszArguments, CGMTCData& chart) {
  CGMTCFrameSpec spec;
  Arguments args;
  i = JudgeToken(i + 1, "(");
  if (i >= 0) i = GetFrameSpec(i, spec);
  for (const char* p = pszArguments; *p && i >= 0; p++) {
    i = JudgeToken(i, ",");
    if (i < 0) break;
    switch (*p) {
      case 'a': i = GetAxis(i, args.nAxis); break;
      case 'f': i = GetRndFloat(i, args.floats[args.nFloats++]); break;
      case 'b': i = GetRndBool(i, args.flag); break;
      case 'i': i = GetRndInt(i, args.randomInt); break;
      case 'n': i = GetInt(i, args.nInt); break;
      case 'c': i = GetCoordType(i, args.nCoordType); break;
      case 's': i = GetToken(i, args.strName); break;
    }
  }
  if (i >= 0) i = JudgeToken(i, ")");
  // The record is made only after the closing parenthesis has matched, so a syntax error leaves no
  // record to delete.
  if (i < 0 || !FileComSet(spec, MakeComSet(nKind, args), chart)) return -1;
  return i;
}

// Reads a frame spec, five ints, a property name and REPLICATOR_FLOAT_COUNT floats, all required,
// then up to two optional tails in this order: as Slave ( flag ) and , PlayWav ( name ). Without
// them bSlave is 0, bRelative stays 1 and the sound name is empty.
int CGMTCDataReader::ReadReplicator(int i, int nKind, CGMTCData& chart) {
  CGMTCFrameSpec spec;
  int nInts[5] = {};
  CGString strProp;
  float fValues[REPLICATOR_FLOAT_COUNT] = {};
  i = JudgeToken(i + 1, "(");
  if (i >= 0) i = GetFrameSpec(i, spec);
  for (int& n : nInts) {
    if (i >= 0) i = JudgeToken(i, ",");
    if (i >= 0) i = GetInt(i, n);
  }
  if (i >= 0) i = JudgeToken(i, ",");
  if (i >= 0) i = GetToken(i, strProp);
  for (float& f : fValues) {
    if (i >= 0) i = JudgeToken(i, ",");
    if (i >= 0) i = GetFloat(i, f);
  }
  if (i >= 0) i = JudgeToken(i, ")");
  if (i < 0) return -1;

  int bSlave = 0;
  int bRelative = 1;
  const CGParseToken* pNext = PeekToken(i);
  if (pNext && pNext->GetText() == "as") {
    bSlave = 1;
    i = JudgeToken(i + 1, "Slave");
    if (i >= 0) i = JudgeToken(i, "(");
    if (i >= 0) i = GetBool(i, bRelative);
    if (i >= 0) i = JudgeToken(i, ")");
    if (i < 0) return -1;
  }
  CGString strWav("");
  pNext = PeekToken(i);
  // Both tokens are checked before either is consumed, since PlayWav is also a command of its own:
  // only the leading comma makes it part of this record.
  const CGParseToken* pAfter = PeekToken(i + 1);
  if (pNext && pAfter && pNext->GetText() == "," && pAfter->GetText() == "PlayWav") {
    i = JudgeToken(i + 2, "(");
    if (i >= 0) i = GetToken(i, strWav);
    if (i >= 0) i = JudgeToken(i, ")");
    if (i < 0) return -1;
  }
  // An empty property name is stored as "UnDefined".
  const char* pszProp = strProp.GetLength() > 0 ? strProp.GetString() : nullptr;
  CGComSet* pComSet = nKind == COMSET_REPLICATORENEMY
                          ? CreateComSet_ReplicatorEnemy(nInts[0], nInts[1], nInts[2], nInts[3], nInts[4], pszProp,
                                                         fValues, bSlave, bRelative, TextOf(strWav), -1)
                          : CreateComSet_ReplicatorEneShot(nInts[0], nInts[1], nInts[2], nInts[3], nInts[4], pszProp,
                                                           fValues, bSlave, bRelative, TextOf(strWav), -1);
  return FileComSet(spec, pComSet, chart) ? i : -1;
}

// The chart is changed only once both numbers and the closing parenthesis are read, so a malformed
// command leaves its clip box as it was.
int CGMTCDataReader::ReadClipArea(int i, int nAxis, CGMTCData& chart) {
  float fA = 0.0f;
  float fB = 0.0f;
  i = JudgeToken(i + 1, "(");
  if (i >= 0) i = GetFloat(i, fA);
  if (i >= 0) i = JudgeToken(i, ",");
  if (i >= 0) i = GetFloat(i, fB);
  if (i >= 0) i = JudgeToken(i, ")");
  if (i < 0) return -1;
  if (nAxis == 0) chart.SetClipAreaX(fA, fB);
  if (nAxis == 1) chart.SetClipAreaY(fA, fB);
  if (nAxis == 2) chart.SetClipAreaZ(fA, fB);
  return i;
}

// Reads three axis names with commas between them but none before the first, as no frame spec
// precedes them; the sequence is set only when all three are valid.
int CGMTCDataReader::ReadRotSequence(int i, CGMTCData& chart) {
  int nAxes[3] = {};
  i = JudgeToken(i + 1, "(");
  for (int k = 0; k < 3 && i >= 0; k++) {
    if (k > 0) i = JudgeToken(i, ",");
    if (i >= 0) i = GetRotAxis(i, nAxes[k]);
  }
  if (i >= 0) i = JudgeToken(i, ")");
  if (i < 0) return -1;
  chart.SetRotSequence(nAxes[0], nAxes[1], nAxes[2]);
  return i;
}

// Reads one whole chart, from Mover or MTCData through the closing brace, and returns the position
// after the brace. The first command that is unknown or fails ends the entry with -1.
int CGMTCDataReader::OnMovTimeChartMover(int i) {
  CGString strWord;
  if (GetToken(i, strWord) < 0) return -1;
  if (strWord != "Mover" && strWord != "MTCData") {
    WriteErrorLog("CGMTCDataReader::OnMovTimeChartMover : Mover か MTCData が想定されるところに %s が指定されました。\n",
                  TextOf(strWord));
    return -1;
  }
  // Kept now because i moves on: a failed command is logged under the line where its chart opens,
  // not its own.
  const int nEntryLine = GetTokenLine(i);
  CGString strName;
  i = JudgeToken(i + 1, "(");
  if (i >= 0) i = GetToken(i, strName);
  if (i >= 0) i = JudgeToken(i, ")");
  if (i < 0) return -1;
  // An empty chart replaces an earlier one of the same name before the body is read, so the
  // commands of two entries don't merge; they then go straight into the stored chart.
  if (!SetMTCData(strName, CGMTCData())) return -1;
  CGMTCData& chart = GetMTCData(strName);
  chart.SetName(strName);
  i = JudgeToken(i, "{");
  if (i < 0) return -1;
  for (;;) {
    const CGParseToken* pToken = GetTokenAt(i);
    if (!pToken) return -1;
    const CGString& strToken = pToken->GetText();
    if (strToken == "}") return i + 1;
    // An empty token marks the end of the text; testing it before the keyword lookup gives an EOF
    // line in place of an unknown command.
    if (strToken.GetLength() == 0) {
      WriteErrorLog("CGMTCDataReader::OnMovTimeChartMover : 不正なEOFが検出されました。\n");
      return -1;
    }
    const Command* pCommand = FindCommand(strToken);
    if (!pCommand) {
      WriteErrorLog("CGMTCDataReader::OnMovTimeChartMover : %d行目 不正なコマンド [%s] が指定されています。\n",
                    pToken->GetLine(), TextOf(strToken));
      return -1;
    }
    int nNext = -1;
    switch (pCommand->form) {
      case FORM_ARGUMENTS: nNext = ReadCommand(i, pCommand->nKind, pCommand->pszArguments, chart); break;
      case FORM_REPLICATOR: nNext = ReadReplicator(i, pCommand->nKind, chart); break;
      case FORM_CLIPAREA: nNext = ReadClipArea(i, pCommand->nKind, chart); break;
      case FORM_ROTSEQUENCE: nNext = ReadRotSequence(i, chart); break;
    }
    if (nNext < 0) {
      WriteErrorLog("%s%s(%d):%s の設定に失敗しました。\n", pCommand->pszPrefix, TextOf(GetFileName()), nEntryLine,
                    pCommand->pszKeyword);
      return -1;
    }
    i = nNext;
  }
}

int CGMTCDataReader::ExecMovTimeChart(int i) {
  static const CGBlockGrammar::Entry s_entries[] = {
      {"Mover", "CGMTCDataReader::ExecMovTimeChart : %s(%d):Mover の設定に失敗しました。\n"},
      {"MTCData", "CGMTCDataReader::ExecMovTimeChart : %s(%d):Mover の設定に失敗しました。\n"},
  };
  static const CGBlockGrammar s_grammar("CGMTCDataReader::ExecMovTimeChart : 不正なEOFが検出されました。\n",
                                        "CGMTCDataReader::ExecMovTimeChart : %d行目 不正なコマンド [%s] が指定されています。\n",
                                        s_entries, 2);
  // Both keywords open a chart.
  auto read = [this](int, int at) { return OnMovTimeChartMover(at); };
  return s_grammar.Exec(*this, i, read);
}

namespace {

// A new command of the plain form needs a row here and a case in MakeComSet. The letters must
// follow the order in which the arguments are written, because ReadCommand fills the float slots
// in that order.
const Command s_commands[] = {
    {"SetExist", FORM_ARGUMENTS, COMSET_SETEXIST, "b", kMTCPrefix},
    {"StopMove", FORM_ARGUMENTS, COMSET_STOPMOVE, "", kMTCPrefix},
    {"SetPos", FORM_ARGUMENTS, COMSET_SETPOS, "af", kMTCPrefix},
    {"SetAlpha", FORM_ARGUMENTS, COMSET_SETALPHA, "f", kMTCPrefix},
    {"AddPos", FORM_ARGUMENTS, COMSET_ADDPOS, "af", kMTCPrefix},
    {"AddAlpha", FORM_ARGUMENTS, COMSET_ADDALPHA, "f", kMTCPrefix},
    {"SetVel", FORM_ARGUMENTS, COMSET_SETVEL, "af", kMTCPrefix},
    {"AddVel", FORM_ARGUMENTS, COMSET_ADDVEL, "af", kMTCPrefix},
    {"AddAlphaVel", FORM_ARGUMENTS, COMSET_ADDALPHAVEL, "f", kMTCPrefix},
    {"SetAcc", FORM_ARGUMENTS, COMSET_SETACC, "af", kMTCPrefix},
    {"SetAlphaAcc", FORM_ARGUMENTS, COMSET_SETALPHAACC, "f", kMTCPrefix},
    {"AddAcc", FORM_ARGUMENTS, COMSET_ADDACC, "af", kMTCPrefix},
    {"AddAlphaAcc", FORM_ARGUMENTS, COMSET_ADDALPHAACC, "f", kMTCPrefix},
    {"SpecifyNextFrame", FORM_ARGUMENTS, COMSET_SPECIFYNEXTFRAME, "n", kMTCPrefix},
    {"SetCoordType", FORM_ARGUMENTS, COMSET_SETCOORDTYPE, "c", kMTCPrefix},
    {"ClipAreaX", FORM_CLIPAREA, 0, "", kMTCPrefix},
    {"ClipAreaY", FORM_CLIPAREA, 1, "", kMTCPrefix},
    {"ClipAreaZ", FORM_CLIPAREA, 2, "", kMTCPrefix},
    {"RotSequence", FORM_ROTSEQUENCE, 0, "", kTCMPrefix},
    {"ReplicatorEnemy", FORM_REPLICATOR, COMSET_REPLICATORENEMY, "", kTCMPrefix},
    {"ReplicatorEneShot", FORM_REPLICATOR, COMSET_REPLICATORENESHOT, "", kTCMPrefix},
    {"PosTo", FORM_ARGUMENTS, COMSET_POSTO, "aff", kTCMPrefix},
    {"PosToByAcc", FORM_ARGUMENTS, COMSET_POSTOBYACC, "affb", kTCMPrefix},
    {"VelTo", FORM_ARGUMENTS, COMSET_VELTO, "aff", kTCMPrefix},
    {"SetHitArea", FORM_ARGUMENTS, COMSET_SETHITAREA, "ffffff", kTCMPrefix},
    {"EnableDamaging", FORM_ARGUMENTS, COMSET_ENABLEDAMAGING, "b", kTCMPrefix},
    {"EnableAttacking", FORM_ARGUMENTS, COMSET_ENABLEATTACKING, "b", kTCMPrefix},
    {"SetShield", FORM_ARGUMENTS, COMSET_SETSHIELD, "i", kTCMPrefix},
    {"SetPower", FORM_ARGUMENTS, COMSET_SETPOWER, "i", kTCMPrefix},
    {"PlayWav", FORM_ARGUMENTS, COMSET_PLAYWAV, "s", kTCMPrefix},
};

// The pointer returned leads into the static table, so it must not be deleted; null means an
// unknown keyword.
const Command* FindCommand(const CGString& strKeyword) {
  for (const Command& command : s_commands) {
    if (strKeyword == command.pszKeyword) return &command;
  }
  return nullptr;
}

}  // namespace
