/*
 * Checks the shared screen mode object: the defaults of a new instance, and how a view given by
 * position and size becomes a rectangle and an aspect ratio. The fixture releases the instance
 * after each test, so changed settings do not leak into the next one.
 */
#include "foundation/CGScreenMode.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class CGScreenModeTest : public ::testing::Test {
 protected:
  void TearDown() override { CGScreenMode::ReleaseInstance(); }
};

TEST_F(CGScreenModeTest, ANewInstanceHoldsTheDefaults) {
  CGScreenMode* pMode = CGScreenMode::GetInstance();
  ASSERT_NE(pMode, nullptr);
  // The settings are moved away from their defaults first; otherwise an instance that survived the
  // release could pass unnoticed.
  pMode->SetWidth(1024);
  pMode->SetFullScreen(1);
  pMode->SetViewRect(5, 6, 7, 8);
  ASSERT_EQ(CGScreenMode::ReleaseInstance(), 1);

  pMode = CGScreenMode::GetInstance();
  ASSERT_NE(pMode, nullptr);
  EXPECT_EQ(pMode->GetFullScreen(), 0);
  EXPECT_EQ(pMode->GetWidth(), 640);
  EXPECT_EQ(pMode->GetHeight(), 480);
  EXPECT_EQ(pMode->GetRefreshRate(), 60);
  const RECT* pView = pMode->GetViewRect();
  EXPECT_EQ(pView->left, 0);
  EXPECT_EQ(pView->top, 0);
  EXPECT_EQ(pView->right, 640);
  EXPECT_EQ(pView->bottom, 480);
}

TEST_F(CGScreenModeTest, ViewRectangleAndAspect) {
  struct Case {
    int nX, nY, nWidth, nHeight;
    RECT rcExpected;
    float fAspect;
  };
  // Right and bottom are position plus size: 60 + 480 = 540, and -80 + 800 = 720. In the wrapping
  // case INT_MAX - 10 + 100 comes out as INT_MIN + 89.
  const Case kCases[] = {
      {0, 60, 800, 480, {0, 60, 800, 540}, 800.0f / 480.0f},
      {-80, 0, 800, 600, {-80, 0, 720, 600}, 800.0f / 600.0f},
      {0, 0, 640, 480, {0, 0, 640, 480}, 640.0f / 480.0f},
      // A view without height has no ratio; it must not divide by zero.
      {10, 20, 800, 0, {10, 20, 810, 20}, 1.0f},
      {0, 0, 0, 0, {0, 0, 0, 0}, 1.0f},
      // Edges past the limits of a 32-bit int wrap; the sides keep their lengths.
      {INT_MAX - 10, INT_MIN + 5, 100, -480, {INT_MAX - 10, INT_MIN + 5, INT_MIN + 89, INT_MAX - 474}, 100.0f / -480.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.nX << "," << c.nY << " " << c.nWidth << "x" << c.nHeight);
    CGScreenMode mode;
    mode.Initialize();
    EXPECT_EQ(mode.SetViewRect(c.nX, c.nY, c.nWidth, c.nHeight), 1);
    const RECT* pView = mode.GetViewRect();
    EXPECT_EQ(pView->left, c.rcExpected.left);
    EXPECT_EQ(pView->top, c.rcExpected.top);
    EXPECT_EQ(pView->right, c.rcExpected.right);
    EXPECT_EQ(pView->bottom, c.rcExpected.bottom);
    // The ratio follows the given width and height, including a negative height, even where the
    // edges have wrapped.
    EXPECT_FLOAT_EQ(mode.GetViewAspect(), c.fAspect);
  }
}

}  // namespace
