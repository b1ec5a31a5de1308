#pragma once
// A device that draws nothing and keeps every call and every draw with the state it was made
// under, for logic tests of the graphics layer.

#include <string>
#include <vector>

#include "platform/d3d9/CDevice9.h"
#include "platform/d3d9/Testing.h"

class CRecordingDevice9 : public CDevice9 {
 public:
  CRecordingDevice9(const D3DPRESENT_PARAMETERS& params, DWORD behaviorFlags);

  const std::vector<D3D9Testing::CRecordedDraw>& GetDraws() const { return m_aryDraws; }
  const std::vector<std::string>& GetCalls() const { return m_aryCalls; }
  void ClearRecording();

 protected:
  ~CRecordingDevice9() override = default;

  void OnStateChange(DWORD) override {}
  HRESULT OnDraw(const CDrawCall& call) override;
  HRESULT OnClear(const RECT&, DWORD, D3DCOLOR, float, DWORD) override { return D3D_OK; }
  HRESULT OnPresent() override { return D3D_OK; }
  bool OnReset(const D3DPRESENT_PARAMETERS& params) override;
  bool OnCreateTarget(CSurface9*) override { return true; }
  void OnCall(const char* method, const std::string& arguments) override;

 private:
  std::vector<D3D9Testing::CRecordedDraw> m_aryDraws;
  std::vector<std::string> m_aryCalls;
};
