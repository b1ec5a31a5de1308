/*
 * Feeds short scene texts and one fixture file to CGL2PParser and checks the map elements,
 * matrices and error lines that come out. The fixture holds the map and the name tables; its Read
 * empties the map, connects a new parser to them and runs it, and the tests then look at the map.
 * Object names lead to indexes and attributes through the tables, while the pose commands build
 * the matrix. A failed scene is judged by its chain of log lines and by the elements already
 * placed.
 */
#include "graphics/CGL2PParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsTestSupport.h"

namespace {

// Kept in float from the start, because the stored angles are compared with it exactly and not
// within a tolerance.
const float kRadians90 = 90.0f * 0.017453292f;

// Treats the point as a row vector with w = 1, so the translation of the matrix takes effect as
// well as its rotation and scaling.
D3DXVECTOR3 Apply(const D3DXMATRIX& m, float x, float y, float z) {
  D3DXVECTOR3 in(x, y, z), out;
  D3DXVec3TransformCoord(&out, &in, &m);
  return out;
}

// The tolerance is needed because the cosine of a float right angle is not exactly 0, so rotated
// points miss their whole numbers slightly.
void ExpectNear(const D3DXVECTOR3& actual, float x, float y, float z) {
  EXPECT_NEAR(actual.x, x, 1e-5f);
  EXPECT_NEAR(actual.y, y, 1e-5f);
  EXPECT_NEAR(actual.z, z, 1e-5f);
}

class CGL2PParserTest : public CSceneryTest {
 protected:
  void SetUp() override {
    CSceneryTest::SetUp();
    // The indexes 4 and 7 differ from 0, which is what a name missing from the table gets, so a
    // found name can be told from an unknown one. Crane is left out for that purpose.
    m_objects.Create(10);
    m_objects.Set("Pier", 4);
    m_objects.Set("Lamp", 7);
    m_attributes.Create(10);
    CGPartsAttribute lamp;
    lamp.SetBillBoard(1);
    lamp.SetNoLight();
    m_attributes.Set("Lamp", lamp);
  }
  // Returns -1 if the file can't be read, otherwise the result of Exec, so a test can tell a
  // missing file from a faulty scene, which gives 0.
  int Read(const std::string& path, float scale = 1.0f) {
    // Several tests read scene after scene in a loop, and their element counts hold only if the
    // map starts empty.
    m_map.Initialize();
    CGL2PParser parser;
    EXPECT_EQ(parser.Initialize(), 1);
    // The parser is given addresses and ends with this function, while the tables and the map live
    // on in the fixture for the checks.
    parser.SetPartsAttributeTable(&m_attributes);
    parser.SetTarget(&m_map);
    parser.SetScale(scale);
    parser.Set3DObjectTable(&m_objects);
    if (parser.ReadFile(path.c_str()) == 0) return -1;
    return parser.Exec();
  }
  int ReadText(const std::string& text, float scale = 1.0f) { return Read(m_folder.Write("scene.l2p", text), scale); }
  // The only element of a one-element scene.
  const CGMapElement& Only() const {
    EXPECT_EQ(m_map.GetMapElementCount(), 1);
    // Static, so the returned reference stays valid when the map is empty. The test then reports
    // the wrong count and goes on instead of following a null pointer.
    static const CGMapElement none;
    return m_map.GetMapElement(0) != nullptr ? *m_map.GetMapElement(0) : none;
  }

  CGStringHash<int> m_objects;
  CGStringHash<CGPartsAttribute> m_attributes;
  CGMapData m_map;
};

// Pier and Crane have no attributes of their own in the table, so they show what a part gets by
// default: visible and no billboard.
TEST_F(CGL2PParserTest, ReadsPartsWithTheirPosesIndexesAndAttributes) {
  ASSERT_EQ(Read(FixturePath("l2p/Harbour.l2p")), 1);
  ASSERT_EQ(m_map.GetMapElementCount(), 3);
  const CGMapElement* pier = m_map.GetMapElement(0);
  const CGMapElement* crane = m_map.GetMapElement(1);
  const CGMapElement* lamp = m_map.GetMapElement(2);
  EXPECT_STREQ(pier->GetObjectName().GetString(), "Pier");
  EXPECT_STREQ(crane->GetObjectName().GetString(), "Crane");
  EXPECT_STREQ(lamp->GetObjectName().GetString(), "Lamp");
  EXPECT_EQ(pier->GetIndex(), 4);
  EXPECT_EQ(crane->GetIndex(), 0);  // no 3D object of its name: the first one
  EXPECT_EQ(lamp->GetIndex(), 7);
  // The nested block's pose is its own, and the block goes on changing the outer element.
  ExpectNear(Apply(pier->GetWorldMatrix(), 1, 0, 0), 10, -19, 0.5f);
  // Only x changes its sign, so nothing of the pier's translation has passed into the nested
  // block.
  ExpectNear(Apply(crane->GetWorldMatrix(), 1, 2, 3), -1, 2, 3);
  EXPECT_EQ(crane->IsMirrored(), 1);
  EXPECT_EQ(pier->IsMirrored(), 0);
  EXPECT_EQ(lamp->GetPose(5), kRadians90);
  // Attributes by name; the others keep the defaults.
  EXPECT_EQ(lamp->GetPartsAttribute().IsBillBoard(), 1);
  EXPECT_EQ(lamp->GetPartsAttribute().IsNoLight(), 1);
  EXPECT_EQ(pier->GetPartsAttribute().IsBillBoard(), 0);
  EXPECT_EQ(pier->GetPartsAttribute().IsVisible(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// Separates what is stored from what is applied. Two movs store (0, -2, 0.5) but move by the sum
// (1, -2, 0.5), taking (1, 2, 3) to (2, 0, 3.5). Two scals store (1, -1, 2) but apply the product
// (-1, -1, 2), which is not mirrored although the stored factors alone would be. Rotations are
// replaced: 45 and then -90 leaves -90, not -45.
TEST_F(CGL2PParserTest, PosesOfOneBlock) {
  struct Case {
    const char* name;
    const char* commands;
    float scale;
    // The translation, then the angles about X, Y and Z in radians, although the commands take
    // degrees.
    float pose[6];
    float scales[3];
    D3DXVECTOR3 probe;  // where (1, 2, 3) goes
    int mirrored;
  } cases[] = {
      {"mov under the reader's scale", "mov ( 1 2 3 )", 2, {2, 4, 6, 0, 0, 0}, {1, 1, 1}, {3, 6, 9}, 0},
      {"two movs: the last stored, both applied", "mov ( 1 0 0 ) mov ( 0 -2 0.5 )", 1,
       {0, -2, 0.5f, 0, 0, 0}, {1, 1, 1}, {2, 0, 3.5f}, 0},
      {"scal is not under the reader's scale", "scal ( -1 1 1 )", 3, {0, 0, 0, 0, 0, 0}, {-1, 1, 1}, {-1, 2, 3}, 1},
      {"two mirrors make none", "scal ( -1 -1 1 )", 1, {0, 0, 0, 0, 0, 0}, {-1, -1, 1}, {-1, -2, 3}, 0},
      {"scals multiply, the last stored", "scal ( -1 1 1 ) scal ( 1 -1 2 )", 1, {0, 0, 0, 0, 0, 0},
       {1, -1, 2}, {-1, -2, 6}, 0},
      // Scaling, then X, Y and Z rotations, then the translation, whatever the command order:
      // (1 2 3) S -> (2 2 3), Rx -> (2 -3 2), Ry -> (2 -3 -2), Rz -> (3 2 -2), T -> (13 2 -2).
      {"S Rx Ry Rz T", "mov ( 10 0 0 ) rotz ( 90 ) scal ( 2 1 1 ) roty ( 90 ) rotx ( 90 )", 1,
       {10, 0, 0, kRadians90, kRadians90, kRadians90}, {2, 1, 1}, {13, 2, -2}, 0},
      {"a later rotation replaces the earlier", "rotx ( 45 ) rotx ( -90 )", 1,
       {0, 0, 0, -kRadians90, 0, 0}, {1, 1, 1}, {1, 3, -2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ReadText(std::string("fram { ") + c.commands + " obj Pier }", c.scale), 1);
    const CGMapElement& element = Only();
    // The stored values are compared exactly, the transformed point within the tolerance.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(element.GetPose(i), c.pose[i]) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(element.GetScale(i), c.scales[i]) << i;
    ExpectNear(Apply(element.GetWorldMatrix(), 1, 2, 3), c.probe.x, c.probe.y, c.probe.z);
    EXPECT_EQ(element.IsMirrored(), c.mirrored);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// Comments may stand between any two tokens; one that ends the file ends it after its line.
TEST_F(CGL2PParserTest, CommentsBetweenAnyTwoTokens) {
  const char* tokens[] = {"fram", "{", "mov", "(", "1", "2", "3", ")", "target", "obj", "Pier", "}"};
  std::string text;
  // Two comments stand before each token, so skipping a single one would not be enough at any of
  // the gaps.
  for (const char* token : tokens) text += std::string("/* a */ /* b */ ") + token + " ";
  for (const char* tail : {"/* closed */", "/* left open"}) {
    SCOPED_TRACE(tail);
    // The result is 1 in spite of the logged line: looking for a token after the last comment
    // finds none, but the frame before it was complete.
    ASSERT_EQ(ReadText(text + tail), 1);
    EXPECT_EQ(Only().GetPose(2), 3.0f);
    // Taking the log also empties it, so the second tail is compared with its own line alone.
    EXPECT_EQ(TakeErrorLog(), "[error] CGL2PParser::Exec : トークンを取得できませんでした。\n");
  }
}

// As in the block commands themselves, the innermost function logs first and Exec last. The cases
// cover a missing start, missing parentheses, values cut short and a failure inside a nested
// block.
TEST_F(CGL2PParserTest, MalformedScenesFailWithTheirLines) {
  const std::string exec = "[error] CGL2PParser::Exec : OnFram に失敗しました。\n";
  struct Case {
    const char* name;
    const char* text;
    std::string log;
    // Elements in the map after the failure. An obj command adds its element at once, so the
    // nested case leaves 2, Pier and Lamp, though the error comes before either block is closed.
    int elements;
  } cases[] = {
      {"not a frame", "frame { }", "[error] CGL2PParser::Exec : 処理できませんでした。\n[error]                     1 : frame\n",
       0},
      {"no brace", "fram /* */", "[error] CGL2PParser::Exec : OnFram で開始ブレースがありませんでした。\n", 0},
      {"comment left open in a frame", "fram { obj Pier /* }",
       "[error] CGL2PParser::OnFram : トークンを取得できませんでした。\n" + exec, 1},
      {"values after target", "fram {\n target ( 0 0 0 ) }",
       "[error] CGL2PParser::OnFram : 不正な文字列を発見しました。2 : [(]\n" + exec, 0},
      {"commas between values", "fram { mov ( 1, 2, 3 ) }",
       "[error] CGL2PParser::OnFramMov : 閉じ括弧が見つかりません。\n"
       "[error] CGL2PParser::OnFram : mov コマンドの処理に失敗しました。\n" +
           exec,
       0},
      {"mov without parenthesis", "fram { mov 1 2 3 }",
       "[error] CGL2PParser::OnFramMov : 「(」が見つかりません。\n"
       "[error] CGL2PParser::OnFram : mov コマンドの処理に失敗しました。\n" +
           exec,
       0},
      {"mov cut short", "fram { mov ( 1 2",
       "[error] CGL2PParser::OnFramMov : Ｚ値の取得に失敗しました。\n"
       "[error] CGL2PParser::OnFram : mov コマンドの処理に失敗しました。\n" +
           exec,
       0},
      {"light cut short", "fram { light pal ( rgb ( 1 1 1 ) 0 0 0 }",
       "[error] CGL2PParser::Exec : OnFramLight に失敗しました。\n" + exec, 0},
      {"eye without deg", "fram { eye rad ( 1 ) }",
       "[error] CGL2PParser::OnFramEye : 想定外の文字列に遭遇しました。\n"
       "[error] CGL2PParser::OnFram : eye コマンドに失敗しました。\n" +
           exec,
       0},
      {"roty unclosed", "fram { roty ( 90 obj Pier }",
       "[error] CGL2PParser::OnFramRotY : ) がありません。\n"
       "[error] CGL2PParser::OnFram : roty コマンドに失敗しました。\n" +
           exec,
       0},
      {"scal without parenthesis", "fram { scal 1 1 1 }",
       "[error] CGL2PParser::OnFramScal : ( がありません。\n"
       "[error] CGL2PParser::OnFram : scal コマンドに失敗しました。\n" +
           exec,
       0},
      {"obj without a name", "fram { obj",
       "[error] CGL2PParser::OnFram : obj コマンドに失敗しました。\n" + exec, 0},
      {"failure in a nested block", "fram { obj Pier { obj Lamp rotz } }",
       "[error] CGL2PParser::OnFramRotZ : ( がありません。\n"
       "[error] CGL2PParser::OnFram : rotz コマンドに失敗しました。\n"
       "[error] CGL2PParser::OnFram : OnFramの再起呼び出しでエラーが発生しました。\n" +
           exec,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0 is the failure of Exec itself; an unreadable file would have given -1.
    EXPECT_EQ(ReadText(c.text), 0);
    EXPECT_EQ(TakeErrorLog(), c.log);
    // What was placed before the failure stays for the caller to discard.
    EXPECT_EQ(m_map.GetMapElementCount(), c.elements);
  }
}

TEST_F(CGL2PParserTest, BlocksNestAtMost256Deep) {
  auto nested = [](int depth) {
    std::string text = "fram ";
    for (int i = 0; i < depth; ++i) text += "{ ";
    text += "obj Pier ";
    for (int i = 0; i < depth; ++i) text += "} ";
    return text;
  };
  ASSERT_EQ(ReadText(nested(256)), 1);
  EXPECT_EQ(m_map.GetMapElementCount(), 1);
  EXPECT_EQ(TakeErrorLog(), "");
  EXPECT_EQ(ReadText(nested(257)), 0);
  std::string log = "[error] CGL2PParser::OnFram : ブロックの入れ子が256段を超えています。1 : [{]\n";
  // With 257 braces the call at depth 256 meets one more and logs the limit. The 255 calls around
  // it then add a line each as they return, and Exec adds the last.
  for (int i = 0; i < 255; ++i) log += "[error] CGL2PParser::OnFram : OnFramの再起呼び出しでエラーが発生しました。\n";
  log += "[error] CGL2PParser::Exec : OnFram に失敗しました。\n";
  EXPECT_EQ(TakeErrorLog(), log);
}

// The parser gets no target and no tables, so the syntax is fine and the failure arises when the
// finished element is to be added. Read can't be used here because it sets a target.
TEST_F(CGL2PParserTest, AMapThatRefusesTheElementFailsTheCommand) {
  CGL2PParser parser;
  ASSERT_EQ(parser.Initialize(), 1);
  ASSERT_EQ(parser.ReadFile(m_folder.Write("scene.l2p", "fram { obj Pier }").c_str()), 1);
  EXPECT_EQ(parser.Exec(), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGL2PParser::OnFramObj : MapElement を MapData に追加できませんでした。\n"
            "[error] CGL2PParser::OnFram : obj コマンドに失敗しました。\n"
            "[error] CGL2PParser::Exec : OnFram に失敗しました。\n");
}

}  // namespace
