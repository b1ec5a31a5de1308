#pragma once
// The two opening pictures of the ending, filled by the ending from its list. One set for the
// process; a name the list does not hold leaves index 0.

class CGEndingResource {
 public:
  static CGEndingResource& Get();
  // Both indexes back to 0, for tests.
  static void Reset();

  int nSleep1 = 0;
  int nSleep2 = 0;
};
