/*
 * Checks the name limits of a single sheet, the ordering and cursor of a session, and the block
 * that holds one session together with a start frame. Sheets are built by value, added to a
 * session in mixed frame order, sorted, and then walked with the cursor. The last test fills a
 * session through the pointer its block hands out, then copies the block and resets the copy to
 * show that the two share nothing.
 */
#include "framework/data/CGEneMapSession.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/data/CGEneMapSessionBlock.h"
#include "framework/data/CGEneSheet.h"

namespace {

// EXPECT records a refused name as a failure but does not stop the helper, so a sheet is returned
// either way.
CGEneSheet Sheet(int nFrame, const char* pszProp) {
  CGEneSheet sheet;
  sheet.m_nFrame = nFrame;
  EXPECT_EQ(sheet.SetPropName(pszProp), 1);
  return sheet;
}

// Joins frame and name in list order, so one comparison shows both the frame order and which of
// several sheets with equal frames comes first.
std::string Order(const CGEneMapSession& session) {
  std::string text;
  for (int i = 0; i < session.GetSheetCount(); i++)
    text += std::to_string(session.GetSheet(i).m_nFrame) + session.GetSheet(i).m_szPropName + " ";
  return text;
}

TEST(EneSheetTest, NamesThatDoNotFitAreRefusedAndLeaveTheFieldAsItWas) {
  CGEneSheet sheet;
  EXPECT_EQ(sheet.m_nPropCode, -1);
  EXPECT_EQ(sheet.m_nItemCode, -1);
  EXPECT_STREQ(sheet.m_szPropName, "");
  ASSERT_EQ(sheet.SetPropName("Hornet"), 1);
  ASSERT_EQ(sheet.SetItemName("Spark"), 1);
  EXPECT_EQ(sheet.SetPropName(std::string(64, 'x').c_str()), 0);
  EXPECT_EQ(sheet.SetItemName(std::string(200, 'x').c_str()), 0);
  EXPECT_EQ(sheet.SetPropName(nullptr), 0);
  EXPECT_STREQ(sheet.m_szPropName, "Hornet");
  EXPECT_STREQ(sheet.m_szItemName, "Spark");
  // 63 characters plus the terminator is the longest name accepted; 64 was refused above.
  EXPECT_EQ(sheet.SetPropName(std::string(63, 'x').c_str()), 1);
  EXPECT_EQ(std::string(sheet.m_szPropName), std::string(63, 'x'));
}

TEST(EneMapSessionTest, SheetsRaiseTheHighestFrameAndSortStably) {
  CGEneMapSession session;
  EXPECT_EQ(session.GetHighestFrame(), -1);
  EXPECT_EQ(session.GetCurrentSheet(), nullptr);
  const int anFrames[] = {30, 10, 30, 0, 10, 30};
  const char* const apszProps[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; i++) ASSERT_EQ(session.AddSheet(Sheet(anFrames[i], apszProps[i])), 1);
  EXPECT_EQ(session.GetHighestFrame(), 30);
  ASSERT_EQ(session.SortSheets(), 1);
  // b stays ahead of e at frame 10, and a, c, f keep their adding order at frame 30, which an
  // unstable sort could break.
  EXPECT_EQ(Order(session), "0d 10b 10e 30a 30c 30f ");
  // The cursor walks the sorted sheets and stops at the end.
  std::string walked;
  // The current sheet becomes null once the cursor has passed the last one, and that ends the loop
  // with the cursor equal to the sheet count.
  for (CGEneSheet* pSheet; (pSheet = session.GetCurrentSheet()) != nullptr; session.Advance())
    walked += pSheet->m_szPropName;
  EXPECT_EQ(walked, "dbeacf");
  EXPECT_EQ(session.GetCursor(), 6);
}

TEST(EneMapSessionTest, ABlockCopiesItsStartAndTheWholeSession) {
  CGEneMapSessionBlock source;
  EXPECT_EQ(source.GetStartFrame(), -1);
  source.SetStartFrame(500);
  CGEneMapSession* pSession = source.GetSession();
  ASSERT_EQ(pSession->SetName(CGString("Wave")), 1);
  // More sheets than one growth step holds.
  for (int i = 0; i < 1500; i++) ASSERT_EQ(pSession->AddSheet(Sheet(i, "e")), 1);
  // Moves the cursor off its initial 0, so the 1 found in the copy must have been copied.
  pSession->Advance();

  CGEneMapSessionBlock copy;
  ASSERT_EQ(copy.CopyMembers(source), 1);
  EXPECT_EQ(copy.GetStartFrame(), 500);
  EXPECT_STREQ(copy.GetSession()->GetName().GetString(), "Wave");
  EXPECT_EQ(copy.GetSession()->GetCursor(), 1);
  EXPECT_EQ(copy.GetSession()->GetHighestFrame(), 1499);
  ASSERT_EQ(copy.GetSession()->GetSheetCount(), 1500);
  EXPECT_EQ(copy.GetSession()->GetSheet(1499).m_nFrame, 1499);

  ASSERT_EQ(copy.Initialize(), 1);
  EXPECT_EQ(copy.GetStartFrame(), -1);
  EXPECT_EQ(copy.GetSession()->GetSheetCount(), 0);
  EXPECT_EQ(copy.GetSession()->GetHighestFrame(), -1);
  EXPECT_EQ(copy.GetSession()->GetCursor(), 0);
  // After the reset the name gives a null pointer, not an empty string.
  EXPECT_EQ(copy.GetSession()->GetName().GetString(), nullptr);
  // The source is untouched by its copy's changes.
  EXPECT_EQ(source.GetSession()->GetSheetCount(), 1500);
}

}  // namespace
