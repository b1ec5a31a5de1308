#pragma once
// The generated data of stage 6: everything under "Resource/Stage6" that the hand-written lists
// name, apart from the lists themselves.

#include <string>

class CStage6Data {
 public:
  // Writes the set into <data dir>/Resource/Stage6; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);
};
