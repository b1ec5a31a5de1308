// Primitives in memory and in Direct3D buffers, drawn on the recording device.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CGraphicsFixture.h"
#include "TestVertices.h"
#include "graphics/CAPrimitive.h"
#include "graphics/CBPrimitive.h"
#include "graphics/CDGTexture.h"

namespace {

// The text brings its own newline, so several of these can be joined into one expected log.
std::string Error(const char* pszWhere, const char* pszText) {
  return std::string("[error] ") + pszWhere + " : " + pszText;
}

// Chooses the class that Make creates: vertices in plain memory or in Direct3D buffers.
enum class Kind { kMemory, kBuffers };
// The name serves twice, as the suffix of the parameterised tests and as the class part of the
// expected log lines.
const char* NameOf(Kind kind) { return kind == Kind::kMemory ? "CAPrimitive" : "CBPrimitive"; }

class PrimitiveTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    Start(true);
    // Drops whatever the start logged, so that a test compares its own lines only.
    MarkLogs();
  }
  DeviceInfo* Info() { return m_body.GetDeviceInfo(); }
  // The capacity matters to buffer primitives alone; a memory primitive is made without one.
  std::unique_ptr<CPrimitive> Make(Kind kind, int nCapacity = 32) {
    if (kind == Kind::kMemory) return std::make_unique<CAPrimitive>();
    return std::make_unique<CBPrimitive>(Info(), nCapacity);
  }
  // n screen vertices along x, opaque white.
  static void AddScreenVertices(CPrimitive& primitive, int n) {
    for (int i = 0; i < n; ++i) {
      // The x coordinate equals the vertex's number, which lets a test recognise a vertex it reads
      // back: vertex 1 has x 1.0.
      const CScreenVertex vertex{static_cast<float>(i), 0.0f, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
      const DGVertexDesc desc{sizeof vertex, kScreenFVF, &vertex};
      // AddVertex answers the position of the new vertex, so this holds only for a primitive that
      // was empty before. A failed ASSERT leaves this helper but not the calling test.
      ASSERT_EQ(primitive.AddVertex(&desc), i);
    }
  }
  // The primitive's draw as the device received it, drawing once between BeginScene and
  // EndScene; false when nothing reached the device.
  BOOL DrawOnce(CPrimitive& primitive, int nAlpha, std::vector<D3D9Testing::CRecordedDraw>* pDraws) {
    // Clears earlier calls first, so the recording afterwards describes this one draw. A test that
    // calls DrawOnce twice sees the second draw only.
    D3D9Testing::ClearRecording(Device());
    EXPECT_EQ(Device()->BeginScene(), D3D_OK);
    EXPECT_EQ(Device()->SetFVF(primitive.GetFVF()), D3D_OK);
    BOOL bResult = primitive.Draw(Info(), nAlpha);
    EXPECT_EQ(Device()->EndScene(), D3D_OK);
    *pDraws = *D3D9Testing::GetRecordedDraws(Device());
    // This is the result of Draw itself, separate from what was recorded: a triangle list of two
    // vertices gives TRUE with an empty list of draws.
    return bResult;
  }
};

TEST_F(PrimitiveTest, AlphaLandsOnTheDiffuseColourOfEveryVertexFormat) {
  struct Case {
    DWORD dwFVF;
    int nStride;
    // Offset of the alpha within one vertex. A D3DCOLOR lies in memory as blue, green, red, alpha,
    // so it is the colour's offset plus 3. Position alone takes 12 bytes, giving 15. With two
    // blend weights, a normal and a point size the colour starts at 12 + 8 + 12 + 4 = 36, giving
    // 39.
    int nAlphaByte;  // -1: refused
    const char* pszLine;
  };
  const Case cases[] = {
      {D3DFVF_XYZ | D3DFVF_DIFFUSE, 16, 15, nullptr},
      {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, 19, nullptr},
      {D3DFVF_XYZB1 | D3DFVF_DIFFUSE, 20, 19, nullptr},
      {D3DFVF_XYZB2 | D3DFVF_DIFFUSE, 24, 23, nullptr},
      {D3DFVF_XYZB3 | D3DFVF_DIFFUSE, 28, 27, nullptr},
      {D3DFVF_XYZB4 | D3DFVF_DIFFUSE, 32, 31, nullptr},
      {D3DFVF_XYZB5 | D3DFVF_DIFFUSE, 36, 35, nullptr},
      {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE, 28, 27, nullptr},
      {D3DFVF_XYZ | D3DFVF_PSIZE | D3DFVF_DIFFUSE, 20, 19, nullptr},
      {D3DFVF_XYZB2 | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, 44, 39, nullptr},
      {D3DFVF_XYZW | D3DFVF_DIFFUSE, 20, -1, "PositionCodeが不正です\n"},
      {D3DFVF_DIFFUSE | D3DFVF_TEX1, 12, -1, "PositionCodeが不正です\n"},
      // Without a diffuse colour the byte would land on the texture coordinates.
      {D3DFVF_XYZ | D3DFVF_TEX1, 20, -1, "頂点に色の情報がありません。\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "FVF 0x" << std::hex << c.dwFVF);
    MarkLogs();
    CAPrimitive primitive;
    // A filler that differs from the alpha 0x7F, so a write to a wrong byte shows.
    const std::vector<uint8_t> filler(static_cast<size_t>(c.nStride), 0x11);
    const DGVertexDesc desc{c.nStride, c.dwFVF, filler.data()};
    ASSERT_EQ(primitive.AddVertex(&desc), 0);
    // The second vertex tests the step from one vertex to the next: with a stride of 16 its alpha
    // is byte 16 + 15 = 31.
    ASSERT_EQ(primitive.AddVertex(&desc), 1);
    EXPECT_EQ(primitive.SetAlpha(primitive.GetVertexArray(), 0x7F), c.nAlphaByte >= 0 ? TRUE : FALSE);
    const uint8_t* pBytes = static_cast<const uint8_t*>(primitive.GetVertexArray());
    // Checks both vertices byte by byte. For a refused format nAlphaByte is -1, which no remainder
    // equals, so the whole array has to keep its filler.
    for (int i = 0; i < 2 * c.nStride; ++i)
      ASSERT_EQ(pBytes[i], i % c.nStride == c.nAlphaByte ? 0x7F : 0x11) << "byte " << i;
    EXPECT_EQ(ErrorLog(), c.pszLine ? Error("CPrimitive::SetAlpha", c.pszLine) : "");
  }
}

class PrimitiveKindTest : public PrimitiveTest, public testing::WithParamInterface<Kind> {};

TEST_P(PrimitiveKindTest, TheTypeAndTheCountDecideWhatIsDrawn) {
  struct Case {
    int nType;
    int nVertices;
    std::vector<int> indexes;
    UINT uPrimitives;  // 0: no draw reaches the device
    BOOL bResult;
  };
  // The expected counts follow from the type: n / 3 triangles, n - 1 strip lines, n / 2 separate
  // lines, n points. Leftovers are dropped, so 7 vertices give 2 triangles. Too few vertices are
  // no error: Draw returns TRUE without calling the device. An unsupported type returns FALSE.
  const Case cases[] = {
      {CPrimitive::kTriangleList, 7, {}, 2, TRUE},
      {CPrimitive::kTriangleList, 2, {}, 0, TRUE},
      {CPrimitive::kLineStrip, 1, {}, 0, TRUE},
      {CPrimitive::kLineStrip, 4, {}, 3, TRUE},
      {CPrimitive::kLineList, 5, {}, 2, TRUE},
      {CPrimitive::kPointList, 3, {}, 3, TRUE},
      // Indexes count instead of the vertices.
      {CPrimitive::kTriangleList, 4, {0, 1, 2, 2, 1, 3, 0}, 2, TRUE},
      {CPrimitive::kLineStrip, 3, {2, 1}, 1, TRUE},
      {5, 6, {}, 0, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << NameOf(GetParam()) << " type " << c.nType << ", " << c.nVertices
                                    << " vertices, " << c.indexes.size() << " indexes");
    MarkLogs();
    std::unique_ptr<CPrimitive> primitive = Make(GetParam());
    AddScreenVertices(*primitive, c.nVertices);
    for (size_t i = 0; i < c.indexes.size(); ++i) ASSERT_EQ(primitive->AddIndex(c.indexes[i]), static_cast<int>(i));
    // Adding leaves a buffer primitive locked for writing, so the lock is given up before the
    // draw. Memory primitives accept the call as well.
    ASSERT_EQ(primitive->UnLock(), TRUE);
    // The setter takes type 5 too; it is Draw that refuses it.
    ASSERT_EQ(primitive->SetPrimitiveType(c.nType), TRUE);
    std::vector<D3D9Testing::CRecordedDraw> draws;
    EXPECT_EQ(DrawOnce(*primitive, 255, &draws), c.bResult);
    if (c.uPrimitives == 0) {
      EXPECT_TRUE(draws.empty());
    } else {
      ASSERT_EQ(draws.size(), 1u);
      // The cast works because the primitive's type values equal those of Direct3D.
      EXPECT_EQ(draws[0].type, static_cast<D3DPRIMITIVETYPE>(c.nType));
      EXPECT_EQ(draws[0].primitiveCount, c.uPrimitives);
      EXPECT_EQ(draws[0].stride, sizeof(CScreenVertex));
      if (!c.indexes.empty()) {
        // Indexes that the draw consumes: a strip of p lines needs p + 1, a triangle list p * 3.
        // Of the seven indexes in the table 2 * 3 = 6 are used and the last is left out. The
        // indexed cases are of these two types; one of another type would need its own branch
        // here.
        const UINT uUsed = c.nType == CPrimitive::kLineStrip ? c.uPrimitives + 1 : c.uPrimitives * 3;
        EXPECT_EQ(draws[0].indices, std::vector<uint32_t>(c.indexes.begin(), c.indexes.begin() + uUsed));
      }
    }
    const std::string strPrefix = std::string(NameOf(GetParam())) + "::Draw";
    EXPECT_EQ(ErrorLog(), c.bResult ? "" : Error(strPrefix.c_str(), "指定された描画タイプは不正です。\n"));
  }
}

TEST_P(PrimitiveKindTest, AnAlphaHoldsForOneDrawAndOpaqueComesBack) {
  std::unique_ptr<CPrimitive> primitive = Make(GetParam());
  AddScreenVertices(*primitive, 3);
  ASSERT_EQ(primitive->UnLock(), TRUE);
  std::vector<D3D9Testing::CRecordedDraw> draws;
  // The vertices are opaque white, so an alpha of 0x40 must reach the device as 0x40FFFFFF.
  ASSERT_EQ(DrawOnce(*primitive, 0x40, &draws), TRUE);
  ASSERT_EQ(draws.size(), 1u);
  for (int i = 0; i < 3; ++i) {
    CScreenVertex drawn;
    // The recorded vertices are raw bytes, so each is copied into a typed vertex instead of being
    // read through a cast pointer.
    std::memcpy(&drawn, draws[0].vertices.data() + i * sizeof drawn, sizeof drawn);
    EXPECT_EQ(drawn.color, 0x40FFFFFFu) << "vertex " << i;
    // Read after the draw: the primitive's own vertices have to be opaque again, or the next
    // opaque draw would come out faded.
    const CScreenVertex* pKept = static_cast<const CScreenVertex*>(primitive->GetVertex(i));
    ASSERT_NE(pKept, nullptr);
    EXPECT_EQ(pKept->color, 0xFFFFFFFFu) << "vertex " << i;
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(PrimitiveKindTest, ATextureIsBoundOnceAndTexturedPointsAreSprites) {
  CDGTexture texture;
  ASSERT_EQ(texture.CreateMovieTexture(Info(), 8, 8), TRUE);
  std::unique_ptr<CPrimitive> points = Make(GetParam());
  AddScreenVertices(*points, 2);
  ASSERT_EQ(points->UnLock(), TRUE);
  ASSERT_EQ(points->SetPrimitiveType(CPrimitive::kPointList), TRUE);
  ASSERT_EQ(points->SetPointSize(6.0f), TRUE);
  ASSERT_EQ(points->SetTexture(&texture), TRUE);
  // With no texture marked as current, the first draw has to bind this one.
  Info()->m_pCurrentTexture = nullptr;

  std::vector<D3D9Testing::CRecordedDraw> draws;
  ASSERT_EQ(DrawOnce(*points, 255, &draws), TRUE);
  // DrawOnce clears the recording, so draws and the recorded calls below belong to this second
  // draw.
  ASSERT_EQ(DrawOnce(*points, 255, &draws), TRUE);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].texture, texture.GetTexture());
  EXPECT_EQ(draws[0].renderStates[D3DRS_POINTSPRITEENABLE], static_cast<DWORD>(TRUE));
  EXPECT_EQ(draws[0].renderStates[D3DRS_POINTSCALEENABLE], static_cast<DWORD>(FALSE));
  float fSize;
  // Direct3D keeps the point size as the bits of a float inside a DWORD. Copying the bytes gets
  // 6.0 back, where a numeric conversion would not.
  std::memcpy(&fSize, &draws[0].renderStates[D3DRS_POINTSIZE], sizeof fSize);
  EXPECT_EQ(fSize, 6.0f);
  // Starts as TRUE so that a query which writes nothing cannot pass. The draw itself ran with
  // point sprites on; afterwards they must be off for whatever is drawn next.
  DWORD dwSprites = TRUE;
  ASSERT_EQ(Device()->GetRenderState(D3DRS_POINTSPRITEENABLE, &dwSprites), D3D_OK);
  EXPECT_EQ(dwSprites, static_cast<DWORD>(FALSE));
  // The second draw found its texture current and did not bind it again.
  int nBinds = 0;
  // rfind with position 0 matches only at the start of the call, which makes it a prefix test.
  for (const std::string& call : *D3D9Testing::GetRecordedCalls(Device())) nBinds += call.rfind("SetTexture(", 0) == 0;
  EXPECT_EQ(nBinds, 0);
  EXPECT_EQ(Info()->m_pCurrentTexture, texture.GetTexture());
  // The texture is a local that dies before TearDown, so neither the device info nor the device
  // may go on pointing to it.
  Info()->m_pCurrentTexture = nullptr;
  Device()->SetTexture(0, nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PrimitiveKindTest, testing::Values(Kind::kMemory, Kind::kBuffers),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(NameOf(info.param)); });

TEST_F(PrimitiveTest, MemoryPrimitivesHoldOneVertexSizeAndFormat) {
  CAPrimitive primitive;
  const CScreenVertex screen{1, 2, 3, 1, 0xFF102030u, 0.5f, 0.25f};
  const CFlatVertex flat{1, 2, 3, 0xFF102030u, 0.5f, 0.25f};
  const DGVertexDesc screenDesc{sizeof screen, kScreenFVF, &screen};
  const DGVertexDesc flatDesc{sizeof flat, kFlatFVF, &flat};
  // Same size as the first vertex but another format, so it passes the size check and reaches the
  // one on the format.
  const DGVertexDesc otherFormat{sizeof screen, kScreenFVF | D3DFVF_SPECULAR, &screen};
  // The first vertex fixes size and format for those that follow.
  ASSERT_EQ(primitive.AddVertex(&screenDesc), 0);
  EXPECT_EQ(primitive.AddVertex(&flatDesc), -1);
  EXPECT_EQ(primitive.AddVertex(&otherFormat), -1);
  EXPECT_EQ(primitive.SetVertex(0, &flatDesc), FALSE);
  // With one vertex stored, position 1 is the first one out of range; SetVertex replaces and does
  // not append.
  EXPECT_EQ(primitive.SetVertex(1, &screenDesc), FALSE);
  EXPECT_EQ(primitive.GetVertex(-1), nullptr);
  EXPECT_EQ(primitive.GetVertex(1), nullptr);
  // A failed GetIndex answers 0, which is also a valid index, so the log is what tells them apart.
  EXPECT_EQ(primitive.GetIndex(0), 0);
  EXPECT_EQ(primitive.GetVertexCount(), 1);
  EXPECT_EQ(ErrorLog(), Error("CAPrimitive::AddVertex", "異なるサイズの頂点データは登録できません。\n") +
                            Error("CAPrimitive::AddVertex", "異なるフォーマットの頂点データは登録できません。\n") +
                            Error("CAPrimitive::SetVertex", "異なるサイズの頂点データは登録できません。\n") +
                            Error("CAPrimitive::SetVertex", "頂点データへのポインタを設定できませんでした。\n") +
                            Error("CAPrimitive::GetVertex", "負の添え字が指定されました。\n") +
                            Error("CAPrimitive::GetVertex", "指定された添え字が大きすぎます。\n") +
                            Error("CAPrimitive::GetIndex", "指定された添え字番号が大きすぎます。\n"));
}

TEST_F(PrimitiveTest, IndexedVerticesAndDuplicates) {
  CAPrimitive primitive;
  AddScreenVertices(primitive, 4);
  // The value 3 stands at positions 0 and 2, so the lookup below must give vertex 2 and not vertex
  // 0.
  for (int nIndex : {3, 1, 3, 0}) primitive.AddIndex(nIndex);
  // Type and point size are moved off their defaults here; otherwise the checks on the copy could
  // not tell a reset from a copied value.
  ASSERT_EQ(primitive.SetPrimitiveType(CPrimitive::kLineList), TRUE);
  ASSERT_EQ(primitive.SetPointSize(4.0f), TRUE);
  // Memory primitives answer the vertex at the last position that holds the value.
  EXPECT_EQ(primitive.GetIndexedVertex(3), primitive.GetVertex(2));
  EXPECT_EQ(primitive.GetIndexedVertex(7), nullptr);

  // Duplicate returns a bare pointer that the caller has to delete.
  std::unique_ptr<CPrimitive> copy(primitive.Duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetVertexCount(), 4);
  EXPECT_EQ(copy->GetIndexCount(), 4);
  EXPECT_EQ(std::memcmp(copy->GetVertexArray(), primitive.GetVertexArray(), 4 * sizeof(CScreenVertex)), 0);
  // Equal bytes at a different address: the copy has storage of its own.
  EXPECT_NE(copy->GetVertexArray(), primitive.GetVertexArray());
  EXPECT_EQ(copy->GetIndex(3), 0);
  // A copy starts with the type and point size of a new primitive.
  EXPECT_EQ(copy->GetPrimitiveType(), CPrimitive::kTriangleList);
  EXPECT_EQ(copy->GetPointSize(), 1.0f);
  EXPECT_EQ(ErrorLog(), Error("CAPrimitive::GetIndexedVertex", "インデックス番号が見つかりませんでした。\n"));
}

TEST_F(PrimitiveTest, BufferPrimitivesStayWithinTheirCapacityAndTrackTheirLocks) {
  CBPrimitive primitive(Info(), 2);
  // Indexes are refused until the first vertex has been added, because there is no index buffer
  // before that. The line this logs is skipped by the MarkLogs below.
  EXPECT_EQ(primitive.AddIndex(0), -1);
  AddScreenVertices(primitive, 2);
  EXPECT_EQ(primitive.GetVertexLockState(), CBPrimitive::kWriteLocked);
  MarkLogs();
  const CScreenVertex extra{9, 9, 9, 1, 0, 0, 0};
  const DGVertexDesc desc{sizeof extra, kScreenFVF, &extra};
  // A full buffer answers -1 without logging, unlike the missing buffer above.
  EXPECT_EQ(primitive.AddVertex(&desc), -1);
  EXPECT_EQ(ErrorLog(), "");
  // Room for eight indexes per vertex of capacity.
  for (int i = 0; i < 16; ++i) ASSERT_EQ(primitive.AddIndex(i % 2), i);
  EXPECT_EQ(primitive.AddIndex(0), -1);
  EXPECT_EQ(primitive.GetIndexLockState(), CBPrimitive::kWriteLocked);

  // Reads give up the write lock for a read lock.
  const CScreenVertex* pSecond = static_cast<const CScreenVertex*>(primitive.GetVertex(1));
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->x, 1.0f);
  EXPECT_EQ(primitive.GetVertexLockState(), CBPrimitive::kReadLocked);
  EXPECT_EQ(primitive.GetIndex(15), 1);
  EXPECT_EQ(primitive.GetIndexLockState(), CBPrimitive::kReadLocked);
  // Buffer primitives answer the vertex at the first position that holds the value.
  EXPECT_EQ(primitive.GetIndexedVertex(1), primitive.GetVertex(1));
  EXPECT_EQ(primitive.GetVertex(2), nullptr);

  // Duplicating reads the source, which stays locked for reading, while the copy starts unlocked.
  // Reading from the copy later takes its own lock.
  std::unique_ptr<CPrimitive> copy(primitive.Duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(primitive.GetVertexLockState(), CBPrimitive::kReadLocked);
  CBPrimitive& buffers = static_cast<CBPrimitive&>(*copy);
  EXPECT_EQ(buffers.GetVertexLockState(), CBPrimitive::kUnlocked);
  EXPECT_EQ(copy->GetVertexCount(), 2);
  EXPECT_EQ(copy->GetIndexCount(), 16);
  EXPECT_EQ(static_cast<const CScreenVertex*>(copy->GetVertex(1))->x, 1.0f);
  EXPECT_EQ(copy->GetIndex(14), 0);

  ASSERT_EQ(primitive.UnLock(), TRUE);
  EXPECT_EQ(primitive.GetVertexLockState(), CBPrimitive::kUnlocked);
  EXPECT_EQ(primitive.GetIndexLockState(), CBPrimitive::kUnlocked);
  // One line for the whole stretch since MarkLogs: the refused vertex and the refused index left
  // none.
  EXPECT_EQ(ErrorLog(), Error("CBPrimitive::GetVertex", "指定された添え字が大きすぎます。\n"));
}

TEST_F(PrimitiveTest, BufferPrimitivesWithoutBuffersSayWhichIsMissing) {
  CBPrimitive primitive(Info(), 4);
  EXPECT_EQ(primitive.AddIndex(0), -1);
  EXPECT_EQ(primitive.ReadLockVertex(), FALSE);
  EXPECT_EQ(primitive.WriteLockIndex(), FALSE);
  // UnLock stops at the missing vertex buffer. It logs the inner failure, then its own, and says
  // nothing of the index buffer.
  EXPECT_EQ(primitive.UnLock(), FALSE);
  EXPECT_EQ(primitive.GetVertexArray(), nullptr);
  CBPrimitive empty(Info(), 0);
  AddScreenVertices(empty, 0);
  const CScreenVertex vertex{};
  const DGVertexDesc desc{sizeof vertex, kScreenFVF, &vertex};
  // The vertex buffer is created on the first AddVertex, so a capacity of 0 fails here and not in
  // the constructor.
  EXPECT_EQ(empty.AddVertex(&desc), -1);
  EXPECT_EQ(ErrorLog(), Error("CBPrimitive::AddIndex", "インデックスバッファが存在しません。\n") +
                            Error("CBPrimitive::ReadLockVertex", "頂点バッファ構築前に呼ばれました。\n") +
                            Error("CBPrimitive::WriteLockIndex", "インデックスバッファ構築前に呼ばれました。\n") +
                            Error("CBPrimitive::UnLockVertex", "頂点バッファが存在しません。\n") +
                            Error("CBPrimitive::UnLock", "頂点バッファをアンロックできませんでした。\n") +
                            Error("CBPrimitive::GetVertexArray", "頂点バッファが構築されていません。\n") +
                            Error("CBPrimitive::AddVertex", "頂点バッファの作成に失敗しました。\n"));
}

}  // namespace
