/*
 * Checks the reference count that CUnknownImpl keeps: a new object starts at 1, and the Release
 * that reaches 0 runs the destructor, which reports itself through the test's own counter.
 */
#include "platform/COM.h"

#include <gtest/gtest.h>

namespace {

struct ITestObject : IUnknown {};

class CTestObject : public CUnknownImpl<ITestObject> {
 public:
  explicit CTestObject(int* deleted) : m_deleted(deleted) {}
  ~CTestObject() override { ++*m_deleted; }

 private:
  int* m_deleted;
};

TEST(Unknown, LastReleaseDeletesTheObject) {
  int deleted = 0;
  ITestObject* object = new CTestObject(&deleted);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(deleted, 1);
}

TEST(Unknown, QueryInterfaceAnswersNoInterface) {
  int deleted = 0;
  ITestObject* object = new CTestObject(&deleted);
  // Starts out non-null, so the null found afterwards must have been written by QueryInterface.
  void* out = &deleted;
  EXPECT_EQ(object->QueryInterface(IID{}, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  object->Release();
}

}  // namespace
