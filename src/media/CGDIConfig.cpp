/*
 * Parses the input bindings in two passes over named blocks: first the triggers, each a joystick
 * button number paired with a virtual-key code, then the input sets, which refer to those triggers
 * by name. Exec finds the blocks and hands each to ExecBlock, which checks the braces and calls a
 * statement handler for each keyword. Positions are token indexes, and a negative one means an
 * error that stops the whole read. A finished set holds copies of its triggers, so it can be used
 * without the trigger map.
 */
#include "media/CGDIConfig.h"

#include "foundation/CGLogFile.h"
#include "foundation/CGStringList.h"
#include "foundation/DPtrArray.h"
#include "platform/Win32.h"

#include <cstring>

namespace {

struct CKeyName {
  const char* pszName;
  int nCode;
};

// Builds a row from one word: SPACE becomes {"SPACE", VK_SPACE}. The operands of # and ## are not
// macro-expanded, so a word that the Windows headers also define as a macro, such as DELETE, still
// gives the right name and code.
#define VORLET_KEY(name) {#name, VK_##name}
// Several names may share a code, as KANA, HANGEUL and HANGUL do; the lookup goes from name to
// code, so that is harmless.
const CKeyName kKeyNames[] = {
    VORLET_KEY(LBUTTON),   VORLET_KEY(RBUTTON),   VORLET_KEY(CANCEL),     VORLET_KEY(MBUTTON),
    VORLET_KEY(BACK),      VORLET_KEY(TAB),       VORLET_KEY(CLEAR),      VORLET_KEY(RETURN),
    VORLET_KEY(SHIFT),     VORLET_KEY(CONTROL),   VORLET_KEY(MENU),       VORLET_KEY(PAUSE),
    VORLET_KEY(CAPITAL),   VORLET_KEY(KANA),      VORLET_KEY(HANGEUL),    VORLET_KEY(HANGUL),
    VORLET_KEY(JUNJA),     VORLET_KEY(FINAL),     VORLET_KEY(HANJA),      VORLET_KEY(KANJI),
    VORLET_KEY(ESCAPE),    VORLET_KEY(CONVERT),   VORLET_KEY(NONCONVERT), VORLET_KEY(ACCEPT),
    VORLET_KEY(MODECHANGE), VORLET_KEY(SPACE),    VORLET_KEY(PRIOR),      VORLET_KEY(NEXT),
    VORLET_KEY(END),       VORLET_KEY(HOME),      VORLET_KEY(LEFT),       VORLET_KEY(UP),
    VORLET_KEY(RIGHT),     VORLET_KEY(DOWN),      VORLET_KEY(SELECT),     VORLET_KEY(PRINT),
    VORLET_KEY(EXECUTE),   VORLET_KEY(SNAPSHOT),  VORLET_KEY(INSERT),     VORLET_KEY(DELETE),
    VORLET_KEY(HELP),      VORLET_KEY(LWIN),      VORLET_KEY(RWIN),       VORLET_KEY(APPS),
    VORLET_KEY(NUMPAD0),   VORLET_KEY(NUMPAD1),   VORLET_KEY(NUMPAD2),    VORLET_KEY(NUMPAD3),
    VORLET_KEY(NUMPAD4),   VORLET_KEY(NUMPAD5),   VORLET_KEY(NUMPAD6),    VORLET_KEY(NUMPAD7),
    VORLET_KEY(NUMPAD8),   VORLET_KEY(NUMPAD9),   VORLET_KEY(MULTIPLY),   VORLET_KEY(ADD),
    VORLET_KEY(SEPARATOR), VORLET_KEY(SUBTRACT),  VORLET_KEY(DECIMAL),    VORLET_KEY(DIVIDE),
    VORLET_KEY(F1),        VORLET_KEY(F2),        VORLET_KEY(F3),         VORLET_KEY(F4),
    VORLET_KEY(F5),        VORLET_KEY(F6),        VORLET_KEY(F7),         VORLET_KEY(F8),
    VORLET_KEY(F9),        VORLET_KEY(F10),       VORLET_KEY(F11),        VORLET_KEY(F12),
    VORLET_KEY(F13),       VORLET_KEY(F14),       VORLET_KEY(F15),        VORLET_KEY(F16),
    VORLET_KEY(F17),       VORLET_KEY(F18),       VORLET_KEY(F19),        VORLET_KEY(F20),
    VORLET_KEY(F21),       VORLET_KEY(F22),       VORLET_KEY(F23),        VORLET_KEY(F24),
    VORLET_KEY(NUMLOCK),   VORLET_KEY(SCROLL),    VORLET_KEY(LSHIFT),     VORLET_KEY(RSHIFT),
    VORLET_KEY(LCONTROL),  VORLET_KEY(RCONTROL),  VORLET_KEY(LMENU),      VORLET_KEY(RMENU),
    VORLET_KEY(ATTN),      VORLET_KEY(CRSEL),     VORLET_KEY(EXSEL),      VORLET_KEY(EREOF),
    VORLET_KEY(PLAY),      VORLET_KEY(ZOOM),      VORLET_KEY(NONAME),     VORLET_KEY(PA1),
    VORLET_KEY(OEM_CLEAR),
};
#undef VORLET_KEY

const char* Text(const CGString& str) { return str.GetString() ? str.GetString() : ""; }

} // namespace

CGDIConfig::CGDIConfig() {
  m_TriggerMap.Create(10);
  m_SemanticsMap.Create(10);
}

CGDIConfig::~CGDIConfig() = default;

// A single character is a digit or a letter, whose virtual-key code equals its upper-case ASCII
// code: "q" and "Q" both give 0x51. Longer names are looked up in the table with exact case, so
// "F5" gives VK_F5 while "space" gives -1. The length test comes first, which keeps the letter "F"
// apart from the function keys.
int CGDIConfig::ConvertKeyCode(const char* pszKey) {
  if (pszKey == nullptr || pszKey[0] == '\0') return -1;
  if (pszKey[1] == '\0') {
    char c = pszKey[0];
    if (c >= '0' && c <= '9') return c;
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    return -1;
  }
  for (const CKeyName& key : kKeyNames)
    if (std::strcmp(key.pszName, pszKey) == 0) return key.nCode;
  return -1;
}

int CGDIConfig::Exec() {
  struct CBlock {
    const char* pszName;
    int (CGDIConfig::*pfnExec)(int);
  };
  // The order matters: triggers must be in their map before the input sets look them up. Running
  // the handlers in table order ensures this wherever the two blocks stand in the source.
  static const CBlock kBlocks[] = {
      {"TrrigerSettings", &CGDIConfig::ExecTrrigerSettings},
      {"InputSemantics", &CGDIConfig::ExecInputSemantics},
  };
  DPtrArray<CGString> blockNames;
  for (const CBlock& block : kBlocks)
    if (blockNames.Add(CGString(block.pszName)) < 0) return 0;
  if (!TakeInBlockTop(blockNames, 0)) return 0;
  for (const CBlock& block : kBlocks) {
    // Either block may be left out; the other is still read.
    if (!IsBlockExist(block.pszName)) continue;
    if ((this->*block.pfnExec)(m_hashBlockIndex.Get(block.pszName)) < 0) {
      WriteErrorLog("CGDIConfig::Exec : %s ブロックの処理中にエラーが発生しました。\n", block.pszName);
      return 0;
    }
  }
  return 1;
}

int CGDIConfig::ExecTrrigerSettings(int i) {
  return ExecBlock(i, "CGDIConfig::ExecTrrigerSettings", "Trriger", &CGDIConfig::OnTrrigerSettingsTrriger);
}

int CGDIConfig::ExecInputSemantics(int i) {
  return ExecBlock(i, "CGDIConfig::ExecInputSemantics", "Semantics", &CGDIConfig::OnInputSemantics);
}

// Expects i at the opening brace and returns the position after the closing one. The handler gets
// the position of the keyword itself, checks that token again, and must return the position after
// its statement so that the loop moves on. An empty token text is taken as the end of the source.
int CGDIConfig::ExecBlock(int i, const char* pszHandler, const char* pszKeyword, int (CGDIConfig::*pfnStatement)(int)) {
  const CGParseToken* pToken = PeekToken(i);
  if (pToken == nullptr || pToken->GetText() != "{") {
    WriteErrorLog("%s : 開始ブレースがありません。\n", pszHandler);
    return -1;
  }
  for (++i;;) {
    pToken = GetTokenAt(i);
    if (pToken == nullptr) return -1;
    const CGString& strText = pToken->GetText();
    if (strText == "}") return i + 1;
    if (strText == pszKeyword) {
      // The statement has written its own line.
      i = (this->*pfnStatement)(i);
      if (i < 0) return -1;
    } else if (strText == "") {
      WriteErrorLog("%s : 不正なEOFが検出されました。\n", pszHandler);
      return -1;
    } else {
      WriteErrorLog("%s : %d行目 不正なコマンド [%s] が指定されています。\n", pszHandler, pToken->GetLine(),
                    Text(strText));
      return -1;
    }
  }
}

int CGDIConfig::OnTrrigerSettingsTrriger(int i) {
  // Taken before i moves or turns into -1, so that later messages can still name the statement's
  // line.
  const int nLine = GetTokenLine(i);
  CGString strName;
  CGString strKey;
  int nButton = 0;
  // Each step runs only while i is valid, so the first mismatch carries through to the test below.
  // Trriger(JUMP) = (3, SPACE) stores button 3 with key 0x20 under JUMP.
  i = JudgeToken(i, "Trriger");
  if (i >= 0) i = JudgeToken(i, "(");
  if (i >= 0) i = GetToken(i, strName);
  if (i >= 0) i = JudgeToken(i, ")");
  if (i >= 0) i = JudgeToken(i, "=");
  if (i >= 0) i = JudgeToken(i, "(");
  if (i >= 0) i = GetInt(i, nButton);
  if (i < 0) return -1;
  // The input device keeps one key per joystick button number and tests the button as a bit.
  if (nButton < 0 || nButton >= DI_BUTTON_MAX) {
    WriteErrorLog("CGDIConfig::OnTrrigerSettingsTrriger : [ %d ]行目。ボタン番号[ %d ]が不正です。0から31までを指定してください。\n",
                  nLine, nButton);
    return -1;
  }
  i = JudgeToken(i, ",");
  if (i >= 0) i = GetToken(i, strKey);
  if (i < 0) return -1;
  // Text turns a null string into "", which ConvertKeyCode refuses with -1, so a missing key name
  // ends in the error below.
  const int nKey = ConvertKeyCode(Text(strKey));
  if (nKey < 0) {
    WriteErrorLog("CGDIConfig::OnTrrigerSettingsTrriger : [ %d ]行目。指定されたキー指定文字列[ %s ]が不正です。\n", nLine,
                  Text(strKey));
    return -1;
  }
  i = JudgeToken(i, ")");
  if (i < 0) return -1;
  if (!m_TriggerMap.Set(strName, DITrigger{nButton, nKey})) {
    WriteErrorLog("CGDIConfig::OnTrrigerSettingsTrriger : [ %d ]行目。トリガを登録できませんでした。メモリ不足の可能性があります。\n",
                  nLine);
    return -1;
  }
  return i;
}

int CGDIConfig::OnInputSemantics(int i) {
  const int nLine = GetTokenLine(i);
  CGString strName;
  i = JudgeToken(i, "Semantics");
  if (i >= 0) i = JudgeToken(i, "(");
  if (i >= 0) i = GetToken(i, strName);
  if (i >= 0) i = JudgeToken(i, ")");
  if (i >= 0) i = JudgeToken(i, "=");
  if (i >= 0) i = JudgeToken(i, "(");
  if (i < 0) return -1;

  // Names and commas alternate up to ")"; the names are resolved once the list is closed.
  CGStringList triggerNames;
  const CGParseToken* pToken = PeekToken(i);
  // Each turn takes one name and then looks at what follows: a comma moves on to the next name,
  // ")" ends the loop, and other text is an error. The empty list "()" and a comma just before ")"
  // are both accepted. A null token also leaves the loop and is reported after it.
  while (pToken != nullptr && pToken->GetText() != ")") {
    // Tested before the name is added, so the list holds at most DI_BUTTON_MAX names and the index
    // k below stays within aTrigger.
    if (triggerNames.GetCount() == DI_BUTTON_MAX) {
      WriteErrorLog("CGDIConfig::OnInputSemantics : [%d]行目。トリガは32個までしか指定できません。\n", pToken->GetLine());
      return -1;
    }
    if (triggerNames.Add(Text(pToken->GetText())) < 0) {
      WriteErrorLog("CGDIConfig::OnInputSemantics : [%d]行目。トリガ名を追加できませんでした。メモリ不足の可能性があります。\n",
                    pToken->GetLine());
      return -1;
    }
    pToken = PeekToken(++i);
    if (pToken != nullptr && pToken->GetText() == ",") {
      pToken = PeekToken(++i);
    } else if (pToken != nullptr && pToken->GetText() != ")") {
      WriteErrorLog("CGDIConfig::OnInputSemantics : [%d]行目。不正な文字列[ %s ]が指定されています。\n", pToken->GetLine(),
                    Text(pToken->GetText()));
      return -1;
    }
  }
  if (pToken == nullptr) {
    WriteErrorLog("CGDIConfig::OnInputSemantics : [%d]行目。予期せぬEOFが検出されました。\n", nLine);
    return -1;
  }
  // Steps over the closing parenthesis, so that the caller resumes at the next statement.
  ++i;

  DISemantics semantics;
  // Button -1 marks an unused place. With the list (JUMP, FIRE), places 0 and 1 receive those
  // triggers and the rest keep {-1, 0}, which DICONTROL skips when it assigns keys.
  for (DITrigger& trigger : semantics.aTrigger) trigger = {-1, 0};
  for (int k = 0; k < triggerNames.GetCount(); ++k) {
    const char* pszTrigger = triggerNames.Get(k);
    // Checked before Get, so that an undefined trigger is an error here and not a made-up binding.
    if (!m_TriggerMap.IsExist(pszTrigger)) {
      WriteErrorLog("CGDIConfig::OnInputSemantics : 不正なトリガ名 [%s] が指定されています。\n", pszTrigger);
      return -1;
    }
    semantics.aTrigger[k] = m_TriggerMap.Get(pszTrigger);
  }
  if (!m_SemanticsMap.Set(strName, semantics)) {
    WriteErrorLog("CGDIConfig::OnInputSemantics : [%d]行目。入力セットを登録できませんでした。メモリ不足の可能性があります。\n", nLine);
    return -1;
  }
  return i;
}
