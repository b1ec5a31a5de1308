#pragma once
// The common data set: every picture, mesh and effect under "Resource/Common" of a data folder.

#include <string>

class CCommonData {
 public:
  // Writes the set into <data dir>/Resource/Common; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);
};
