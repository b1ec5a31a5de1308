#pragma once
// The generated data of stages 1 to 3: every picture, mesh and tune under "Resource/Stage1",
// "Resource/Stage2" and "Resource/Stage3" of a data folder. The lists, property files, enemy
// maps and chip maps beside them are written by hand.

#include <string>

class CFirstStagesData {
 public:
  // Writes the three sets; 1 on success (messages on stderr otherwise).
  static int Generate(const std::string& strDataDir);
};
