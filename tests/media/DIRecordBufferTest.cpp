/*
 * Pushes numbered records into a buffer that grows in steps of four, then checks indexes, bounds,
 * shrinking and reuse after Clear.
 */
#include "media/DIRecordBuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(DIRecordBufferTest, GrowsByItsStepAndShrinksToAMultipleOfIt) {
  DIRecordBuffer buffer(4);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(buffer.Push(i, i + 1, i + 2, i + 3, i + 4), i);
  ASSERT_EQ(buffer.GetCount(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const DIRecord* record = buffer.GetAt(i);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nPosition, i);
    EXPECT_EQ(record->nReleased, i + 4);
  }
  EXPECT_EQ(buffer.GetAt(10), nullptr);
  EXPECT_EQ(buffer.GetAt(-1), nullptr);

  // The count becomes exactly 5, not the next multiple of 4, so index 5 is refused and the next
  // Push returns it.
  buffer.Shrink(5);
  EXPECT_EQ(buffer.GetCount(), 5);
  EXPECT_EQ(buffer.GetAt(5), nullptr);
  EXPECT_EQ(buffer.GetAt(4)->nTrigger, 7);
  EXPECT_EQ(buffer.Push(50, 0, 0, 0, 0), 5);

  buffer.Clear();
  EXPECT_EQ(buffer.GetCount(), 0);
  EXPECT_EQ(buffer.GetAt(0), nullptr);
  EXPECT_EQ(buffer.Push(1, 2, 3, 4, 5), 0);
}

} // namespace
