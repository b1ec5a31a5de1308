#pragma once
// A command record as one line of text, so that tables can state whole records:
// "kind: i(...) f(...) b(...) n(...)" with " sound" for records flagged as playing sounds;
// a random-valued parameter shows as rnd(base,range,offset).

#include <cstdio>
#include <string>

#include "framework/core/CGComSet.h"

template <typename Param>
std::string ParamText(const Param* pParam) {
  if (!pParam) return "?";
  char szText[96];
  if (pParam->GetRange() == 0) {
    std::snprintf(szText, sizeof(szText), "%g", static_cast<double>(pParam->GetBase()));
  } else {
    std::snprintf(szText, sizeof(szText), "rnd(%g,%g,%g)", static_cast<double>(pParam->GetBase()),
                  static_cast<double>(pParam->GetRange()), static_cast<double>(pParam->GetOffset()));
  }
  return szText;
}

inline std::string ComSetText(const CGComSet* pComSet) {
  if (!pComSet) return "null";
  std::string text = std::to_string(pComSet->GetKind()) + ":";
  auto list = [&text](const char* pszTag, int nCount, auto get) {
    text += std::string(" ") + pszTag + "(";
    for (int i = 0; i < nCount; i++) text += (i ? "," : "") + get(i);
    text += ")";
  };
  list("i", pComSet->GetIntParamCount(), [&](int i) { return ParamText(pComSet->GetIntParam(i)); });
  list("f", pComSet->GetFloatParamCount(), [&](int i) { return ParamText(pComSet->GetFloatParam(i)); });
  list("b", pComSet->GetBoolParamCount(), [&](int i) { return ParamText(pComSet->GetBoolParam(i)); });
  list("n", pComSet->GetNameCount(), [&](int i) {
    const CGString name = pComSet->GetNameParam(i);
    return std::string("'") + (name.GetString() ? name.GetString() : "") + "'";
  });
  if (pComSet->GetSoundFlag()) text += " sound";
  return text;
}

// The text of a replicator's 63 floats, "f(...)", written n times as "0" where they are all zero.
inline std::string Zeros(int n) {
  std::string text;
  for (int i = 0; i < n; i++) text += i ? ",0" : "0";
  return text;
}
