/*
 * Tests how a vertex layout turns Direct3D vertex format flags into a stride and byte offsets, and
 * which formats it refuses. One test walks a table of formats with the expected place of each
 * part, and the other feeds formats that must come out invalid. A layout is built from the flags
 * alone, so the cases share no state and need no device.
 */
#include "platform/d3d9/CVertexLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(VertexLayout, PlacesEachPartOfTheGamesFormats) {
  constexpr int kNone = CVertexLayout::kNone;
  struct Case {
    const char* name;
    DWORD fvf;
    UINT stride;
    bool pretransformed;
    int normal, pointSize, diffuse, specular, texCoords, tex0, tex0Size;
  };
  // Offsets are running sums of the parts before them: with five weights the normal sits at 12 + 5
  // * 4 = 32, and its 12 bytes end the vertex at 44.
  const Case cases[] = {
      {"2D quad", D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, true, kNone, kNone, 16, kNone, 1, 20, 2},
      {"2D line", D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1, 32, true, kNone, kNone, 16, 20, 1, 24, 2},
      {"3D line and plate", D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24, false, kNone, kNone, 12, kNone, 1, 16, 2},
      {"triangle", D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, 20, false, kNone, kNone, 12, 16, 0, 0, 0},
      {"lit vertex", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE, 28, false, 12, kNone, 24, kNone, 0, 0, 0},
      {"mesh vertex", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, false, 12, kNone, kNone, kNone, 1, 24, 2},
      {"one blend weight and a size", D3DFVF_XYZB1 | D3DFVF_PSIZE | D3DFVF_DIFFUSE, 24, false, kNone, 16, 20, kNone, 0,
       0, 0},
      {"five weights", D3DFVF_XYZB5 | D3DFVF_NORMAL, 44, false, 32, kNone, kNone, kNone, 0, 0, 0},
      {"sized coordinates", D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(0) | D3DFVF_TEXCOORDSIZE1(1), 28, false,
       kNone, kNone, kNone, kNone, 2, 12, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVertexLayout layout(c.fvf);
    ASSERT_TRUE(layout.IsValid());
    EXPECT_EQ(layout.GetStride(), c.stride);
    EXPECT_EQ(layout.IsPretransformed(), c.pretransformed);
    EXPECT_EQ(layout.GetNormalOffset(), c.normal);
    EXPECT_EQ(layout.GetPointSizeOffset(), c.pointSize);
    EXPECT_EQ(layout.GetDiffuseOffset(), c.diffuse);
    EXPECT_EQ(layout.GetSpecularOffset(), c.specular);
    EXPECT_EQ(layout.GetTexCoordCount(), c.texCoords);
    // Formats without coordinates have only fillers in the last two columns, so those are not
    // compared.
    if (c.texCoords > 0) {
      EXPECT_EQ(layout.GetTexCoordOffset(0), c.tex0);
      EXPECT_EQ(layout.GetTexCoordSize(0), c.tex0Size);
    }
  }
  // Set 0 keeps the default two floats, so set 1 starts at 12 + 8 = 20.
  EXPECT_EQ(CVertexLayout(D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE1(1)).GetTexCoordOffset(1), 20);
}

TEST(VertexLayout, RefusesFormatsWithoutAPositionOrWithUnknownBits) {
  // The last format counts nine coordinate sets, one more than Direct3D's eight.
  const DWORD invalid[] = {0, D3DFVF_DIFFUSE, D3DFVF_XYZ | 0x1000u, D3DFVF_XYZ | (9u << D3DFVF_TEXCOUNT_SHIFT)};
  for (DWORD fvf : invalid) {
    SCOPED_TRACE(testing::Message() << std::hex << fvf);
    EXPECT_FALSE(CVertexLayout(fvf).IsValid());
  }
}

}  // namespace
