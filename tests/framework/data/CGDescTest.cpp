/*
 * Checks how mover and drawer descriptions are configured, copied, released and resolved from
 * names to numbers. A description is first configured as one kind, then NameResolve looks its name
 * up in a chart table or a graphics lookup and stores the code, with -1 for no match. Configuring
 * again replaces the settings of the previous kind but keeps the description's own name. The
 * fixture's error log gathers text over a whole test, so the table loops compare only what each
 * case added.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../foundation/TestFolder.h"
#include "FakeNameLookup.h"
#include "framework/data/CGDrawerDesc.h"
#include "framework/data/CGMoverDesc.h"

namespace {

class DescTest : public CErrorLogTest {};

TEST_F(DescTest, MoverDescriptionResolvesItsChart) {
  CGStringHash<int> charts(10);
  // Only this name is registered; the index 4 is what a successful lookup has to deliver.
  charts.Set("path", 4);
  struct Case {
    const char* name;
    std::function<void(CGMoverDesc&)> configure;
    int result;
    int index;
    const char* log;
  };
  // A chart name that is not registered still resolves with result 1 and index -1, without a log
  // line. Result 0 is kept for a description that has no chart name at all, which covers the
  // embedded kind as well as an empty name.
  const Case cases[] = {
      {"registered chart", [](CGMoverDesc& d) { d.ConfigureTimeChart("path"); }, 1, 4, ""},
      {"unregistered chart", [](CGMoverDesc& d) { d.ConfigureTimeChart("other"); }, 1, -1, ""},
      {"embedded", [](CGMoverDesc& d) { d.ConfigureEmbedded(7); }, 0, -1,
       "[error] CGMoverDesc::NameResolve : MoverDesc [desc] にタイムチャート名が指定されていません。\n"},
      {"empty chart name", [](CGMoverDesc& d) { d.ConfigureTimeChart(""); }, 0, -1,
       "[error] CGMoverDesc::NameResolve : MoverDesc [desc] にタイムチャート名が指定されていません。\n"},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    // The log is not cleared between cases, so its length is remembered here and the comparison
    // starts from that point.
    const size_t before = ErrorLog().size();
    CGMoverDesc desc;
    desc.SetName("desc");
    tc.configure(desc);
    // The value 99 is neither a registered index nor the default, so a -1 afterwards proves that
    // NameResolve wrote it. It has to be set after the configuration and before the resolving.
    desc.SetTimeChartIndex(99);
    EXPECT_EQ(desc.NameResolve(charts), tc.result);
    EXPECT_EQ(desc.GetTimeChartIndex(), tc.index);
    EXPECT_EQ(ErrorLog().substr(before), tc.log);
  }
}

TEST_F(DescTest, MoverDescriptionConfigurations) {
  CGMoverDesc desc;
  EXPECT_EQ(desc.GetType(), -1);
  EXPECT_EQ(desc.GetTimeChartName(), "");
  EXPECT_EQ(desc.GetTimeChartIndex(), -1);
  EXPECT_EQ(desc.GetEmbeddedId(), 0);
  desc.SetName("walker");
  ASSERT_EQ(desc.ConfigureEmbedded(5), 1);
  EXPECT_EQ(desc.GetType(), CGMoverDesc::EMBEDDED);
  EXPECT_EQ(desc.GetEmbeddedId(), 5);
  ASSERT_EQ(desc.ConfigureTimeChart(CGString("path")), 1);
  EXPECT_EQ(desc.GetType(), CGMoverDesc::TIMECHART);
  // Switching to a time chart puts the embedded id back to its default of 0, while the name set
  // before both configurations stays.
  EXPECT_EQ(desc.GetEmbeddedId(), 0);
  EXPECT_EQ(desc.GetName(), "walker");

  CGMoverDesc copy;
  copy = desc;
  EXPECT_EQ(copy.GetName(), "walker");
  EXPECT_EQ(copy.GetTimeChartName(), "path");
  EXPECT_EQ(desc.Release(), 1);
  // Release leaves the name without any string, which is different from an empty one.
  EXPECT_EQ(desc.GetName().GetString(), nullptr);
  // The copy was taken before the release and keeps its own settings.
  EXPECT_EQ(copy.GetType(), CGMoverDesc::TIMECHART);
}

TEST_F(DescTest, DrawerDescriptionResolvesItsPattern) {
  CFakeNameLookup lookup;
  // Objects and sprites have separate tables, so "ship" is known as a solid but not as a sprite.
  lookup.m_objects["ship"] = 3;
  lookup.m_sprites["spark"] = 8;
  struct Case {
    const char* name;
    std::function<void(CGDrawerDesc&)> configure;
    CGGraphicsNameLookup* lookup;
    int result;
    int code;
    const char* log;
  };
  // A failed lookup gives result 0, code -1 and one log line. For solids that line carries the
  // pattern name, with NULL for a string that holds nothing and empty brackets for an empty one; a
  // null lookup ends in the same way. An unconfigured description has nothing to look up: it
  // returns 1, yet the code 4 set beforehand still becomes -1.
  const Case cases[] = {
      {"solid", [](CGDrawerDesc& d) { d.Configure3DObject("ship", 1, 1, 1, 1, 1, 1, 13, nullptr, nullptr); },
       &lookup, 1, 3, ""},
      {"solid unregistered", [](CGDrawerDesc& d) { d.Configure3DObject("wing", 1, 1, 1, 1, 1, 1, 13, nullptr, nullptr); },
       &lookup, 0, -1, "[error] CGDrawerDesc::NameResolve : ３Ｄオブジェクトのパターンコードの解決に失敗しました。（wing）\n"},
      {"solid with the empty name", [](CGDrawerDesc& d) { d.Configure3DObject("", 1, 1, 1, 1, 1, 1, 13, nullptr, nullptr); },
       &lookup, 0, -1, "[error] CGDrawerDesc::NameResolve : ３Ｄオブジェクトのパターンコードの解決に失敗しました。（）\n"},
      {"solid without a name", [](CGDrawerDesc& d) { d.Configure3DObject(CGString(), 1, 1, 1, 1, 1, 1, 13, nullptr, nullptr); },
       &lookup, 0, -1, "[error] CGDrawerDesc::NameResolve : ３Ｄオブジェクトのパターンコードの解決に失敗しました。（NULL）\n"},
      {"solid without a graphics object", [](CGDrawerDesc& d) { d.Configure3DObject("ship", 1, 1, 1, 1, 1, 1, 13, nullptr, nullptr); },
       nullptr, 0, -1, "[error] CGDrawerDesc::NameResolve : ３Ｄオブジェクトのパターンコードの解決に失敗しました。（ship）\n"},
      {"sprite", [](CGDrawerDesc& d) { d.Configure2DAnim("spark", 1, 1, 16, 0, 0, 0); }, &lookup, 1, 8, ""},
      {"sprite named like a solid", [](CGDrawerDesc& d) { d.Configure2DAnim("ship", 1, 1, 16, 0, 0, 0); }, &lookup, 0, -1,
       "[error] CGDrawerDesc::NameResolve : スプライトのパターンコードの解決に失敗しました。\n"},
      {"unconfigured", [](CGDrawerDesc& d) { d.SetPatternCode(4); }, &lookup, 1, -1, ""},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    const size_t before = ErrorLog().size();
    CGDrawerDesc desc;
    tc.configure(desc);
    EXPECT_EQ(desc.NameResolve(tc.lookup), tc.result);
    EXPECT_EQ(desc.GetPatternCode(), tc.code);
    EXPECT_EQ(ErrorLog().substr(before), tc.log);
  }
}

TEST_F(DescTest, DrawerConfigurationsReplaceEachOther) {
  CGDrawerDesc desc;
  desc.SetName("body");
  const int force[6] = {0, 0, 1, 0, 1, 0};
  const float values[6] = {0, 0, -5, 0, 1.5f, 0};
  ASSERT_EQ(desc.Configure3DObject("ship", 2, 3, 4, 0.5f, 4, 6, 13, force, values), 1);
  // The second call differs only in the layer. One layer with the value 14 must remain, which
  // shows that layers are replaced and not collected.
  ASSERT_EQ(desc.Configure3DObject("ship", 2, 3, 4, 0.5f, 4, 6, 14, force, values), 1);
  EXPECT_EQ(desc.GetType(), CGDrawerDesc::SOLID);
  ASSERT_EQ(desc.GetLayerCount(), 1);
  EXPECT_EQ(desc.GetLayer(0), 14);
  // Asking for a layer past the count gives -1 and logs nothing, as the empty log at the end
  // confirms.
  EXPECT_EQ(desc.GetLayer(1), -1);
  EXPECT_EQ(desc.GetScale(2), 4.0f);
  EXPECT_EQ(desc.GetScale(3), 0.5f);
  EXPECT_EQ(desc.GetPatternCount(), 4);
  EXPECT_EQ(desc.GetPatternInterval(), 6);
  int nAxis = -1;
  // Axes 2 and 4 are both forced; the lower one is reported.
  EXPECT_EQ(desc.FindForceCoord(&nAxis), 1);
  EXPECT_EQ(nAxis, 2);
  EXPECT_EQ(desc.GetForceCoordValue(4), 1.5f);
  EXPECT_EQ(desc.GetName(), "body");

  ASSERT_EQ(desc.Configure2DAnim("spark", 0.5f, 0.25f, 18, 40, 3, 2), 1);
  EXPECT_EQ(desc.GetType(), CGDrawerDesc::SPRITE);
  EXPECT_EQ(desc.GetScale(0), 0.5f);
  EXPECT_EQ(desc.GetScale(1), 0.25f);
  // A sprite passes only two scales, so the other two return to 1 instead of keeping 4 and 0.5
  // from the solid.
  EXPECT_EQ(desc.GetScale(2), 1.0f);
  EXPECT_EQ(desc.GetScale(3), 1.0f);
  EXPECT_EQ(desc.GetFrames(), 40);
  EXPECT_EQ(desc.GetLayerCount(), 1);
  EXPECT_EQ(desc.GetLayer(0), 18);
  EXPECT_EQ(desc.FindForceCoord(&nAxis), 0);
  // With no forced axis left, the output is 6, one past the last valid axis.
  EXPECT_EQ(nAxis, 6);

  CGDrawerDesc copy;
  copy = desc;
  desc.Release();
  EXPECT_EQ(copy.GetName(), "body");
  EXPECT_EQ(copy.GetPatternName(), "spark");
  EXPECT_EQ(copy.GetLayer(0), 18);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(DescTest, ForceCoordAxesOutsideTheSix) {
  CGDrawerDesc desc;
  // The six axes are numbered 0 to 5. Setters and getters outside that range return 0 and log one
  // line each, with different wording for a negative index and for one that is too large.
  EXPECT_EQ(desc.SetForceCoord(6, 1), 0);
  EXPECT_EQ(desc.SetForceCoord(-1, 1), 0);
  EXPECT_EQ(desc.GetForceCoord(6), 0);
  EXPECT_EQ(desc.SetForceCoordValue(7, 1), 0);
  EXPECT_EQ(desc.GetForceCoordValue(-2), 0.0f);
  int nAxis = -1;
  // The rejected calls must not have marked an axis as forced.
  EXPECT_EQ(desc.FindForceCoord(&nAxis), 0);
  EXPECT_EQ(ErrorLog(),
            "[error] CGDrawerDesc::SetForceCoord : 指定されたインデックスが大きすぎます。\n"
            "[error] CGDrawerDesc::SetForceCoord : 負のインデックスが指定されました。\n"
            "[error] CGDrawerDesc::GetForceCoord : 指定されたインデックスが大きすぎます。\n"
            "[error] CGDrawerDesc::SetForceCoordValue : 指定されたインデックスが大きすぎます。\n"
            "[error] CGDrawerDesc::GetForceCoordValue : 負のインデックスが指定されました。\n");
}

}  // namespace
