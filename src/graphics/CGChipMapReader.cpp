/*
 * Walks the tokens of a ChipMapSetting block and fills the chip map that was set beforehand. Exec
 * finds the block, ExecChipMapSetting hands each command to its handler, and ExecMapData does the
 * same for the entries between the MapData braces. A handler takes the index of its keyword token
 * and returns the index just past what it read, or -1, which runs up through the callers and ends
 * the reading. Besides the map itself the handlers share the pending loop start, which links a
 * LOOPSTART to the LOOP after it.
 */
#include "graphics/CGChipMapReader.h"

#include "foundation/CGLogFile.h"
#include "foundation/TextOf.h"
#include "graphics/CDGControl.h"

CGChipMapReader::CGChipMapReader()
    : m_pChipMap(nullptr), m_nLoopStart(-1), m_pGraphics(nullptr) {}

CGChipMapReader::~CGChipMapReader() = default;

// Also forgets a loop start left over from an earlier map, so that a LOOP read for the new one
// cannot pair with it.
int CGChipMapReader::SetChipMap(CGChipMap* pMap) {
  m_pChipMap = pMap;
  m_nLoopStart = -1;
  return 1;
}

int CGChipMapReader::SetGraphics(CDGControl* pGraphics) {
  m_pGraphics = pGraphics;
  return 1;
}

int CGChipMapReader::Get3DObjectIndex(const char* pszName) const {
  CDGControl* pGraphics = m_pGraphics != nullptr ? m_pGraphics : CDGControl::GetInstance();
  return pGraphics != nullptr ? pGraphics->Get3DObjectIndex(pszName) : -1;
}

int CGChipMapReader::Exec() {
  if (m_pChipMap == nullptr) {
    WriteErrorLog("CGChipMapReader::Exec : 処理対象のオブジェクトが設定されていません。\n");
    return 0;
  }
  DPtrArray<CGString> blocks;
  if (blocks.Add(CGString("ChipMapSetting")) < 0) return 0;
  if (TakeInBlockTop(blocks, 0) == 0) return 0;
  // A file without the block counts as read and leaves the map as it was.
  if (IsBlockExist("ChipMapSetting") == 0) return 1;
  if (ExecChipMapSetting(m_hashBlockIndex.Get("ChipMapSetting")) < 0) {
    WriteErrorLog("CGChipMapReader::Exec : ChipMapSetting ブロックの処理中にエラーが発生しました。\n");
    return 0;
  }
  return 1;
}

int CGChipMapReader::ExecChipMapSetting(int i) {
  if (IsToken(i, "{") < 0) {
    WriteErrorLog("CGChipMapReader::ExecChipMapSetting : 開始ブレースがありません。\n");
    return -1;
  }
  for (++i;;) {
    if (i >= GetTokenCount()) {
      WriteErrorLog("CGChipMapReader::ExecChipMapSetting : 不正なEOFが検出されました。\n");
      return -1;
    }
    CGString text;
    GetToken(i, text);
    if (text == "}") return i + 1;
    if (text == "DispSize") {
      i = OnDispSize(i);
    } else if (text == "ChipSize") {
      i = OnChipSize(i);
    } else if (text == "MapData") {
      i = OnMapData(i);
    } else {
      WriteErrorLog("CGChipMapReader::ExecChipMapSetting : %d行目 不正なコマンド [%s] が指定されています。\n",
                    GetTokenLine(i), TextOf(text));
      return -1;
    }
    if (i < 0) return -1;
  }
}

int CGChipMapReader::OnDispSize(int i) {
  int ringSize = 0;
  int chipsPerLine = 0;
  if ((i = JudgeToken(i + 1, "=")) < 0 || (i = JudgeToken(i, "(")) < 0 || (i = GetInt(i, ringSize)) < 0 ||
      (i = JudgeToken(i, ",")) < 0 || (i = GetInt(i, chipsPerLine)) < 0 || (i = JudgeToken(i, ")")) < 0)
    return -1;
  // The file gives the shown lines first, the call takes the chips first: "DispSize = (12, 8)"
  // makes lines of 8 chips and a ring of 12 lines.
  if (m_pChipMap->SetDispSize(chipsPerLine, ringSize) == 0) {
    WriteErrorLog("CGChipMapReader::OnDispSize : ChipMap の初期化に失敗しました。\n");
    return -1;
  }
  return i;
}

int CGChipMapReader::OnChipSize(int i) {
  // A chip count of 0 tells that no DispSize has taken effect yet. SetDispSize resets the map, so
  // the chip size has to come after it.
  if (m_pChipMap->GetLineChipCount() == 0) {
    WriteErrorLog(
        "CGChipMapReader::OnChipSize : DispSize 指定前に呼びだされました。ChipSize は DispSize "
        "の後に記述してください。\n");
    return -1;
  }
  float width = 0.0f;
  float height = 0.0f;
  if ((i = JudgeToken(i + 1, "=")) < 0 || (i = JudgeToken(i, "(")) < 0 || (i = GetFloat(i, width)) < 0 ||
      (i = JudgeToken(i, ",")) < 0 || (i = GetFloat(i, height)) < 0 || (i = JudgeToken(i, ")")) < 0)
    return -1;
  if (m_pChipMap->SetChipSize(width, height) == 0) {
    WriteErrorLog("CGChipMapReader::OnChipSize : ChipMap の初期化に失敗しました。\n");
    return -1;
  }
  return i;
}

int CGChipMapReader::OnMapData(int i) {
  if ((i = JudgeToken(i + 1, "=")) < 0 || (i = JudgeToken(i, "{")) < 0) return -1;
  i = ExecMapData(i);
  if (i < 0) WriteErrorLog("CGChipMapReader::OnMapData : マップデータの取り込みに失敗しました。\n");
  return i;
}

int CGChipMapReader::ExecMapData(int i) {
  for (;;) {
    if (i >= GetTokenCount()) {
      WriteErrorLog("CGChipMapReader::ExecMapData : 不正なEOFが検出されました。\n");
      return -1;
    }
    CGString text;
    GetToken(i, text);
    // This brace closes MapData; the one that closes the block is left for ExecChipMapSetting.
    if (text == "}") return i + 1;
    if (text == "LOOPSTART") {
      if ((i = OnMapData_Data_LOOPSTART(i)) < 0) {
        WriteErrorLog("CGChipMapReader::ExecMapData : ループ開始設定に失敗しました。\n");
        return -1;
      }
    } else if (text == "LOOP") {
      if ((i = OnMapData_Data_LOOP(i)) < 0) {
        WriteErrorLog("CGChipMapReader::ExecMapData : ループ終了設定に失敗しました。\n");
        return -1;
      }
    } else if (text == "(") {
      if ((i = OnMapData_Data(i)) < 0) {
        WriteErrorLog("CGChipMapReader::ExecMapData : データの値取り込みに失敗しました。\n");
        return -1;
      }
    } else {
      WriteErrorLog("CGChipMapReader::ExecMapData : 不正なトークン [%s] が検出されました。\n", TextOf(text));
      return -1;
    }
  }
}

int CGChipMapReader::OnMapData_Data_LOOPSTART(int i) {
  m_nLoopStart = m_pChipMap->GetLineCount();
  return i + 1;
}

int CGChipMapReader::OnMapData_Data_LOOP(int i) {
  if (m_nLoopStart < 0) {
    WriteErrorLog("CGChipMapReader::OnMapData_Data_LOOP : LOOP が LOOPSTART に対応しません。\n");
    return -1;
  }
  const int start = m_nLoopStart;
  // Cleared before SetLoop, so that each LOOP needs a LOOPSTART of its own.
  m_nLoopStart = -1;
  if (m_pChipMap->SetLoop(m_pChipMap->GetLineCount() - 1, start) == 0) return -1;
  return i + 1;
}

int CGChipMapReader::OnMapData_Data(int i) {
  // The names are gathered first because the stop flag stands behind them and AddLine needs it:
  // "(a, b), TRUE" adds one stop line and then sets its chips 0 and 1.
  DPtrArray<CGString> names;
  CGString name;
  for (++i;;) {
    if ((i = GetToken(i, name)) < 0) return -1;
    if (names.Add(name) < 0) return -1;
    const CGParseToken* comma = PeekToken(i);
    if (comma == nullptr || comma->GetText() != ",") break;
    ++i;
  }
  int stop = 0;
  if ((i = JudgeToken(i, ")")) < 0 || (i = JudgeToken(i, ",")) < 0 || (i = GetBool(i, stop)) < 0) return -1;
  const int line = m_pChipMap->AddLine(stop);
  if (line < 0) {
    WriteErrorLog("CGChipMapReader::OnMapData_Data : ラインの追加に失敗しました。\n");
    return -1;
  }
  for (int chip = 0; chip < names.GetCount(); ++chip) {
    // A name without a 3D object is stored as -1 and is no error; only a refused SetData ends the
    // reading.
    if (m_pChipMap->SetData(line, chip, Get3DObjectIndex(names.GetAt(chip)->GetString())) == 0) {
      WriteErrorLog("CGChipMapReader::OnMapData_Data : 値の設定に失敗しました。\n");
      return -1;
    }
  }
  return i;
}
