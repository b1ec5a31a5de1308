// Lights and the lighting switch on the recording device.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CGraphicsFixture.h"
#include "graphics/CDGLight.h"

namespace {

// Adds, describes, applies and removes lights by index through m_body, then compares what the
// graphics object reports with the device's own state, the calls the device recorded and the error
// log. A light passes through separate steps: adding registers it, describing stores its values,
// and applying sends them to the device under the same index. The fixture's SetUp starts a device
// and clears the record and the log marks, so a test sees only its own steps. The last test uses a
// CDGLight alone, without a device.
std::string Error(const char* pszWhere, const char* pszText) {
  return std::string("[error] ") + pszWhere + " : " + pszText;
}

class LightTest : public CGraphicsFixture {
 protected:
  void SetUp() override {
    CGraphicsFixture::SetUp();
    Start(true);
    // Calls() hands out the recorded calls and empties the record, so dropping its result here
    // keeps the start's own calls out of later checks.
    Calls();
    MarkLogs();
  }
  DWORD RenderState(D3DRENDERSTATETYPE state) {
    // The odd preset makes a getter that succeeds without writing show up as a mismatch instead of
    // a believable 0.
    DWORD dwValue = 0xDEADBEEF;
    EXPECT_EQ(Device()->GetRenderState(state, &dwValue), D3D_OK);
    return dwValue;
  }
  BOOL DeviceLightOn(DWORD dwIndex) {
    // -1 is neither TRUE nor FALSE, so a value left unwritten matches neither expectation.
    BOOL bOn = -1;
    EXPECT_EQ(Device()->GetLightEnable(dwIndex, &bOn), D3D_OK);
    return bOn;
  }
  // A light described and applied; its index.
  int Shining(const char* pszName) {
    const int nIndex = m_body.AddLight(pszName);
    // gtest's ASSERT macros return without a value and cannot be used in a function that returns
    // int, hence EXPECT.
    EXPECT_GE(nIndex, 0);
    EXPECT_EQ(m_body.SetDirectionalLight(nIndex, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, -1), TRUE);
    EXPECT_EQ(m_body.ApplyLight(nIndex), TRUE);
    return nIndex;
  }
  // Compares the whole text of a call, arguments included, so the same call with another value
  // does not count.
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    for (const std::string& c : calls)
      if (c == call) return true;
    return false;
  }
};

// The value is part of the text: a call that turns lighting off sets 0 and does not match.
const std::string kLightingOn = "SetRenderState(" + std::to_string(D3DRS_LIGHTING) + ", 1)";

TEST_F(LightTest, TheFirstLightSinceTheLightsWereEmptiedTurnsLightingOn) {
  EXPECT_EQ(m_body.GetLightingState(), FALSE);
  EXPECT_EQ(RenderState(D3DRS_LIGHTING), FALSE);
  EXPECT_EQ(m_body.AddLight("sun"), 0);
  EXPECT_EQ(m_body.GetLightingState(), TRUE);
  EXPECT_EQ(RenderState(D3DRS_LIGHTING), TRUE);
  EXPECT_TRUE(Has(Calls(), kLightingOn));
  // A second light leaves the switch alone, even when it was turned off since.
  ASSERT_EQ(m_body.LightingOff(), TRUE);
  EXPECT_EQ(m_body.AddLight("moon"), 1);
  EXPECT_EQ(m_body.GetLightingState(), FALSE);
  // The record was emptied by the check after the first light, so this covers only the switch-off
  // and the second AddLight.
  EXPECT_FALSE(Has(Calls(), kLightingOn));
  EXPECT_EQ(m_body.GetLightCount(), 2);
  EXPECT_EQ(m_body.GetLightIndex("moon"), 1);

  // The only light removed and another added: the slot, the Direct3D index and the switch again.
  ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
  ASSERT_EQ(m_body.AddLight("lamp"), 0);
  ASSERT_EQ(m_body.LightingOff(), TRUE);
  ASSERT_EQ(m_body.RemoveLight(0), TRUE);
  EXPECT_EQ(m_body.GetLightIndex("lamp"), -1);
  // Drops the calls made for "lamp", whose own switch-on would otherwise satisfy the check on
  // "torch" below.
  Calls();
  EXPECT_EQ(m_body.AddLight("torch"), 0);
  EXPECT_EQ(m_body.m_regLights.Get(0)->GetIndex(), 0);
  EXPECT_EQ(m_body.GetLightingState(), TRUE);
  EXPECT_TRUE(Has(Calls(), kLightingOn));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LightTest, ADescribedLightReachesTheDeviceOnlyWhenApplied) {
  ASSERT_EQ(m_body.AddLight("sun"), 0);
  ASSERT_EQ(m_body.AddLight("fill"), 1);
  // The values differ from each other, so a swapped channel or a mixed-up colour group cannot go
  // unnoticed.
  ASSERT_EQ(m_body.SetDirectionalLight(1, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, -2.0f, 3.0f),
            TRUE);
  // rfind with position 0 tests for a prefix: a result of 0 means the call starts with SetLight.
  for (const std::string& call : Calls()) EXPECT_NE(call.rfind("SetLight", 0), 0u) << call;
  ASSERT_EQ(m_body.ApplyLight(1), TRUE);
  D3DLIGHT9 light;
  ASSERT_EQ(Device()->GetLight(1, &light), D3D_OK);
  // Starts from zeros because memcmp below covers the whole structure: position, range,
  // attenuation and cone angles must be zero too. The direction is expected as given, (1, -2, 3),
  // not normalised.
  D3DLIGHT9 expected{};
  expected.Type = D3DLIGHT_DIRECTIONAL;
  expected.Diffuse = D3DCOLORVALUE{0.1f, 0.2f, 0.3f, 1.0f};
  expected.Specular = D3DCOLORVALUE{0.4f, 0.5f, 0.6f, 1.0f};
  expected.Ambient = D3DCOLORVALUE{0.7f, 0.8f, 0.9f, 1.0f};
  expected.Direction = D3DVECTOR{1.0f, -2.0f, 3.0f};
  EXPECT_EQ(std::memcmp(&light, &expected, sizeof light), 0);
  EXPECT_EQ(DeviceLightOn(1), TRUE);

  // Switched off, it shines until it is applied again.
  ASSERT_EQ(m_body.EnableLight(1, FALSE), TRUE);
  EXPECT_EQ(DeviceLightOn(1), TRUE);
  ASSERT_EQ(m_body.ApplyLight(1), TRUE);
  EXPECT_EQ(DeviceLightOn(1), FALSE);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LightTest, ARemovedLightGoesDarkOnTheDevice) {
  const int nSun = Shining("sun");
  const int nFill = Shining("fill");
  ASSERT_EQ(m_body.RemoveLight(nSun), TRUE);
  // Device indexes 0 and 1 belong to "sun" and "fill"; removing the first must not disturb the
  // second.
  EXPECT_EQ(DeviceLightOn(0), FALSE);
  EXPECT_EQ(DeviceLightOn(1), TRUE);
  // A removed slot is removed already.
  EXPECT_EQ(m_body.RemoveLight(nSun), TRUE);

  // The next screen starts without the lights of this one, and lights up again with its first.
  Shining("rim");
  // Lighting is turned off first, so that the TRUE at the end can only come from "next" being the
  // first light again.
  ASSERT_EQ(m_body.LightingOff(), TRUE);
  ASSERT_EQ(m_body.ReleaseAllObjects(), TRUE);
  EXPECT_EQ(DeviceLightOn(0), FALSE);
  EXPECT_EQ(DeviceLightOn(static_cast<DWORD>(nFill)), FALSE);
  EXPECT_EQ(m_body.GetLightCount(), 0);
  EXPECT_EQ(m_body.GetLightIndex("fill"), -1);
  EXPECT_EQ(m_body.AddLight("next"), 0);
  EXPECT_EQ(m_body.GetLightingState(), TRUE);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LightTest, TheAmbientColourIsSetBitForBit) {
  // The whole 32 bits are compared, so the alpha byte has to survive as well, as in 0x80FFFFFF.
  for (D3DCOLOR color : {0xFF203040u, 0x80FFFFFFu, 0x00000000u}) {
    ASSERT_EQ(m_body.SetAmbient(color), TRUE);
    EXPECT_EQ(RenderState(D3DRS_AMBIENT), color);
  }
}

TEST_F(LightTest, IndexesThatNameNoLightAreRefused) {
  // Leaves index 0 in use, 1 removed and 2 as the first past the end. The removed slot still
  // counts as in range: describing 1 reports a NULL pointer, while describing 2 reports an invalid
  // index.
  ASSERT_EQ(m_body.AddLight("sun"), 0);
  ASSERT_EQ(m_body.AddLight("gone"), 1);
  ASSERT_EQ(m_body.RemoveLight(1), TRUE);
  MarkLogs();
  struct Case {
    const char* pszWhat;
    BOOL (*pfnRun)(CDGControlBody& body);
    // The complete error text expected; it is empty for EnableLight, which refuses without writing
    // a line.
    std::string log;
  };
  const std::string invalid = Error("CDGControlBody::SetDirectionalLight", "指定されたインデックス番号が不正です。\n");
  const Case cases[] = {
      {"describing -1", [](CDGControlBody& b) { return b.SetDirectionalLight(-1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1); },
       invalid},
      {"describing past the end",
       [](CDGControlBody& b) { return b.SetDirectionalLight(2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1); }, invalid},
      {"describing a removed light",
       [](CDGControlBody& b) { return b.SetDirectionalLight(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1); },
       Error("CDGControlBody::SetDirectionalLight",
             "ロジックエラー。CDGLightオブジェクトへのポインタが NULL です。\n")},
      {"applying a removed light", [](CDGControlBody& b) { return b.ApplyLight(1); },
       Error("CDGControlBody::ApplyLight", "光源の設定に失敗しました。\n")},
      {"applying past the end", [](CDGControlBody& b) { return b.ApplyLight(7); },
       Error("CDGControlBody::ApplyLight", "光源の設定に失敗しました。\n")},
      {"switching a removed light", [](CDGControlBody& b) { return b.EnableLight(1, TRUE); }, ""},
      {"switching -1", [](CDGControlBody& b) { return b.EnableLight(-1, TRUE); }, ""},
      {"removing -1", [](CDGControlBody& b) { return b.RemoveLight(-1); },
       Error("CDGControlBody::RemoveLight", "負のインデックス番号が指定されました。\n")},
      {"removing past the end", [](CDGControlBody& b) { return b.RemoveLight(2); },
       Error("CDGControlBody::RemoveLight", "指定されたインデックス番号が大きすぎます。\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    MarkLogs();
    EXPECT_EQ(c.pfnRun(m_body), FALSE);
    EXPECT_EQ(ErrorLog(), c.log);
  }
}

TEST_F(LightTest, WithoutADeviceNothingIsSetAndTheSwitchKeepsItsState) {
  m_body.Release();
  MarkLogs();
  EXPECT_EQ(m_body.SetAmbient(0xFFFFFFFF), FALSE);
  EXPECT_EQ(ErrorLog(), Error("CDGControlBody::SetAmbient", "初期化前に呼ばれました。\n"));
  MarkLogs();
  // The first light cannot turn lighting on: it stays registered, without its name.
  EXPECT_EQ(m_body.AddLight("sun"), 0);
  // The inner failure writes its line first, then its caller adds its own.
  EXPECT_EQ(ErrorLog(), Error("CDGControlBody::SetLightingState", "ライティングのステートを設定できませんでした。\n") +
                            Error("CDGControlBody::AddLight", "ライティングを開始できませんでした。\n"));
  EXPECT_EQ(m_body.GetLightCount(), 1);
  EXPECT_EQ(m_body.GetLightIndex("sun"), -1);
  EXPECT_EQ(m_body.GetLightingState(), FALSE);
  MarkLogs();
  // The light in slot 0 exists, so the failure starts inside CDGLight::Apply and two lines appear,
  // where a removed light gives only the second.
  EXPECT_EQ(m_body.ApplyLight(0), FALSE);
  EXPECT_EQ(ErrorLog(), Error("CDGLight::Apply", "初期化前に呼ばれました。\n") +
                            Error("CDGControlBody::ApplyLight", "光源の設定に失敗しました。\n"));
}

TEST(CDGLight, ACopyHasEverythingOfTheOriginal) {
  CDGLight light;
  EXPECT_EQ(light.GetIndex(), -1);
  EXPECT_EQ(light.IsEnabled(), TRUE);
  light.SetName("key");
  light.SetIndex(3);
  light.SetEnable(FALSE);
  light.SetDirectionalLight(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
  // Duplicate returns a new object that the caller has to delete; the unique_ptr does so.
  std::unique_ptr<CDGLight> copy(light.Duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetName(), "key");
  EXPECT_EQ(copy->GetIndex(), 3);
  EXPECT_EQ(copy->IsEnabled(), FALSE);
  EXPECT_EQ(std::memcmp(&copy->GetLight(), &light.GetLight(), sizeof(D3DLIGHT9)), 0);
  light.Initialize();
  // After Initialize the name has no string at all: GetString gives null, not an empty text.
  EXPECT_EQ(light.GetName().GetString(), nullptr);
  EXPECT_EQ(light.GetIndex(), -1);
  EXPECT_EQ(light.IsEnabled(), TRUE);
  // 0 is none of the Direct3D light types, which start at 1.
  EXPECT_EQ(light.GetLight().Type, 0);
}

}  // namespace
