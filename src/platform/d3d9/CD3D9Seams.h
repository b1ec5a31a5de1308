/*
 * Gathers the switches, counters and captured results that tests and the device share through one
 * instance. CDevice9::Present, for example, uses up the failure count here.
 */
#pragma once
// Process-wide settings of the test seams (platform/d3d9/Testing.h), read by the stand-in.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d9/Testing.h"

class CD3D9Seams {
 public:
  static CD3D9Seams& GetInstance();
  // Assigns a fresh object, so new members need a default initialiser to be reset.
  void Reset();

  bool m_bRecording = false;
  int m_nRefusals = 0;
  std::vector<std::pair<D3DDEVTYPE, DWORD>> m_aryTrials;
  std::optional<std::map<DWORD, std::vector<D3DDISPLAYMODE>>> m_adapterModes;
  std::optional<D3DDISPLAYMODE> m_desktopMode;
  bool m_bFailEnumeration = false;
  int m_nFailedPresents = 0;
  HRESULT m_hrPresentFailure = D3D_OK;
  bool m_bCapturePresents = false;
  std::optional<D3D9Testing::CImage> m_presented;
  int m_nTargetReads = 0;
  int m_nTargetWrites = 0;
  int m_nGLVersionCap = 0;  // 0: the context's own version
  std::set<std::string> m_setHiddenGLExtensions;
};
