// The scenery blocks of a resource file over a DoGA folder made for each test: part attributes,
// scenes read into map data, parts files found by the folder rules, para worlds with their parts
// placed, and the chains of lines a failing entry leaves. Registrations the graphics object
// refuses run under the sanitizers: the map or world is freed once, by the graphics object.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "GraphicsTestSupport.h"
#include "graphics/CGDGConfig.h"
#include "graphics/CGMapData.h"
#include "graphics/CGParaWorld.h"

namespace {

std::string Error(const std::string& text) { return "[error] " + text; }

// The graphics object, refusing the map data or para worlds on request the way a registry that
// cannot take them does: it deletes what it was given.
class CRefusingBody : public CDGControlBody {
 public:
  int AddMapData(const char* pszName, CGMapData* pMap) override {
    if (!m_bRefuseMaps) return CDGControlBody::AddMapData(pszName, pMap);
    delete pMap;
    return -1;
  }
  int AddParaWorld(const char* pszName, CGParaWorld* pWorld) override {
    if (!m_bRefuseWorlds) return CDGControlBody::AddParaWorld(pszName, pWorld);
    delete pWorld;
    return -1;
  }

  bool m_bRefuseMaps = false;
  bool m_bRefuseWorlds = false;
};

// The reader with its parts table open to the tests.
class CSceneryReader : public CGDGConfig {
 public:
  using CGDGConfig::m_hashParaObj;
};

class DGConfigSceneryTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    D3D9Testing::UseRecordingDevice(true);
    ASSERT_EQ(m_graphics.Initialize(m_hWnd, FALSE, kWidth, kHeight, 60, 0, FALSE, FALSE, FALSE, nullptr), TRUE);
    m_doga = m_folder.Path("doga");
    MarkLogs();
  }
  void TearDown() override {
    m_graphics.Release();
    CGraphicsFixture::TearDown();
  }
  // Copies a fixture of the scenery folder to a place under the DoGA folder.
  void Place(const std::string& fixture, const std::string& where) {
    const std::filesystem::path target = std::filesystem::path(m_doga) / where;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(FixturePath("scenery/" + fixture), target,
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Reads a resource file holding the text with a fresh reader over the base directory.
  int Read(const std::string& text, const std::string& base) {
    Load(text, base);
    return m_reader->Exec();
  }
  // The file's tokens in a fresh reader, not run.
  void Load(const std::string& text, const std::string& base) {
    m_file = m_folder.Write("resource.cfg", text);
    m_reader = std::make_unique<CSceneryReader>();
    m_reader->SetGraphics(&m_graphics);
    EXPECT_EQ(m_reader->Initialize(), 1);
    EXPECT_EQ(m_reader->SetBaseDirectory(CGString(base.c_str())), 1);
    EXPECT_EQ(m_reader->ReadFile(m_file.c_str()), 1);
  }
  int Read(const std::string& text) { return Read(text, m_doga); }
  CGMapData* Map(const char* pszName) { return m_graphics.GetMapData(m_graphics.GetMapDataIndex(pszName)); }
  CGParaWorld* World(const char* pszName) { return m_graphics.GetParaWorld(m_graphics.GetParaWorldIndex(pszName)); }

  CRefusingBody m_graphics;
  std::string m_doga;
  std::string m_file;
  std::unique_ptr<CSceneryReader> m_reader;
};

const char kQuayMap[] = "L2PMap {\n  L2PMap(Quay) = ('Quay.l2p', 1.0)\n}\n";

TEST_F(DGConfigSceneryTest, AttributesReachThePartsOfTheirNameInTheFilesMaps) {
  Place("Quay.l2p", "data/mecha/Quay.l2p");
  struct Case {
    const char* pszEntries;
    int bVisible, bBillBoard, bNoLight;
  };
  const Case cases[] = {
      {"Attribute(Lamp) = (BillBoard, NoLight)", 1, 1, 1},
      {"Attribute(Lamp) = (BillBoard, Normal)", 1, 0, 0},
      {"Attribute(Lamp) = (NoLight, Normal, BillBoard)", 1, 1, 0},
      {"Attribute(Lamp) = (UnVisible NoLight)", 0, 0, 1},
      {"Attribute(Lamp) = (UnVisible,,BillBoard)", 0, 1, 0},
      // An empty list stores nothing, and a repeated name replaces the attribute whole.
      {"Attribute(Lamp) = (UnVisible)\n  Attribute(Lamp) = ()", 0, 0, 0},
      {"Attribute(Lamp) = (UnVisible)\n  Attribute(Lamp) = (NoLight)", 1, 0, 1},
      {"Attribute(Pier) = (UnVisible)", 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszEntries);
    ASSERT_EQ(m_graphics.ReleaseAllObjects(), TRUE);
    // The attributes run before the maps whatever the file's order.
    ASSERT_EQ(Read(std::string(kQuayMap) + "L2PPartsAttribute {\n  " + c.pszEntries + "\n}\n"), 1) << ErrorLog();
    const CGMapData* pMap = Map("Quay");
    ASSERT_NE(pMap, nullptr);
    ASSERT_EQ(pMap->GetMapElementCount(), 3);
    const CGPartsAttribute& lamp = pMap->GetMapElement(2)->GetPartsAttribute();
    EXPECT_STREQ(pMap->GetMapElement(2)->GetObjectName().GetString(), "Lamp");
    EXPECT_EQ(lamp.IsVisible(), c.bVisible);
    EXPECT_EQ(lamp.IsBillBoard(), c.bBillBoard);
    EXPECT_EQ(lamp.IsNoLight(), c.bNoLight);
    const CGPartsAttribute& slab = pMap->GetMapElement(1)->GetPartsAttribute();
    EXPECT_EQ(slab.IsVisible(), 1);
    EXPECT_EQ(slab.IsBillBoard(), 0);
    EXPECT_EQ(slab.IsNoLight(), 0);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DGConfigSceneryTest, EveryAttributeWordIsTracedAndAnUnknownOneFailsTheFile) {
  Place("Quay.l2p", "data/mecha/Quay.l2p");
  EXPECT_EQ(Read("L2PPartsAttribute {\n  Attribute(Lamp) = (BillBoard NoLight)\n  Attribute(Slab) = (Normal, Glow, "
                 "NoLight)\n}\n" +
                 std::string(kQuayMap)),
            0);
  EXPECT_EQ(DebugLog(),
            "属性：[Lamp] - BillBoard\n"
            "属性：[Lamp] - NoLight\n"
            "属性：[Slab] - Normal\n"
            "属性：[Slab] - Glow\n");
  // The line of the unknown word has no line feed of its own.
  EXPECT_EQ(ErrorLog(),
            Error("CGDGConfig::OnL2PPartsAttributeAttribute : [3]行目。不正な属性 [Glow] が指定されています。") +
                Error("CGDGConfig::Exec : L2PPartsAttribute ブロックの処理中にエラーが発生しました。\n"));
  EXPECT_EQ(Map("Quay"), nullptr);
}

TEST_F(DGConfigSceneryTest, ScenesResolveTheirPartsToTheFilesObjectsScaleTheirMovesAndRegister) {
  Place("Quay.l2p", "data/mecha/Quay.l2p");
  const std::string triangle = "'" + FixturePath("meshes/triangle.x") + "'";
  ASSERT_EQ(Read("DGResource {\n  Mesh(Other) = (" + triangle + ")\n  Mesh(Lamp) = (" + triangle +
                 ")\n}\nL2PMap {\n  L2PMap(Quay) = ('Quay.l2p', 2.0)\n  L2PMap(Unscaled) = ('Quay.l2p', 1.0)\n}\n"),
            1)
      << ErrorLog();
  const CGMapData* pMap = Map("Quay");
  ASSERT_NE(pMap, nullptr);
  EXPECT_STREQ(pMap->GetName().GetString(), "Quay");
  ASSERT_EQ(pMap->GetMapElementCount(), 3);
  // Slab has no object in the file and draws with object 0.
  EXPECT_EQ(pMap->GetMapElement(0)->GetIndex(), 0);
  EXPECT_EQ(pMap->GetMapElement(2)->GetIndex(), m_graphics.Get3DObjectIndex("Lamp"));
  EXPECT_EQ(pMap->GetMapElement(2)->GetIndex(), 1);
  EXPECT_EQ(pMap->GetMapElement(0)->GetPose(0), 10.0f);
  EXPECT_EQ(pMap->GetMapElement(0)->GetPose(2), 30.0f);
  EXPECT_EQ(pMap->GetMapElement(1)->GetPose(2), -10.0f);
  EXPECT_EQ(pMap->GetMapElement(0)->GetScale(1), 3.0f);
  const CGMapData* pUnscaled = Map("Unscaled");
  ASSERT_NE(pUnscaled, nullptr);
  EXPECT_NE(pUnscaled, pMap);
  EXPECT_EQ(pUnscaled->GetMapElement(0)->GetPose(0), 5.0f);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DGConfigSceneryTest, FilesAreFoundByTheFolderRules) {
  struct CFile {
    const char* pszFixture;
    const char* pszWhere;  // under the DoGA folder
  };
  struct Case {
    const char* pszWhat;
    std::vector<CFile> files;
    bool bScene;  // else a parts file
    bool bBase;   // else FILE names the file in the DoGA folder as a full path
    int nCount;   // map elements or part triangles read; -1 for a failed file
    const char* pszMissing;  // the path the failure names, after the DoGA folder
  };
  const Case cases[] = {
      {"a scene lies in the scene folder", {{"Quay.l2p", "data/mecha/Quay.l2p"}, {"Jetty.l2p", "Quay.l2p"}}, true,
       true, 3, ""},
      {"a scene only in the DoGA folder is not found", {{"Jetty.l2p", "Quay.l2p"}}, true, true, -1,
       "/data/mecha/Quay.l2p"},
      {"without a base a scene is read as written", {{"Quay.l2p", "Quay.l2p"}}, true, false, 3, ""},
      {"a parts file in the parts folder comes first",
       {{"Slab.suf", "common/parts/Slab.suf"}, {"SlabQuad.suf", "Slab.suf"}}, false, true, 1, ""},
      {"else the one in the DoGA folder", {{"SlabQuad.suf", "Slab.suf"}}, false, true, 2, ""},
      {"without a base a parts file is read as written", {{"Slab.suf", "Slab.suf"}}, false, false, 1, ""},
      {"a parts file in neither place names the second", {}, false, true, -1, "/Slab.suf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    std::filesystem::remove_all(m_doga);
    ASSERT_EQ(m_graphics.ReleaseAllObjects(), TRUE);
    for (const CFile& file : c.files) Place(file.pszFixture, file.pszWhere);
    const std::string name = c.bScene ? "Quay.l2p" : "Slab.suf";
    const std::string file = "'" + (c.bBase ? name : m_doga + "/" + name) + "'";
    const std::string text = c.bScene ? "L2PMap {\n  L2PMap(Quay) = (" + file + ", 1.0)\n}\n"
                                      : "ParaWorld {\n  ParaObjSUF(Slab) = (" + file + ", 1.0)\n}\n";
    MarkLogs();
    const int nRead = Read(text, c.bBase ? m_doga : "");
    if (c.nCount < 0) {
      EXPECT_EQ(nRead, 0);
      EXPECT_EQ(ErrorLog(),
                Error("CLineRead::Open : ファイル[" + m_doga + c.pszMissing + "]を開けませんでした。\n") +
                    Error(c.bScene ? "CGDGConfig::Exec : L2PMap ブロックの処理中にエラーが発生しました。\n"
                                   : "CGDGConfig::Exec : ParaWorld ブロックの処理中にエラーが発生しました。\n"));
      continue;
    }
    ASSERT_EQ(nRead, 1) << ErrorLog();
    if (c.bScene) {
      ASSERT_NE(Map("Quay"), nullptr);
      EXPECT_EQ(Map("Quay")->GetMapElementCount(), c.nCount);
    } else {
      ASSERT_EQ(m_reader->m_hashParaObj.IsExist("Slab"), 1);
      EXPECT_EQ(m_reader->m_hashParaObj.Get("Slab").GetParaPolyCount(), c.nCount);
    }
    EXPECT_EQ(ErrorLog(), "");
  }
}

TEST_F(DGConfigSceneryTest, ShiftJISFolderNamesAreDecodedBeforeTheirBackslashesTurnIntoSlashes) {
  // The second byte of 表 in Shift-JIS is a backslash.
  const std::string folder = reinterpret_cast<const char*>(u8"表");
  Place("Slab.suf", "common/parts/" + folder + "/Slab.suf");
  ASSERT_EQ(Read("ParaWorld {\n  ParaObjSUF(Slab) = ('表\\Slab.suf', 0.5)\n}\n"), 1) << ErrorLog();
  ASSERT_EQ(m_reader->m_hashParaObj.IsExist("Slab"), 1);
  const CGParaObj& slab = m_reader->m_hashParaObj.Get("Slab");
  ASSERT_EQ(slab.GetParaPolyCount(), 1);
  // Scaled by the entry's factor.
  EXPECT_EQ(slab.GetParaPoly(0)->GetVertex(0)[2], 3.0f);
  EXPECT_EQ(ErrorLog(), "");
}

::testing::AssertionResult Near(const float* actual, const D3DXVECTOR3& expected) {
  if (std::fabs(actual[0] - expected.x) < 1e-4f && std::fabs(actual[1] - expected.y) < 1e-4f &&
      std::fabs(actual[2] - expected.z) < 1e-4f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(DGConfigSceneryTest, WorldsPlaceEachPartsTrianglesWhereTheMapPlacesThePart) {
  Place("Quay.l2p", "data/mecha/Quay.l2p");
  Place("Jetty.l2p", "data/mecha/Jetty.l2p");
  Place("Slab.suf", "common/parts/Slab.suf");
  ASSERT_EQ(Read("ParaWorld {\n"
                 "  ParaObjSUF(Slab) = ('Slab.suf', 0.5)\n"
                 "  ParaWorld(Ground) = (Quay, 4, 2)\n"
                 "  ParaWorld(Bare) = (Jetty, 1, 1)\n"
                 "}\n"
                 "L2PMap {\n  L2PMap(Quay) = ('Quay.l2p', 2.0)\n  L2PMap(Jetty) = ('Jetty.l2p', 1.0)\n}\n"),
            1)
      << ErrorLog();
  const CGParaWorld* pWorld = World("Ground");
  ASSERT_NE(pWorld, nullptr);
  EXPECT_STREQ(pWorld->GetName().GetString(), "Ground");
  // One triangle per slab; the lamp has no parts file.
  ASSERT_EQ(pWorld->GetParaPolyCount(), 2);
  // The part's triangle, read as (1, 2, 3), (2, 0, 0), (0, 0, 0) at half size: the first slab is
  // scaled by (2, 3, 4), turned 60 degrees about Y, then 30 about X, then -45 about Z, and moved
  // to (10, 20, 30). Any other order of the turns, or the angles on other axes or turning the
  // other way, puts (1, 2, 3) at least 0.75 away.
  const D3DXVECTOR3 posed[3] = {{20.22086f, 14.10971f, 36.69615f}, {12.63896f, 19.81053f, 27}, {10, 20, 30}};
  const D3DXVECTOR3 moved[3] = {{1, 2, -7}, {2, 0, -10}, {0, 0, -10}};
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    EXPECT_TRUE(Near(pWorld->GetParaPoly(0)->GetVertex(v), posed[v]));
    EXPECT_TRUE(Near(pWorld->GetParaPoly(1)->GetVertex(v), moved[v]));
  }
  // The table keeps the part as read, so the second slab starts from it too; normals, boxes and
  // the grid of 4 columns and 2 rows over the bounds are made.
  EXPECT_EQ(pWorld->GetParaPoly(1)->GetNormal()[2], 4.0f);
  EXPECT_EQ(pWorld->GetMinX(), 0.0f);
  EXPECT_EQ(pWorld->GetMinY(), 0.0f);
  EXPECT_NEAR(pWorld->GetCellWidth(), 20.22086f / 4, 1e-4f);
  EXPECT_NEAR(pWorld->GetCellHeight(), 20.0f / 2, 1e-5f);
  const CGParaWorld* pBare = World("Bare");
  ASSERT_NE(pBare, nullptr);
  EXPECT_EQ(pBare->GetParaPolyCount(), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DGConfigSceneryTest, AFailingEntryLeavesItsLinesAndFailsTheFile) {
  Place("Quay.l2p", "data/mecha/Quay.l2p");
  Place("Broken.l2p", "data/mecha/Broken.l2p");
  Place("Slab.suf", "common/parts/Slab.suf");
  const std::string kMapBlock = Error("CGDGConfig::Exec : L2PMap ブロックの処理中にエラーが発生しました。\n");
  const std::string kWorldBlock = Error("CGDGConfig::Exec : ParaWorld ブロックの処理中にエラーが発生しました。\n");
  struct Case {
    const char* pszWhat;
    std::string text;
    std::string error;
    bool bMapStays;  // a map made before the failure stays registered
  };
  const Case cases[] = {
      {"an unknown command", "L2PMap {\n  L2PMap(Quay) = ('Quay.l2p', 1.0)\n  ParaWorld(Ground) = (Quay, 1, 1)\n}\n",
       Error("CGDGConfig::ExecL2PMap : 3行目 不正なコマンド [ParaWorld] が指定されています。\n") + kMapBlock, true},
      {"a scene that fails to read", "L2PMap {\n  L2PMap(Quay) = ('Broken.l2p', 1.0)\n}\n",
       Error("CGL2PParser::OnFramMov : 閉じ括弧が見つかりません。\n") +
           Error("CGL2PParser::OnFram : mov コマンドの処理に失敗しました。\n") +
           Error("CGL2PParser::Exec : OnFram に失敗しました。\n") + kMapBlock,
       false},
      {"a misspelt map", "ParaWorld {\n  ParaWorld(Ground) = (Quai, 1, 1)\n}\n" + std::string(kQuayMap),
       Error("CGDGConfig::OnParaWorldParaWorld : マップ[Quai]が未定義です。\n") + kWorldBlock, true},
      {"a grid without columns",
       "ParaWorld {\n  ParaObjSUF(Slab) = ('Slab.suf', 1.0)\n  ParaWorld(Ground) = (Quay, 0, 1)\n}\n" +
           std::string(kQuayMap),
       Error("CGParaWorld::MakeBGMesh : 列数[0]と行数[1]には１以上を指定してください。\n") +
           Error("CGDGConfig::OnParaWorldParaWorld : ＢＧメッシュ構築に失敗しました。\n") + kWorldBlock,
       true},
      // Two billion rows of cells are never made for a file of a few lines.
      {"a grid of more rows than a grid may have",
       "ParaWorld {\n  ParaObjSUF(Slab) = ('Slab.suf', 1.0)\n  ParaWorld(Ground) = (Quay, 5, 2147483647)\n}\n" +
           std::string(kQuayMap),
       Error("CGDGConfig::OnParaWorldParaWorld : ＢＧメッシュ構築に失敗しました。\n") + kWorldBlock, true},
      {"a grid of more columns than a grid may have",
       "ParaWorld {\n  ParaObjSUF(Slab) = ('Slab.suf', 1.0)\n  ParaWorld(Ground) = (Quay, 257, 1)\n}\n" +
           std::string(kQuayMap),
       Error("CGDGConfig::OnParaWorldParaWorld : ＢＧメッシュ構築に失敗しました。\n") + kWorldBlock, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    ASSERT_EQ(m_graphics.ReleaseAllObjects(), TRUE);
    MarkLogs();
    EXPECT_EQ(Read(c.text), 0);
    EXPECT_EQ(ErrorLog(), c.error);
    EXPECT_EQ(Map("Quay") != nullptr, c.bMapStays);
    EXPECT_EQ(World("Ground"), nullptr);
  }
}

// A whole file never gets here: its blocks' braces are matched before any block runs.
TEST_F(DGConfigSceneryTest, ABlockReaderWantsItsBraceAndItsClosingBrace) {
  Load("ParaWorld {\n  ParaObjSUF(Slab) = ('Slab.suf', 1.0)\n", m_doga);
  EXPECT_EQ(m_reader->ExecL2PPartsAttribute(0), -1);
  EXPECT_EQ(ErrorLog(), Error("CGDGConfig::ExecL2PPartsAttribute : 開始ブレースがありません。\n"));
  MarkLogs();
  Place("Slab.suf", "common/parts/Slab.suf");
  EXPECT_EQ(m_reader->ExecParaWorld(1), -1);
  EXPECT_EQ(ErrorLog(), Error("CMIRKAN2::GetToken : 指定されたインデックス番号が大きすぎます。\n") +
                            Error("CGDGConfig::ExecParaWorld : トークンの取得に失敗しました。\n"));
  // The entry before the end was read.
  EXPECT_EQ(m_reader->m_hashParaObj.IsExist("Slab"), 1);
}

TEST_F(DGConfigSceneryTest, AWorldNamesOnlyAMapOfItsOwnFile) {
  Place("Quay.l2p", "data/mecha/Quay.l2p");
  ASSERT_EQ(Read(kQuayMap), 1) << ErrorLog();
  ASSERT_NE(Map("Quay"), nullptr);
  EXPECT_EQ(Read("ParaWorld {\n  ParaWorld(Ground) = (Quay, 1, 1)\n}\n"), 0);
  EXPECT_EQ(ErrorLog(), Error("CGDGConfig::OnParaWorldParaWorld : マップ[Quay]が未定義です。\n") +
                            Error("CGDGConfig::Exec : ParaWorld ブロックの処理中にエラーが発生しました。\n"));
  EXPECT_EQ(World("Ground"), nullptr);
}

TEST_F(DGConfigSceneryTest, ARefusedRegistrationFailsTheFileAndIsFreedOnce) {
  Place("Quay.l2p", "data/mecha/Quay.l2p");
  Place("Slab.suf", "common/parts/Slab.suf");
  const std::string text =
      std::string(kQuayMap) +
      "ParaWorld {\n  ParaObjSUF(Slab) = ('Slab.suf', 1.0)\n  ParaWorld(Ground) = (Quay, 2, 2)\n}\n";
  m_graphics.m_bRefuseMaps = true;
  EXPECT_EQ(Read(text), 0);
  EXPECT_EQ(ErrorLog(), Error("CDGConfig::OnL2PMapL2Map : MapDataオブジェクトをDGControlに追加できませんでした。\n") +
                            Error("CGDGConfig::Exec : L2PMap ブロックの処理中にエラーが発生しました。\n"));
  EXPECT_EQ(Map("Quay"), nullptr);

  MarkLogs();
  m_graphics.m_bRefuseMaps = false;
  m_graphics.m_bRefuseWorlds = true;
  EXPECT_EQ(Read(text), 0);
  EXPECT_EQ(ErrorLog(), Error("CDGControl::OnParaWorldParaWorld : ParaWorld を DGControlに追加できませんでした。\n") +
                            Error("CGDGConfig::Exec : ParaWorld ブロックの処理中にエラーが発生しました。\n"));
  // The map made before the failure stays registered.
  ASSERT_NE(Map("Quay"), nullptr);
  EXPECT_EQ(World("Ground"), nullptr);
}

}  // namespace
