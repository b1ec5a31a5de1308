/*
 * Walks the token list of a scene file and adds one map element to the target for each obj
 * command. Exec finds the top-level frames, and OnFram runs the commands of a block and calls
 * itself for nested ones. Control passes along as a token index: each handler returns the index
 * where reading goes on, and a negative one ends the run. Initialize clears the tables, the target
 * and the scale, so the setters come after it, and the file is read before Exec.
 */
#include "graphics/CGL2PParser.h"

#include "foundation/CGLogFile.h"
#include "foundation/TextOf.h"

namespace {

// Pi / 180, so 90 degrees become about 1.5708.
constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

CGL2PParser::CGL2PParser() { ResetMembers(); }

CGL2PParser::~CGL2PParser() {
  if (Release() == 0) WriteErrorLog("CGAL2PParser::~CGL2PParser : オブジェクトの内容を破棄できませんでした。\n");
}

// The tables and the target are only forgotten here, not deleted, because the caller owns them.
void CGL2PParser::ResetMembers() {
  m_pPartsAttributeTable = nullptr;
  m_pTarget = nullptr;
  m_fScale = 1.0f;
  m_p3DObjectTable = nullptr;
}

// A parser can be used again after this call, but its setters have to be called again: the scale
// is back at 1 and the pointers are null.
int CGL2PParser::Initialize() {
  if (Release() == 0) {
    WriteErrorLog("CGL2PParser::Initialize : オブジェクトの内容を破棄できませんでした。\n");
    return 0;
  }
  if (CMIRKAN2::Release() == 0) {
    WriteErrorLog("CGL2PParser::Initialize : CMIRKAN2を破棄できませんでした。\n");
    return 0;
  }
  if (CMIRKAN2::Initialize() == 0) {
    WriteErrorLog("CGL2PParser::Initialize : CMIRKAN2 の初期化に失敗しました。\n");
    return 0;
  }
  ResetMembers();
  return SetTokenHeader(kSignedTokenHeader);
}

int CGL2PParser::Release() {
  ResetMembers();
  if (CMIRKAN2::Release() == 0) {
    WriteErrorLog("CGL2PParser::Release : CMIRKAN2 の解放に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGL2PParser::SetPartsAttributeTable(CGStringHash<CGPartsAttribute>* pTable) {
  m_pPartsAttributeTable = pTable;
  return 1;
}

int CGL2PParser::SetTarget(CGMapData* pTarget) {
  m_pTarget = pTarget;
  return 1;
}

int CGL2PParser::SetScale(float fScale) {
  m_fScale = fScale;
  return 1;
}

int CGL2PParser::Set3DObjectTable(CGStringHash<int>* pTable) {
  m_p3DObjectTable = pTable;
  return 1;
}

// Returns 1 for a file without tokens, leaving the target as it was. After a failure, the parts
// placed before the bad token stay in the target, so the caller has to discard the map.
int CGL2PParser::Exec() {
  int i = 0;
  while (i < GetTokenCount()) {
    int at;
    const CGParseToken* token = ReadDoGAToken(i, at);
    if (token == nullptr) {
      // A file may end in a comment.
      WriteErrorLog("CGL2PParser::Exec : トークンを取得できませんでした。\n");
      return 1;
    }
    // Only fram is accepted at the top level; the other commands count only inside a block.
    if (token->GetText() != "fram") {
      WriteErrorLog("CGL2PParser::Exec : 処理できませんでした。\n");
      WriteErrorLog("                    %d : %s\n", token->GetLine(), TextOf(token->GetText()));
      return 0;
    }
    // Whatever stands there opens the frame.
    if (ReadDoGAToken(at + 1, at) == nullptr) {
      WriteErrorLog("CGL2PParser::Exec : OnFram で開始ブレースがありませんでした。\n");
      return 0;
    }
    // The check above has moved at on to the opening token. With fram at 0 and its brace at 1, the
    // block is read from 2, and the result is the index after its closing brace, where the next
    // frame may begin.
    i = OnFram(at + 1, 1);
    if (i < 0) {
      WriteErrorLog("CGL2PParser::Exec : OnFram に失敗しました。\n");
      return 0;
    }
  }
  return 1;
}

int CGL2PParser::OnFram(int i) { return OnFram(i, 1); }

// The pose lives in this call's local element, so a nested block cannot change that of the block
// around it, which goes on where it left off. Running out of tokens before the closing brace is an
// error.
int CGL2PParser::OnFram(int i, int depth) {
  CGL2PElement element;
  for (;;) {
    int at;
    const CGParseToken* token = ReadDoGAToken(i, at);
    if (token == nullptr) {
      WriteErrorLog("CGL2PParser::OnFram : トークンを取得できませんでした。\n");
      return -1;
    }
    const CGString& text = token->GetText();
    if (text == "}") return at + 1;
    if (text == "{") {
      // The outermost block has depth 1, so 256 levels are accepted and the brace that would open
      // level 257 fails.
      if (depth >= kMaxBlockDepth) {
        WriteErrorLog("CGL2PParser::OnFram : ブロックの入れ子が%d段を超えています。%d : [%s]\n", kMaxBlockDepth,
                      token->GetLine(), TextOf(token->GetText()));
        return -1;
      }
      i = OnFram(at + 1, depth + 1);
      if (i < 0) {
        WriteErrorLog("CGL2PParser::OnFram : OnFramの再起呼び出しでエラーが発生しました。\n");
        return -1;
      }
      continue;
    }
    // Only the word itself is dropped; the token after it goes through this same loop and has to
    // be one that it accepts.
    if (text == "target") {
      i = at + 1;
      continue;
    }
    // Each branch names its message before the outcome is known; it is written only if the handler
    // returned a negative index.
    const char* failure = nullptr;
    if (text == "light") {
      i = OnFramLight(at, element);
      failure = "CGL2PParser::Exec : OnFramLight に失敗しました。\n";
    } else if (text == "mov") {
      i = OnFramMov(at, element);
      failure = "CGL2PParser::OnFram : mov コマンドの処理に失敗しました。\n";
    } else if (text == "eye") {
      i = OnFramEye(at, element);
      failure = "CGL2PParser::OnFram : eye コマンドに失敗しました。\n";
    } else if (text == "rotz") {
      i = OnFramRotZ(at, element);
      failure = "CGL2PParser::OnFram : rotz コマンドに失敗しました。\n";
    } else if (text == "roty") {
      i = OnFramRotY(at, element);
      failure = "CGL2PParser::OnFram : roty コマンドに失敗しました。\n";
    } else if (text == "rotx") {
      i = OnFramRotX(at, element);
      failure = "CGL2PParser::OnFram : rotx コマンドに失敗しました。\n";
    } else if (text == "scal") {
      i = OnFramScal(at, element);
      failure = "CGL2PParser::OnFram : scal コマンドに失敗しました。\n";
    } else if (text == "obj") {
      i = OnFramObj(at, element);
      failure = "CGL2PParser::OnFram : obj コマンドに失敗しました。\n";
    } else {
      WriteErrorLog("CGL2PParser::OnFram : 不正な文字列を発見しました。%d : [%s]\n", token->GetLine(), TextOf(token->GetText()));
      return -1;
    }
    if (i < 0) {
      WriteErrorLog("%s", failure);
      return -1;
    }
  }
}

// Returns the index of the number itself, not the one after it as the command handlers do, so
// callers go on from at + 1. The text is not checked for being a number.
int CGL2PParser::ReadNumber(int i, float& value) const {
  int at;
  const CGParseToken* token = ReadDoGAToken(i + 1, at);
  if (token == nullptr) return -1;
  value = static_cast<float>(Atof(TextOf(token->GetText())));
  return at;
}

int CGL2PParser::OnFramLight(int i, CGL2PElement&) {
  // pal ( rgb ( r g b ) x y z ): read and ignored.
  static const char* const kForm[] = {"pal", "(", "rgb", "(", nullptr, nullptr, nullptr, ")",
                                      nullptr, nullptr, nullptr, ")"};
  int at = i;
  // A null entry accepts any token, so the colour and the three values after it are counted but
  // not examined. The twelve tokens still have to be there for the next command to be found.
  for (const char* expected : kForm) {
    const CGParseToken* token = ReadDoGAToken(at + 1, at);
    if (token == nullptr || (expected != nullptr && token->GetText() != expected)) return -1;
  }
  return at + 1;
}

// With mov at 10, the bracket is 11, the values are 12 to 14 and the closing bracket is 15, so 16
// is returned.
int CGL2PParser::OnFramMov(int i, CGL2PElement& element) {
  int at;
  const CGParseToken* token = ReadDoGAToken(i + 1, at);
  if (token == nullptr) {
    WriteErrorLog("CGL2PParser::OnFramMov : トークンを取得できませんでした。\n");
    return -1;
  }
  if (token->GetText() != "(") {
    WriteErrorLog("CGL2PParser::OnFramMov : 「(」が見つかりません。\n");
    return -1;
  }
  static const char* const kMissing[] = {
      "CGL2PParser::OnFramMov : Ｘ値の取得に失敗しました。\n",
      "CGL2PParser::OnFramMov : Ｙ値の取得に失敗しました。\n",
      "CGL2PParser::OnFramMov : Ｚ値の取得に失敗しました。\n",
  };
  float values[3];
  for (int k = 0; k < 3; ++k) {
    if ((at = ReadNumber(at, values[k])) < 0) {
      WriteErrorLog("%s", kMissing[k]);
      return -1;
    }
  }
  if ((token = ReadDoGAToken(at + 1, at)) == nullptr) {
    WriteErrorLog("CGL2PParser::OnFramMov : トークンを取得できませんでした。\n");
    return -1;
  }
  if (token->GetText() != ")") {
    WriteErrorLog("CGL2PParser::OnFramMov : 閉じ括弧が見つかりません。\n");
    return -1;
  }
  // The file scale is applied here and not in scal: with 0.5, a move of (10 0 4) becomes (5 0 2),
  // while the size of the part stays as written.
  if (element.SetPosition(values[0] * m_fScale, values[1] * m_fScale, values[2] * m_fScale) == 0) {
    WriteErrorLog("CGL2PParser::OnFramMov : Mov コマンドに失敗しました。\n");
    return -1;
  }
  return at + 1;
}

// Reads deg ( value ) only to get past it; the value may be any token and the pose is left alone.
int CGL2PParser::OnFramEye(int i, CGL2PElement&) {
  int at;
  const CGParseToken* token = ReadDoGAToken(i + 1, at);
  if (token == nullptr) return -1;
  if (token->GetText() != "deg") {
    WriteErrorLog("CGL2PParser::OnFramEye : 想定外の文字列に遭遇しました。\n");
    return -1;
  }
  if ((token = ReadDoGAToken(at + 1, at)) == nullptr) return -1;
  if (token->GetText() != "(") {
    WriteErrorLog("CGL2PParser::OnFramEye : ( がありません。\n");
    return -1;
  }
  if (ReadDoGAToken(at + 1, at) == nullptr || (token = ReadDoGAToken(at + 1, at)) == nullptr) return -1;
  if (token->GetText() != ")") {
    WriteErrorLog("CGL2PParser::OnFramEye : ) がありません。\n");
    return -1;
  }
  return at + 1;
}

// The angle may already be stored when the closing bracket turns out to be missing, so callers use
// it only if the returned index is not negative.
int CGL2PParser::ReadRotation(int i, float& radians, const char* reader) const {
  int at;
  const CGParseToken* token = ReadDoGAToken(i + 1, at);
  if (token == nullptr) return -1;
  if (token->GetText() != "(") {
    WriteErrorLog("CGL2PParser::%s : ( がありません。\n", reader);
    return -1;
  }
  float degrees;
  if ((at = ReadNumber(at, degrees)) < 0) return -1;
  radians = degrees * kRadiansPerDegree;
  if ((token = ReadDoGAToken(at + 1, at)) == nullptr) return -1;
  if (token->GetText() != ")") {
    WriteErrorLog("CGL2PParser::%s : ) がありません。\n", reader);
    return -1;
  }
  return at + 1;
}

// A second rotx in the block replaces the first angle instead of adding to it, unlike mov and
// scal; roty and rotz do the same.
int CGL2PParser::OnFramRotX(int i, CGL2PElement& element) {
  float radians = 0.0f;
  i = ReadRotation(i, radians, "OnFramRotX");
  if (i >= 0) element.SetRotX(radians);
  return i;
}

int CGL2PParser::OnFramRotY(int i, CGL2PElement& element) {
  float radians = 0.0f;
  i = ReadRotation(i, radians, "OnFramRotY");
  if (i >= 0) element.SetRotY(radians);
  return i;
}

int CGL2PParser::OnFramRotZ(int i, CGL2PElement& element) {
  float radians = 0.0f;
  i = ReadRotation(i, radians, "OnFramRotZ");
  if (i >= 0) element.SetRotZ(radians);
  return i;
}

int CGL2PParser::OnFramScal(int i, CGL2PElement& element) {
  int at;
  const CGParseToken* token = ReadDoGAToken(i + 1, at);
  if (token == nullptr) return -1;
  if (token->GetText() != "(") {
    WriteErrorLog("CGL2PParser::OnFramScal : ( がありません。\n");
    return -1;
  }
  float values[3];
  for (float& value : values)
    if ((at = ReadNumber(at, value)) < 0) return -1;
  // Set before the closing bracket is checked. If that is missing the whole file fails, so no
  // later obj picks up this pose.
  element.SetScale(values[0], values[1], values[2]);
  if ((token = ReadDoGAToken(at + 1, at)) == nullptr) return -1;
  if (token->GetText() != ")") {
    WriteErrorLog("CGL2PParser::OnFramScal : ) がありません。\n");
    return -1;
  }
  return at + 1;
}

// Places the part with the pose as it stands now. Later commands in the block do not move it, and
// a further obj starts from the same accumulated pose.
int CGL2PParser::OnFramObj(int i, CGL2PElement& element) {
  int at;
  const CGParseToken* token = ReadDoGAToken(i + 1, at);
  if (token == nullptr) return -1;
  const CGString& name = token->GetText();
  // The name has to be in the element first, because GetMapElement looks up the 3D object by it.
  element.SetName(name);
  CGMapElement mapElement = element.GetMapElement(m_p3DObjectTable);
  // A table without buckets is not searched. Parts that have no entry keep the default attributes
  // of a new map element.
  if (m_pPartsAttributeTable != nullptr && m_pPartsAttributeTable->GetBucketCount() > 0 &&
      m_pPartsAttributeTable->IsExist(name))
    mapElement.SetPartsAttribute(m_pPartsAttributeTable->Get(name));
  if (m_pTarget == nullptr || m_pTarget->AddMapElement(mapElement) == 0) {
    WriteErrorLog("CGL2PParser::OnFramObj : MapElement を MapData に追加できませんでした。\n");
    return -1;
  }
  return at + 1;
}
