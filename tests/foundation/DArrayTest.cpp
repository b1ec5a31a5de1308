/*
 * Checks DArray, a growing array of plain values, and DPtrArray, which holds pointers to objects
 * it owns. Both enlarge their storage by a fixed step, and much of the checking concerns that
 * step: when capacity changes, how truncation rounds to it, and how adding fails with -1 when it
 * is below 1. DARRAY_SEARCHINDEX is tested on arrays of pointers, where a null element counts as a
 * free slot. The ownership tests count live objects to show when elements are copied and deleted.
 */
#include "foundation/DArray.h"
#include "foundation/DPtrArray.h"

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "foundation/CGString.h"

namespace {

TEST(DArray, GrowsByItsStep) {
  DArray<int> array;
  EXPECT_EQ(array.GetGrowth(), 10);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(array.Add(i * 3), i);
  EXPECT_EQ(array.GetCapacity(), 10);
  EXPECT_EQ(array.Add(30), 10);
  EXPECT_EQ(array.GetCapacity(), 20);
  EXPECT_EQ(array.GetCount(), 11);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(array.GetAt(i), i * 3);

  array.SetGrowth(3);
  for (int i = 11; i < 21; ++i) array.Add(i);
  // Ten more elements make 21. The capacity of 20 is exceeded once, and the new step adds 3.
  EXPECT_EQ(array.GetCapacity(), 23);
}

// Twenty-five elements force the storage to grow twice after the first block, so full pointers
// must survive both being stored and being moved.
TEST(DArray, ElementsArePointerWide) {
  DArray<CGString*> array;
  CGString a("a"), b("b");
  for (int i = 0; i < 25; ++i) array.Add(i % 2 ? &a : &b);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(array.GetAt(i), i % 2 ? &a : &b);
}

// A step below 1 cannot grow: the array refuses instead of writing past its block.
TEST(DArray, StepBelowOneRefusesToGrow) {
  for (int step : {0, -1}) {
    SCOPED_TRACE(step);
    DArray<int> array(step);
    EXPECT_EQ(array.AddSlot(), -1);
    EXPECT_EQ(array.Add(1), -1);
    EXPECT_EQ(array.GetCount(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
  }
  DArray<int> array;
  for (int i = 0; i < 10; ++i) array.Add(i);
  array.Init();
  EXPECT_EQ(array.GetCount(), 0);
  // Init leaves the array without a usable step, so nothing can be added until SetGrowth is
  // called.
  EXPECT_EQ(array.Add(1), -1);
  array.SetGrowth(10);
  EXPECT_EQ(array.Add(1), 0);
  // Truncating rounds to the step, which must not divide by zero either.
  for (int i = 0; i < 20; ++i) array.Add(i);
  array.SetGrowth(0);
  array.Truncate(5);
  EXPECT_EQ(array.GetCount(), 5);
  // With no step to round to, the capacity becomes exactly the new count.
  EXPECT_EQ(array.GetCapacity(), 5);
}

TEST(DArray, Truncate) {
  struct Case {
    int count;
    int n;
    int countAfter;
    int capacityAfter;
  };
  // Capacity is the new count rounded up to the step of 10: 11 elements keep 20 and 25 keep 30. A
  // length above the count or below 0 changes nothing.
  const Case cases[] = {
      {30, 25, 25, 30}, {30, 11, 11, 20}, {30, 0, 0, 0}, {30, 30, 30, 30},
      {30, 40, 30, 30}, {30, -1, 30, 30}, {5, 1, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " -> " << c.n);
    DArray<int> array;
    for (int i = 0; i < c.count; ++i) array.Add(i);
    array.Truncate(c.n);
    EXPECT_EQ(array.GetCount(), c.countAfter);
    EXPECT_EQ(array.GetCapacity(), c.capacityAfter);
    for (int i = 0; i < array.GetCount(); ++i) EXPECT_EQ(array.GetAt(i), i);
  }
}

TEST(DArray, RemoveMovesTheRestDown) {
  DArray<int> array;
  for (int i = 0; i < 5; ++i) array.Add(i);
  EXPECT_EQ(array.Remove(5), 0);
  EXPECT_EQ(array.Remove(-1), 0);
  EXPECT_EQ(array.Remove(1), 1);
  // After the first removal the array is 0, 2, 3, 4, so index 3 now holds the 4.
  EXPECT_EQ(array.Remove(3), 1);
  ASSERT_EQ(array.GetCount(), 3);
  EXPECT_EQ(array.GetAt(0), 0);
  EXPECT_EQ(array.GetAt(1), 2);
  EXPECT_EQ(array.GetAt(2), 3);
  EXPECT_EQ(array.GetCapacity(), 10);
  // RemoveAll gives up the storage as well but keeps the step, whereas Remove leaves the capacity
  // alone.
  array.RemoveAll();
  EXPECT_EQ(array.GetCount(), 0);
  EXPECT_EQ(array.GetCapacity(), 0);
  EXPECT_EQ(array.GetGrowth(), 10);
}

#ifndef NDEBUG
// The checks exist only in debug builds, hence the guard. Index 1 is within the capacity of 10, so
// this shows that the count is the limit.
TEST(DArrayDeathTest, IndexOutsideTheCountIsCaught) {
  DArray<int> array;
  array.Add(1);
  EXPECT_DEATH(array.GetAt(1), "");
  EXPECT_DEATH(array.GetAt(-1), "");
  DPtrArray<CGString> strings;
  EXPECT_DEATH(strings.GetAt(0), "");
}
#endif

class SearchIndexTest : public CErrorLogTest {};

TEST_F(SearchIndexTest, ReusesTheFirstEmptySlot) {
  int p = 1, q = 2;
  DArray<int*> array;
  array.Add(&p);
  array.Add(nullptr);
  array.Add(&q);
  EXPECT_EQ(DARRAY_SEARCHINDEX(array), 1);
  EXPECT_EQ(array.GetCount(), 3);
  array.SetAt(1, &q);
  // With no empty slot left, the macro appends a null element and returns its index. The caller is
  // expected to fill it.
  EXPECT_EQ(DARRAY_SEARCHINDEX(array), 3);
  EXPECT_EQ(array.GetCount(), 4);
  EXPECT_EQ(array.GetAt(3), nullptr);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SearchIndexTest, FailedGrowthWritesItsLine) {
  int p = 1;
  DArray<int*> array(0);
  EXPECT_EQ(DARRAY_SEARCHINDEX(array), -1);
  EXPECT_EQ(ErrorLog(), "[error] DArray_Macro::DARRAY_SEARCHINDEX : 配列に新規要素を追加できませんでした。\n");
  array.SetGrowth(1);
  array.Add(&p);
  // One element fills the capacity of 1, and the step of 0 rules out another block, so the search
  // fails without changing the count.
  array.SetGrowth(0);
  EXPECT_EQ(DARRAY_SEARCHINDEX(array), -1);
  EXPECT_EQ(array.GetCount(), 1);
}

// Counts live instances so that the tests see what the owning array deletes.
struct CCounted {
  explicit CCounted(int value) : m_nValue(value) { ++s_nLive; }
  // Add stores a copy, so copies have to be counted too. An implicit copy constructor would skip
  // the increment while the destructor still decremented.
  CCounted(const CCounted& other) : m_nValue(other.m_nValue) { ++s_nLive; }
  virtual ~CCounted() { --s_nLive; }
  int m_nValue;
  static inline int s_nLive = 0;
};

TEST(DPtrArray, OwnsItsElements) {
  {
    DPtrArray<CCounted> array;
    CCounted original(7);
    EXPECT_EQ(array.Add(original), 0);
    EXPECT_EQ(array.Add(CCounted(8)), 1);
    EXPECT_NE(array.GetAt(0), &original);
    EXPECT_EQ(array.GetAt(0)->m_nValue, 7);
    // Three are alive: the original and the two copies in the array. The temporary passed as 8 is
    // already gone.
    EXPECT_EQ(CCounted::s_nLive, 3);
    EXPECT_EQ(array.Remove(0), 1);
    EXPECT_EQ(CCounted::s_nLive, 2);
    EXPECT_EQ(array.GetAt(0)->m_nValue, 8);
    array.Clear();
    EXPECT_EQ(CCounted::s_nLive, 1);
    EXPECT_EQ(array.GetCount(), 0);
    // Clear deletes the elements but leaves the array usable, and numbering starts again at 0.
    EXPECT_EQ(array.Add(original), 0);
  }
  EXPECT_EQ(CCounted::s_nLive, 0);
}

TEST(DPtrArray, AddFailsWithoutGrowth) {
  DPtrArray<CGString> array(0);
  EXPECT_EQ(array.Add(CGString("x")), -1);
  EXPECT_EQ(array.GetCount(), 0);
}

TEST(DPtrArray, CopyIsDeepAndKeepsEmptySlots) {
  DPtrArray<CGString> source;
  source.Add(CGString("a"));
  // Adds a slot that holds no object. The next element is a real CGString without text, and the
  // copy has to keep the two apart.
  source.AddOwned(nullptr);
  source.Add(CGString());
  DPtrArray<CGString> copy;
  copy.Add(CGString("old"));
  ASSERT_EQ(copy.Copy(source), 1);
  ASSERT_EQ(copy.GetCount(), 3);
  EXPECT_NE(copy.GetAt(0), source.GetAt(0));
  EXPECT_STREQ(copy.GetAt(0)->GetString(), "a");
  EXPECT_EQ(copy.GetAt(1), nullptr);
  ASSERT_NE(copy.GetAt(2), nullptr);
  EXPECT_EQ(copy.GetAt(2)->GetString(), nullptr);
  // Copying an array onto itself keeps its elements.
  EXPECT_EQ(copy.Copy(copy), 1);
  ASSERT_EQ(copy.GetCount(), 3);
  EXPECT_STREQ(copy.GetAt(0)->GetString(), "a");
}

}  // namespace
