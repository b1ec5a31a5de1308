/*
 * Runs SUF text through CGSUFParser and checks three things: the result of the run, the triangles
 * left in a CGParaObj, and the exact text of the error log. The tests go through Read, which
 * initialises the parser, points it at m_obj and loads the file before Exec; inline text is first
 * written to part.suf in the test's folder. Triangles turns the object into plain values that can
 * be compared and printed. Parser and object are members, so a loop over several inputs reuses
 * them and takes the log after every input to compare that input's lines alone.
 */
#include "graphics/CGSUFParser.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GraphicsTestSupport.h"

namespace {

using Vertex = std::array<float, 3>;
struct Triangle {
  Vertex v[3];
  int attribute;
  // Compares floats exactly and in order. The expected coordinates are small whole numbers, which
  // a float holds without rounding, and a triangle that starts at another corner or winds the
  // other way counts as different.
  bool operator==(const Triangle& o) const {
    return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && attribute == o.attribute;
  }
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Triangle. Without it a failed comparison would print raw bytes.
void PrintTo(const Triangle& t, std::ostream* out) {
  for (const Vertex& v : t.v) *out << "(" << v[0] << " " << v[1] << " " << v[2] << ")";
  *out << " atr " << t.attribute;
}

std::vector<Triangle> Triangles(const CGParaObj& obj) {
  std::vector<Triangle> triangles;
  for (int i = 0; i < obj.GetParaPolyCount(); ++i) {
    const CGParaPoly* poly = obj.GetParaPoly(i);
    Triangle t{};
    for (int k = 0; k < 3; ++k) t.v[k] = {poly->GetVertex(k)[0], poly->GetVertex(k)[1], poly->GetVertex(k)[2]};
    t.attribute = poly->GetAttributeFlag();
    triangles.push_back(t);
  }
  return triangles;
}

class CGSUFParserTest : public CSceneryTest {
 protected:
  // Returns -1 when the file cannot be loaded, which keeps that apart from the 0 of a failed Exec.
  // The check on Initialize is an EXPECT because ASSERT needs a function returning void.
  int Read(const std::string& path) {
    EXPECT_EQ(m_parser.Initialize(), 1);
    m_parser.SetTarget(&m_obj);
    if (m_parser.ReadFile(path.c_str()) == 0) return -1;
    return m_parser.Exec();
  }
  // The path is kept in m_path because one error message quotes it.
  int ReadText(const std::string& text) { return Read(m_path = m_folder.Write("part.suf", text)); }

  CGSUFParser m_parser;
  CGParaObj m_obj;
  std::string m_path;
};

TEST_F(CGSUFParserTest, ReadsPolygonsAsReversedFans) {
  ASSERT_EQ(Read(FixturePath("suf/Steps.suf")), 1);
  // The first two triangles share (0, 0, 0) and (10, 10, 0): a fan around its first corner, with
  // the other two corners of a triangle swapped.
  EXPECT_EQ(Triangles(m_obj), (std::vector<Triangle>{
                                  {{{0, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1},
                                  {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1},
                                  {{{0, 0, 5}, {-10, -10, 5}, {0, -10, 5}}, 1},
                                  {{{1, 2, 3}, {7, 8, 9}, {4, 5, 6}}, 0},
                              }));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGSUFParserTest, PolygonsOfFewerThanThreeVerticesAddNothing) {
  // Six numbers make two vertices and the empty parentheses none; both still parse, so the result
  // is 1.
  ASSERT_EQ(ReadText("obj suf A { prim poly ( 1 2 3 4 5 6 ) prim poly ( ) }"), 1);
  EXPECT_EQ(m_obj.GetParaPolyCount(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(CGSUFParserTest, TrailingCommentsAndEmptyStringsEndTheFile) {
  for (const char* tail : {"/* closed */", "/* left open", "''"}) {
    SCOPED_TRACE(tail);
    // Starts with a fresh object, so that a count of 1 is this tail's own triangle.
    m_obj.Initialize();
    ASSERT_EQ(ReadText(std::string("obj suf A { prim poly ( 0 0 0 0 1 0 1 0 0 ) }\n") + tail), 1);
    EXPECT_EQ(m_obj.GetParaPolyCount(), 1);
    // After the closing brace the parser looks for another object. A tail without a token gives
    // this line, yet the run still succeeds.
    EXPECT_EQ(TakeErrorLog(), "[error] CGSUFParser::Exec : トークンを取得できませんでした。\n");
  }
}

TEST_F(CGSUFParserTest, MalformedFilesFailWithTheirLines) {
  // Errors are logged from the innermost method outwards, so a failure inside the object ends with
  // this line, and one inside a prim with both lines of the next string.
  const std::string exec = "[error] CGSUFParser::Exec : OnObjSuf に失敗しました。\n";
  const std::string prim = "[error] CGSUFParser::OnObjSuf : prim コマンドの処理中にエラーが発生しました。\n" + exec;
  struct Case {
    const char* name;
    const char* text;
    std::string log;
  } cases[] = {
      {"not an object", "fram {",
       "[error] CGSUFParser::Exec : 処理できませんでした。\n[error]                     1 : fram\n"},
      {"not a suf object", "obj box A { }",
       "[error] CGSUFParser::Exec : obj のあとに、対応していない指定[box]が記述されています。\n"},
      {"no brace", "obj suf A ( }", "[error] CGSUFParser::Exec : obj コマンドで開始ブレースがありませんでした。\n"},
      {"unknown command", "obj suf A {\n fill }",
       "[error] CGSUFParser::OnObjSuf : 不正なコマンド [fill] が指定されています。\n" + exec},
      {"unclosed object", "obj suf A { atr }",
       "[error] CGSUFParser::OnObjSuf : トークンを取得できませんでした。\n" + exec},
      {"no attribute name", "obj suf A { atr",
       "[error] CGSUFParser::OnObjSufAtr : アトリビュート名を取得できませんでした。\n"
       "[error] CGSUFParser::OnObjSuf : OnObjSufAtr に失敗しました。\n" +
           exec},
      {"no parenthesis", "obj suf A {\n\n prim poly 0 0 0 ) }",
       "[error] CGSUFParser::OnObjSufPrimPoly : 3行目 「(」がありません。\n"
       "[error] CGSUFParser::OnObjSufPrim : poly を処理できませんでした。\n" +
           prim},
      {"short poly vertex", "obj suf A { prim poly ( 0 0 0 1 1 ) }",
       "[error] CGSUFParser::OnObjSufPrimPoly : 1行目 頂点の数値が必要な所に [)] が記述されています。\n"
       "[error] CGSUFParser::OnObjSufPrim : poly を処理できませんでした。\n" +
           prim},
      {"word in a uvpoly vertex", "obj suf A { prim uvpoly (\n 0 0 0 u 0 ) }",
       "[error] CGSUFParser::OnObjSufPrimUVPoly : 2行目 頂点の数値が必要な所に [u] が記述されています。\n"
       "[error] CGSUFParser::OnObjSufPrim : uvpoly を処理できませんでした。\n" +
           prim},
      {"short uvshade vertex", "obj suf A { prim uvshade ( 0 0 0 0 0 0 0 ) }",
       "[error] CGSUFParser::OnObjSufPrimUVShade : 1行目 頂点の数値が必要な所に [)] が記述されています。\n"
       "[error] CGSUFParser::OnObjSufPrim : uvshade を処理できませんでした。\n" +
           prim},
      {"comment left open in a polygon", "obj suf A { prim poly ( 0 0 0 /* open",
       "[error] CGSUFParser::OnObjSufPrim : poly を処理できませんでした。\n" + prim},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadText(c.text), 0);
    // Taking the log also empties it; otherwise the next case would see these lines too.
    EXPECT_EQ(TakeErrorLog(), c.log);
  }
}

TEST_F(CGSUFParserTest, UnknownPrimitiveTypesNameTheFile) {
  EXPECT_EQ(ReadText("obj suf A {\n prim tri ( 0 0 0 ) }"), 0);
  // This case stands outside the table because its message holds the path, known only once
  // ReadText has written the file.
  EXPECT_EQ(ErrorLog(), "[error] CGSUFParser::OnObjSufPrim : [" + m_path +
                            "] 2行目 対応していない prim タイプ [tri] が指定されています。\n"
                            "[error] CGSUFParser::OnObjSuf : prim コマンドの処理中にエラーが発生しました。\n"
                            "[error] CGSUFParser::Exec : OnObjSuf に失敗しました。\n");
}

// Comments may stand between any two tokens, the first and the last included.
TEST_F(CGSUFParserTest, CommentsBetweenAnyTwoTokens) {
  const char* tokens[] = {"obj", "suf", "A", "{", "atr", "RedLg", "prim", "poly", "(", "0", "0", "0",
                          "0",   "1",   "0", "1", "0",   "0",     ")",    "}"};
  std::string text = "/* head */";
  // Two comments follow every token, so the gaps also test adjacent comments. The pair after the
  // last brace leads to the missing-token line expected below.
  for (const char* token : tokens) text += std::string(" ") + token + " /* c */ /* d */";
  ASSERT_EQ(ReadText(text), 1);
  // The input order (0, 0, 0), (0, 1, 0), (1, 0, 0) comes back as first, third, second.
  EXPECT_EQ(Triangles(m_obj), (std::vector<Triangle>{{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1}}));
  EXPECT_EQ(ErrorLog(), "[error] CGSUFParser::Exec : トークンを取得できませんでした。\n");
}

}  // namespace
