#pragma once
// The generated data of stage 5: everything under "Resource/Stage5" that the hand-written lists
// name, apart from the lists themselves.

#include <string>

class CStage5Data {
 public:
  // Writes the set into <data dir>/Resource/Stage5; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);
};
