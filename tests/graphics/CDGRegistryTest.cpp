// The rules every resource registry shares, over all nine kinds, and the bulk release.

#include <gtest/gtest.h>

#include <string>

#include "../foundation/TestFolder.h"
#include "CGraphicsFixture.h"

namespace {

// Counts the live objects of a kind, so that a test sees what a registry deleted.
template <typename T>
class CCounted : public T {
 public:
  // The counter belongs to each instantiation, so CCounted<CSprite> and CCounted<CGraphic> count
  // separately.
  CCounted() { ++s_nLive; }
  // The override compiles only if T has a virtual destructor, so a delete through a plain T
  // pointer, as the registry holds it, is counted too.
  ~CCounted() override { --s_nLive; }
  static inline int s_nLive = 0;
};

// One kind: its registry in the graphics object and its name lookup through the interface.
template <typename T, CDGRegistry<T> CDGControlBody::*Registry, int (CDGControl::*Lookup)(const char*), bool Kept>
struct CKind {
  using Object = T;
  // The registry is reached through a member pointer fixed at compile time, so one test body can
  // serve all the kinds; a new kind needs just another CKind entry in the list below.
  static CDGRegistry<T>& Of(CTestBody& body) { return body.*Registry; }
  static int Find(CDGControl& control, const char* pszName) { return (control.*Lookup)(pszName); }
  // Survives ReleaseAllObjects.
  static constexpr bool kKeptByReleaseAll = Kept;
};

using Kinds = ::testing::Types<
    CKind<C3DObject, &CTestBody::m_reg3DObjects, &CDGControl::Get3DObjectIndex, false>,
    CKind<CDGTexture, &CTestBody::m_regTextures, &CDGControl::GetTextureIndex, false>,
    CKind<CSprite, &CTestBody::m_regSprites, &CDGControl::GetSpriteIndex, false>,
    CKind<CGraphic, &CTestBody::m_regGraphics, &CDGControl::GetGraphicIndex, false>,
    CKind<CTextWindow, &CTestBody::m_regTextWindows, &CDGControl::GetTWIndex, false>,
    CKind<CDGLight, &CTestBody::m_regLights, &CDGControl::GetLightIndex, false>,
    CKind<CDGRenderTarget, &CTestBody::m_regRenderTargets, &CDGControl::GetRenderTargetIndex, true>,
    CKind<CGMapData, &CTestBody::m_regMapData, &CDGControl::GetMapDataIndex, false>,
    CKind<CGParaWorld, &CTestBody::m_regParaWorlds, &CDGControl::GetParaWorldIndex, false>>;

// Runs each typed test on a body of its own. Objects go in through the registry itself, while
// names are looked up through the CDGControl interface, so both must agree on the indices.
template <typename Kind>
class RegistryTest : public CErrorLogTest {
 protected:
  using Object = CCounted<typename Kind::Object>;

  void SetUp() override {
    CErrorLogTest::SetUp();
    // The counter is static and outlives the fixture, so it is zeroed here to keep one test's
    // objects out of the next one's count.
    Object::s_nLive = 0;
  }
  void TearDown() override {
    // As a member, m_body would otherwise be destroyed only after the whole teardown; releasing it
    // here lets its objects go before the base class tears down.
    m_body.Release();
    CErrorLogTest::TearDown();
  }
  CDGRegistry<typename Kind::Object>& Registry() { return Kind::Of(m_body); }
  // The registry takes ownership: no test deletes an object itself, and Registry().Delete() is
  // what brings s_nLive down.
  int Add(const char* pszName) { return Registry().Register(new Object(), pszName); }
  int Find(const char* pszName) { return Kind::Find(m_body, pszName); }

  CTestBody m_body;
};
TYPED_TEST_SUITE(RegistryTest, Kinds);

// Indices are handles that callers keep, so deleting slot 0 must leave "b" at 1. The gap is filled
// before the table grows: "c" gets 0, and "d", finding no gap, gets 2.
TYPED_TEST(RegistryTest, AFreedSlotIsReusedAndNoIndexMoves) {
  const int a = this->Add("a");
  const int b = this->Add("b");
  ASSERT_EQ(a, 0);
  ASSERT_EQ(b, 1);
  this->Registry().Delete(a);
  EXPECT_EQ(this->Registry().Check(a), CDGSlot::kEmpty);
  EXPECT_EQ(this->Registry().Get(a), nullptr);
  EXPECT_EQ(TestFixture::Object::s_nLive, 1);

  EXPECT_EQ(this->Add("c"), a);
  EXPECT_EQ(this->Find("b"), b);
  EXPECT_EQ(this->Find("c"), a);
  EXPECT_EQ(this->Find("a"), -1);
  EXPECT_EQ(this->Add("d"), 2);
  EXPECT_EQ(this->Registry().GetCount(), 3);
  // With three slots the valid indices are 0 to 2, so 3 is the first one too large. Check tells
  // the reasons apart, Get answers nullptr, and neither writes to the error log.
  EXPECT_EQ(this->Registry().Check(-1), CDGSlot::kNegative);
  EXPECT_EQ(this->Registry().Check(3), CDGSlot::kTooLarge);
  EXPECT_EQ(this->Registry().Get(3), nullptr);
  EXPECT_EQ(this->ErrorLog(), "");
}

// Two resources may carry the same name. The name then leads to the later one, while the earlier
// stays reachable by its index and keeps its own name string.
TYPED_TEST(RegistryTest, ANameNamesItsLatestResourceUntilThatOneGoes) {
  const int first = this->Add("twin");
  const int second = this->Add("twin");
  EXPECT_EQ(this->Find("twin"), second);
  EXPECT_STREQ(this->Registry().Get(first)->GetName().GetString(), "twin");

  // The first one's removal leaves the name to the second.
  this->Registry().Delete(first);
  EXPECT_EQ(this->Find("twin"), second);
  // Once the owner of the name goes, the name is gone as well.
  this->Registry().Delete(second);
  EXPECT_EQ(this->Find("twin"), -1);
  EXPECT_EQ(TestFixture::Object::s_nLive, 0);

  // Names are byte-wise and case-sensitive; no name leaves the table alone.
  const int named = this->Add("Twin");
  const int nameless = this->Add(nullptr);
  EXPECT_EQ(this->Find("twin"), -1);
  EXPECT_EQ(this->Find("Twin"), named);
  EXPECT_EQ(this->Registry().Get(nameless)->GetName().GetString(), nullptr);
  EXPECT_EQ(this->Find(nullptr), -1);
  EXPECT_EQ(this->Find(""), -1);
  // Deleting a nameless resource must not disturb the name entries of the others.
  this->Registry().Delete(nameless);
  EXPECT_EQ(this->Find("Twin"), named);
}

// Slot 0 is emptied first, so the bulk release meets a gap as well as a live object in slot 1.
TYPED_TEST(RegistryTest, ReleaseAllObjectsKeepsOnlyTheRenderTargets) {
  this->Add("kept or not");
  this->Add("second");
  this->Registry().Delete(0);
  ASSERT_EQ(this->m_body.ReleaseAllObjects(), TRUE);

  if (TypeParam::kKeptByReleaseAll) {
    EXPECT_EQ(TestFixture::Object::s_nLive, 1);
    EXPECT_EQ(this->Find("second"), 1);
    // "second" still holds slot 1, so the new object fills the gap at 0. In the other branch the
    // index is also 0, but there because nothing is left.
    EXPECT_EQ(this->Add("third"), 0);
  } else {
    EXPECT_EQ(TestFixture::Object::s_nLive, 0);
    EXPECT_EQ(this->Find("second"), -1);
    EXPECT_EQ(this->Add("third"), 0);
    EXPECT_EQ(this->Find("third"), 0);
  }
  EXPECT_EQ(this->ErrorLog(), "");
}

// Map data and para worlds are made by the scenery readers and handed over.
struct CHandedOverKind {
  // Serves twice: appended to "Add" and "Remove" it gives the method names expected in the log,
  // and it is the test's name suffix, so it may hold only characters that GoogleTest accepts
  // there.
  const char* pszKind;
  // Exactly one of Add and AddWorld is set in each entry, because their object types differ;
  // HandedOverTest::Add picks the one that isn't null.
  int (CDGControl::*Add)(const char*, CGMapData*);
  int (CDGControl::*AddWorld)(const char*, CGParaWorld*);
  BOOL (CDGControl::*Remove)(int);
  bool (*IsRegistered)(CDGControl&, int);
  const char* pszAddFailure;
  const char* pszNegative;
  const char* pszTooLarge;
  const char* pszRemoved;
};

class HandedOverTest : public CErrorLogTest, public ::testing::WithParamInterface<CHandedOverKind> {
 protected:
  void TearDown() override {
    m_body.Release();
    CErrorLogTest::TearDown();
  }
  // The body takes over the new object. With bObject false a null object is passed, which must be
  // refused with -1.
  int Add(const char* pszName, bool bObject = true) {
    const CHandedOverKind& kind = GetParam();
    if (kind.Add != nullptr) return (m_body.*kind.Add)(pszName, bObject ? new CGMapData() : nullptr);
    return (m_body.*kind.AddWorld)(pszName, bObject ? new CGParaWorld() : nullptr);
  }
  BOOL Remove(int nIndex) { return (m_body.*GetParam().Remove)(nIndex); }
  std::string Line(const char* pszOperation, const char* pszText) {
    return std::string("[error] CDGControlBody::") + pszOperation + " : " + pszText;
  }

  CTestBody m_body;
};

// Two objects occupy slots 0 and 1, so 2 is the first index too large. A null name is accepted, a
// null object is not. Removing slot 0 a second time fails with a line of its own, distinct from
// the range errors.
TEST_P(HandedOverTest, RegistersRemovesAndRefusesWithTheirLines) {
  const CHandedOverKind& kind = GetParam();
  const std::string add = std::string("Add") + kind.pszKind;
  const std::string remove = std::string("Remove") + kind.pszKind;
  ASSERT_EQ(Add("scene"), 0);
  ASSERT_EQ(Add(nullptr), 1);
  EXPECT_TRUE(kind.IsRegistered(m_body, 0));
  EXPECT_FALSE(kind.IsRegistered(m_body, -1));
  EXPECT_FALSE(kind.IsRegistered(m_body, 2));
  EXPECT_EQ(Add("nothing", false), -1);

  EXPECT_EQ(Remove(-1), FALSE);
  EXPECT_EQ(Remove(2), FALSE);
  EXPECT_EQ(Remove(0), TRUE);
  EXPECT_FALSE(kind.IsRegistered(m_body, 0));
  EXPECT_EQ(Remove(0), FALSE);
  // The whole log is compared, so this also shows that the IsRegistered queries on -1, 2 and the
  // emptied slot wrote nothing.
  EXPECT_EQ(ErrorLog(), Line(add.c_str(), kind.pszAddFailure) + Line(remove.c_str(), kind.pszNegative) +
                            Line(remove.c_str(), kind.pszTooLarge) + Line(remove.c_str(), kind.pszRemoved));
  // The freed slot comes back first.
  EXPECT_EQ(Add("again"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandedOverTest,
    ::testing::Values(
        CHandedOverKind{"MapData", &CDGControl::AddMapData, nullptr, &CDGControl::RemoveMapData,
                        [](CDGControl& c, int i) { return c.GetMapData(i) != nullptr; },
                        "マップデータを追加できませんでした。\n", "lMapIndexに負のインデックス番号が指定されました。\n",
                        "lMapIndexに指定されたインデックス番号が大きすぎます。\n", "マップデータが削除済みです。\n"},
        CHandedOverKind{"ParaWorld", nullptr, &CDGControl::AddParaWorld, &CDGControl::RemoveParaWorld,
                        [](CDGControl& c, int i) { return c.GetParaWorld(i) != nullptr; },
                        "パラレルワールドを追加できませんでした。\n",
                        "lParaIndexに負のインデックス番号が指定されました。\n",
                        "lParaIndexに指定されたインデックス番号が大きすぎます。\n",
                        "パラレルワールドが削除済みです。\n"}),
    [](const ::testing::TestParamInfo<CHandedOverKind>& info) { return std::string(info.param.pszKind); });

TEST(GraphicsInstanceTest, IsMadeOnceAndAfreshAfterItsDeletion) {
  CDGControl* pFirst = CDGControl::GetInstance();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(CDGControl::GetInstance(), pFirst);
  // The instance now owns the map data. Its name serves as a marker below: comparing the two
  // instance pointers would prove nothing, since the allocator may hand out the same address
  // again.
  ASSERT_EQ(pFirst->AddMapData("kept", new CGMapData()), 0);
  CDGControl::DeleteInstance();
  CDGControl* pSecond = CDGControl::GetInstance();
  ASSERT_NE(pSecond, nullptr);
  EXPECT_EQ(pSecond->GetMapDataIndex("kept"), -1);
  EXPECT_EQ(pSecond->GetDeviceInfo()->m_pD3DDevice, nullptr);
  // Leaves no instance behind for tests that run later in the same process.
  CDGControl::DeleteInstance();
}

}  // namespace
