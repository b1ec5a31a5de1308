#pragma once
// Helpers shared by the scenery tests.

#include <string>

#include "../foundation/TestFolder.h"

inline std::string FixturePath(const std::string& name) {
  return std::string(VORLET_FIXTURES_DIR) + "/graphics/" + name;
}

class CSceneryTest : public CErrorLogTest {
 protected:
  // The lines written so far; the next line starts a new log.
  std::string TakeErrorLog() {
    std::string lines = ErrorLog();
    m_log.Open();
    return lines;
  }
};
