/*
 * Parses the tokens of a SUF text by recursive descent and pushes the polygons it finds, cut into
 * triangles, into a CGParaObj. Exec handles the frame of each object, OnObjSuf its commands, and
 * ReadPolygon the vertex lists of the three primitive types. A handler receives the index of a
 * token and returns the index after the last one it used, or -1 on failure, which its callers pass
 * up. SetTarget must come after Initialize, which clears the target, and before Exec. The current
 * attribute name is shared state between the commands.
 */
#include "graphics/CGSUFParser.h"

#include <new>

#include "foundation/CGLogFile.h"
#include "foundation/TextOf.h"

namespace {

// A decimal number and nothing else, such as "-1.5" or ".5".
bool IsNumber(const char* text) {
  const char* p = text;
  if (*p == '-' || *p == '+') ++p;
  bool digits = false;
  for (; *p >= '0' && *p <= '9'; ++p) digits = true;
  if (*p == '.')
    for (++p; *p >= '0' && *p <= '9'; ++p) digits = true;
  // At least one digit is required, so "-" and "." fail while "5." passes. Exponents such as "1e3"
  // fail at the "e", because the text must end there.
  return digits && *p == '\0';
}

}  // namespace

CGSUFParser::CGSUFParser() : m_pTarget(nullptr) {}

CGSUFParser::~CGSUFParser() {
  if (Release() == 0) WriteErrorLog("CGASUFParser::~CGSUFParser : オブジェクトの内容を破棄できませんでした。\n");
}

void CGSUFParser::ResetMembers() {
  m_pTarget = nullptr;
  m_strAttribute.SetString("");
}

int CGSUFParser::Initialize() {
  if (Release() == 0) {
    WriteErrorLog("CGSUFParser::Initialize : オブジェクトの内容を破棄できませんでした。\n");
    return 0;
  }
  if (CMIRKAN2::Release() == 0) {
    WriteErrorLog("CGSUFParser::Initialize : CMIRKAN2を破棄できませんでした。\n");
    return 0;
  }
  if (CMIRKAN2::Initialize() == 0) {
    WriteErrorLog("CGSUFParser::Initialize : CMIRKAN2 の初期化に失敗しました。\n");
    return 0;
  }
  ResetMembers();
  if (SetTokenHeader(kSignedTokenHeader) == 0) {
    WriteErrorLog("CGSUFParser::Initialize : トークンヘッダを設定できませんでした。\n");
    return 0;
  }
  return 1;
}

// Only lets go of the target pointer; the CGParaObj and the triangles already pushed stay with the
// caller.
int CGSUFParser::Release() {
  ResetMembers();
  if (CMIRKAN2::Release() == 0) {
    WriteErrorLog("CGSUFParser::Release : CMIRKAN2 の解放に失敗しました。\n");
    return 0;
  }
  return 1;
}

int CGSUFParser::SetTarget(CGParaObj* pTarget) {
  m_pTarget = pTarget;
  return 1;
}

// An empty token is reported like a missing one, so callers have a single null case. They go on
// from at, the position handed back, and not from the i they passed in.
const CGParseToken* CGSUFParser::ReadToken(int i, int& at) const {
  const CGParseToken* token = ReadDoGAToken(i, at);
  if (token == nullptr || token->GetText().GetLength() == 0) return nullptr;
  return token;
}

int CGSUFParser::Exec() {
  int i = 0;
  while (i < GetTokenCount()) {
    int at;
    const CGParseToken* token = ReadToken(i, at);
    // Null ends the parse with 1 here, between objects; once an object has begun, it is a failure.
    if (token == nullptr) {
      WriteErrorLog("CGSUFParser::Exec : トークンを取得できませんでした。\n");
      return 1;
    }
    if (token->GetText() != "obj") {
      WriteErrorLog("CGSUFParser::Exec : 処理できませんでした。\n");
      WriteErrorLog("                    %d : %s\n", token->GetLine(), TextOf(token->GetText()));
      return 0;
    }
    if ((token = ReadToken(at + 1, at)) == nullptr) return 0;
    if (token->GetText() != "suf") {
      WriteErrorLog("CGSUFParser::Exec : obj のあとに、対応していない指定[%s]が記述されています。\n", TextOf(token->GetText()));
      return 0;
    }
    // The object's name: every object of the file fills the one target.
    if (ReadToken(at + 1, at) == nullptr) return 0;
    if ((token = ReadToken(at + 1, at)) == nullptr) return 0;
    if (token->GetText() != "{") {
      WriteErrorLog("CGSUFParser::Exec : obj コマンドで開始ブレースがありませんでした。\n");
      return 0;
    }
    // Passes the token after the brace and gets back the one after the closing brace, where the
    // next "obj" is expected.
    i = OnObjSuf(at + 1);
    if (i < 0) {
      WriteErrorLog("CGSUFParser::Exec : OnObjSuf に失敗しました。\n");
      return 0;
    }
  }
  return 1;
}

int CGSUFParser::OnObjSuf(int i) {
  for (;;) {
    int at;
    const CGParseToken* token = ReadToken(i, at);
    if (token == nullptr) {
      WriteErrorLog("CGSUFParser::OnObjSuf : トークンを取得できませんでした。\n");
      return -1;
    }
    // The closing brace is the only successful way out; running out of tokens before it is an
    // error.
    if (token->GetText() == "}") return at + 1;
    if (token->GetText() == "atr") {
      i = OnObjSufAtr(at);
      if (i < 0) {
        WriteErrorLog("CGSUFParser::OnObjSuf : OnObjSufAtr に失敗しました。\n");
        return -1;
      }
    } else if (token->GetText() == "prim") {
      i = OnObjSufPrim(at);
      if (i < 0) {
        WriteErrorLog("CGSUFParser::OnObjSuf : prim コマンドの処理中にエラーが発生しました。\n");
        return -1;
      }
    } else {
      WriteErrorLog("CGSUFParser::OnObjSuf : 不正なコマンド [%s] が指定されています。\n", TextOf(token->GetText()));
      return -1;
    }
  }
}

int CGSUFParser::OnObjSufAtr(int i) {
  int at;
  const CGParseToken* token = ReadToken(i + 1, at);
  if (token == nullptr) {
    WriteErrorLog("CGSUFParser::OnObjSufAtr : アトリビュート名を取得できませんでした。\n");
    return -1;
  }
  // The name holds for every following prim until the next atr, even into a later object, as only
  // ResetMembers clears it. One "atr RedLg" thus marks all polygons after it.
  m_strAttribute = token->GetText();
  return at + 1;
}

int CGSUFParser::OnObjSufPrim(int i) {
  int at;
  const CGParseToken* token = ReadToken(i + 1, at);
  if (token == nullptr) {
    WriteErrorLog("CGSUFParser::OnObjSufPrim : トークンを取得できませんでした。\n");
    return -1;
  }
  int next;
  // Each branch sets next, and a negative value is returned as it is after being logged.
  if (token->GetText() == "poly") {
    if ((next = OnObjSufPrimPoly(at)) < 0) WriteErrorLog("CGSUFParser::OnObjSufPrim : poly を処理できませんでした。\n");
  } else if (token->GetText() == "uvpoly") {
    if ((next = OnObjSufPrimUVPoly(at)) < 0)
      WriteErrorLog("CGSUFParser::OnObjSufPrim : uvpoly を処理できませんでした。\n");
  } else if (token->GetText() == "uvshade") {
    if ((next = OnObjSufPrimUVShade(at)) < 0)
      WriteErrorLog("CGSUFParser::OnObjSufPrim : uvshade を処理できませんでした。\n");
  } else {
    const char* file = GetFileName().GetString();
    WriteErrorLog("CGSUFParser::OnObjSufPrim : [%s] %d行目 対応していない prim タイプ [%s] が指定されています。\n",
                  file != nullptr ? file : "", token->GetLine(), TextOf(token->GetText()));
    next = -1;
  }
  return next;
}

// The three primitive types differ only in how many numbers make up a vertex. The count must not
// exceed 8, the size of the values array in ReadPolygon.
int CGSUFParser::OnObjSufPrimPoly(int i) { return ReadPolygon(i, 3, "OnObjSufPrimPoly"); }

int CGSUFParser::OnObjSufPrimUVPoly(int i) { return ReadPolygon(i, 5, "OnObjSufPrimUVPoly"); }

int CGSUFParser::OnObjSufPrimUVShade(int i) { return ReadPolygon(i, 8, "OnObjSufPrimUVShade"); }

// Expects i at the type word and an opening parenthesis after it. With 3 numbers per vertex, "( 0
// 0 0 1 0 0 0 1 0 )" gives three vertices and so one triangle. The vertices are gathered first, so
// a malformed list adds nothing to the target.
int CGSUFParser::ReadPolygon(int i, int numbersPerVertex, const char* reader) {
  int at;
  const CGParseToken* token = ReadToken(i + 1, at);
  if (token == nullptr) return -1;
  if (token->GetText() != "(") {
    WriteErrorLog("CGSUFParser::%s : %d行目 「(」がありません。\n", reader, token->GetLine());
    return -1;
  }
  DArray<D3DXVECTOR3> vertices(10);
  for (;;) {
    if ((token = ReadToken(at + 1, at)) == nullptr) return -1;
    if (token->GetText() == ")") break;
    // A vertex must be whole: taking ")" or a word as a number would read on into the next
    // command and make triangles of garbage.
    float values[8] = {};
    for (int k = 0; k < numbersPerVertex; ++k) {
      // The vertex's first number was already read by the test for ")", so only the later ones
      // fetch a new token.
      if (k > 0 && (token = ReadToken(at + 1, at)) == nullptr) return -1;
      if (!IsNumber(TextOf(token->GetText()))) {
        WriteErrorLog("CGSUFParser::%s : %d行目 頂点の数値が必要な所に [%s] が記述されています。\n", reader,
                      token->GetLine(), TextOf(token->GetText()));
        return -1;
      }
      values[k] = static_cast<float>(Atof(TextOf(token->GetText())));
    }
    // Only the first three numbers become the position; any others of the vertex are checked and
    // then dropped.
    if (vertices.Add(D3DXVECTOR3(values[0], values[1], values[2])) < 0) return -1;
  }
  if (AddParaPolyToParaObj(m_strAttribute, vertices) == 0) {
    WriteErrorLog("CGSUFParser::OnObjSufPrimPoly : ParaPoly設定に失敗しました。\n");
    return -1;
  }
  return at + 1;
}

// A polygon of n vertices gives n - 2 triangles: four become (V0, V2, V1) and (V0, V3, V2). Fewer
// than three give none and still succeed. The reversal turns (0,0,0), (1,0,0), (0,1,0),
// counterclockwise from +z, into the clockwise order for which MakeNormal points up and IsInsideXY
// works. A fan from one corner fits convex polygons.
int CGSUFParser::AddParaPolyToParaObj(const CGString& attribute, const DArray<D3DXVECTOR3>& vertices) {
  const int attributeFlag = attribute == "RedLg" ? 1 : 0;
  // A fan around the first vertex with the winding reversed: triangle k is (V0, Vk+2, Vk+1).
  for (int k = 0; k + 2 < vertices.GetCount(); ++k) {
    CGParaPoly* poly = new (std::nothrow) CGParaPoly();
    if (poly == nullptr) {
      WriteErrorLog("CGSUFParser::AddParaPolyToParaObj : ParaPoly オブジェクトを新規に作成できませんでした。\n");
      return 0;
    }
    const D3DXVECTOR3& v0 = vertices.GetAt(0);
    const D3DXVECTOR3& v1 = vertices.GetAt(k + 2);
    const D3DXVECTOR3& v2 = vertices.GetAt(k + 1);
    // Only vertices and flag are set here; normal and box stay zero until MakeNormal and
    // MakeBoundingBox run.
    poly->SetVertex(0, v0.x, v0.y, v0.z);
    poly->SetVertex(1, v1.x, v1.y, v1.z);
    poly->SetVertex(2, v2.x, v2.y, v2.z);
    poly->SetAttributeFlag(attributeFlag);
    // The target owns the triangle only after a successful push, so a refused one, or one without
    // a target, is deleted here. Triangles pushed earlier from the same polygon remain in the
    // target.
    if (m_pTarget == nullptr || m_pTarget->PushParaPoly(poly) < 0) {
      WriteErrorLog("CGSUFParser::AddParaPolyToParaObj : ParaObj に ParaPoly を追加できませんでした。\n");
      delete poly;
      return 0;
    }
  }
  return 1;
}
