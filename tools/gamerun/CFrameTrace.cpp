/*
 * Turns one frame record into a line of text and appends it to the trace file. Write needs a
 * successful Open before it and returns 0 otherwise; FormatLine and Hash are static and work
 * without a file. The hash is threaded through the helpers, each taking the value so far and
 * returning the next, so the order of the calls is part of the result.
 */
#include "CFrameTrace.h"

#include <cinttypes>
#include <cstring>

namespace {

constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t HashUint32(uint64_t llHash, uint32_t nValue) {
  const unsigned char abyBytes[4] = {static_cast<unsigned char>(nValue), static_cast<unsigned char>(nValue >> 8),
                                     static_cast<unsigned char>(nValue >> 16), static_cast<unsigned char>(nValue >> 24)};
  return CFrameTrace::HashBytes(llHash, abyBytes, sizeof(abyBytes));
}

// Hashes the bit pattern, not the numeric value, so 0.0 and -0.0 give different hashes.
uint64_t HashFloat(uint64_t llHash, float fValue) {
  uint32_t nBits = 0;
  static_assert(sizeof(nBits) == sizeof(fValue));
  memcpy(&nBits, &fValue, sizeof(nBits));
  return HashUint32(llHash, nBits);
}

uint64_t HashText(uint64_t llHash, const std::string& strText) {
  // The length goes in first to keep neighbouring texts apart: "ab" then "c" must not hash like
  // "a" then "bc".
  llHash = HashUint32(llHash, static_cast<uint32_t>(strText.size()));
  return CFrameTrace::HashBytes(llHash, strText.data(), strText.size());
}

}  // namespace

CFrameTrace::CFrameTrace() : m_pFile(nullptr) {}

CFrameTrace::~CFrameTrace() { Close(); }

int CFrameTrace::Open(const char* pszFile) {
  Close();
  m_pFile = fopen(pszFile, "wb");
  return m_pFile ? 1 : 0;
}

int CFrameTrace::Write(const CFrame& frame) {
  if (!m_pFile) return 0;
  const std::string strLine = FormatLine(frame);
  return fputs(strLine.c_str(), m_pFile) >= 0 && fflush(m_pFile) == 0 ? 1 : 0;
}

void CFrameTrace::Close() {
  if (m_pFile) fclose(m_pFile);
  m_pFile = nullptr;
}

std::string CFrameTrace::FormatLine(const CFrame& frame) {
  std::string strLine = std::to_string(frame.nFrame) + " " + std::to_string(frame.nStageCode) + " " +
                        std::to_string(frame.nProgressFrame) + " " + std::to_string(frame.nEventStep);
  for (const std::vector<CComponent>& category : frame.aCategories) strLine += " " + std::to_string(category.size());
  char szHash[24];
  // A space, 16 digits, a newline and the terminator take 19 of the 24 bytes. A frame with no
  // components prints the offset basis, cbf29ce484222325.
  snprintf(szHash, sizeof(szHash), " %016" PRIx64 "\n", Hash(frame));
  return strLine + szHash;
}

uint64_t CFrameTrace::HashBytes(uint64_t llHash, const void* pBytes, size_t nCount) {
  const unsigned char* pbyByte = static_cast<const unsigned char*>(pBytes);
  for (size_t i = 0; i < nCount; i++) {
    llHash ^= pbyByte[i];
    llHash *= kFnvPrime;
  }
  return llHash;
}

uint64_t CFrameTrace::Hash(const CFrame& frame) {
  uint64_t llHash = FNV_OFFSET_BASIS;
  // Category boundaries do not enter the hash; the counts on the line carry them.
  for (const std::vector<CComponent>& category : frame.aCategories) {
    for (const CComponent& component : category) {
      llHash = HashText(llHash, component.strClass);
      llHash = HashText(llHash, component.strProp);
      for (float fValue : {component.fX, component.fY, component.fZ, component.fAlpha}) llHash = HashFloat(llHash, fValue);
      llHash = HashUint32(llHash, static_cast<uint32_t>(component.bExist));
      llHash = HashUint32(llHash, static_cast<uint32_t>(component.nShield));
    }
  }
  return llHash;
}
