/*
 * Checks the string-keyed hash map and its index function. A key's bytes are summed and reduced to
 * a bucket, and within a bucket the entries keep the order in which they were added. The tests
 * look values up by key and also walk single buckets through a helper, since collisions and order
 * show only there. A map needs buckets, from its constructor or from Create, before it can store
 * anything.
 */
#include "foundation/CGStringHash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The keys of one bucket, in their order.
template <typename T>
std::vector<std::string> BucketKeys(const CGStringHash<T>& map, int bucket) {
  std::vector<std::string> keys;
  // A bucket that does not exist comes back as null and yields an empty list.
  const CGStringHashBucket<T>* entries = map.GetBucket(bucket);
  for (int i = 0; entries != nullptr && i < entries->GetCount(); ++i)
    keys.push_back(entries->GetAt(i)->GetKey().GetString());
  return keys;
}

TEST(GetStringHashIndex, SumsUnsignedBytes) {
  struct Case {
    const char* key;
    int buckets;
    int index;
  };
  const Case cases[] = {
      {"", 10, 0},
      {"a", 10, 97 % 10},
      {"ab", 10, (97 + 98) % 10},
      {"\x95\x5c", 10, (0x95 + 0x5c) % 10},  // a Shift-JIS character: bytes above 0x7F count positive
      {"\xff\xff\xff", 7, (3 * 255) % 7},
      {"abc", 1, 0},
      {nullptr, 10, -1},
      {"a", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.key ? c.key : "(null)") << " / " << c.buckets);
    // The function takes the highest index, not the number of buckets, hence the minus one. Ten
    // buckets are passed as 9, and no buckets as -1, which gives the index -1.
    EXPECT_EQ(GetStringHashIndex(c.key, c.buckets - 1), c.index);
  }
}

TEST(CGStringHash, SetGetOverwrite) {
  CGStringHash<int> map;
  ASSERT_EQ(map.Create(10), 1);
  EXPECT_EQ(map.Set("Texture", 3), 1);
  // Keys are case-sensitive, so this adds a second entry instead of replacing the first.
  EXPECT_EQ(map.Set(CGString("texture"), 4), 1);
  EXPECT_EQ(map.Get("Texture"), 3);
  EXPECT_EQ(map.Get(CGString("texture")), 4);
  EXPECT_EQ(map.Set("Texture", 5), 1);
  EXPECT_EQ(map.Get("Texture"), 5);
  const int bucket = GetStringHashIndex("Texture", 9);
  // The second Set of the same key must replace the value in place; a duplicate entry would show
  // up here.
  EXPECT_EQ(BucketKeys(map, bucket), std::vector<std::string>{"Texture"});
  CGStringHashEntry<int> entry(CGString("Sprite"), 9);
  EXPECT_EQ(map.Set(entry), 1);
  EXPECT_EQ(map.Get("Sprite"), 9);
}

// The sum ignores the order of the bytes, so these keys collide: 97 + 98 + 99 = 294, which is
// bucket 4 of 10. Only comparing the full key tells them apart.
TEST(CGStringHash, AnagramsShareABucketAndStayDistinct) {
  CGStringHash<int> map(10);
  map.Set("abc", 1);
  map.Set("cab", 2);
  map.Set("bca", 3);
  map.Set("cab", 4);  // overwriting keeps the entry's place
  EXPECT_EQ(BucketKeys(map, GetStringHashIndex("abc", 9)), (std::vector<std::string>{"abc", "cab", "bca"}));
  EXPECT_EQ(map.Get("abc"), 1);
  EXPECT_EQ(map.Get("cab"), 4);
  EXPECT_EQ(map.Get("bca"), 3);
  EXPECT_EQ(map.Remove("abc"), 1);
  EXPECT_EQ(map.Remove("abc"), 0);
  // Removing the first entry keeps the order of those behind it.
  EXPECT_EQ(BucketKeys(map, GetStringHashIndex("abc", 9)), (std::vector<std::string>{"cab", "bca"}));
  EXPECT_EQ(map.IsExist("abc"), 0);
  EXPECT_EQ(map.IsExist("cab"), 1);
}

TEST(CGStringHash, EmptyKeyLivesInBucketZero) {
  CGStringHash<int> map(10);
  // An empty text sums to 0 and is a valid key, unlike a key without text.
  EXPECT_EQ(map.Set("", 12), 1);
  EXPECT_EQ(BucketKeys(map, 0), std::vector<std::string>{""});
  EXPECT_EQ(map.Get(""), 12);
}

TEST(CGStringHash, ShiftJisKeys) {
  CGStringHash<int> map(10);
  // The second byte of 表 and of ソ is 5C, the code of a backslash; keys are compared as plain
  // bytes, so it has no special meaning.
  map.Set("表示", 1);
  map.Set("ソース", 2);
  EXPECT_EQ(map.Get("表示"), 1);
  EXPECT_EQ(map.Get("ソース"), 2);
  EXPECT_EQ(BucketKeys(map, GetStringHashIndex("表示", 9)).front(), "表示");
}

// A caller may write through the reference it got for a missing key; the next miss is 0 again.
TEST(CGStringHash, MissingKeyYieldsAFreshDefault) {
  CGStringHash<int> map(10);
  map.Get("missing") = 77;
  EXPECT_EQ(map.Get("missing"), 0);
  EXPECT_EQ(map.IsExist("missing"), 0);

  CGStringHash<CGString> values(10);
  values.Get("missing") = "junk";
  // The default for a missing string has no text at all, which differs from a stored empty text. A
  // caller can therefore tell a miss from an empty value.
  EXPECT_EQ(values.Get("missing").GetString(), nullptr);
  EXPECT_EQ(values.Get("missing") == "", 0);
  values.Set("key", CGString(""));
  EXPECT_EQ(values.Get("key") == "", 1);
}

// Without buckets, or for a key without text, nothing is stored and nothing is found.
TEST(CGStringHash, NoBucketsAndNoTextKeys) {
  CGStringHash<int> map;
  EXPECT_EQ(map.Set("a", 1), 0);
  EXPECT_EQ(map.Get("a"), 0);
  EXPECT_EQ(map.Remove("a"), 0);
  EXPECT_EQ(map.IsExist("a"), 0);
  EXPECT_EQ(map.GetBucket(0), nullptr);
  ASSERT_EQ(map.Create(10), 1);
  // The cast selects the overload for plain C strings; the next line tests the same rule for a
  // string object without text.
  EXPECT_EQ(map.Set(static_cast<const char*>(nullptr), 1), 0);
  EXPECT_EQ(map.Set(CGString(), 1), 0);
  EXPECT_EQ(map.Get(CGString()), 0);
  EXPECT_EQ(map.IsExist(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(map.Remove(CGString()), 0);
  // A refused Create leaves the existing ten buckets in place.
  EXPECT_EQ(map.Create(0), 0);
  EXPECT_EQ(map.GetBucketCount(), 10);
}

TEST(CGStringHash, ClearLeavesNoBucketsAndCreateEmpties) {
  CGStringHash<int> map(10);
  map.Set("a", 1);
  EXPECT_EQ(map.Clear(), 1);
  EXPECT_EQ(map.GetBucketCount(), 0);
  EXPECT_EQ(map.IsExist("a"), 0);
  // After Clear the map is back in the state without buckets, so storing fails until Create is
  // called.
  EXPECT_EQ(map.Set("a", 1), 0);
  ASSERT_EQ(map.Create(10), 1);
  map.Set("a", 1);
  // Calling Create on a filled map drops its entries; they are not moved into the new buckets.
  ASSERT_EQ(map.Create(3), 1);
  EXPECT_EQ(map.GetBucketCount(), 3);
  EXPECT_EQ(map.IsExist("a"), 0);
}

}  // namespace
