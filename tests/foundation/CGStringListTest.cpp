/*
 * Checks a growable list of strings that keeps its own copies of the text. Add returns the new
 * index or -1, while Set and Remove return 1 or 0. A slot can also hold no text, so the helper
 * that copies a list out for comparison spells such a slot as "(null)".
 */
#include "foundation/CGStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Contents(const CGStringList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.Get(i) ? list.Get(i) : "(null)");
  return texts;
}

TEST(CGStringList, StoresCopies) {
  CGStringList list;
  char text[] = "alpha";
  EXPECT_EQ(list.Add(text), 0);
  // Changing the caller's buffer must not reach the stored text.
  text[0] = 'X';
  EXPECT_EQ(list.Add("beta"), 1);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"alpha", "beta"}));
  EXPECT_EQ(list.Set(1, "gamma"), 1);
  EXPECT_EQ(list.Set(2, "x"), 0);
  EXPECT_EQ(list.Set(-1, "x"), 0);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"alpha", "gamma"}));
}

TEST(CGStringList, RemoveMovesTheRestDown) {
  CGStringList list;
  for (const char* s : {"a", "b", "c"}) list.Add(s);
  EXPECT_EQ(list.Remove(3), 0);
  EXPECT_EQ(list.Remove(-1), 0);
  EXPECT_EQ(list.Remove(0), 1);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"b", "c"}));
}

// Bytes compare as unsigned values: 'B' (42) precedes 'a' (61), and 'z' (7A) precedes ソ (83 5C),
// which precedes 表 (95 5C). A shorter text sorts before a longer one that begins with it.
TEST(CGStringList, SortsInByteOrder) {
  struct Case {
    std::vector<const char*> input;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      {{"b", "a", "B"}, {"B", "a", "b"}},
      {{}, {}},
      {{"ab", "a", "", "abc"}, {"", "a", "ab", "abc"}},
      // Shift-JIS lead bytes are above 0x7F and sort after ASCII.
      {{"表", "z", "ソ"}, {"z", "ソ", "表"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.size());
    CGStringList list;
    for (const char* s : c.input) list.Add(s);
    EXPECT_EQ(list.Sort(), 1);
    EXPECT_EQ(Contents(list), c.sorted);
  }
}

// An emptied slot must not crash the sort; it sorts first.
TEST(CGStringList, SortPutsEmptySlotsFirst) {
  CGStringList list;
  for (const char* s : {"m", "c", "x", "a"}) list.Add(s);
  // Setting null reports 0 like a failure, yet it does empty the slot, as the next line shows.
  EXPECT_EQ(list.Set(2, nullptr), 0);
  EXPECT_EQ(list.Get(2), nullptr);
  EXPECT_EQ(list.Sort(), 1);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"(null)", "a", "c", "m"}));
}

TEST(CGStringList, AddFailsWithoutGrowth) {
  // A list constructed with 0 cannot grow, so even the first Add fails and the count stays 0.
  CGStringList list(0);
  EXPECT_EQ(list.Add("x"), -1);
  EXPECT_EQ(list.GetCount(), 0);
  CGStringList other;
  EXPECT_EQ(other.Add(nullptr), -1);
  EXPECT_EQ(other.GetCount(), 0);
}

#ifndef NDEBUG
// The check on the index exists only in builds without NDEBUG, so this test is compiled only
// there.
TEST(CGStringListDeathTest, IndexOutsideTheCountIsCaught) {
  CGStringList list;
  list.Add("a");
  EXPECT_DEATH(list.Get(1), "");
}
#endif

}  // namespace
