#pragma once
// The generated data of stage 4: everything under "Resource/Stage4" that the hand-written lists
// name, apart from the lists themselves.

#include <string>

class CStage4Data {
 public:
  // Writes the set into <data dir>/Resource/Stage4; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);
};
