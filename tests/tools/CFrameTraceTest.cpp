/*
 * Fixes the byte layout behind the frame hash and the text of a trace line, so traces from
 * separate runs can be compared as text. A frame holds sixteen lists of components; Hash feeds
 * them in list order into a 64-bit FNV-1a, and FormatLine puts four frame numbers, the sixteen
 * list sizes and that hash on one line. Write appends such a line to the file that Open made
 * ready. A change to the layout makes older traces incomparable.
 */
#include "CFrameTrace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "../foundation/TestFolder.h"

namespace {

// Pads to sixteen digits, as the trace does, so a hash with leading zeros still compares equal as
// text. The cast is needed because uint64_t is not unsigned long long on every platform.
std::string Hex(uint64_t llValue) {
  char szText[20];
  snprintf(szText, sizeof(szText), "%016llx", static_cast<unsigned long long>(llValue));
  return szText;
}

CFrameTrace::CComponent Component(const char* pszClass, const char* pszProp, float fX) {
  CFrameTrace::CComponent component;
  component.strClass = pszClass;
  component.strProp = pszProp;
  component.fX = fX;
  // The expected bytes of the serialisation test spell out these fixed values, and the change
  // cases need them to differ from what they write, so a new value here must be carried into both.
  component.fY = -2.5f;
  component.fZ = 0.0f;
  component.fAlpha = 1.0f;
  component.bExist = 1;
  component.nShield = 3;
  return component;
}

TEST(FrameTraceTest, TheHashIsFnv1a64) {
  struct Case {
    const char* pszBytes;
    const char* pszHash;
  };
  // The published FNV-1a test vectors.
  const Case kCases[] = {{"", "cbf29ce484222325"}, {"a", "af63dc4c8601ec8c"}, {"foobar", "85944171f73967e8"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszBytes);
    // The length comes from strlen, so the terminating zero is not hashed and the empty text
    // returns the offset basis unchanged.
    EXPECT_EQ(Hex(CFrameTrace::HashBytes(CFrameTrace::FNV_OFFSET_BASIS, c.pszBytes, strlen(c.pszBytes))), c.pszHash);
  }
}

// The fields go in as explicit little-endian bytes, so the hash is the same on every build and
// holds no padding or pointer.
TEST(FrameTraceTest, EachComponentIsSerialisedFieldByField) {
  CFrameTrace::CFrame frame;
  frame.aCategories[9].push_back(Component("Enemy", "Hornet", 1.0f));
  // Each name is its length in four bytes, low byte first, then its characters without a
  // terminator. 1.0f is 0x3F800000 and so appears as 00 00 80 3F. The list index 9 and the fifteen
  // empty lists add no bytes.
  const unsigned char abyBytes[] = {
      5,    0,    0,    0,    'E',  'n',  'e', 'm', 'y', 6, 0, 0, 0, 'H', 'o', 'r', 'n', 'e', 't',
      0x00, 0x00, 0x80, 0x3F,  // X 1.0
      0x00, 0x00, 0x20, 0xC0,  // Y -2.5
      0x00, 0x00, 0x00, 0x00,  // Z 0.0
      0x00, 0x00, 0x80, 0x3F,  // alpha 1.0
      1,    0,    0,    0,     // exist
      3,    0,    0,    0,     // shield
  };
  EXPECT_EQ(CFrameTrace::Hash(frame), CFrameTrace::HashBytes(CFrameTrace::FNV_OFFSET_BASIS, abyBytes, sizeof(abyBytes)));
}

TEST(FrameTraceTest, EveryTracedFieldMovesTheHash) {
  CFrameTrace::CFrame base;
  base.aCategories[4].push_back(Component("Ship", "Jiki", 0.0f));
  base.aCategories[9].push_back(Component("Enemy", "Hornet", 10.0f));
  base.aCategories[9].push_back(Component("Enemy", "Mantis", 20.0f));
  struct Case {
    const char* pszName;
    void (*pfnChange)(CFrameTrace::CFrame&);
  };
  // The name boundary case keeps the joined letters "EnemyHornet" and moves only the lengths, from
  // 5 and 6 to 6 and 5. The z case writes -0.0f, which compares equal to 0.0f but has another sign
  // bit, so the hash must work on the bits. The added component has empty names and still brings
  // 32 bytes: two zero lengths, four floats and two integers.
  const Case kCases[] = {
      {"class", [](CFrameTrace::CFrame& f) { f.aCategories[9][0].strClass = "Enemx"; }},
      {"property", [](CFrameTrace::CFrame& f) { f.aCategories[9][0].strProp = "Hornets"; }},
      {"name boundary", [](CFrameTrace::CFrame& f) {
         f.aCategories[9][0].strClass = "EnemyH";
         f.aCategories[9][0].strProp = "ornet";
       }},
      {"x", [](CFrameTrace::CFrame& f) { f.aCategories[9][1].fX = 20.001f; }},
      {"y", [](CFrameTrace::CFrame& f) { f.aCategories[4][0].fY = 2.5f; }},
      {"z", [](CFrameTrace::CFrame& f) { f.aCategories[9][1].fZ = -0.0f; }},
      {"alpha", [](CFrameTrace::CFrame& f) { f.aCategories[4][0].fAlpha = 0.5f; }},
      {"exist", [](CFrameTrace::CFrame& f) { f.aCategories[9][0].bExist = 0; }},
      {"shield", [](CFrameTrace::CFrame& f) { f.aCategories[9][1].nShield = -3; }},
      {"order in a category", [](CFrameTrace::CFrame& f) { std::swap(f.aCategories[9][0], f.aCategories[9][1]); }},
      {"category order", [](CFrameTrace::CFrame& f) { std::swap(f.aCategories[4], f.aCategories[9]); }},
      {"one more component", [](CFrameTrace::CFrame& f) { f.aCategories[15].push_back(Component("", "", 0.0f)); }},
  };
  const uint64_t llBase = CFrameTrace::Hash(base);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszName);
    // Each case changes its own copy, so a difference from the base hash comes from that one field
    // alone.
    CFrameTrace::CFrame changed = base;
    c.pfnChange(changed);
    EXPECT_NE(CFrameTrace::Hash(changed), llBase);
    EXPECT_EQ(CFrameTrace::Hash(changed), CFrameTrace::Hash(changed));
  }
}

TEST(FrameTraceTest, ALineHoldsTwentyOneFieldsSeparatedBySingleSpaces) {
  CFrameTrace::CFrame frame;
  frame.nFrame = 120;
  frame.nStageCode = 3;
  frame.nProgressFrame = 95;
  frame.nEventStep = 7;
  frame.aCategories[0].push_back(Component("Camera", "", 0.0f));
  // Twelve components in list 10 give a two-digit count, which shows that the columns are
  // separated by a space and not padded to a width.
  for (int i = 0; i < 12; i++) frame.aCategories[10].push_back(Component("EneShot", "AimShot", float(i)));
  frame.aCategories[15].push_back(Component("Mask", "", 0.0f));
  const std::string strLine = CFrameTrace::FormatLine(frame);
  EXPECT_EQ(strLine, "120 3 95 7 1 0 0 0 0 0 0 0 0 0 12 0 0 0 0 1 " + Hex(CFrameTrace::Hash(frame)) + "\n");

  // Without a stage: code 0 and zeros, and the hash over nothing.
  CFrameTrace::CFrame empty;
  empty.nFrame = 1;
  EXPECT_EQ(CFrameTrace::FormatLine(empty), "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 cbf29ce484222325\n");
}

TEST(FrameTraceTest, TheFileGetsOneLinePerFrameWrittenAtOnce) {
  CTestFolder folder;
  const std::string strPath = folder.Path("trace.txt");
  CFrameTrace trace;
  // Writing before a file is open fails with 0 and is not an error that stops the caller.
  EXPECT_EQ(trace.Write(CFrameTrace::CFrame()), 0);
  ASSERT_EQ(trace.Open(strPath.c_str()), 1);
  CFrameTrace::CFrame frame;
  for (int n = 1; n <= 3; n++) {
    // Only the frame number changes, and the three expected hashes are equal: the number is
    // printed on the line but is not part of the hash.
    frame.nFrame = n;
    ASSERT_EQ(trace.Write(frame), 1);
  }
  // Flushed with each line: readable before the trace is closed.
  EXPECT_EQ(CTestFolder::Read(strPath), "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 cbf29ce484222325\n"
                                        "2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 cbf29ce484222325\n"
                                        "3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 cbf29ce484222325\n");
  trace.Close();
  // A failed Open leaves the trace closed, so IsOpen can be relied on afterwards.
  EXPECT_EQ(trace.Open(folder.Path("no-such-folder/trace.txt").c_str()), 0);
  EXPECT_EQ(trace.IsOpen(), 0);
}

}  // namespace
