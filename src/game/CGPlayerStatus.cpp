#include "game/CGPlayerStatus.h"

#include <climits>
#include <new>

#include "game/CGVorletConfig.h"

namespace {
CGPlayerStatus* s_pPlayerStatus = nullptr;

// A sum of two ints clamped to 0 .. INT_MAX, without overflowing on the way.
int AddClampedAtZero(int nValue, int nAdd) {
  const long long llSum = static_cast<long long>(nValue) + nAdd;
  if (llSum < 0) return 0;
  if (llSum > INT_MAX) return INT_MAX;
  return static_cast<int>(llSum);
}

// A product of two ints taken in 64 bits and clamped to the int range: exact wherever it fits,
// never an overflow for any flow level or item count the setters let in.
int MultiplyClamped(int nValue, int nFactor) {
  const long long llProduct = static_cast<long long>(nValue) * nFactor;
  if (llProduct > INT_MAX) return INT_MAX;
  if (llProduct < INT_MIN) return INT_MIN;
  return static_cast<int>(llProduct);
}
}  // namespace

CGPlayerStatus* CGPlayerStatus::GetInstance() {
  if (!s_pPlayerStatus) s_pPlayerStatus = new (std::nothrow) CGPlayerStatus;
  return s_pPlayerStatus;
}

int CGPlayerStatus::ReleaseInstance() {
  delete s_pPlayerStatus;
  s_pPlayerStatus = nullptr;
  return 1;
}

CGPlayerStatus::CGPlayerStatus() { Reset(); }

CGPlayerStatus::~CGPlayerStatus() = default;

int CGPlayerStatus::SetCharacterCode(int nCode) {
  m_nCharacterCode = nCode;
  return 1;
}

int CGPlayerStatus::GetCharacterCode() { return m_nCharacterCode; }

int CGPlayerStatus::SetShotLevel(int nLevel) {
  m_nShotLevel = nLevel;
  return 1;
}

int CGPlayerStatus::AddShotLevel(int nAdd) {
  m_nShotLevel = AddClampedAtZero(m_nShotLevel, nAdd);
  return 1;
}

int CGPlayerStatus::GetShotLevel() { return m_nShotLevel; }

int CGPlayerStatus::SetScore(int64_t llScore) {
  m_llScore = llScore;
  return 1;
}

int CGPlayerStatus::AddScore(int64_t llAdd) {
  // Two's-complement addition, so even an absurd total wraps instead of being undefined.
  m_llScore = static_cast<int64_t>(static_cast<uint64_t>(m_llScore) + static_cast<uint64_t>(llAdd));
  return 1;
}

int64_t CGPlayerStatus::GetScore() { return m_llScore; }

int CGPlayerStatus::SetJikiLeft(int nLeft) {
  m_nJikiLeft = nLeft;
  return 1;
}

int CGPlayerStatus::AddJikiLeft(int nAdd) {
  m_nJikiLeft = AddClampedAtZero(m_nJikiLeft, nAdd);
  return 1;
}

int CGPlayerStatus::GetJikiLeft() { return m_nJikiLeft; }

int CGPlayerStatus::SetFlowGauge(int nGauge) {
  m_nFlowGauge = nGauge;
  return 1;
}

int CGPlayerStatus::SetFlowLevel(int nLevel) {
  m_nFlowLevel = nLevel;
  return 1;
}

int CGPlayerStatus::Reset() {
  m_llScore = 0;
  m_nJikiLeft = DEFAULT_JIKI_LEFT;
  m_nFlowGauge = 0;
  m_nFlowLevel = 0;
  m_nCharacterCode = 1;
  m_nShotLevel = DEFAULT_SHOT_LEVEL;
  return 1;
}

int CGPlayerStatus::GetClearBonus() const { return 40000; }

int CGPlayerStatus::GetFlowLevelBonus() const { return MultiplyClamped(m_nFlowLevel, 10000); }

int CGPlayerStatus::GetNoMissBonus(int nNoMiss) const { return nNoMiss != 0 ? 50000 : 0; }

int CGPlayerStatus::GetItemBonus(int nItems) const { return MultiplyClamped(nItems, 100); }

int CGPlayerStatus::AddStageClearBonus(int nNoMiss, int nItems) {
  AddScore(GetClearBonus());
  AddScore(GetFlowLevelBonus());
  AddScore(GetNoMissBonus(nNoMiss));
  AddScore(GetItemBonus(nItems));
  return 1;
}
