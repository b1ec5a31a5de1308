#pragma once
// The trace of a run: one line per frame, fields separated by single spaces: the frame number,
// the code of the stage that ran it, the stage's progress frame and event step, the live counts
// of the sixteen move categories, and a 64-bit hash (16 hex digits) over the live components.
// Tools and tests parse it by field position.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CFrameTrace {
 public:
  static constexpr int CATEGORY_COUNT = 16;

  // What the hash takes from one live component.
  struct CComponent {
    std::string strClass;
    std::string strProp;
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
    float fAlpha = 0.0f;
    int bExist = 0;
    int nShield = 0;
  };

  // One frame's record; without a stage, code 0 and zeros.
  struct CFrame {
    int nFrame = 0;
    int nStageCode = 0;
    int nProgressFrame = 0;
    int nEventStep = 0;
    std::vector<CComponent> aCategories[CATEGORY_COUNT];  // live components, in category order
  };

  CFrameTrace();
  ~CFrameTrace();
  CFrameTrace(const CFrameTrace&) = delete;
  CFrameTrace& operator=(const CFrameTrace&) = delete;

  // Creates or empties the file; 1 or 0.
  int Open(const char* pszFile);
  int IsOpen() const { return m_pFile != nullptr; }
  // Appends the frame's line and flushes it, so a run that dies keeps the frames before; 1 or 0.
  int Write(const CFrame& frame);
  void Close();

  static std::string FormatLine(const CFrame& frame);
  // FNV-1a, 64 bits, over every component category by category, each serialised explicitly
  // (never its memory): class and property name as a 32-bit little-endian length and the bytes,
  // then X, Y, Z and alpha as their IEEE-754 bits and the exist flag and shield as 32-bit
  // integers, each little-endian.
  static uint64_t Hash(const CFrame& frame);
  static constexpr uint64_t FNV_OFFSET_BASIS = 14695981039346656037ull;
  static uint64_t HashBytes(uint64_t llHash, const void* pBytes, size_t nCount);

 private:
  FILE* m_pFile;
};
