/*
 * Checks the string class, above all that having no text (a null pointer) and having an empty text
 * remain two states through comparison, appending and release. The other tests cover ownership of
 * the copied text, operations whose argument lies inside the string itself, and prefix tests.
 * Tables give null for a string without text.
 */
#include "foundation/CGString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace {

// A string without text and one holding the empty text are different states.
TEST(CGString, NoTextAndEmptyTextCompare) {
  const CGString none;
  const CGString fromNull(static_cast<const char*>(nullptr));
  const CGString empty("");
  const CGString text("a");
  struct Case {
    const char* name;
    const CGString& left;
    const CGString& right;
    int equal;
  };
  // The temporaries bound to the reference members live as long as this array, because they are
  // bound in its brace initialization.
  const Case cases[] = {
      {"none == none", none, fromNull, 1},
      {"none == empty", none, empty, 0},
      {"empty == empty", empty, CGString(""), 1},
      {"none == text", none, text, 0},
      {"empty == text", empty, text, 0},
      {"text == text", text, CGString("a"), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.left == c.right, c.equal);
    // Both orders are tried, since a comparison that looks only at its left side for missing text
    // would pass one of them.
    EXPECT_EQ(c.right == c.left, c.equal);
    EXPECT_EQ(c.left != c.right, 1 - c.equal);
  }
  // The cast makes the argument a plain C string pointer, so this overload is tested and not the
  // one for string objects.
  EXPECT_EQ(none == static_cast<const char*>(nullptr), 1);
  EXPECT_EQ(none == "", 0);
  EXPECT_EQ(empty == static_cast<const char*>(nullptr), 0);
  EXPECT_EQ(empty == "", 1);
  EXPECT_EQ(text != "a", 0);
  EXPECT_EQ(none.GetString(), nullptr);
  EXPECT_EQ(none.GetLength(), 0);
  EXPECT_STREQ(empty.GetString(), "");
}

TEST(CGString, ComparisonIsByteWise) {
  EXPECT_EQ(CGString("abc") == "abd", 0);
  EXPECT_EQ(CGString("abc") == "ab", 0);
  EXPECT_EQ(CGString("ab") == "abc", 0);
  EXPECT_EQ(CGString("Abc") == "abc", 0);
  EXPECT_EQ(CGString("表示") == "表示", 1);
}

TEST(CGString, CopiesOwnTheirText) {
  char source[] = "stage";
  CGString a(source);
  source[0] = 'X';
  CGString b(a);
  CGString c;
  c = a;
  a.SetString("other");
  EXPECT_STREQ(b.GetString(), "stage");
  EXPECT_STREQ(c.GetString(), "stage");
  // Equal contents are not enough: if two objects shared one buffer, changing or freeing one would
  // affect the other.
  EXPECT_NE(b.GetString(), c.GetString());
  // Assigning a string without text succeeds and leaves this one without text too.
  EXPECT_EQ(a.Assign(CGString()), 1);
  EXPECT_EQ(a.GetString(), nullptr);
  a = "x";
  a = static_cast<const char*>(nullptr);
  EXPECT_EQ(a.GetString(), nullptr);
}

// Under ASan a text freed before it was copied shows as a use after free.
TEST(CGString, SelfAssignmentKeepsTheText) {
  CGString s("self");
  CGString& alias = s;
  s = alias;
  EXPECT_STREQ(s.GetString(), "self");
  EXPECT_EQ(s.Assign(alias), 1);
  EXPECT_STREQ(s.GetString(), "self");
  s = s.GetString();
  EXPECT_STREQ(s.GetString(), "self");
  // The argument points into the string's own buffer, two bytes in, so "self" becomes "lf". The
  // new text must be copied before the old buffer is given up.
  EXPECT_EQ(s.SetString(s.GetString() + 2), 1);
  EXPECT_STREQ(s.GetString(), "lf");
  s.Append(s);
  EXPECT_STREQ(s.GetString(), "lflf");
  // At offset 3 of "lflf" stands "f", so the result is "lflff". Growing the buffer must not
  // invalidate the source before it is read.
  s += s.GetString() + 3;
  EXPECT_STREQ(s.GetString(), "lflff");
  EXPECT_EQ(s.GetLength(), 5);
}

TEST(CGString, Append) {
  struct Case {
    const char* start;  // null: no text
    const char* added;  // null: no text
    const char* result;  // null: no text
  };
  const Case cases[] = {
      {nullptr, "", ""},  // the empty text turns no text into the empty text
      {nullptr, nullptr, nullptr},
      {nullptr, "ab", "ab"},
      {"ab", nullptr, "ab"},
      {"ab", "", "ab"},
      {"ab", "cd", "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.start ? c.start : "(none)") << " + " << (c.added ? c.added : "(none)"));
    CGString byText(c.start);
    EXPECT_EQ(byText.Append(c.added), 1);
    CGString byString(c.start);
    byString += CGString(c.added);
    // The table is run through Append, += and +, which must agree on it, including on when the
    // result has no text.
    const CGString joined = CGString(c.start) + CGString(c.added);
    for (const CGString* s : std::initializer_list<const CGString*>{&byText, &byString, &joined}) {
      if (c.result == nullptr)
        EXPECT_EQ(s->GetString(), nullptr);
      else
        EXPECT_STREQ(s->GetString(), c.result);
    }
  }
}

TEST(CGString, StartsWith) {
  struct Case {
    const char* text;
    const char* prefix;
    int result;
  };
  // An empty prefix matches everything here, even a string without text; a null prefix does not
  // match. A prefix longer than the text fails.
  const Case cases[] = {
      {"Resource/Stage1", "Resource/", 1}, {"Resource/Stage1", "", 1}, {"Res", "Resource", 0},
      {"abc", "abd", 0},                   {"", "", 1},                {nullptr, "", 1},
      {nullptr, "a", 0},                   {"abc", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.text ? c.text : "(none)") << " / " << (c.prefix ? c.prefix : "(null)"));
    EXPECT_EQ(CGString(c.text).StartsWith(c.prefix), c.result);
  }
}

TEST(CGString, ReleaseLeavesNoText) {
  CGString s("x");
  EXPECT_EQ(s.Release(), 1);
  EXPECT_EQ(s.GetString(), nullptr);
  // The string is filled again so that Clear has a text to drop.
  s = "y";
  EXPECT_EQ(s.Clear(), 1);
  EXPECT_EQ(s.GetString(), nullptr);
}

}  // namespace
