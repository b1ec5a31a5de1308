#include "foundation/CGStringHash.h"

int GetStringHashIndex(const char* key, int lastIndex) {
  if (key == nullptr || lastIndex < 0) return -1;
  // Unsigned bytes: Shift-JIS keys have bytes above 0x7F.
  unsigned int sum = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p != 0; ++p) sum += *p;
  return static_cast<int>(sum % static_cast<unsigned int>(lastIndex + 1));
}
